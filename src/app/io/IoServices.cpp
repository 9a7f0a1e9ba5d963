/*
 * Answers each message with no one to ask: errors and warnings are kept with CRLF breaks turned to
 * blanks, questions get No or Cancel, and Ok or OkIgnore gets Ok.
 */
#include "app/io/IoServices.h"

namespace hb::io {

Messages::Answer NoOneToAsk::show(Kind kind, const QString& text, Buttons buttons, const QString&)
{
    if (kind == Kind::Error || kind == Kind::Warning)
        errors << QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "));
    switch (buttons) {
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::Ok:
    case Buttons::OkIgnore:
        break;
    }
    return Answer::Ok;
}

} // namespace hb::io
