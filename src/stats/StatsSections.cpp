/*
 * Turns a SeasonStats into six StatsSections in a fixed order: distance, engines and days, fuel
 * bought, fuel economy, machinery and expenses. Each section gets headers, rows with a tool tip
 * per row, a summary and chart data. Months maps the period's dates onto chart categories, and
 * Listing collects the entries that the summary tool tip names through derivation. statsLines
 * flattens the sections for printing.
 */
#include "stats/StatsSections.h"

#include "common/Formats.h"

#include <algorithm>
#include <map>

namespace hb {

namespace {

// Numbers without grouping, so that the exported file reads as numbers in a spreadsheet.
const QString MilesPattern = QStringLiteral("##0.0#");
const QString HoursPattern = QStringLiteral("##0.0#");
const QString AmountPattern = QStringLiteral("##0.0");
const QString EconomyPattern = QStringLiteral("##0.00");

// Used both in the Distance table's source column and in its tool tip entries.
QString sourceName(DistanceSource source)
{
    switch (source) {
    case DistanceSource::Track:
        return QStringLiteral("track");
    case DistanceSource::AutoLog:
        return QStringLiteral("auto log");
    case DistanceSource::None:
        break;
    }
    return QStringLiteral("none");
}

QString routeName(const TripFigures& trip)
{
    // If one end of the route is missing, only the other is shown, with no dash; with both missing
    // the route is empty.
    if (trip.from.isEmpty() || trip.to.isEmpty())
        return trip.from + trip.to;
    return trip.from + QStringLiteral(" - ") + trip.to;
}

QString monthName(const QDate& month)
{
    return month.toString(QStringLiteral("MMM yyyy"));
}

// The months of the period, oldest first, and the index of a date's month among them.
struct Months
{
    QDate first;
    int count = 0;
    // Counts whole calendar months, both ends included: 10 Nov 2025 to 3 Feb 2026 gives 12 + 2 -
    // 11 + 1 = 4.
    explicit Months(const StatsPeriod& p)
        : first(p.from.year(), p.from.month(), 1),
          count((p.to.year() - p.from.year()) * 12 + p.to.month() - p.from.month() + 1)
    {}
    int index(const QDate& d) const
    {
        // In that example, 5 Jan 2026 gives 12 + 1 - 11 = 2, the third month. Dates outside the
        // period give -1 and are left out of the chart, though they stay in the rows.
        const int i = (d.year() - first.year()) * 12 + d.month() - first.month();
        return i >= 0 && i < count ? i : -1;
    }
    // Short, for the chart's axis: "Jun" within one year, "Jun 26" over several.
    QStringList names() const
    {
        // The axis names carry two-digit years, like "Nov 25", only when the period spans more
        // than one calendar year.
        const QString pattern = first.year() == first.addMonths(count - 1).year()
                                    ? QStringLiteral("MMM")
                                    : QStringLiteral("MMM yy");
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << first.addMonths(i).toString(pattern);
        return out;
    }
};

QString plural(int n, const QString& one, const QString& many)
{
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

// The entries a tool tip lists: the first `limit` made, the rest only counted.
struct Listing
{
    int limit = 30;
    QStringList shown;
    int total = 0;
    // total counts every entry, but make runs only for the first limit of them, so later entries
    // are never formatted. Callers' lambdas capture locals by reference, which is sound only
    // because make runs inside add.
    template <class Make> void add(Make&& make)
    {
        if (total++ < limit)
            shown << make();
    }
    // For example, 40 trips with the default limit give "40 trips: " followed by 30 entries and
    // "and 10 more".
    QString text(const QString& counted) const { return derivation(counted, shown, total); }
};

// A trip's texts, made once: its date as the user reads it, its route and both together.
struct TripText
{
    QString date, route, name;
};
std::vector<TripText> tripTexts(const SeasonStats& s, const Formats& f)
{
    std::vector<TripText> out;
    out.reserve(s.trips.size());
    for (const TripFigures& t : s.trips) {
        TripText text{f.shortDate(t.start), routeName(t), {}};
        // A trip without a route is named by its date alone.
        text.name = text.route.isEmpty() ? text.date : text.date + u' ' + text.route;
        out.push_back(std::move(text));
    }
    return out;
}

StatsSection distance(const SeasonStats& s, const std::vector<TripText>& texts, const Formats& f,
                      const Months& months)
{
    StatsSection sec;
    sec.title = QStringLiteral("Distance");
    sec.headers = {QStringLiteral("Date"), QStringLiteral("Trip"), QStringLiteral("NM"),
                   QStringLiteral("From")};
    sec.chart.categories = months.names();
    sec.chart.unit = QStringLiteral("NM");
    ChartData::Series nm{QStringLiteral("Nautical miles"), std::vector<double>(months.count)};
    Listing entries;
    int without = 0;
    for (size_t n = 0; n < s.trips.size(); ++n) {
        const TripFigures& t = s.trips[n];
        const TripText& text = texts[n];
        const QString miles = f.number(t.miles, MilesPattern);
        sec.rows.push_back({text.date, text.route, miles, sourceName(t.source)});
        switch (t.source) {
        case DistanceSource::Track:
            sec.rowTips << QStringLiteral("The distance over ground of the trip's track");
            break;
        case DistanceSource::AutoLog:
            sec.rowTips << QStringLiteral(
                "The trip has no track: the \"Trip Total Distance\" lines the auto log wrote "
                "into its notes");
            break;
        case DistanceSource::None:
            sec.rowTips << QStringLiteral(
                "The trip has neither a track nor an auto log distance in its notes: counted as "
                "0 NM");
            // Trips without a distance add 0 NM and are counted, so the summary can say how many
            // there were.
            ++without;
            break;
        }
        entries.add([&]() -> QString {
            return text.name + u' ' + miles + QStringLiteral(" NM (") + sourceName(t.source) + u')';
        });
        // Each trip's miles go to the month it started in, even when it ended in a later month.
        if (const int i = months.index(t.start); i >= 0)
            nm.values[size_t(i)] += t.miles;
    }
    sec.chart.series.push_back(std::move(nm));
    sec.summary = QStringLiteral("Nautical miles: ") + f.number(s.miles, MilesPattern) +
                  QStringLiteral(" in ") +
                  plural(int(s.trips.size()), QStringLiteral("trip"), QStringLiteral("trips"));
    if (without > 0)
        sec.summary += QStringLiteral(" (") + QString::number(without) +
                       QStringLiteral(" without a distance)");
    sec.summaryTip =
        entries.text(plural(int(s.trips.size()), QStringLiteral("trip"), QStringLiteral("trips")));
    return sec;
}

StatsSection engines(const SeasonStats& s, const std::vector<TripText>& texts, const Formats& f,
                     const Months& months)
{
    StatsSection sec;
    sec.title = QStringLiteral("Engines and days");
    sec.headers = {QStringLiteral("Date"), QStringLiteral("Trip"), QStringLiteral("Engine 1 hours"),
                   QStringLiteral("Engine 2 hours"), QStringLiteral("Nights aboard")};
    sec.chart.categories = months.names();
    sec.chart.unit = QStringLiteral("Hours");
    std::vector<ChartData::Series> hours{
        {QStringLiteral("Engine 1"), std::vector<double>(months.count)},
        {QStringLiteral("Engine 2"), std::vector<double>(months.count)}};
    Listing entries[2], nightEntries;
    // These tool tips list three groups together, so each group shows only 15 entries.
    for (Listing* l : {&entries[0], &entries[1], &nightEntries})
        l->limit = 15;
    for (size_t n = 0; n < s.trips.size(); ++n) {
        const TripFigures& t = s.trips[n];
        const TripText& text = texts[n];
        QStringList row{text.date, text.route};
        for (int e = 0; e < 2; ++e) {
            const QString figure =
                t.engineHours[e] ? f.number(*t.engineHours[e], HoursPattern) : QString();
            row << figure;
            if (t.engineHours[e]) {
                entries[e].add(
                    [&]() -> QString { return text.name + u' ' + figure + QStringLiteral(" h"); });
                if (const int i = months.index(t.start); i >= 0)
                    hours[size_t(e)].values[size_t(i)] += *t.engineHours[e];
            }
        }
        row << QString::number(t.nights);
        if (t.nights > 0)
            nightEntries.add([&]() -> QString {
                return text.name + QStringLiteral(" to ") + f.shortDate(t.end);
            });
        sec.rows.push_back(row);
        sec.rowTips << QStringLiteral(
            "Ending less starting hours of each engine in the trip log; blank where a reading is "
            "missing or the ending hours are below the starting hours. Nights: the trip's start "
            "to its end date");
    }
    sec.chart.series = std::move(hours);
    // The totals come from SeasonStats, not from the rows summed here.
    sec.summary = QStringLiteral("Engine 1: ") + f.number(s.engineHours[0], HoursPattern) +
                  QStringLiteral(" h, engine 2: ") + f.number(s.engineHours[1], HoursPattern) +
                  QStringLiteral(" h; ") +
                  plural(s.daysUnderWay, QStringLiteral("day"), QStringLiteral("days")) +
                  QStringLiteral(" under way, ") +
                  plural(s.nightsAboard, QStringLiteral("night"), QStringLiteral("nights")) +
                  QStringLiteral(" aboard");
    const auto trips = [](int n) {
        return plural(n, QStringLiteral("trip"), QStringLiteral("trips"));
    };
    sec.summaryTip =
        QStringLiteral("Engine 1 from ") + entries[0].text(trips(entries[0].total)) +
        QStringLiteral("\nEngine 2 from ") + entries[1].text(trips(entries[1].total)) +
        QStringLiteral("\nDays under way: the days from each trip's start to its end date, each "
                       "counted once\nNights aboard from ") +
        nightEntries.text(trips(nightEntries.total) + QStringLiteral(" over midnight"));
    return sec;
}

StatsSection fuelBought(const SeasonStats& s, const Formats& f, const Months& months)
{
    // The amounts are already in litres or US gallons, as seasonStats produced them; only the
    // label follows the metric flag.
    const QString unit = s.metric ? QStringLiteral("L") : QStringLiteral("gal");
    StatsSection sec;
    sec.title = QStringLiteral("Fuel bought");
    sec.headers = {QStringLiteral("Date"), QStringLiteral("Place"),
                   QStringLiteral("Amount (") + unit + u')', QStringLiteral("Cost")};
    sec.chart.categories = months.names();
    sec.chart.unit = unit;
    ChartData::Series amounts{QStringLiteral("Fuel bought"), std::vector<double>(months.count)};
    Listing entries;
    for (const FuelStop& stop : s.fuel) {
        const QString amount = f.number(stop.amount, AmountPattern);
        sec.rows.push_back({f.shortDate(stop.date), stop.place, amount, stop.cost.toFixedText()});
        sec.rowTips << QStringLiteral("A stop in the fuel log: its amount taken on and its cost");
        entries.add([&]() -> QString {
            return f.shortDate(stop.date) + u' ' + stop.place + u' ' + amount + u' ' + unit;
        });
        if (const int i = months.index(stop.date); i >= 0)
            amounts.values[size_t(i)] += stop.amount;
    }
    sec.chart.series.push_back(std::move(amounts));
    sec.summary = QStringLiteral("Fuel bought: ") + f.number(s.fuelBought, AmountPattern) + u' ' +
                  unit + QStringLiteral(" for ") + f.money(s.fuelCost.toDouble()) +
                  QStringLiteral(" at ") +
                  plural(int(s.fuel.size()), QStringLiteral("stop"), QStringLiteral("stops"));
    sec.summaryTip = entries.text(
        plural(int(s.fuel.size()), QStringLiteral("fuel stop"), QStringLiteral("fuel stops")));
    return sec;
}

StatsSection economy(const SeasonStats& s, const Formats& f)
{
    const QString unit = s.metric ? QStringLiteral("L/h") : QStringLiteral("gal/h");
    StatsSection sec;
    sec.title = QStringLiteral("Fuel economy");
    sec.headers = {QStringLiteral("Date"), QStringLiteral("Economy (") + unit + u')',
                   QStringLiteral("Average (") + unit + u')'};
    // The economy chart is drawn by FuelEconomyChart from the points themselves, so no month
    // categories are set.
    sec.chart.economy = true;
    sec.chart.unit = unit;
    Listing entries;
    for (const EconomyPoint& p : s.economy) {
        sec.rows.push_back({f.shortDate(p.date), f.number(p.economy, EconomyPattern),
                            f.number(p.average, EconomyPattern)});
        sec.rowTips << QStringLiteral(
            "The fuel log's economy of this stop: the fuel taken on between two fills to the top "
            "over the engine hours between them; the average of the period's stops up to it");
        entries.add([&]() -> QString {
            return f.shortDate(p.date) + u' ' + f.number(p.economy, EconomyPattern) + u' ' + unit;
        });
    }
    // Each point's average covers the period's points up to it, so the last point's average is the
    // average of the whole period.
    const double average = s.economy.empty() ? 0 : s.economy.back().average;
    sec.summary = QStringLiteral("Fuel per engine hour: ") +
                  (s.economy.empty() ? QStringLiteral("none worked out")
                                     : f.number(average, EconomyPattern) + u' ' + unit +
                                           QStringLiteral(" on average"));
    if (s.economyConverted)
        sec.summary += QStringLiteral(" (stops in the other unit converted)");
    sec.summaryTip = entries.text(
        plural(int(s.economy.size()), QStringLiteral("fuel stop"), QStringLiteral("fuel stops")) +
        QStringLiteral(" with an economy"));
    return sec;
}

StatsSection machinery(const SeasonStats& s, const Formats& f, const Months& months)
{
    StatsSection sec;
    sec.title = QStringLiteral("Generator and watermaker");
    // The Generator 2 column and series appear only when some month has hours for it.
    const bool second =
        std::any_of(s.generator2.begin(), s.generator2.end(), [](auto& m) { return m.hours > 0; });
    struct Unit
    {
        QString name;
        const std::vector<MonthHours>* months;
    };
    std::vector<Unit> units{{QStringLiteral("Generator"), &s.generator}};
    if (second)
        units.push_back({QStringLiteral("Generator 2"), &s.generator2});
    units.push_back({QStringLiteral("Watermaker"), &s.watermaker});
    sec.headers << QStringLiteral("Month");
    for (const Unit& u : units) {
        sec.headers << u.name + QStringLiteral(" hours");
        sec.chart.series.push_back({u.name, {}});
    }
    sec.chart.unit = QStringLiteral("Hours");
    sec.chart.categories = months.names();
    double totals[3] = {0, 0, 0};
    // The rows follow s.generator, and the other lists are read at the same index, so all three
    // need one entry per month in the same order. The chart values are pushed in that order too.
    for (size_t m = 0; m < s.generator.size(); ++m) {
        QStringList row{monthName(s.generator[m].month)};
        for (size_t u = 0; u < units.size(); ++u) {
            const double hours = (*units[u].months)[m].hours;
            totals[u] += hours;
            row << f.number(hours, HoursPattern);
            sec.chart.series[u].values.push_back(hours);
        }
        sec.rows.push_back(row);
        sec.rowTips << QStringLiteral("The hours of the finished runs in the usage logs that "
                                      "started in ") +
                           row.front() + QStringLiteral("; starting hours belong to no month");
    }
    QStringList parts;
    for (size_t u = 0; u < units.size(); ++u)
        parts << units[u].name + QStringLiteral(": ") + f.number(totals[u], HoursPattern) +
                     QStringLiteral(" h");
    sec.summary = parts.join(QStringLiteral(", "));
    sec.summaryTip = QStringLiteral(
        "The finished runs of the generator and watermaker usage logs started in the period, each "
        "in the month it started");
    return sec;
}

StatsSection expenses(const SeasonStats& s, const Formats& f, const Months& months)
{
    StatsSection sec;
    sec.title = QStringLiteral("Expenses");
    sec.headers = {QStringLiteral("Month"), QStringLiteral("Category"), QStringLiteral("Paid"),
                   QStringLiteral("Received")};
    sec.chart.categories = months.names();
    sec.chart.stacked = true;
    sec.chart.unit = f.currencySymbol();
    // The map orders categories by name, which gives the stacked series a stable alphabetical
    // order. Only the amounts paid are charted.
    std::map<QString, std::vector<double>> byCategory;
    Money paid, received;
    int rows = 0;
    Listing entries;
    for (const ExpenseMonth& e : s.expenses) {
        const QString category = e.category.isEmpty() ? QStringLiteral("(none)") : e.category;
        sec.rows.push_back(
            {monthName(e.month), category, e.paid.toFixedText(), e.received.toFixedText()});
        sec.rowTips << plural(e.rows, QStringLiteral("expense row"),
                              QStringLiteral("expense rows")) +
                           QStringLiteral(" of ") + category + QStringLiteral(" dated in ") +
                           monthName(e.month);
        // Each category's row of values grows to the full month count the first time it is seen,
        // so every series has one value per category.
        auto& values = byCategory[category];
        values.resize(size_t(months.count));
        if (const int i = months.index(e.month); i >= 0)
            values[size_t(i)] += e.paid.toDouble();
        paid = paid + e.paid;
        received = received + e.received;
        rows += e.rows;
        entries.add([&]() -> QString {
            return monthName(e.month) + u' ' + category + u' ' + f.money(e.paid.toDouble());
        });
    }
    for (auto& [name, values] : byCategory)
        sec.chart.series.push_back({name, std::move(values)});
    sec.summary = QStringLiteral("Expenses: ") + f.money(paid.toDouble()) +
                  QStringLiteral(" paid, ") + f.money(received.toDouble()) +
                  QStringLiteral(" received");
    sec.summaryTip =
        entries.text(plural(rows, QStringLiteral("expense row"), QStringLiteral("expense rows")));
    return sec;
}

} // namespace

QString derivation(const QString& counted, const QStringList& entries, int total)
{
    // With no entries listed, only the count is shown, such as "0 trips".
    if (entries.isEmpty())
        return counted;
    QStringList list = entries;
    if (total > entries.size())
        list << QStringLiteral("and ") + QString::number(total - entries.size()) +
                    QStringLiteral(" more");
    return counted + QStringLiteral(": ") + list.join(QStringLiteral(", "));
}

std::vector<StatsSection> statsSections(const SeasonStats& stats, const Formats& formats)
{
    // Months and trip texts are built once and shared by the sections that need them. The order
    // returned matches the dialog's tab order, with economy fourth.
    const Months months(stats.period);
    const std::vector<TripText> texts = tripTexts(stats, formats);
    return {distance(stats, texts, formats, months), engines(stats, texts, formats, months),
            fuelBought(stats, formats, months),      economy(stats, formats),
            machinery(stats, formats, months),       expenses(stats, formats, months)};
}

QStringList statsLines(const std::vector<StatsSection>& sections)
{
    QStringList lines;
    for (const StatsSection& sec : sections) {
        // Each section prints as title, summary, a " | " joined header and rows, then a blank
        // line.
        lines << sec.title << sec.summary << sec.headers.join(QStringLiteral(" | "));
        for (const QStringList& row : sec.rows)
            lines << row.join(QStringLiteral(" | "));
        lines << QString();
    }
    return lines;
}

} // namespace hb
