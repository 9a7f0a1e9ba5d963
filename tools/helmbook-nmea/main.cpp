// helmbook-nmea: reads NMEA 0183 text from a file, standard input or a serial device, frames
// and decodes it exactly as the logbook's GPS capture does, and prints one line per burst.

#include "common/Formats.h"
#include "nav/Nmea.h"
#include "nav/NmeaFramer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSerialPort>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Every line of regular output goes through this one function-local stream, so all of it shares a
// single buffer; each burst line ends with Qt::endl, which flushes it at once.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Counts and errors go to this separate stderr stream, so standard output holds nothing but the
// burst lines and can be piped or compared on its own.
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Returns 1 so that callers can write `return fail(...)` and hand that value on as the exit
// status. The serial error handler ignores the value and exits the event loop with 1 itself.
int fail(const QString& message)
{
    err() << QCoreApplication::applicationName() << ": " << message << Qt::endl;
    return 1;
}

// Signed decimal degrees with six decimals; a value that rounds to zero shows no sign.
QString degrees(double value)
{
    // For example, -0.0000001 formats as "-0.000000". The leading minus is cut, giving "0.000000".
    // A value such as -0.5 keeps its sign as "-0.500000".
    const QString text = QString::number(value, 'f', 6);
    return text == QLatin1String("-0.000000") ? text.mid(1) : text;
}

// Frames the incoming bytes, collects packets in bursts and prints each decoded burst.
class BurstPrinter
{
public:
    // `checksums` goes to the framer, which drops packets with a bad checksum. `utcOffset` is
    // handed to every decode call unchanged.
    BurstPrinter(QString name, int utcOffset, bool checksums)
        : m_framer(checksums), m_name(std::move(name)), m_offset(utcOffset)
    {}

    void feed(QByteArrayView bytes)
    {
        // A single call may yield no packets or several. The burst is tested after each appended
        // packet, so a burst ends on exactly the packet that completes it. The packets after it
        // start the next burst, because print() clears m_burst.
        for (const QString& packet : m_framer.feed(bytes)) {
            m_burst << packet;
            if (hb::nmea::burstComplete(m_burst))
                print();
        }
    }

    // End of input: a last, shorter burst is decoded as well, and the packets are counted.
    void finish()
    {
        // The empty check keeps a stray "NOFIX" line from being printed when the input ended right
        // after a burst was printed.
        if (!m_burst.isEmpty())
            print();
        const hb::nmea::Framer::Counts& c = m_framer.counts();
        err() << "packets: " << c.received << " received, " << c.accepted << " accepted, "
              << c.rejected << " rejected (checksum)" << Qt::endl;
    }

private:
    void print()
    {
        // The date is taken from the system clock at each print, in the logbook's short date
        // format, and handed to decode along with the burst.
        const QString today = hb::Formats().shortDate(QDate::currentDate());
        const hb::nmea::DecodeResult r = hb::nmea::decode(m_burst, m_name, m_offset, today);
        if (r.positionFound)
            out() << "FIX " << degrees(r.latitude) << ' ' << degrees(r.longitude);
        else
            out() << "NOFIX";
        out() << " | " << r.logLine << Qt::endl;
        // Clearing after printing is what starts a new burst. Without it, burstComplete would keep
        // being asked about an ever-growing list.
        m_burst.clear();
    }

    hb::nmea::Framer m_framer;
    QStringList m_burst;
    QString m_name;
    int m_offset;
};

int readStream(int fd, BurstPrinter& printer, const QString& source)
{
    char buffer[4096];
    for (;;) {
        // The loop reads raw descriptors in 4096-byte chunks. A read of 0 means end of input: the
        // last burst is decoded, the counts are printed, and the function returns 0. A read
        // interrupted by a signal (EINTR) is simply retried. Any other error returns through
        // fail() without calling finish(), so a partial burst and the counts are not printed.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            printer.feed(QByteArrayView(buffer, n));
        } else if (n == 0) {
            printer.finish();
            return 0;
        } else if (errno != EINTR) {
            return fail(source + QLatin1String(": ") +
                        QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
}

int readDevice(QCoreApplication& app, const QString& device, BurstPrinter& printer)
{
    // The line settings repeat the ones named in the help text: 4800 baud, 8 data bits, no parity,
    // 1 stop bit.
    QSerialPort port(device);
    port.setBaudRate(QSerialPort::Baud4800);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadOnly))
        return fail(device + QLatin1String(": ") + port.errorString());

    // The lambdas capture `port` and `printer` by reference. This holds because exec() runs inside
    // this function and returns before either object goes out of scope.
    QObject::connect(&port, &QSerialPort::readyRead, &app, [&] { printer.feed(port.readAll()); });
    QObject::connect(&port, &QSerialPort::errorOccurred, &app,
                     [&](QSerialPort::SerialPortError error) {
                         // Timeouts and "no error" reports do not end the run. Any other error
                         // drains what is already buffered, finishes the burst and counts, reports
                         // the error and stops the loop with status 1.
                         if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
                             return;
                         // The device went away or cannot be read: end with what was read.
                         printer.feed(port.readAll());
                         printer.finish();
                         fail(device + QLatin1String(": ") + port.errorString());
                         QCoreApplication::exit(1);
                     });
    // On the device path, only the error handler above calls exit(), so reading continues until
    // the port reports an error.
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("helmbook-nmea"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HELMBOOK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Checks a GPS hook-up for Helmbook. Reads NMEA 0183 text from FILE, from the serial\n"
        "device given with --device (4800 baud, 8 data bits, no parity, 1 stop bit) or from\n"
        "standard input, cuts it into packets from \"$\" to \"*\" (at most 120 characters),\n"
        "drops packets whose checksum does not match, and decodes them in bursts exactly as\n"
        "the logbook's GPS capture does: a burst ends once it holds 20 packets and a position\n"
        "sentence (GGA, RMC or GLL), or 60 packets. It prints one line per burst:\n"
        "\n"
        "  FIX <latitude> <longitude> | <log line>\n"
        "  NOFIX | <log line>\n"
        "\n"
        "Latitude and longitude are decimal degrees with six decimals, south and west\n"
        "negative. The log line is the one the logbook would write. Only the second to the\n"
        "second-to-last packet of a burst are decoded. At the end of the input a last,\n"
        "shorter burst is decoded too, the packets received, accepted and rejected are\n"
        "counted on standard error, and the exit status is 0."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption deviceOption(QStringLiteral("device"),
                                          QStringLiteral("Read from the serial device DEV."),
                                          QStringLiteral("DEV"));
    const QCommandLineOption nameOption(QStringLiteral("name"),
                                        QStringLiteral("Watch keeper's name (default GPS)."),
                                        QStringLiteral("NAME"), QStringLiteral("GPS"));
    const QCommandLineOption offsetOption(
        QStringLiteral("utc-offset"),
        QStringLiteral("Hours from UTC, -12 to 13; 0 logs UTC, anything else local time "
                       "(default 0)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption uncheckedOption(
        QStringLiteral("no-checksum"),
        QStringLiteral("Take every packet as it is, its checksum unread (the old behaviour)."));
    parser.addOption(deviceOption);
    parser.addOption(uncheckedOption);
    parser.addOption(nameOption);
    parser.addOption(offsetOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("NMEA text to read (default: standard input)."),
                                 QStringLiteral("[FILE]"));
    // process() handles --help, --version and unknown options itself, exiting before the checks
    // below run.
    parser.process(app);

    bool ok = false;
    // toInt sets `ok` to false for text such as "abc". A number like 14 converts but fails the
    // range check. Both cases return status 1.
    const int offset = parser.value(offsetOption).toInt(&ok);
    if (!ok || offset < -12 || offset > 13)
        return fail(QLatin1String("--utc-offset must be a whole number from -12 to 13"));
    const QStringList files = parser.positionalArguments();
    // Two files, or a file together with --device, is rejected. With neither, the input is
    // standard input.
    if (files.size() > 1 || (!files.isEmpty() && parser.isSet(deviceOption)))
        return fail(QLatin1String("give one input: FILE, --device DEV or standard input"));

    BurstPrinter printer(parser.value(nameOption), offset, !parser.isSet(uncheckedOption));
    if (parser.isSet(deviceOption))
        return readDevice(app, parser.value(deviceOption), printer);
    if (files.isEmpty())
        return readStream(STDIN_FILENO, printer, QStringLiteral("standard input"));
    QFile file(files.first());
    // The file is opened Unbuffered because readStream reads its descriptor directly with ::read,
    // bypassing QFile.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(files.first() + QLatin1String(": ") + file.errorString());
    return readStream(file.handle(), printer, files.first());
}
