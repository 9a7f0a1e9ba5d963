#pragma once

#include "pages/Field.h"
#include "pages/ListColumns.h"
#include "pages/Pages.h"
#include "pages/Selection.h"

#include <vector>

namespace hb {

// Everything that tells one kind of contact from another. A new kind or a changed caption is
// an edit here.
struct ContactKindInfo
{
    int type; // the value of Contact.ContType
    Page page;
    const char* heading;
    const char* listHint;
    const char* orderColumn; // the list's order
    const char* archiveCaption;
    const char* buttonCaption; // the button that shows this kind on the other pages
    const char* buttonHint;
    const char* report;
    Fields fields; // the detail fields, over columns of `Contact`
    ListColumns columns;
    SearchSpec search;
    bool wheelMoves = true;
};

// The five kinds in kind order (boats met first).
const std::vector<ContactKindInfo>& contactKinds();
const ContactKindInfo* contactKindOf(Page page);

} // namespace hb
