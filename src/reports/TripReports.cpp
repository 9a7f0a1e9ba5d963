/*
 * Lays out the trip log, trip plan and waypoint reports as blocks of labelled fields, four fields
 * to a line. Each function fills a BlockSpec and passes it to layBlocks with the report title, and
 * layBlocks does the paging. The trip log also shows its Engine 2 heading and fields only when the
 * environment says the vessel has a second engine. It adds a memo of the trip notes and a caption
 * for a continued block. The trip plan and waypoint reports have neither a memo nor a continued
 * caption.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportBlocks.h"
#include "reports/ReportValues.h"

namespace hb::reports {

void layTrips(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    const bool eng2 = env.secondEngine;
    // Read once from the environment, so the Engine 2 fields are shown or hidden alike for every
    // trip.
    const ShownFn second = [eng2](const Ref&) { return eng2; };
    BlockSpec spec;
    spec.perLine = 4;
    spec.fields = {
        {QStringLiteral("Trip Date:"), v.date("TripDate")},
        {QStringLiteral("Start Time:"), v.time12("StartTime")},
        {QStringLiteral("End Date:"),
         [&f = env.formats](const Ref& r) {
             // When the end date is missing or invalid, the trip date is printed in its place.
             const QDate end = r.date(QStringLiteral("Trip_EndDate"));
             return dateText(end.isValid() ? end : r.date(QStringLiteral("TripDate")), f);
         }},
        {QStringLiteral("End Time:"), v.time12("EndTime")},
        {QStringLiteral("Trip From:"), v.text("tripFrom")},
        {QStringLiteral("Trip To:"), v.text("TripTo")},
        {QStringLiteral("Average RPM:"), v.whole("EngRPM")},
        lineBreak(),
        heading(QStringLiteral("Engine 1")),
        {QStringLiteral("Start Hrs:"), v.number("EngHrsSt")},
        {QStringLiteral("Finish Hrs:"), v.number("EngHrsFin")},
        heading(QStringLiteral("Engine 2"), second),
        {QStringLiteral("Start Hrs:"), v.number("Eng2HrsSt"), second},
        {QStringLiteral("Finish Hrs:"), v.number("Eng2HrsFin"), second},
    };
    spec.memo = v.text("Notes");
    // Builds the caption for a continued trip block from the date and the trimmed places. With
    // only "Marina" as the origin, it gives "Trip of <date>, Marina to  (continued)". With neither
    // place set, it gives "Trip of <date> (continued)".
    spec.continued = [&f = env.formats](const Ref& r) -> QString {
        QString text = QStringLiteral("Trip of ") + dateText(r.date(QStringLiteral("TripDate")), f);
        const QString from = r.text(QStringLiteral("tripFrom")).trimmed();
        const QString to = r.text(QStringLiteral("TripTo")).trimmed();
        if (!from.isEmpty() || !to.isEmpty())
            text += QStringLiteral(", %1 to %2").arg(from, to);
        return text + QStringLiteral(" (continued)");
    };
    layBlocks(doc, QStringLiteral("Trip Log"), spec, rows, env);
}

void layTripPlan(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    BlockSpec spec;
    spec.perLine = 4;
    // Twelve fields at four per line make three full lines, with no memo under them.
    spec.fields = {{QStringLiteral("Leg:"), v.whole("Leg")},
                   {QStringLiteral("Origin:"), v.text("Origin")},
                   {QStringLiteral("Destination:"), v.text("Destination")},
                   {QStringLiteral("Distance:"), v.fixed("Distance")},
                   {QStringLiteral("Fuel Economy:"), v.number("FuelUse")},
                   {QStringLiteral("Speed:"), v.number("Speed")},
                   {QStringLiteral("Departure Date:"), v.date("DepDate")},
                   {QStringLiteral("Departure Time:"), v.time12("DepTime")},
                   {QStringLiteral("Generatpr Economy:"), v.fixed("GenUse")},
                   {QStringLiteral("Gen. Run Hours per Day:"), v.fixed("GenHours")},
                   {QStringLiteral("Destination Layover Days:"), v.fixed("LayDays")},
                   {QStringLiteral("Fuel Used on Leg:"), v.fixed("LegFuel")}};
    layBlocks(doc, QStringLiteral("Trip Plan Report"), spec, rows, env);
}

void layWaypoints(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    BlockSpec spec;
    spec.perLine = 4;
    // The eleven fields before the line break fill lines of 4, 4 and 3, so the four yes/no flags
    // get a line of their own.
    spec.fields = {{QStringLiteral("WP Date:"), v.date("WPDate")},
                   {QStringLiteral("WP Name:"), v.text("WPName")},
                   {QStringLiteral("WP Description:"), v.text("WPDesc")},
                   {QStringLiteral("WP Amenity:"), v.text("WPAmenity")},
                   {QStringLiteral("WP City:"), v.yesNo("WPCity")},
                   {QStringLiteral("WP State:"), v.text("WPState")},
                   {QStringLiteral("WP Country:"), v.text("WPCountry")},
                   {QStringLiteral("WP Region:"), v.text("WPRegion")},
                   {QStringLiteral("WP Lattitude:"), v.text("WPLatt")},
                   {QStringLiteral("WP Longitude:"), v.text("WPLong")},
                   {QStringLiteral("WP Depth:"), v.whole("WPDepth")},
                   lineBreak(),
                   {QStringLiteral("Fish?"), v.yesNo("WPFish")},
                   {QStringLiteral("Port?"), v.yesNo("WPPort")},
                   {QStringLiteral("Anchorage?"), v.yesNo("WPAnch")},
                   {QStringLiteral("POI?"), v.yesNo("WPPOI")}};
    layBlocks(doc, QStringLiteral("Waypoints"), spec, rows, env);
}

} // namespace hb::reports
