#include "nav/GpsSource.h"

#include "settings/IniFile.h"

namespace hb {

int GpsSource::defaultPort(Kind kind)
{
    switch (kind) {
    case Kind::Gpsd:
        return GpsdPort;
    case Kind::Tcp:
    case Kind::Udp:
        return NmeaPort;
    case Kind::Serial:
        break;
    }
    return 0;
}

int GpsSource::effectivePort() const
{
    return port > 0 ? port : defaultPort(kind);
}

bool GpsSource::isChosen() const
{
    return false;
}

QString GpsSource::describe() const
{
    return {};
}

GpsSource GpsSource::read(IniFile&)
{
    return {};
}

void GpsSource::write(IniFile&) const {}

QStringList serialPortChoices(const QString&)
{
    return {};
}

} // namespace hb
