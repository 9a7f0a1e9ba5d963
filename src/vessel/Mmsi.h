#pragma once

#include <QString>

#include <optional>

namespace hb {

// Why a typed MMSI (the vessel's Maritime Mobile Service Identity) cannot be kept, or nothing
// when it can: nine digits and nothing else, or none at all.
std::optional<QString> mmsiRefusal(const QString& typed);

} // namespace hb
