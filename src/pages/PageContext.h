#pragma once

#include "common/AppContext.h"

namespace hb {

class LogServices;
class PageHost;
class SearchDialogs;

// What every log page receives: the services and the log, the host window, the search window
// and the other logs' services.
struct PageContext
{
    AppContext& app;
    PageHost& host;
    SearchDialogs& searchDialogs;
    LogServices& logs; // what the other logs offer
};

} // namespace hb
