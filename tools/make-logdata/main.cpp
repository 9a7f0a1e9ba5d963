// Builds the data shipped with Helmbook:
//
//   helmbook-make-logdata <structure.txt> <output folder>
//
// writes <output folder>/ProgStruct.mdb (the structure script as table Commands),
// <output folder>/Example.mdb (a new log with its first rows, the usual payment types and a
// season of a small cruising yacht, a row on every page) and the picture its latest trip shows,
// <output folder>/Pictures/Example at anchor.png.

#include "logdb/CreateLog.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/ProgStruct.h"
#include "logdb/RecordSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

using namespace hb;

namespace {

// Converts the SQL from UTF-8 and hands it with its parameters to the connection. Any LogError
// raised on the way is caught by main's handler.
void exec(LogConnection& log, const char* sql, const Params& params = {})
{
    log.exec(QString::fromUtf8(sql), params);
}

void fillExample(LogConnection& log)
{
    for (const char* type : {"CASH", "EFT", "ADJUST", "CREDIT", "DEPOSIT", "CHECK"})
        exec(log, "INSERT INTO Exp_PayTypes (PayType) VALUES (:t)",
             {{"t", QString::fromLatin1(type)}});
    // An UPDATE changes only rows that already exist. This relies on insertVesselRecord, called
    // earlier in main, having created the BoatInfo row. StHrs1 1180 and EndHrs1 1197 equal the
    // engine hours at the first trip's start and the last trip's end.
    exec(log,
         "UPDATE BoatInfo SET VesName = 'Example', Port = 'Annapolis, MD', IDNum = 'MD 1234 XY', "
         "Radio = 'WDE4321', Owner = 'Pat Skipper', Builder = 'Catalina', PwrSail = 1, "
         "BtModel = 'C34 MkII', BtYear = '2004', Length = 34.5, Draft = 5.5, Beam = 11.8, "
         "Height = 50, HullClr = 'White', TrimClr = 'Navy', NumMst = 1, Prop1 = 15, "
         "Rot1 = 'RH', Pitch1 = 10, NumBlades = 3, VesConst = 'GRP', Eng1 = 'Universal', "
         "EngModel = 'M35B', NumCyl = 3, StHrs1 = 1180, EndHrs1 = 1197, EngFuelUse = 0.6, "
         "Oil = '15W-40', FuelCap = 25, WtrCap = 70, TransType = 'Saildrive', "
         "City = 'Annapolis', State = 'MD', Country = 'USA', UsageSpd = 2400, WMGal = 0");
    exec(log, "INSERT INTO Tanks (Tank_Name, Tank_Type, Tank_Capacity, Tank_Level, Tank_EngWork, "
              "Tank_Loc, Tank_FillerLoc) VALUES "
              "('DIESEL', 'FUEL', 25, 20, 1, 'UNDER AFT BERTH', 'PORT SIDE DECK'), "
              "('WATER FWD', 'WATER', 35, 30, 0, 'V-BERTH', 'FOREDECK'), "
              "('WATER AFT', 'WATER', 35, 25, 0, 'UNDER SETTEE', 'STBD SIDE DECK'), "
              "('HOLDING', 'HOLDING', 20, 2, 0, 'HEAD', 'FOREDECK')");
    struct Trip
    {
        const char* date;
        const char* start;
        const char* end;
        const char* from;
        const char* to;
        double hoursStart, hoursEnd;
        const char* notes;
        int cruise;
    };
    // The engine hours chain from trip to trip, each start equal to the previous end: 1180,
    // 1181.5, 1183, 1190.5, 1197. The two trips with cruise 1 match the cruise that fillPages
    // inserts with number 1 over 2026-06-13 to 2026-06-15.
    const Trip trips[] = {
        {"2026-05-02", "09:15:00", "13:40:00", "ANNAPOLIS", "ST. MICHAELS", 1180.0, 1181.5,
         "Shakedown sail. SW 10-12 kn, full main and jib. Motored the last hour up the Miles "
         "River.",
         0},
        {"2026-05-03", "10:00:00", "15:20:00", "ST. MICHAELS", "ANNAPOLIS", 1181.5, 1183.0,
         "Beat back against a N breeze, reefed at 14:00.", 0},
        {"2026-06-13", "07:30:00", "16:45:00", "ANNAPOLIS", "SOLOMONS", 1183.0, 1190.5,
         "Long run down the bay, light air, motorsailed most of the day.", 1},
        {"2026-06-15", "08:00:00", "14:10:00", "SOLOMONS", "ANNAPOLIS", 1190.5, 1197.0,
         "Thunderstorm warning, stayed close to the western shore.", 1},
    };
    for (const Trip& t : trips) {
        // Every trip starts and ends on the same day, so :d fills both TripDate and Trip_EndDate.
        // :hs and :he also fill engine 2's hours, as noted above fillPages for a vessel with one
        // engine.
        exec(
            log,
            "INSERT INTO TripLog (CruiseNum, TripDate, Trip_EndDate, StartTime, EndTime, tripFrom, "
            "TripTo, EngHrsSt, EngHrsFin, Eng2HrsSt, Eng2HrsFin, Notes, Archived) VALUES (:c, :d, "
            ":d, :s, :e, :f, :t, :hs, :he, :hs, :he, :n, 0)",
            {{"c", t.cruise},
             {"d", QString::fromLatin1(t.date)},
             {"s", QString::fromLatin1(t.start)},
             {"e", QString::fromLatin1(t.end)},
             {"f", QString::fromLatin1(t.from)},
             {"t", QString::fromLatin1(t.to)},
             {"hs", t.hoursStart},
             {"he", t.hoursEnd},
             {"n", QString::fromLatin1(t.notes)}});
    }
    // The fuel rows bracket the season: 1180 hours before the first trip and 1197 after the last.
    // The second row's Econ of 0.6 equals BoatInfo's EngFuelUse.
    exec(log, "INSERT INTO Fuel (fuelDate, EngHrs, Location, Amount, AmtUnit, Cost, IsFull, Econ, "
              "Notes) VALUES "
              "('2026-05-01', 1180, 'ANNAPOLIS', 12.5, 'Gal', 568750, 1, 0, 'Filled before the "
              "season.'), "
              "('2026-06-16', 1197, 'ANNAPOLIS', 10.2, 'Gal', 469200, 1, 0.6, NULL)");
    exec(log,
         "INSERT INTO Maint (MaintDT, Description, VesselSys, Cost, Maint_Supplier, EngHrs, Notes) "
         "VALUES "
         "('2026-04-20', 'OIL AND FILTER CHANGE', 'ENGINE', 625000, 'Bay Marine Supply', 1180, "
         "'4 qt 15W-40, filter 35-60690.'), "
         "('2026-04-22', 'IMPELLER', 'ENGINE', 389900, 'Bay Marine Supply', 1180, NULL)");
    // The next-due hours of 1280 are the 1180-hour oil change plus the 100 in Sched_MaintInt.
    exec(log,
         "INSERT INTO SchedMaint (Sched_Description, Sched_VesselSys, Sched_IntervalType, "
         "Sched_MaintInt, "
         "Sched_NxtHrs, Sched_Auto) VALUES ('OIL AND FILTER CHANGE', 'ENGINE', 'H', 100, 1280, 1)");
    for (const char* city : {"ANNAPOLIS", "SOLOMONS", "ST. MICHAELS"})
        exec(log, "INSERT INTO City (Name) VALUES (:n)", {{"n", QString::fromLatin1(city)}});
    for (const char* place : {"ANNAPOLIS", "SOLOMONS", "ST. MICHAELS", "OXFORD"})
        exec(log, "INSERT INTO CrsLocation (CrsLocation) VALUES (:n)",
             {{"n", QString::fromLatin1(place)}});
    for (const char* category : {"FUEL", "MAINTENANCE", "DOCKAGE", "PROVISIONS", "INSURANCE"})
        exec(log, "INSERT INTO ExpCat (ExpCat) VALUES (:n)",
             {{"n", QString::fromLatin1(category)}});
    // Both ExpType values appear in Exp_PayTypes, and both ExpCat values appear in ExpCat above.
    // The doubled quote in 'Zahniser''s' is SQL's escape for a single apostrophe.
    exec(log,
         "INSERT INTO Expenses (ExpDate, ExpType, ExpPay, ExpPayAmt, ExpIncAmt, ExpCat, ExpMemo) "
         "VALUES "
         "('2026-05-01', 'CREDIT', 'Annapolis Yacht Basin', 568800, 0, 'FUEL', '12.5 gal diesel'), "
         "('2026-06-14', 'CASH', 'Zahniser''s', 850000, 0, 'DOCKAGE', 'One night')");
}

// A row on every page that lists one: cruise, people on the latest trip, waypoints,
// battery, projects, shopping list, the six inventories and the five kinds of contact. A
// vessel with one engine keeps engine 2's hours equal to engine 1's, as the trip page does.
void fillPages(LogConnection& log)
{
    // Cruise number 1 ties this cruise to the two trips inserted with cruise 1, and its dates span
    // exactly those trips.
    exec(log, "INSERT INTO Cruises (CruiseName, BegDate, EndDate, CruiseNum, Archived) VALUES "
              "('SOLOMONS RUN', '2026-06-13', '2026-06-15', 1, 0)");
    // The file name matches the picture main writes under Pictures. The date picks the latest
    // trip.
    exec(log, "UPDATE TripLog SET TripPic = 'Example at anchor.png' WHERE TripDate = '2026-06-15'");
    // INSERT ... SELECT takes the Trip_ID the database assigned to the 2026-06-15 trip rather than
    // assuming a number. This is why fillExample must run first.
    exec(log, "INSERT INTO TripGuests (Trips_ID, Name, Phone) SELECT Trip_ID, 'Sam Rivers', "
              "'410-555-0142' FROM TripLog WHERE TripDate = '2026-06-15'");
    exec(log, "INSERT INTO TripCrews (Trips_ID, Name, Phone) SELECT Trip_ID, 'Jo Marsh', "
              "'410-555-0177' FROM TripLog WHERE TripDate = '2026-06-15'");
    exec(log, "INSERT INTO Waypoints (WPDate, WPName, WPDesc, WPState, WPCountry, WPRegion, "
              "WPDepth, WPLatt, WPLong, WPPort, WPAnch, Archived) VALUES "
              "('2026-05-02', 'ST. MICHAELS', 'Harbor anchorage', 'MD', 'USA', 'Chesapeake', 9, "
              "'38 47.20 N', '076 13.30 W', 1, 1, 0), "
              "('2026-06-13', 'SOLOMONS', 'Back Creek', 'MD', 'USA', 'Chesapeake', 10, "
              "'38 19.80 N', '076 27.40 W', 1, 1, 0)");
    exec(log, "INSERT INTO Battery (ReadDt, ReadTime, ReadVolt, ChargeDt, ChargeHrs, BattType, "
              "BankTxt, BattBank, Archived) VALUES ('2026-06-15', '08:00 am', 12.6, "
              "'2026-06-14', 6, 'AGM', 'House', 1, 0)");
    exec(log, "INSERT INTO Project (SubDT, GoalDT, Title, ProjCatagory, Notes, Priority, Complete, "
              "Archived) VALUES ('2026-04-10', '2026-07-01', 'Replace jib sheets', 'RIGGING', "
              "'Double braid, 3/8 in, 2 x 45 ft.', 2, 0, 0)");
    exec(log, "INSERT INTO ShopList (ItemName, Description, ItemSize, NumItems, Vendor, OnList, "
              "Archived) VALUES ('Jib sheet', 'Double braid', '3/8 in x 45 ft', 2, "
              "'Bay Marine Supply', 1, 0)");
    // Types 1 to 6 give one item to each of the six inventories.
    const struct
    {
        int type;
        const char* name;
        const char* location;
    } items[] = {
        {1, "Oil filter", "ENGINE LOCKER"},     {2, "Chesapeake Bay chart kit", "NAV STATION"},
        {3, "Knots and splices", "SALON"},      {4, "Sea shanties", "SALON"},
        {5, "Chapman Piloting", "NAV STATION"}, {6, "Coffee", "GALLEY"}};
    for (const auto& item : items)
        exec(log,
             "INSERT INTO Inventory (ItemName, Location, InvType, InvNumFld1, Archived) "
             "VALUES (:n, :l, :t, 1, 0)",
             {{"n", QString::fromLatin1(item.name)},
              {"l", QString::fromLatin1(item.location)},
              {"t", item.type}});
    // ContType 1 to 5 across these three statements give one contact of each kind. Types 2 and 3
    // reuse the guest and crew names from the latest trip.
    exec(log, "INSERT INTO Contact (ContType, Name, Boat, BoatMdl, Captain, MeetPl, Phone1, "
              "Archived) VALUES (1, 'Lee Harbor', 'WIND SONG', 'Tartan 37', 'Lee Harbor', "
              "'ST. MICHAELS', '302-555-0110', 0)");
    exec(log, "INSERT INTO Contact (ContType, Name, Phone1, Date2, Archived) VALUES "
              "(2, 'Sam Rivers', '410-555-0142', '2026-06-13', 0), "
              "(3, 'Jo Marsh', '410-555-0177', '2026-05-01', 0)");
    exec(log, "INSERT INTO Contact (ContType, Name, Product, City, State, Phone1, Archived) VALUES "
              "(4, 'Bay Marine Supply', 'Chandlery', 'Annapolis', 'MD', '410-555-0100', 0), "
              "(5, 'Back Creek Diesel', 'Engine service', 'Annapolis', 'MD', '410-555-0155', 0)");
}

// The picture of the latest trip: a sloop at anchor at dusk, drawn here so that nothing is
// downloaded or kept in the sources as a binary.
bool writeExamplePicture(const QString& path)
{
    // The sky fills the top 380 of the 600 rows and the sea the remaining 220, each with a
    // vertical gradient.
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 380);
    sky.setColorAt(0, QColor(0x1f, 0x3a, 0x68));
    sky.setColorAt(1, QColor(0xf2, 0xb8, 0x78));
    p.fillRect(0, 0, 800, 380, sky);
    QLinearGradient sea(0, 380, 0, 600);
    sea.setColorAt(0, QColor(0x2a, 0x5d, 0x8c));
    sea.setColorAt(1, QColor(0x10, 0x25, 0x40));
    p.fillRect(0, 380, 800, 220, sea);
    // With no pen, every shape below is filled only, without an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2b, 0x3a, 0x2b)); // the far shore
    p.drawEllipse(QRectF(-200, 340, 700, 80));
    p.setBrush(QColor(0xf8, 0xf4, 0xea));
    // The two sails sit on either side of the mast. The mast is drawn afterwards as a 6-pixel-wide
    // bar at x 401 to 407, covering their inner edges.
    p.drawPolygon(QPolygonF({QPointF(400, 120), QPointF(400, 360), QPointF(300, 360)}));
    p.drawPolygon(QPolygonF({QPointF(408, 140), QPointF(408, 360), QPointF(500, 360)}));
    p.setBrush(QColor(0x14, 0x14, 0x1c));
    p.drawRect(QRectF(401, 110, 6, 260));
    // The hull is a trapezoid, 300 pixels wide at the waterline row 370 and narrowing to 230 at
    // row 400.
    QPainterPath hull;
    hull.moveTo(260, 370);
    hull.lineTo(560, 370);
    hull.lineTo(520, 400);
    hull.lineTo(290, 400);
    hull.closeSubpath();
    p.drawPath(hull);
    // Painting is ended before the image is saved, so every drawn shape is in it.
    p.end();
    // mkpath creates the Pictures folder first. The && means nothing is saved if it fails, and a
    // false return makes main throw.
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    // A wrong argument count exits with 2, kept apart from the 1 returned for a failed build.
    if (argc != 3) {
        err << "usage: helmbook-make-logdata <structure.txt> <output folder>\n";
        return 2;
    }
    const QString script = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // Any LogError from reading, building or writing ends here with its text and status 1.
    try {
        QFile file(script);
        if (!file.open(QIODevice::ReadOnly))
            throw LogError(QStringLiteral("cannot read %1").arg(script));
        const std::vector<StructureStep> steps =
            parseStructureScript(QString::fromUtf8(file.readAll()));
        QDir().mkpath(out.path());
        const QString progStruct = out.filePath(QString::fromLatin1(ProgStructFileName));
        const QString example = out.filePath(QString::fromLatin1(ExampleLogFileName));
        // Old outputs are removed first, so a rerun builds fresh files instead of adding to an
        // earlier database.
        QFile::remove(progStruct);
        QFile::remove(example);
        writeStructureDatabase(progStruct, steps);

        // An empty returned string means the database was created; any other text is the error.
        if (const QString error = CreateAccessDatabase(example); !error.isEmpty())
            throw LogError(error);
        CreateNewTables(example);
        LogConnection log;
        log.open(example);
        // The inserts from here to commit() run inside one transaction.
        LogConnection::Transaction transaction(log);
        // The version comes from the last structure step, so the script must yield at least one
        // step.
        insertVesselRecord(log, steps.back().version);
        insertAllCruises(log, QDate(2026, 4, 1));
        // fillExample must run before fillPages, whose UPDATE and INSERT ... SELECT statements
        // look up trips by date.
        fillExample(log);
        fillPages(log);
        transaction.commit();
        // VACUUM runs after the commit, outside the transaction, compacting the finished file.
        log.exec(QStringLiteral("VACUUM"));
        const QString picture = out.filePath(QStringLiteral("Pictures/Example at anchor.png"));
        if (!writeExamplePicture(picture))
            throw LogError(QStringLiteral("cannot write %1").arg(picture));
    } catch (const LogError& e) {
        err << "helmbook-make-logdata: " << e.text() << "\n";
        return 1;
    }
    return 0;
}
