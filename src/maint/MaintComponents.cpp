/*
 * Classifies maintenance component text by the machine whose hours apply: the text is uppercased
 * and split into alphanumeric words, and word sets are tested in a fixed order. The other helpers
 * compare a row's hours with the log's.
 */
#include "maint/MaintComponents.h"

#include "nav/TripRules.h"

#include <QRegularExpression>
#include <QStringList>

namespace hb {

namespace {

bool has(const QStringList& words, std::initializer_list<const char*> any)
{
    for (const char* w : any) {
        if (words.contains(QLatin1String(w)))
            return true;
    }
    return false;
}

// Whether `first` is followed at once by `second` among the words.
bool pair(const QStringList& words, const char* first, const char* second)
{
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == QLatin1String(first) && words[i + 1] == QLatin1String(second))
            return true;
    }
    return false;
}

} // namespace

ComponentMachine componentMachine(const QString& text, bool twoEngines)
{
    // Any run of other characters splits the text, so "GEN-SET" gives GEN and SET and matches the
    // pair.
    static const QRegularExpression notWord(QStringLiteral("[^A-Z0-9]+"));
    const QStringList words = text.toUpper().split(notWord, Qt::SkipEmptyParts);
    // Tender words are tested first, so "DINGHY GENERATOR" names no machine.
    if (has(words, {"TENDER", "OUTBOARD", "DINGHY"}))
        return {};
    if (has(words, {"WATERMAKER"}) || pair(words, "WATER", "MAKER"))
        return {Machine::WaterMaker};
    if (has(words, {"GENERATOR", "GENSET"}) || pair(words, "GEN", "SET")) {
        const bool two = has(words, {"TWO", "2"});
        // TWO is tested first, so "GENERATOR ONE TWO" picks set 2; setNamed is true when either
        // set is named.
        return {two ? Machine::Generator2 : Machine::Generator1, two || has(words, {"ONE", "1"})};
    }
    if (has(words, {"ENGINE", "ENGINES"})) {
        const bool starboard = has(words, {"STBD", "STAR", "STARBOARD"});
        // On a vessel with one engine, a starboard word is ignored and engine 1 is returned.
        return {twoEngines && starboard ? Machine::Engine2 : Machine::Engine1};
    }
    return {};
}

QString withSetWord(const QString& text)
{
    if (!isGenerator(componentMachine(text, false).machine))
        return text;
    // The word boundaries leave "12" and "1A" untouched.
    static const QRegularExpression one(QStringLiteral("\\b1\\b"));
    static const QRegularExpression two(QStringLiteral("\\b2\\b"));
    QString named = text;
    named.replace(one, QStringLiteral("ONE"));
    named.replace(two, QStringLiteral("TWO"));
    return named;
}

bool hoursFollowComponent(const QString& component, const QString& hoursTakenFor)
{
    // "Generator " and "GENERATOR" compare equal, so the hours stay.
    return component.trimmed().compare(hoursTakenFor.trimmed(), Qt::CaseInsensitive) != 0;
}

std::optional<int> generatorOffer(double setTotal, int rowHours)
{
    const int offered = wholeHours(setTotal);
    // Nothing is offered when the total is 0 or below or already matches the row.
    if (offered <= 0 || offered == rowHours)
        return std::nullopt;
    return offered;
}

HoursChange hoursChange(int typed, double logged)
{
    const int now = wholeHours(logged);
    if (typed == now)
        return HoursChange::Same;
    return typed > now ? HoursChange::Raise : HoursChange::Lower;
}

} // namespace hb
