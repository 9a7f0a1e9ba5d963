#pragma once

#include "app/io/IoServices.h"
#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "pages/PageContext.h"
#include "settings/IniFile.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace hb {
class LogConnection;
class LogServices;
class LogPage;
class HostedPage;
} // namespace hb

namespace hb::io {

// The user's settings as the program reads them, from a copy: reading a setting the file
// lacks writes its default, which a command line must not do to the user's file.
class SettingsCopy
{
public:
    SettingsCopy();
    IniFile& settings() { return *m_settings; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<IniFile> m_settings;
};

// A log page built on an open log as the program builds it, showing its first list (rows not
// archived, in the page's order), for the commands that write what a page lists.
class PageOnLog
{
public:
    PageOnLog(LogConnection& log, Page page);
    ~PageOnLog();
    LogPage& page() { return *m_page; }

private:
    SettingsCopy m_settings;
    NoOneToAsk m_messages;
    NoFileDialogs m_files;
    SystemClock m_clock;
    NoShell m_shell;
    Formats m_formats;
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<QuietHost> m_host;
    NoSearch m_search;
    std::unique_ptr<LogServices> m_logs;
    std::unique_ptr<PageContext> m_context;
    std::unique_ptr<HostedPage> m_hosted;
    LogPage* m_page = nullptr;
};

// A page named on the command line: its object name or its heading ("Waypoints", "TripTab",
// "Trip Log", "guests"), without regard to case, blanks or dashes. Only pages with a list.
std::optional<Page> listPageNamed(const QString& name);
// The names listPageNamed takes, for the usage text.
QStringList listPageNames();

} // namespace hb::io
