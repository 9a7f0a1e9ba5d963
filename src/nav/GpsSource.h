#pragma once

#include <QString>
#include <QStringList>

namespace hb {

class IniFile;

// Where the GPS's NMEA 0183 comes from: a serial receiver, gpsd on this or another computer, or
// a multiplexer, Signal K server or chart plotter sending NMEA over TCP or UDP. Kept in the
// settings file, section "GpsSource".
struct GpsSource
{
    enum class Kind { Serial, Gpsd, Tcp, Udp };

    static constexpr int DefaultBaud = 4800;
    static constexpr int FastBaud = 38400;
    static constexpr int GpsdPort = 2947;
    static constexpr int NmeaPort = 10110;

    Kind kind = Kind::Serial;
    QString device;                             // serial device path; empty = none chosen yet
    int baud = DefaultBaud;                     // 4800 or 38400
    QString host = QStringLiteral("localhost"); // gpsd / tcp
    int port = 0;                               // 0 = the kind's default: gpsd 2947, tcp/udp 10110

    // The port to use: `port`, or the kind's default when it is 0 (serial: 0).
    int effectivePort() const;
    static int defaultPort(Kind kind);
    // Serial needs a device; gpsd and TCP need a host; UDP listens and needs nothing.
    bool isChosen() const;
    // One line for messages: "/dev/ttyUSB0 at 4800 baud", "gpsd on localhost:2947",
    // "NMEA over TCP from 192.168.1.10:10110", "NMEA over UDP on port 10110".
    QString describe() const;

    // Missing or garbled values read as their defaults; nothing is written.
    static GpsSource read(IniFile& settings);
    void write(IniFile& settings) const;

    bool operator==(const GpsSource&) const = default;
};

// Serial ports to offer: the names in `byIdFolder` first (stable across replugging), then the
// ports the system lists that no by-id name already leads to.
QStringList serialPortChoices(const QString& byIdFolder = QStringLiteral("/dev/serial/by-id"));
// The same over a given list of system ports (device paths).
QStringList serialPortChoices(const QString& byIdFolder, const QStringList& systemPorts);

} // namespace hb
