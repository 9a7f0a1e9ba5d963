/*
 * Reads and writes the GPS source settings in the [GpsSource] section of an IniFile, fills in a
 * default network port per kind, and builds the list of serial ports to offer. read() starts from
 * a default GpsSource and replaces each field only when its stored value is valid, while write()
 * stores the fields as they are. serialPortChoices() lists stable by-id links first and adds
 * system ports that none of them already reaches.
 */
#include "nav/GpsSource.h"

#include "settings/IniFile.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace hb {

namespace {

const QString Section = QStringLiteral("GpsSource");
const QString KindKey = QStringLiteral("Kind");
const QString DeviceKey = QStringLiteral("Device");
const QString BaudKey = QStringLiteral("Baud");
const QString HostKey = QStringLiteral("Host");
const QString PortKey = QStringLiteral("Port");

struct KindName
{
    GpsSource::Kind kind;
    const char* name;
};
// Maps each kind to the name stored in the file. read() matches these names case-insensitively,
// and the first entry is the fallback name.
constexpr KindName KindNames[] = {
    {GpsSource::Kind::Serial, "Serial"},
    {GpsSource::Kind::Gpsd, "Gpsd"},
    {GpsSource::Kind::Tcp, "Tcp"},
    {GpsSource::Kind::Udp, "Udp"},
};

QString kindName(GpsSource::Kind kind)
{
    for (const KindName& k : KindNames) {
        if (k.kind == kind)
            return QLatin1String(k.name);
    }
    // A kind missing from the table is written as "Serial".
    return QLatin1String(KindNames[0].name);
}

} // namespace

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
    // A serial source has no network port.
    return 0;
}

int GpsSource::effectivePort() const
{
    // A serial source keeps the network port last chosen, for when the network is chosen again.
    if (kind == Kind::Serial)
        return 0;
    // A port of 0 or below means the kind's default: Udp with port 0 gives NmeaPort.
    return port > 0 ? port : defaultPort(kind);
}

bool GpsSource::isChosen() const
{
    switch (kind) {
    case Kind::Serial:
        return !device.trimmed().isEmpty();
    case Kind::Gpsd:
    case Kind::Tcp:
        return !host.trimmed().isEmpty();
    case Kind::Udp:
        break;
    }
    // UDP needs no host, since it binds to any address.
    return true;
}

QString GpsSource::describe() const
{
    // Built for every kind but used only for gpsd and TCP.
    const QString where = host.trimmed() + u':' + QString::number(effectivePort());
    switch (kind) {
    case Kind::Serial:
        if (device.trimmed().isEmpty())
            return QStringLiteral("no serial port chosen");
        return device.trimmed() + QLatin1String(" at ") + QString::number(baud) +
               QLatin1String(" baud");
    case Kind::Gpsd:
        return QLatin1String("gpsd on ") + where;
    case Kind::Tcp:
        return QLatin1String("NMEA over TCP from ") + where;
    case Kind::Udp:
        break;
    }
    return QLatin1String("NMEA over UDP on port ") + QString::number(effectivePort());
}

GpsSource GpsSource::read(IniFile& settings)
{
    GpsSource s;
    const QString kind = settings.peek(Section, KindKey).trimmed();
    for (const KindName& k : KindNames) {
        // Without a match, the default kind stays. If several names matched, the last match would
        // win.
        if (kind.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            s.kind = k.kind;
    }
    s.device = settings.peek(Section, DeviceKey).trimmed();
    bool ok = false;
    const int baud = settings.peek(Section, BaudKey).toInt(&ok);
    // Only the two supported rates are accepted; any other value keeps the default.
    if (ok && (baud == DefaultBaud || baud == FastBaud))
        s.baud = baud;
    const QString host = settings.peek(Section, HostKey).trimmed();
    if (!host.isEmpty())
        s.host = host;
    const int port = settings.peek(Section, PortKey).toInt(&ok);
    // Only 1 to 65535 is accepted, so a stored 0 leaves the default port in place.
    if (ok && port > 0 && port <= 65535)
        s.port = port;
    return s;
}

void GpsSource::write(IniFile& settings) const
{
    settings.IniWrite(Section, KindKey, kindName(kind));
    settings.IniWrite(Section, DeviceKey, device);
    settings.IniWrite(Section, BaudKey, QString::number(baud));
    settings.IniWrite(Section, HostKey, host);
    // The raw port is stored, not effectivePort(), so 0 stays 0 and keeps meaning "the default".
    settings.IniWrite(Section, PortKey, QString::number(port));
}

QStringList serialPortChoices(const QString& byIdFolder, const QStringList& systemPorts)
{
    QStringList choices;
    QStringList reached; // the devices the by-id names lead to
    const QDir folder(byIdFolder);
    const QFileInfoList links =
        folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    // A link whose target cannot be resolved is still offered but reaches nothing.
    for (const QFileInfo& link : links) {
        choices << link.absoluteFilePath();
        const QString target = link.canonicalFilePath();
        if (!target.isEmpty())
            reached << target;
    }
    for (const QString& port : systemPorts) {
        const QString canonical = QFileInfo(port).canonicalFilePath();
        // A port that is a link's target is left out. With a by-id link leading to /dev/ttyUSB0,
        // the system's /dev/ttyUSB0 is not listed twice. A port that does not resolve is compared
        // as given.
        if (!choices.contains(port) && !reached.contains(canonical.isEmpty() ? port : canonical))
            choices << port;
    }
    return choices;
}

QStringList serialPortChoices(const QString& byIdFolder)
{
    QStringList system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system << info.systemLocation();
    QCollator numeric;
    numeric.setNumericMode(true); // ttyS2 before ttyS10
    std::sort(system.begin(), system.end(), numeric);
    return serialPortChoices(byIdFolder, system);
}

} // namespace hb
