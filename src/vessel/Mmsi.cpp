/*
 * Returns nothing for an empty field or exactly nine ASCII digits; anything else, such as eight
 * digits or "12345678a", gets a refusal text that quotes what was typed.
 */
#include "vessel/Mmsi.h"

#include <algorithm>

namespace hb {

std::optional<QString> mmsiRefusal(const QString& typed)
{
    const bool digits =
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (typed.isEmpty() || (typed.size() == 9 && digits))
        return std::nullopt;
    return QStringLiteral("The MMSI is the vessel's nine-digit Maritime Mobile Service Identity: "
                          "\"%1\" is not 9 digits.\r\nType all nine digits, without spaces, or "
                          "leave the field empty.")
        .arg(typed);
}

} // namespace hb
