/*
 * Lays out the crew and passenger list: a vessel and trip block, a numbered table of the people
 * aboard, and a summary with the passport validity date and a signature line. Vessel and trip
 * values are read from the first incoming row. Person values are read from every row whose Kind is
 * set. peopleOf turns these into new rows with the fixed PersonColumns, which layTable prints. The
 * trip end from crewListEnd is used both for each passport mark and for the six-month validity
 * line.
 */
#include "reports/ReportLayouts.h"

#include "nav/CrewList.h"
#include "reports/ReportBlocks.h"
#include "reports/ReportTable.h"
#include "reports/ReportValues.h"

#include <algorithm>

namespace hb::reports {

namespace {

// Same order as the values each person gets in peopleOf; the table's columns read these names.
const QStringList PersonColumns = {
    QStringLiteral("No"),          QStringLiteral("Name"),        QStringLiteral("Role"),
    QStringLiteral("Nationality"), QStringLiteral("Birthday"),    QStringLiteral("PassportNum"),
    QStringLiteral("PassPlace"),   QStringLiteral("PassExpDate"), QStringLiteral("Remarks")};

// The people of the list with their roles and passport marks, skipper first, then the crew,
// then the guests. A captain named in the vessel record but on neither list is listed as the
// skipper without passport details, so that the list shows who is missing them.
Rows peopleOf(const Rows& rows)
{
    // With no rows there is no trip, so no captain can be added either.
    if (rows.empty())
        return Rows(PersonColumns, {});
    const Ref trip = rows.at(0);
    const QString captain = trip.text(QStringLiteral("Captain")).trimmed();
    const QDate end = crewListEnd(trip.date(QStringLiteral("TripDate")),
                                  trip.date(QStringLiteral("Trip_EndDate")));
    struct Person
    {
        CrewRole role;
        std::vector<QVariant> values;
    };
    std::vector<Person> people;
    // A person's row; `r` is none for the captain named only in the vessel record.
    const auto add = [&people](CrewRole role, const QString& name, const Ref* r,
                               PassportMark mark) {
        const auto stored = [r](const char* column) {
            return r ? r->stored(QLatin1String(column)) : QVariant();
        };
        people.push_back({role,
                          {QVariant(), name, crewRoleText(role), stored("Nationality"),
                           stored("Birthday"), stored("PassportNum"), stored("PassPlace"),
                           stored("PassExpDate"), passportMarkText(mark)}});
    };
    // Set once any row gets the Skipper role, so the vessel's captain is added only when no row
    // took that role.
    bool skipper = false;
    for (int i = 0; i < rows.size(); ++i) {
        const Ref r = rows.at(i);
        // Rows with a null Kind carry no person and are skipped.
        if (r.isNull(QStringLiteral("Kind")))
            continue;
        const QString name = r.text(QStringLiteral("Name"));
        const CrewRole role = crewRole(r.integer(QStringLiteral("Kind")) == 3, name,
                                       r.text(QStringLiteral("Position")), captain);
        skipper = skipper || role == CrewRole::Skipper;
        add(role, name, &r,
            passportMark(r.text(QStringLiteral("PassportNum")),
                         r.date(QStringLiteral("PassExpDate")), end));
    }
    if (!skipper && !captain.isEmpty())
        add(CrewRole::Skipper, captain, nullptr, PassportMark::Missing);
    // The order follows CrewRole's values; the sort is stable, so people with one role keep their
    // row order.
    std::stable_sort(people.begin(), people.end(),
                     [](const Person& a, const Person& b) { return a.role < b.role; });
    std::vector<std::vector<QVariant>> data;
    for (Person& p : people) {
        // Numbers are given after sorting, starting at 1, so the first person after the sort is
        // number 1.
        p.values[0] = qint64(data.size() + 1);
        data.push_back(std::move(p.values));
    }
    return Rows(PersonColumns, std::move(data));
}

ValueFn tripDates(const Formats& f)
{
    // Captures the Formats by reference, so it must outlive the layout. An invalid start, or a
    // start equal to the end, prints the end date alone.
    return [&f](const Ref& r) -> QString {
        const QDate start = r.date(QStringLiteral("TripDate"));
        const QDate end = crewListEnd(start, r.date(QStringLiteral("Trip_EndDate")));
        if (!start.isValid() || start == end)
            return dateText(end, f);
        return dateText(start, f) + QStringLiteral(" - ") + dateText(end, f);
    };
}

} // namespace

void layCrewList(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    // The vessel and the trip, read from the first row (a log without the trip prints them
    // empty).
    const Rows* trip = rows.empty() ? &doc.keep(Rows(QStringList(), {{}})) : &rows;
    auto vessel = std::make_shared<BlockSpec>();
    vessel->fields = {{QStringLiteral("Vessel Name:"), v.text("VesName")},
                      {QStringLiteral("Flag State:"), v.text("FlagState")},
                      {QStringLiteral("Home Port:"), v.text("Port")},
                      {QStringLiteral("Registration:"), v.text("IDNum")},
                      {QStringLiteral("Call Sign:"), v.text("Radio")},
                      {QStringLiteral("MMSI:"), v.text("MMSI")},
                      {QStringLiteral("Gross Tonnage:"), v.number("GrossWt")},
                      {QStringLiteral("Captain:"), v.text("Captain")},
                      lineBreak(),
                      {QStringLiteral("From:"), v.text("tripFrom")},
                      {QStringLiteral("To:"), v.text("TripTo")},
                      {QStringLiteral("Dates:"), tripDates(env.formats)}};

    const Rows& people = doc.keep(peopleOf(rows));
    // Computed the same way as in peopleOf, so the summary line matches the passport marks.
    const QDate end = crewListEnd(trip->at(0).date(QStringLiteral("TripDate")),
                                  trip->at(0).date(QStringLiteral("Trip_EndDate")));

    TableSpec spec;
    spec.heading = QStringLiteral("Persons Aboard");
    // Runs later, when pages are laid out; the shared_ptr keeps the vessel block alive, and the
    // trip rows are either the caller's or kept by the document.
    spec.preface = [vessel, trip](double width) { return blockBand(*vessel, trip->at(0), width); };
    spec.columns = {{QStringLiteral("No."), 0.4, v.whole("No"), Qt::AlignRight},
                    {QStringLiteral("Name"), 2.0, v.text("Name")},
                    {QStringLiteral("Role"), 0.9, v.text("Role")},
                    {QStringLiteral("Nationality"), 1.3, v.text("Nationality")},
                    {QStringLiteral("Date of Birth"), 1.1, v.date("Birthday")},
                    {QStringLiteral("Passport No."), 1.3, v.text("PassportNum")},
                    {QStringLiteral("Place of Issue"), 1.3, v.text("PassPlace")},
                    {QStringLiteral("Passport Expiry"), 1.25, v.date("PassExpDate")},
                    {QStringLiteral("Remarks"), 1.9, v.text("Remarks")}};
    // end is copied and formats held by reference. An end in March gives the same day in
    // September, or September's last day when the end is the 31st.
    spec.summary = [end, &f = env.formats](const Rows& listed) {
        std::vector<SummaryLine> lines = {
            {QStringLiteral("Persons Aboard:"), QString::number(listed.size())}};
        // An invalid trip end leaves the passport validity line out, and the signature line comes
        // straight after the head count.
        if (end.isValid())
            lines.emplace_back(QStringLiteral("Passports Must Be Valid Until:"),
                               dateText(end.addMonths(6), f));
        lines.emplace_back(QStringLiteral("Master's Signature:"),
                           QStringLiteral("______________________________"));
        return lines;
    };
    layTable(doc, QStringLiteral("Crew and Passenger List"), std::move(spec), people, env);
}

} // namespace hb::reports
