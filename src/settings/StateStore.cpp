/*
 * Returns a new QSettings in the native format and user scope, named by the organisation and
 * application strings.
 */
#include "settings/StateStore.h"

#include <QSettings>

namespace hb {

std::unique_ptr<QSettings> windowStateStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Kelvane Software"),
                                       QStringLiteral("Helmbook"));
}

} // namespace hb
