/*
 * Decodes a burst of captured NMEA packets into one log line plus the position, speed, course and
 * time for the watch page, and decides when a burst is ready. Decoder::run takes GGA, GLL, RMC,
 * VTG, RMB and DBT in a fixed order, some only when earlier ones left something unset, and finds
 * each with find. Each sentence is read through a Sentence, which hands out fields left to right
 * and goes invalid at the first unusable one. The readers share the DecodeResult being built and a
 * few flags: whether GGA set the entry time, whether a time is in the log line, and whether RMC
 * gave speed and course. Later sentences therefore only fill in what earlier ones left.
 */
#include "nav/Nmea.h"

#include "common/Formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hb::nmea {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An unsigned decimal number written with ASCII digits and at most one ".", read without
// regard to the process locale.
std::optional<double> readNumber(QStringView text)
{
    // Only digits and a single point pass: "-1", "1e3", " 5" and "." all give nullopt, while
    // "12.5" and ".5" are read.
    bool point = false;
    bool digit = false;
    for (QChar c : text) {
        if (isAsciiDigit(c)) {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit)
        return std::nullopt;
    // After the loop the text is pure ASCII, so toLatin1 loses nothing. The end check rejects a
    // partial parse, and a value too large for a double fails through the error code.
    const QByteArray latin = text.toLatin1();
    double value = 0;
    const auto [end, ec] = std::from_chars(latin.constData(), latin.constData() + latin.size(),
                                           value, std::chars_format::fixed);
    if (ec != std::errc() || end != latin.constData() + latin.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A whole number of exactly two ASCII digits.
std::optional<int> twoDigits(QStringView text)
{
    if (text.size() != 2 || !isAsciiDigit(text[0]) || !isAsciiDigit(text[1]))
        return std::nullopt;
    // "07" gives 7.
    return (text[0].unicode() - u'0') * 10 + (text[1].unicode() - u'0');
}

// One sentence read from the front, a field at a time. The last field (the one running into
// "*") is handed out but makes the sentence invalid, as does any caller that finds a field
// unusable; an invalid sentence hands out nothing more.
class Sentence
{
public:
    // m_text keeps the whole sentence so restart can rewind m_rest.
    explicit Sentence(QStringView text) : m_text(text), m_rest(text) {}

    bool valid() const { return m_valid; }
    void invalidate() { m_valid = false; }

    // Starts again from the front, just after the address.
    void restart()
    {
        m_rest = m_text;
        m_valid = true;
        // Skips the address field, such as "$GPGLL".
        next();
    }

    QStringView next()
    {
        if (!m_valid)
            return {};
        const qsizetype comma = m_rest.indexOf(u',');
        // No comma means this is the field running into "*", such as "A*". It is returned, but the
        // sentence becomes invalid.
        if (comma < 0) {
            const QStringView field = m_rest;
            m_rest = {};
            m_valid = false;
            return field;
        }
        const QStringView field = m_rest.first(comma);
        m_rest = m_rest.sliced(comma + 1);
        return field;
    }

    // Reads a field that must be usable: empty when the sentence has ended.
    std::optional<QStringView> usable()
    {
        const QStringView field = next();
        // next invalidates while handing out the last field, so this check turns that field into
        // nullopt. An empty field between two commas still comes back as an empty view.
        if (!m_valid)
            return std::nullopt;
        return field;
    }

    void skip(int fields)
    {
        for (int i = 0; i < fields && m_valid; ++i)
            next();
    }

private:
    QStringView m_text;
    QStringView m_rest;
    bool m_valid = true;
};

// A latitude "ddmm.mm…" or longitude "dddmm.mm…" field, checked and rounded for display.
struct Coordinate
{
    double degrees = 0; // unsigned decimal degrees
    QString degreeText; // "48", "011"; one more than the field's when the minutes carry
    QString minuteText; // "07.04"
};

std::optional<Coordinate> readCoordinate(QStringView field, int degreeDigits, int maxDegrees)
{
    // At least one minute character must follow the degree digits.
    if (field.size() <= degreeDigits)
        return std::nullopt;
    int whole = 0;
    for (int i = 0; i < degreeDigits; ++i) {
        if (!isAsciiDigit(field[i]))
            return std::nullopt;
        whole = whole * 10 + (field[i].unicode() - u'0');
    }
    const std::optional<double> minutes = readNumber(field.sliced(degreeDigits));
    if (!minutes || *minutes >= 60)
        return std::nullopt;
    Coordinate c;
    c.degrees = whole + *minutes / 60;
    // This is checked on the unrounded value: "9000.00" gives exactly 90 and passes, while
    // "9000.01" fails.
    if (c.degrees > maxDegrees)
        return std::nullopt;
    c.minuteText = formatNumber(*minutes, QStringLiteral("00.00"));
    // Example: "4759.996" gives whole 47, minutes 59.996 and degrees 47.99993. The minute text
    // rounds to "60.00", so it becomes "00.00" and the degree text "48". The decimal degrees stay
    // unchanged.
    if (c.minuteText == QLatin1String("60.00")) {
        ++whole;
        c.minuteText = QStringLiteral("00.00");
    }
    c.degreeText = formatNumber(whole, QString(degreeDigits, u'0'));
    return c;
}

class Decoder
{
public:
    // The decoder holds a reference to packets, so it must not outlive the list; decode() uses it
    // within a single call.
    Decoder(const QStringList& packets, int utcOffset) : m_packets(packets), m_offset(utcOffset) {}

    DecodeResult run(const QString& keeperName, const QString& todayText)
    {
        r.logLine = keeperName + QLatin1String(": ") + todayText + QLatin1String(", ");
        gga();
        if (!r.positionFound)
            gll();
        rmc();
        if (r.positionFound && !(m_rmcSpeed && m_rmcCourse))
            vtg();
        if (r.positionFound)
            rmb();
        if (r.positionFound)
            dbt();
        return std::move(r);
    }

private:
    // The first packet between the first and the last that carries the code.
    std::optional<QStringView> find(QLatin1String code) const
    {
        // With fewer than three packets the loop never runs, and every sentence reads as missing.
        for (qsizetype i = 1; i + 1 < m_packets.size(); ++i) {
            if (m_packets.at(i).contains(code))
                return QStringView(m_packets.at(i));
        }
        return std::nullopt;
    }

    enum class TimeUse { TextOnly, EntryTime };

    bool readTime(Sentence& s, TimeUse use)
    {
        const std::optional<QStringView> field = s.usable();
        if (!field)
            return false;
        // The whole field must be digits or points, as in "143507.00"; only its first four
        // characters are read as hours and minutes.
        const bool allowed = std::all_of(field->begin(), field->end(),
                                         [](QChar c) { return isAsciiDigit(c) || c == u'.'; });
        const std::optional<int> hh =
            twoDigits(field->first(std::min<qsizetype>(2, field->size())));
        const std::optional<int> mm =
            field->size() >= 4 ? twoDigits(field->sliced(2, 2)) : std::nullopt;
        if (!allowed || !hh || !mm || *hh > 23 || *mm > 59) {
            s.invalidate();
            return false;
        }
        // Example: hh 02 with offset -5 gives -5 % 24 = -5, 2 - 5 = -3, -3 % 24 = -3, +24 = 21, so
        // 21 local. The added 24 and final % 24 keep negative sums in 0..23.
        const int hour = m_offset == 0 ? *hh : ((*hh + m_offset % 24) % 24 + 24) % 24;
        // Only the first usable time is written; a later sentence's time field is still checked
        // and can still end that sentence.
        if (!m_timeWritten) {
            const QString minutes = field->sliced(2, 2).toString();
            if (m_offset == 0) {
                // With no offset the hour digits are copied as received. The LOC form starts with
                // a space before the hour.
                r.logLine += field->first(2) + u':' + minutes + QLatin1String(" UTC, ");
            } else {
                r.logLine += u' ' + QString::number(hour).rightJustified(2, u'0') + u':' + minutes +
                             QLatin1String(" LOC, ");
            }
            m_timeWritten = true;
        }
        // TextOnly, which GLL uses, leaves entryTime alone.
        if (use == TimeUse::EntryTime)
            r.entryTime = QTime(hour, *mm);
        return true;
    }

    // Latitude, N/S, longitude, E/W. The vessel position updates the decimal position and the
    // watch texts; a waypoint's only goes into the log line.
    enum class Whose { Vessel, Waypoint };

    bool readPosition(Sentence& s, Whose whose)
    {
        std::optional<QStringView> field = s.usable();
        const std::optional<Coordinate> lat = field ? readCoordinate(*field, 2, 90) : std::nullopt;
        if (!lat) {
            s.invalidate();
            return false;
        }
        // The line grows piece by piece, so a failure partway leaves what was already appended,
        // for example "Position= 48 07.04 " without a hemisphere.
        r.logLine += QLatin1String("Position= ") + lat->degreeText + u' ' + lat->minuteText + u' ';
        field = s.usable();
        if (!field || (*field != u"N" && *field != u"S")) {
            s.invalidate();
            return false;
        }
        const QChar ns = field->front();
        r.logLine += ns + QLatin1String(" ");
        // For the vessel, crsLatt is set here, before the longitude is checked. latitude,
        // longitude and positionFound are set only once all four fields pass.
        if (whose == Whose::Vessel)
            r.crsLatt = lat->degreeText + u' ' + lat->minuteText + u' ' + ns;

        field = s.usable();
        const std::optional<Coordinate> lon = field ? readCoordinate(*field, 3, 180) : std::nullopt;
        if (!lon) {
            s.invalidate();
            return false;
        }
        r.logLine += lon->degreeText + u' ' + lon->minuteText + u' ';
        field = s.usable();
        if (!field || (*field != u"E" && *field != u"W")) {
            s.invalidate();
            return false;
        }
        const QChar ew = field->front();
        r.logLine += ew;
        if (whose == Whose::Vessel) {
            r.crsLong = lon->degreeText + u' ' + lon->minuteText + u' ' + ew;
            r.latitude = ns == u'S' ? -lat->degrees : lat->degrees;
            r.longitude = ew == u'W' ? -lon->degrees : lon->degrees;
            r.positionFound = true;
        }
        return true;
    }

    void speed(double knots)
    {
        // The same text goes into both the log line and the watch page.
        const QString text = formatNumber(knots, QStringLiteral("00.0")) + QLatin1String(" K");
        r.logLine += QLatin1String(", SOG=") + text;
        r.boatSpd = text;
    }

    void course(double degrees, QChar reference)
    {
        const QString text = formatNumber(degrees, QStringLiteral("000")) + u' ' + reference;
        r.logLine += QLatin1String(", CMG=") + text;
        r.boatCourse = text;
    }

    void gga()
    {
        const auto text = find(QLatin1String("GGA"));
        if (!text)
            return;
        Sentence s(*text);
        s.next();
        // GGA's first field is the time. A usable one becomes the entry time and sets m_timeSet,
        // so RMC skips its own time.
        if (!readTime(s, TimeUse::EntryTime))
            return;
        m_timeSet = true;
        // The fix quality is read only after a complete position, so a failed position leaves
        // fixVoid as it was.
        if (readPosition(s, Whose::Vessel) && s.next().startsWith(u'0'))
            r.fixVoid = true; // fix quality 0: no fix
    }

    void gll()
    {
        const auto text = find(QLatin1String("GLL"));
        if (!text)
            return;
        Sentence s(*text);
        // GLL puts its time after the four position fields, so skipping the address and those four
        // reaches it. An unusable time means the position is never read.
        s.skip(5);
        if (!readTime(s, TimeUse::TextOnly))
            return;
        // restart makes the sentence valid again and rewinds to the latitude.
        s.restart();
        if (readPosition(s, Whose::Vessel)) {
            s.next(); // the time, read above
            if (s.next().startsWith(u'V'))
                r.fixVoid = true;
        }
    }

    void rmc()
    {
        const auto text = find(QLatin1String("RMC"));
        if (!text)
            return;
        Sentence s(*text);
        s.next();
        // When GGA set the entry time, RMC's time field is skipped unchecked. Otherwise it is
        // checked, becomes the entry time, and an unusable time ends RMC.
        if (!m_timeSet) {
            if (!readTime(s, TimeUse::EntryTime))
                return;
        } else {
            s.next();
        }
        // The status only sets fixVoid when RMC supplies the position, so it never overrides GGA's
        // or GLL's verdict.
        const bool statusVoid = s.next().startsWith(u'V');
        if (!r.positionFound) {
            if (!readPosition(s, Whose::Vessel))
                return;
            r.fixVoid = statusVoid;
        } else {
            // Skips latitude, N/S, longitude and E/W.
            s.skip(4);
        }
        // Once the sentence is invalid, usable keeps returning nullopt. An RMC whose speed is its
        // last field therefore adds neither speed nor course.
        if (const auto field = s.usable()) {
            if (const auto knots = readNumber(*field)) {
                speed(*knots);
                m_rmcSpeed = true;
            }
        }
        if (const auto field = s.usable()) {
            if (const auto degrees = readNumber(*field)) {
                course(*degrees, u'T');
                m_rmcCourse = true;
            }
        }
    }

    void vtg()
    {
        const auto text = find(QLatin1String("VTG"));
        if (!text)
            return;
        Sentence s(*text);
        s.next();
        // Value and unit letter pairs: true course, magnetic course, speed in knots.
        std::optional<double> values[3];
        const char16_t units[3] = {u'T', u'M', u'N'};
        for (int i = 0; i < 3; ++i) {
            const auto value = s.usable();
            const auto unit = s.usable();
            // A pair whose unit letter differs is ignored, but the loop goes on. It stops at the
            // first missing field, such as a unit running into "*". Example:
            // "$GPVTG,084.0,T,,M,22.4,N,41.5,K*" gives course 084.0 T and speed 22.4, and the
            // empty magnetic value reads as nullopt.
            if (!value || !unit)
                break;
            // The one-character view is compared with the whole field, so "t" or "TT" do not
            // match.
            if (*unit == QStringView(&units[i], 1))
                values[i] = readNumber(*value);
        }
        if (!m_rmcSpeed && values[2])
            speed(*values[2]);
        if (!m_rmcCourse) {
            if (values[0])
                course(*values[0], u'T');
            else if (values[1])
                course(*values[1], u'M');
        }
    }

    void rmb()
    {
        const auto text = find(QLatin1String("RMB"));
        if (!text)
            return;
        Sentence s(*text);
        s.next();
        const auto status = s.usable();
        // Anything but exactly "A", including a status that is the last field, skips RMB.
        if (!status || *status != u"A")
            return;
        // Each call appends its label and field even when the field is empty, and returns false
        // once the sentence has ended.
        const auto append = [&](QLatin1String label) {
            const auto field = s.usable();
            if (field)
                r.logLine += label + *field;
            return field.has_value();
        };
        // The second call has no label, so the steering letter follows the cross-track value
        // directly: ", CTX=0.12L, LastWP_ID=…".
        if (!append(QLatin1String(", CTX=")) || !append(QLatin1String("")) ||
            !append(QLatin1String(", LastWP_ID=")) || !append(QLatin1String(", NextWP_ID=")))
            return;
        r.logLine += QLatin1String(" Next WP ");
        // A bad waypoint position stops RMB with partial text left in the line; it never touches
        // the vessel fields.
        if (!readPosition(s, Whose::Waypoint))
            return;
        // The bearing is appended only when the range was usable.
        if (append(QLatin1String(", Next WP Range=")))
            append(QLatin1String(", Next WP Bearing="));
    }

    void dbt()
    {
        const auto text = find(QLatin1String("DBT"));
        if (!text)
            return;
        Sentence s(*text);
        s.next();
        // The depth is copied unchecked and joined to "Feet" without a space, as in ", Depth:
        // 12.3Feet".
        if (const auto feet = s.usable())
            r.logLine += QLatin1String(", Depth: ") + *feet + QLatin1String("Feet");
    }

    const QStringList& m_packets;
    const int m_offset;
    DecodeResult r;
    bool m_timeSet = false;     // GGA gave the entry time
    bool m_timeWritten = false; // a time is in the log line
    // m_rmcSpeed and m_rmcCourse are set only when RMC's field was a number; vtg fills each item
    // whose flag is still false.
    bool m_rmcSpeed = false;
    bool m_rmcCourse = false;
};

} // namespace

DecodeResult decode(const QStringList& packets, const QString& keeperName, int utcOffset,
                    const QString& todayText)
{
    return Decoder(packets, utcOffset).run(keeperName, todayText);
}

bool burstComplete(const QStringList& burst)
{
    const qsizetype n = burst.size();
    // The cap applies even with no position sentence. Below BurstSize a burst is never complete.
    if (n >= MaxBurst)
        return true;
    if (n < BurstSize)
        return false;
    // The decoder looks at the second to the second-to-last packet.
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const QString& p = burst[i];
        if (p.contains(QLatin1String("GGA")) || p.contains(QLatin1String("RMC")) ||
            p.contains(QLatin1String("GLL")))
            return true;
    }
    return false;
}

} // namespace hb::nmea
