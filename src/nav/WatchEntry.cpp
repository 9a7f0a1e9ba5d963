/*
 * Turns the texts of a manual watch entry into one log line and keeps the page's interval bounds.
 * leadingNumber reads each field's starting number. positive and the digit tests decide which
 * items the line gets. rangeItem shapes the wind and sea items. The Conditions table serves both
 * the choice list shown and the word written for a choice. The two bounded functions clamp a spin
 * box value and report whether clamping happened.
 */
#include "nav/WatchEntry.h"

#include <QLocale>

#include <algorithm>

namespace hb {

// Only the trimmed text's start counts: an optional sign, then digits with at most one point.
// "-3.5.2 kn" reads as -3.5. Text with no number at its start, such as "N", "-" or "", fails to
// convert and gives 0.
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    bool point = false;
    while (end < t.size()) {
        const QChar c = t[end];
        if (c >= u'0' && c <= u'9') {
            ++end;
        } else if (c == u'.' && !point) {
            point = true;
            ++end;
        } else {
            break;
        }
    }
    bool ok = false;
    // The C locale reads the point as the decimal mark whatever the user's locale is. "12,5" stops
    // at the comma and gives 12.
    const double value = QLocale::c().toDouble(t.left(end), &ok);
    return ok ? value : 0.0;
}

namespace {

// choice is the text offered on the page; word is what the entry line writes for it.
struct Condition
{
    const char* choice;
    const char* word;
};

constexpr Condition Conditions[] = {
    {"None", "None"},
    {"Clear", "Clear"},
    {"Haze", "Haze"},
    {"Sunny", "Sunny-Clear"},
    {"Prtly Cldy", "Partly Cloudy"},
    {"Cloudy", "Cloudy"},
    {"Fog", "Fog"},
    {"Drizzle", "Drizzle"},
    {"Rain", "Rain"},
    {"Storm", "Storm"},
};

bool positive(const QString& text)
{
    return leadingNumber(text) > 0;
}

// Used for the position, so "00 00.000 N" counts as empty but "00 00.001 N" does not.
bool hasNonZeroDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

bool hasDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// ", <label><first>" and either " to <second> <direction>" or " <direction>".
QString rangeItem(const QString& label, const QString& first, const QString& second,
                  const QString& direction)
{
    // Label "Wind= ", first "10", second "15", direction "NW" gives ", Wind= 10 to 15 NW". With
    // second "0" or empty it gives ", Wind= 10 NW".
    QString item = QStringLiteral(", ") + label + first;
    if (positive(second))
        item += QStringLiteral(" to ") + second;
    return item + u' ' + direction;
}

} // namespace

const QStringList& conditionChoices()
{
    // Built once on the first call, in the table's order, so a choice's index matches a button id
    // on the page.
    static const QStringList choices = [] {
        QStringList list;
        for (const Condition& c : Conditions)
            list << QString::fromLatin1(c.choice);
        return list;
    }();
    return choices;
}

QString conditionsWord(const QString& choice)
{
    for (const Condition& c : Conditions)
        if (choice == QLatin1String(c.choice))
            return QString::fromLatin1(c.word);
    // An unknown choice gives "None", so the line gets no conditions item.
    return QStringLiteral("None");
}

QString watchEntryLine(const WatchFields& f, const QString& dateText, const QString& timeText)
{
    QString line = f.name + QStringLiteral(": ") + dateText + QStringLiteral(", ") + timeText +
                   QStringLiteral(" LOC");
    if (hasNonZeroDigit(f.latitude) || hasNonZeroDigit(f.longitude))
        line += QStringLiteral(", Position= ") + f.latitude + QStringLiteral(", ") + f.longitude;
    const bool moving = positive(f.speed);
    if (moving)
        line += QStringLiteral(", SOG=") + f.speed;
    // hasDigit lets "000" through while the speed is above 0, because leadingNumber reads "000" as
    // 0.
    if (positive(f.course) || (moving && hasDigit(f.course)))
        line += QStringLiteral(", CMG=") + f.course;
    if (positive(f.windSpeed))
        line += rangeItem(QStringLiteral("Wind= "), f.windSpeed, f.windSpeed2, f.windDirection);
    if (positive(f.waveHeight))
        line += rangeItem(QStringLiteral("Sea= "), f.waveHeight, f.waveHeight2, f.waveDirection);
    const QString word = conditionsWord(f.conditions);
    if (word != QLatin1String("None")) {
        line += QStringLiteral(", Cond- ") + word;
        // Cloud cover is added only for the two cloudy words. Otherwise the clouds field is
        // ignored even when it is filled.
        if (word == QLatin1String("Cloudy") || word == QLatin1String("Partly Cloudy"))
            line += u' ' + f.clouds;
    }
    if (positive(f.humidity))
        line += QStringLiteral(", Humidity: ") + f.humidity;
    if (positive(f.barometer))
        line += QStringLiteral(", Barometer: ") + f.barometer;
    // A comment of several lines keeps them, each ended the one way notes end lines.
    QString notes = f.notes;
    // CRLF goes to LF first so it is not doubled, then lone CR goes to LF, then every LF becomes
    // CRLF. "a\r\nb\rc" becomes "a\r\nb\r\nc".
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\r', u'\n')
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (!notes.isEmpty()) {
        // The notes are appended with no separator when the total is at most 80 QString units. A
        // CRLF inside the notes counts as 2.
        if (line.size() + notes.size() <= MaxCommentLineLength)
            line += notes;
        else
            line += QStringLiteral("\r\n") + notes;
    }
    return line;
}

namespace {

// changed may be null. Minutes 20 give 30 with changed true; 100 gives 100 with changed false.
int bounded(int value, int low, int high, bool* changed)
{
    const int result = std::clamp(value, low, high);
    if (changed)
        *changed = result != value;
    return result;
}

} // namespace

int boundedLogInterval(int minutes, bool* changed)
{
    return bounded(minutes, MinLogInterval, MaxLogInterval, changed);
}

int boundedDistRunHours(int hours, bool* changed)
{
    return bounded(hours, MinDistRunHours, MaxDistRunHours, changed);
}

} // namespace hb
