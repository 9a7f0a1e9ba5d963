/*
 * Checks the NMEA decoder and the packet framer against arbitrary bytes, returning an empty string
 * when all checks pass or a message naming the first failure. checkDecode reads the first byte as
 * a signed offset and the rest as UTF-8 lines, decodes them, and tests the result with
 * checkResult. checkFramer feeds the same bytes to one framer all at once and to another in small
 * pieces, and requires both to give the same packets. It then checks each packet's bounds and
 * characters and that the packets appear in the stream in order. Finally it decodes those packets
 * in groups of twenty through decodeBursts and checkResult.
 */
#include "NmeaFuzz.h"

#include "nav/Nmea.h"
#include "nav/NmeaFramer.h"

#include <QRegularExpression>

#include <cmath>

namespace hb::fuzz {

namespace {

// checkResult requires every log line to begin with this, and every decode call here is given the
// name F and the date 1/1/2000.
const QString Prefix = QStringLiteral("F: 1/1/2000, ");

// A watch-page position text; returns its value in degrees or a negative number when the text
// is malformed, out of range or shows 60 minutes.
double positionText(const QString& text, const QRegularExpression& form, int maxDegrees)
{
    // The pattern captures the degrees and the minutes. For example, "48 07.04 N" gives 48 + 7.04
    // / 60 = 48.11733. "12 60.00 N" fails because its minutes reach 60, and "90 00.01 N" fails
    // because 90.00017 is above 90.
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return -1;
    const int degrees = m.captured(1).toInt();
    const double minutes = m.captured(2).toDouble();
    if (minutes >= 60 || degrees + minutes / 60 > maxDegrees)
        return -1;
    return degrees + minutes / 60;
}

QString checkResult(const nmea::DecodeResult& r)
{
    // The patterns are anchored at both ends: latitude has two digits of degrees, longitude has
    // three, and both have minutes with exactly two decimals followed by a hemisphere letter.
    static const QRegularExpression latForm(QStringLiteral("^(\\d\\d) (\\d\\d\\.\\d\\d) ([NS])$"));
    static const QRegularExpression lonForm(QStringLiteral("^(\\d{3}) (\\d\\d\\.\\d\\d) ([EW])$"));
    // Speed needs at least two integer digits, one decimal and " K". Course needs at least three
    // digits, then T or M.
    static const QRegularExpression speedForm(QStringLiteral("^\\d{2,}\\.\\d K$"));
    static const QRegularExpression courseForm(QStringLiteral("^\\d{3,} [TM]$"));

    if (!r.logLine.startsWith(Prefix))
        return QStringLiteral("log line lost its start: ") + r.logLine;
    double latText = 0;
    double lonText = 0;
    // Only texts the decoder produced are checked. The assignment inside the condition keeps the
    // parsed degrees for the tolerance check further down.
    if (r.crsLatt && (latText = positionText(*r.crsLatt, latForm, 90)) < 0)
        return QStringLiteral("bad latitude text: ") + *r.crsLatt;
    if (r.crsLong && (lonText = positionText(*r.crsLong, lonForm, 180)) < 0)
        return QStringLiteral("bad longitude text: ") + *r.crsLong;
    if (r.boatSpd && !speedForm.match(*r.boatSpd).hasMatch())
        return QStringLiteral("bad speed text: ") + *r.boatSpd;
    if (r.boatCourse && !courseForm.match(*r.boatCourse).hasMatch())
        return QStringLiteral("bad course text: ") + *r.boatCourse;
    if (r.entryTime && !r.entryTime->isValid())
        return QStringLiteral("invalid entry time");
    // Without a position, only the texts and the entry time are checked.
    if (!r.positionFound)
        return {};

    // The 17 significant digits show the exact doubles in any failure message.
    const QString where =
        QStringLiteral(" (%1, %2)").arg(r.latitude, 0, 'g', 17).arg(r.longitude, 0, 'g', 17);
    if (!std::isfinite(r.latitude) || !std::isfinite(r.longitude))
        return QStringLiteral("position not finite") + where;
    if (std::abs(r.latitude) > 90 || std::abs(r.longitude) > 180)
        return QStringLiteral("position out of range") + where;
    if (!r.crsLatt || !r.crsLong)
        return QStringLiteral("position without its texts") + where;
    // The texts show the position rounded to hundredths of a minute, with its hemisphere.
    const bool south = r.crsLatt->endsWith(u'S');
    const bool west = r.crsLong->endsWith(u'W');
    // A position of exactly zero passes with either hemisphere letter, because only a strictly
    // wrong sign fails.
    if ((south ? r.latitude > 0 : r.latitude < 0) || (west ? r.longitude > 0 : r.longitude < 0))
        return QStringLiteral("sign differs from hemisphere") + where;
    // Rounding to hundredths of a minute can be off by up to 0.005 minutes. 0.0051 minutes gives a
    // small margin, which is about 0.000085 degrees.
    const double tolerance = 0.0051 / 60;
    if (std::abs(std::abs(r.latitude) - latText) > tolerance ||
        std::abs(std::abs(r.longitude) - lonText) > tolerance)
        return QStringLiteral("texts differ from position: ") + *r.crsLatt + u' ' + *r.crsLong +
               where;
    return {};
}

QString decodeBursts(const QStringList& packets)
{
    // The packets go in slices of 20, and the last slice may be shorter. Each slice is decoded
    // with offset 0.
    for (qsizetype i = 0; i < packets.size(); i += 20) {
        const QString failure = checkResult(
            nmea::decode(packets.mid(i, 20), QStringLiteral("F"), 0, QStringLiteral("1/1/2000")));
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace

QString checkDecode(const std::uint8_t* data, std::size_t size)
{
    // Empty input has no offset byte and counts as passing.
    if (size == 0)
        return {};
    // The byte is read as signed, so 0xFF gives -1. The range is -128 to 127.
    const int offset = static_cast<std::int8_t>(data[0]);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    // Only '\n' splits the lines, so any '\r' stays at the end of a packet.
    const QStringList packets = text.split(u'\n');
    return checkResult(
        nmea::decode(packets, QStringLiteral("F"), offset, QStringLiteral("1/1/2000")));
}

QString checkFramer(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView stream(reinterpret_cast<const char*>(data), qsizetype(size));

    nmea::Framer whole;
    const QStringList packets = whole.feed(stream);

    // Pieces of 1 to 16 bytes, each length taken from the byte that starts the piece.
    nmea::Framer pieces;
    QStringList again;
    // Each piece length is 1 + byte % 16, capped at the bytes left. For example, a '$' byte (36)
    // gives 36 % 16 + 1 = 5 bytes.
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype length = std::min<qsizetype>(1 + data[at] % 16, stream.size() - at);
        again << pieces.feed(stream.sliced(at, length));
        at += length;
    }
    // The packets must not depend on where the feeds break, so the framer has to carry partial
    // packets across calls.
    if (again != packets)
        return QStringLiteral("packets depend on how the stream is cut");

    qsizetype from = 0;
    for (const QString& p : packets) {
        // Every packet must start with '$', end with '*', and have a size from 2 up to
        // MaxPacketLength.
        if (p.size() < 2 || p.size() > nmea::Framer::MaxPacketLength || !p.startsWith(u'$') ||
            !p.endsWith(u'*'))
            return QStringLiteral("bad packet bounds: ") + p;
        // Characters between the ends must be printable ASCII, and neither '$' nor '*'.
        for (qsizetype i = 1; i + 1 < p.size(); ++i) {
            const char16_t c = p.at(i).unicode();
            if (c < 0x20 || c > 0x7E || c == u'$' || c == u'*')
                return QStringLiteral("bad character inside packet: ") + p;
        }
        // Packets are copied from the stream in order; one sent without a checksum stands in
        // the stream without its "*", ended by a line end.
        const QByteArray bytes = p.toLatin1();
        // The search starts where the previous packet ended, so the packets must appear in stream
        // order without overlapping.
        qsizetype at = stream.indexOf(QByteArrayView(bytes), from);
        qsizetype length = bytes.size();
        // Each of the three forms is searched for, and the earliest match wins. The length is the
        // same either way, because the line end takes the place of the star.
        for (const char end : {'\r', '\n'}) {
            const QByteArray ended = bytes.chopped(1) + end;
            const qsizetype starless = stream.indexOf(QByteArrayView(ended), from);
            if (starless >= 0 && (at < 0 || starless < at)) {
                at = starless;
                length = bytes.size();
            }
        }
        if (at < 0)
            return QStringLiteral("packet not in the stream: ") + p;
        // The next search begins just past this match.
        from = at + length;
    }
    // Decoding runs only after every framer check has passed.
    return decodeBursts(packets);
}

} // namespace hb::fuzz
