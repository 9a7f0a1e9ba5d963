#pragma once

#include <QString>

namespace hb {

// Which columns of a row hold its single picture and (optionally) its document.
struct AttachmentColumns
{
    QString picture;
    QString document; // empty when the page has none
};

} // namespace hb
