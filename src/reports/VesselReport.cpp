/*
 * Lays out the vessel report as three pages of one vessel record: owner, particulars and notes.
 * The local `page` function gives each page its own frame and one block band. That band is built
 * by blockBand from the first record, and the header adds a Gap under it. An empty log still
 * prints all three pages, laid from a blank record that the document keeps.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportBlocks.h"
#include "reports/ReportValues.h"

namespace hb::reports {

void layVessel(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    // Each call adds one frame with exactly one band, so every page title starts its own page.
    const auto page = [&](const QString& title, std::vector<Field> fields, int perLine,
                          QPageLayout::Orientation orientation, ValueFn memo = {}) {
        // Shared so that the band callback, which runs after `page` returns, still holds the spec.
        auto spec = std::make_shared<BlockSpec>();
        spec->perLine = perLine;
        spec->fields = std::move(fields);
        spec->memo = std::move(memo);
        spec->orientation = orientation;
        Frame frame;
        frame.title = title;
        frame.orientation = orientation;
        frame.footerDateTime = false;
        frame.dateTime = env.footerDateTime();
        frame.header = [env](double width, int column) {
            Band band = headerBand(width, env, true, column);
            // The gap is added only under a header that has height, so a header-less page gains no
            // space.
            if (band.height > 0)
                band.height += Gap;
            return band;
        };
        // One vessel record; a log without one still prints the empty pages.
        const Rows* data = rows.empty() ? &doc.keep(Rows(QStringList(), {{}})) : &rows;
        // `data` is either the caller's rows or a one-record Rows with no columns that `doc`
        // keeps. Either way, `at(0)` has a record to read even for an empty log.
        doc.addBands(std::move(frame), 1, [spec, data](int, double width) {
            return blockBand(*spec, data->at(0), width);
        });
    };
    // The owner page has two fields per line, and its line breaks split name, address, contact,
    // passport and captain onto separate lines.
    page(QStringLiteral("Vessel Information - Owner"),
         {{QStringLiteral("Owner's Name:"), v.text("Owner")},
          lineBreak(),
          {QStringLiteral("Address:"), v.text("Address")},
          lineBreak(),
          {QStringLiteral("City:"), v.text("City")},
          {QStringLiteral("State:"), v.text("State")},
          {QStringLiteral("Postal Code:"), v.text("Postal")},
          {QStringLiteral("Country:"), v.text("Country")},
          lineBreak(),
          {QStringLiteral("Telephone #:"), v.text("Tel")},
          lineBreak(),
          {QStringLiteral("Passport:"), v.text("Passport")},
          {QStringLiteral("Expiration Date:"), v.date("PassExp")},
          lineBreak(),
          {QStringLiteral("Captain:"), v.text("Captain")}},
         2, QPageLayout::Landscape);
    page(QStringLiteral("Vessel Information - Particulars"),
         {heading(QStringLiteral("Vessel")),
          {QStringLiteral("Vessel Name:"), v.text("VesName")},
          {QStringLiteral("Document Number:"), v.text("IDNum")},
          {QStringLiteral("Home Port:"), v.text("Port")},
          {QStringLiteral("VHF Call Sign:"), v.text("Radio")},
          {QStringLiteral("Builder:"), v.text("Builder")},
          {QStringLiteral("Vessel Type:"),
           [](const Ref& r) {
               // A null PwrSail prints blank, true prints "Sail" and false prints "Power".
               if (r.isNull(QStringLiteral("PwrSail")))
                   return QString();
               return r.boolean(QStringLiteral("PwrSail")) ? QStringLiteral("Sail")
                                                           : QStringLiteral("Power");
           }},
          {QStringLiteral("Model:"), v.text("BtModel")},
          {QStringLiteral("Year:"), v.text("BtYear")},
          {QStringLiteral("Construction:"), v.text("VesConst")},
          {QStringLiteral("Hull Color:"), v.text("HullClr")},
          {QStringLiteral("Trim Color:"), v.text("TrimClr")},
          {QStringLiteral("Num. Masts:"), v.whole("NumMst")},
          {QStringLiteral("Mast Heights:"), v.text("MstHts")},
          {QStringLiteral("Advertised Length:"), v.number("Length")},
          {QStringLiteral("LOA:"), v.number("LOA")},
          {QStringLiteral("LWL:"), v.number("LWL")},
          {QStringLiteral("Draft:"), v.number("Draft")},
          {QStringLiteral("Beam:"), v.number("Beam")},
          {QStringLiteral("Height:"), v.number("Height")},
          heading(QStringLiteral("Engine(s) Data")),
          {QStringLiteral("Engine Model(s):"), v.text("EngModel")},
          {QStringLiteral("Num Cylinders:"), v.whole("NumCyl")},
          {QStringLiteral("Fuel Usage:"), v.number("EngFuelUse")},
          {QStringLiteral("At RPM:"), v.number("UsageSpd")},
          {QStringLiteral("Eng. Hr. Marker:"), v.number("EngMarkr")},
          {QStringLiteral("Engine Oil:"), v.text("Oil")},
          heading(QStringLiteral("Engine 1")),
          {QStringLiteral("Make:"), v.text("Eng1")},
          {QStringLiteral("Model:"), v.text("EngModel")},
          {QStringLiteral("Start Hours:"), v.whole("StHrs1")},
          {QStringLiteral("End Hours:"), v.whole("EndHrs1")},
          heading(QStringLiteral("Engine 2")),
          {QStringLiteral("Make:"), v.text("Eng2")},
          {QStringLiteral("Model:"), v.text("EngModel")},
          {QStringLiteral("Start Hours:"), v.whole("StHrs2")},
          {QStringLiteral("End Hours:"), v.whole("EndHrs2")},
          heading(QStringLiteral("Propeller Data")),
          {QStringLiteral("Num Blades:"), v.whole("NumBlades")},
          heading(QStringLiteral("Propeller 1")),
          {QStringLiteral("Diameter:"), v.whole("Prop1")},
          {QStringLiteral("Pitch:"), v.whole("Pitch1")},
          {QStringLiteral("Rotation:"), v.text("Rot1")},
          heading(QStringLiteral("Propeller 2")),
          {QStringLiteral("Diameter:"), v.whole("Prop2")},
          {QStringLiteral("Pitch:"), v.whole("Pitch2")},
          {QStringLiteral("Rotation:"), v.text("Rot2")},
          heading(QStringLiteral("Transmission")),
          {QStringLiteral("Type:"), v.text("TransType")},
          {QStringLiteral("Model:"), v.text("TransModl")},
          {QStringLiteral("Transmission Oil:"), v.text("TransOil")},
          heading(QStringLiteral("Generator 1")),
          {QStringLiteral("Make:"), v.text("GenMake")},
          {QStringLiteral("Model:"), v.text("GenModel")},
          {QStringLiteral("Fuel Use:"), v.number("GenFuelUse")},
          {QStringLiteral("Hr. Marker:"), v.number("GenMarkr")},
          heading(QStringLiteral("Generator 2")),
          {QStringLiteral("Make:"), v.text("Gen2")},
          {QStringLiteral("Model:"), v.text("Gen2Mdl")},
          {QStringLiteral("Fuel Use:"), v.number("Gen2FuelUse")},
          {QStringLiteral("Hr. Marker:"), v.number("Gen2Markr")},
          heading(QStringLiteral("Watermaker")),
          {QStringLiteral("Output:"), v.number("WMGal")},
          {QStringLiteral("Hr. Marker:"), v.number("WMMarkr")}},
         5, QPageLayout::Landscape);
    // The notes page is in portrait, with no fields, and shows only the Notes memo.
    page(QStringLiteral("Vessel Information - Notes"), {}, 1, QPageLayout::Portrait,
         v.text("Notes"));
}

} // namespace hb::reports
