/*
 * Checks that a new log file is built with the expected tables and columns, and how that file
 * behaves afterwards. Every test makes a file the same way: CreateAccessDatabase makes the file
 * and returns an empty string on success, then CreateNewTables adds the tables, and only then is a
 * LogConnection opened on it. The tests cover the table list and its order, the query plan of the
 * trip list, refusal to overwrite files, refusal to create a file on open, and triggers and views
 * stored in a file from elsewhere. All tests share one temporary directory and each uses its own
 * file name, so results from one test cannot leak into another.
 */
#include "logdb/CreateLog.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogQuery.h"
#include "logdb/MemoFreeSelect.h"
#include "logdb/Schema.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace hb;

namespace {

// The tables of a new log, in creation order, with their columns in order.
const char* const ExpectedTables[] = {
    "BoatInfo: Ves_ID COUNTER, VesName TEXT(25), Port TEXT(30), IDNum TEXT(20), Radio TEXT(25), "
    "Owner TEXT(25), Tel TEXT(20), Address TEXT(30), Builder TEXT(20), PwrSail YESNO, BtModel "
    "TEXT(15), BtYear TEXT(4), Length FLOAT, Draft FLOAT, Beam FLOAT, Height FLOAT, HullClr "
    "TEXT(10), TrimClr TEXT(10), NumMst SMALLINT, MstHts TEXT(10), Prop1 SMALLINT, Rot1 TEXT(2), "
    "Pitch1 SMALLINT, Prop2 SMALLINT, Rot2 TEXT(2), Pitch2 SMALLINT, NumBlades SMALLINT, VesConst "
    "TEXT(10), Eng1 TEXT(15), Eng2 TEXT(15), EngModel TEXT(15), NumCyl SMALLINT, StHrs1 INTEGER, "
    "EndHrs1 INTEGER, StHrs2 INTEGER, EndHrs2 INTEGER, EngFuelUse FLOAT, EngMarkr FLOAT, "
    "Eng2Markr FLOAT, FuelCap SMALLINT, Oil TEXT(15), WtrCap SMALLINT, HtWtr SMALLINT, GenMake "
    "TEXT(20), GenModel TEXT(20), GenFuelUse FLOAT, GenMarkr FLOAT, Gen2 TEXT(20), Gen2Mdl "
    "TEXT(20), Gen2FuelUse FLOAT, Gen2Markr FLOAT, TransType TEXT(20), TransModl TEXT(20), "
    "TransOil TEXT(15), Notes MEMO, City TEXT(25), State TEXT(25), Postal TEXT(10), Country "
    "TEXT(25), Passport TEXT(15), PassExp DATETIME, Captain TEXT(20), GrossWt FLOAT, NetWt FLOAT, "
    "Ballast FLOAT, LWL FLOAT, LOA FLOAT, NumCrew SMALLINT, DBVer SMALLINT, UsageSpd FLOAT, "
    "EngWorkTank SMALLINT, GenWorkTank SMALLINT, WMGal FLOAT, WMMarkr FLOAT, Eng1Serial TEXT(25), "
    "Eng2Serial TEXT(25), WMMake TEXT(15), WMModel TEXT(15), WMSerial TEXT(15), Archived YESNO, "
    "Tender_Make TEXT(20), Tender_Model TEXT(20), Tender_HullNo TEXT(20), Tender_EngMake TEXT(20), "
    "Tender_EngModel TEXT(20), Tender_EngSerial TEXT(20), Tender_Notes MEMO, Toys_Notes MEMO, "
    "Eng_Notes MEMO, Ves_Notes MEMO, Prog_Version SMALLINT, SchedMaint_IntConv YESNO, "
    "EngMkrDate DATETIME, GenMkrDate DATETIME, Gen2MkrDate DATETIME, WMMkrDate DATETIME, FlagState "
    "TEXT(25), MMSI TEXT(9)",
    "TripLog: Trip_ID COUNTER, CruiseNum SMALLINT, TripDate DATETIME, Trip_EndDate DATETIME, "
    "StartTime DATETIME, EndTime DATETIME, tripFrom TEXT(30), TripTo TEXT(30), EngHrsSt FLOAT, "
    "EngHrsFin FLOAT, Eng2HrsSt FLOAT, Eng2HrsFin FLOAT, EngRPM SMALLINT, GenTotHrs INTEGER, "
    "WMTotHrs INTEGER, Notes MEMO, TripPic TEXT(200), Archived YESNO",
    "Cruises: Cruise_ID COUNTER, CruiseName TEXT(35), CruiseNum SMALLINT, BegDate DATETIME, "
    "EndDate DATETIME, Archived YESNO",
    "TripGuests: Guests_ID COUNTER, Trips_ID INTEGER, Name TEXT(50), Age SMALLINT, Birthday "
    "DATETIME, Phone TEXT(25), FirstDate DATETIME, LastDate DATETIME, PassportNum TEXT(50), "
    "PassExpDate DATETIME, EmergName TEXT(50), EmergNum TEXT(25), Email TEXT(50), Nationality "
    "TEXT(30), PassPlace TEXT(25)",
    "TripCrews: Crews_ID COUNTER, Trips_ID INTEGER, Name TEXT(50), Age SMALLINT, Birthday "
    "DATETIME, Phone TEXT(25), FirstDate DATETIME, LastDate DATETIME, PassportNum TEXT(50), "
    "PassExpDate DATETIME, EmergName TEXT(50), EmergNum TEXT(25), Email TEXT(50), Nationality "
    "TEXT(30), PassPlace TEXT(25)",
    "Fuel: Fuel_ID COUNTER, fuelDate DATETIME, EngHrs INTEGER, Location TEXT(30), Amount FLOAT, "
    "AmtUnit TEXT(3), Cost CURRENCY, Econ FLOAT, IsFull YESNO, Notes MEMO, FuelPic TEXT(200), "
    "FuelDoc TEXT(200), Archived YESNO",
    "Tanks: Tank_ID COUNTER, Tank_Name TEXT(25), Tank_Type TEXT(15), Tank_Capacity SMALLINT, "
    "Tank_Level SMALLINT, Tank_EngWork YESNO, Tank_GenWork YESNO, Tank_Loc TEXT(30), "
    "Tank_FillerLoc TEXT(30)",
    "GenUse: Gen_ID COUNTER, GenDt DATETIME, TimeSt SMALLINT, TimeEnd SMALLINT, GenStopDate "
    "DATETIME, TotTime FLOAT, Archived YESNO, GenSet SMALLINT",
    "Inventory: Inv_ID COUNTER, ItemName TEXT(50), Location TEXT(50), InvTxtFld1 TEXT(30), "
    "InvTxtFld2 TEXT(30), InvTxtFld3 TEXT(30), InvDate DATETIME, InvTxtFld4 TEXT(30), InvTxtFld5 "
    "TEXT(30), InvTxtFld6 TEXT(30), InvTxtFld7 TEXT(30), InvTxtFld8 TEXT(30), InvTxtFld9 TEXT(30), "
    "InvTxtFld10 TEXT(30), InvNumFld1 SMALLINT, InvNumFld2 SMALLINT, InvNumFld3 SMALLINT, InvTF1 "
    "YESNO, InvTF2 YESNO, InvTF3 YESNO, InvReal1 FLOAT, InvType SMALLINT, GenInv_PartNo TEXT(20), "
    "GenInv_Notes MEMO, UOM TEXT(5), InvPic TEXT(200), InvShipDate DATETIME, InvOrdDate DATETIME, "
    "Archived YESNO",
    "Maint: Maint_ID COUNTER, MaintDT DATETIME, Description TEXT(30), VesselSys TEXT(25), Cost "
    "CURRENCY, Maint_Supplier TEXT(30), Maint_PartNo TEXT(20), EngHrs INTEGER, Notes MEMO, Pics "
    "MEMO, Docs MEMO, Archived YESNO",
    "SchedMaint: Sched_ID COUNTER, Sched_MaintDT DATETIME, Sched_Description TEXT(30), "
    "Sched_VesselSys TEXT(25), Sched_Cost CURRENCY, Sched_IntervalType TEXT(5), Sched_MaintInt "
    "SMALLINT, Sched_DateInterval SMALLINT, Sched_NxtHrs INTEGER, Sched_NxtDate DATETIME, "
    "Sched_MaintComplete YESNO, Sched_Auto YESNO, Sched_Supplier TEXT(30), Sched_PartNo TEXT(20), "
    "Sched_EngHrs INTEGER, Sched_Notes MEMO, Pics MEMO, Docs MEMO, Sched_Archived YESNO, "
    "Sched_LeadHrs INTEGER, Sched_LeadDays SMALLINT",
    "WMUse: WM_ID COUNTER, WMDt DATETIME, TimeSt SMALLINT, TimeEnd SMALLINT, WMStopDate DATETIME, "
    "TotTime FLOAT, Archived YESNO",
    "Project: Proj_ID COUNTER, SubDT DATETIME, GoalDT DATETIME, Title TEXT(50), ProjCatagory "
    "TEXT(30), Notes MEMO, StartDt DATETIME, EndDt DATETIME, Priority SMALLINT, Complete YESNO, "
    "Archived YESNO",
    "Contact: Contact_ID COUNTER, Name TEXT(30), Nation TEXT(30), Age SMALLINT, Date1 DATETIME, "
    "Date2 DATETIME, Date3 DATETIME, Date4 DATETIME, Date5 DATETIME, CrewPosition TEXT(30), Phone1 "
    "TEXT(19), Phone2 TEXT(19), Phone3 TEXT(19), Passport TEXT(30), PassCntry TEXT(25), MeetPl "
    "TEXT(30), Boat TEXT(30), BoatMdl TEXT(30), Captain TEXT(25), Email1 TEXT(50), Email2 "
    "TEXT(50), EmerCont TEXT(30), ContWeb TEXT(75), Notes MEMO, ContType SMALLINT, Product "
    "TEXT(30), ProdType TEXT(30), Addr TEXT(30), City TEXT(25), State TEXT(25), Country TEXT(25), "
    "ContPic TEXT(200), Archived YESNO",
    "Waypoints: WP_ID COUNTER, WPDate DATETIME, WPName TEXT(25), WPDesc TEXT(30), WPAmenity "
    "TEXT(20), WPState TEXT(20), WPCountry TEXT(20), WPRegion TEXT(20), WPDepth SMALLINT, WPLatt "
    "TEXT(13), WPLong TEXT(13), WPCity YESNO, WPFish YESNO, WPPort YESNO, WPAnch YESNO, WPPOI "
    "YESNO, Archived YESNO",
    "ShopList: Shop_ID COUNTER, ItemName TEXT(30), Description TEXT(30), ItemSize TEXT(30), "
    "NumItems SMALLINT, Vendor TEXT(30), OnList YESNO, Archived YESNO",
    "Battery: Batt_ID COUNTER, ReadDt DATETIME, ReadTime TEXT(12), ReadVolt FLOAT, ChargeDt "
    "DATETIME, ChargeHrs FLOAT, BattType TEXT(10), WaterChkDt DATETIME, BankTxt TEXT(7), BattBank "
    "SMALLINT, Archived YESNO",
    "Remind: Remind_ID COUNTER, RemDate DATETIME, RemType TEXT(25), RemItem TEXT(30), RemDesc "
    "TEXT(30), RemCost CURRENCY, Rem_DateDone DATETIME, Rem_DateInt SMALLINT, Rem_NxtDate "
    "DATETIME, Rem_Complete YESNO, Rem_Auto YESNO, Archived YESNO",
    "Expenses: Expense_ID COUNTER, ExpDate DATETIME, ExpType TEXT(10), ExpPay TEXT(40), ExpPayAmt "
    "CURRENCY, ExpIncAmt CURRENCY, ExpCat TEXT(30), ExpMemo TEXT(35)",
    "Exp_PayTypes: PayType_ID COUNTER, PayType TEXT(20)",
    "TripPlan: Plan_ID COUNTER, Leg SMALLINT, Origin TEXT(30), Destination TEXT(30), Distance "
    "FLOAT, FuelUse FLOAT, LegFuel FLOAT, Speed FLOAT, DepDate DATETIME, DepTime DATETIME, GenUse "
    "FLOAT, GenHours FLOAT, LayDays FLOAT, OrigLat FLOAT, OrigLong FLOAT, DestLat FLOAT, DestLong "
    "FLOAT",
    "City: City_ID COUNTER, Name TEXT(30)",
    "InvSystems: InvSys_ID COUNTER, InvSystem TEXT(20)",
    "InvCatagory: InvCat_ID COUNTER, Cat TEXT(20)",
    "Locations: Locker_ID COUNTER, Location TEXT(30)",
    "MaintItems: MaintItems_ID COUNTER, Items TEXT(30)",
    "Systems: MaintComp_ID COUNTER, System TEXT(25)",
    "CrsLocation: TripDest_ID COUNTER, CrsLocation TEXT(30)",
    "RemType: RemType_ID COUNTER, RemType TEXT(25)",
    "ExpCat: ExpCat_ID COUNTER, ExpCat TEXT(35)",
    "TrackPoint: TP_ID COUNTER, Trip_ID INTEGER, PtTime DATETIME, Lat FLOAT, Lon FLOAT, SOG FLOAT, "
    "COG FLOAT, Depth FLOAT",
};

// Hashes the whole file with SHA-256, so two calls give equal results only if the file's bytes are
// unchanged in between.
QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// The test slots run in declaration order against one directory, and each writes its own file.
class SchemaTest : public QObject
{
    Q_OBJECT
private:
    // QTemporaryDir removes the directory and every log in it when the test object is destroyed.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Compares each table's catalogued columns, and the order of the tables, with ExpectedTables.
    // It then checks that the new file is marked as a log and holds no rows.
    void newLogHasTheThirtyTables()
    {
        const QString path = m_dir.filePath("New.mdb");
        QCOMPARE(CreateAccessDatabase(path), QString());
        CreateNewTables(path);

        LogConnection log;
        log.open(path, LogConnection::Mode::ReadOnly);
        QStringList expectedNames, actual, expected;
        for (const char* line : ExpectedTables) {
            const QString text = QString::fromLatin1(line);
            // The table name is the text before the first colon, so "City: City_ID COUNTER, Name
            // TEXT(30)" gives "City".
            const QString table = text.section(u':', 0, 0);
            expectedNames << table;
            expected << text;
            // Rebuilds each line in the same "Table: col TYPE, ..." form as ExpectedTables, so a
            // mismatch prints both whole lines for one table.
            actual << table + QLatin1String(": ") +
                          log.catalogueColumns(table).join(QLatin1String(", "));
        }
        // The negative lookahead drops SQLite's own tables, whose names start with sqlite_.
        // QStringList equality is ordered, so this also checks the order in which the tables were
        // created.
        QCOMPARE(log.tableNames().filter(QRegularExpression("^(?!sqlite_)")), expectedNames);
        // The lines are compared one at a time, so a failure names the single table that differs
        // instead of the whole list.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(actual.at(i), expected.at(i));

        checkEmptyMarkedLog(log);
    }

    // The trip list (every column but the notes, in the one order of trips) is read from an
    // index alone, not from the table with its notes: a page of 100,000 trips shows in a
    // fraction of the time.
    void tripListReadsAnIndexAlone()
    {
        const QString path = m_dir.filePath("Plan.mdb");
        QCOMPARE(CreateAccessDatabase(path), QString());
        CreateNewTables(path);
        LogConnection log;
        log.open(path, LogConnection::Mode::ReadOnly);
        // The trip table's definition supplies the full column list from which the notes are to be
        // left out.
        const TableDef* trips = findLogTable(QStringLiteral("TripLog"));
        QStringList columns;
        std::vector<bool> memo;
        // columns and memo stay index-aligned: memo[i] marks whether columns[i] is a memo column
        // for selectLeavingOut.
        for (const ColumnDef& c : trips->columns) {
            columns << QLatin1String(c.name);
            memo.push_back(c.type == LogType::Memo);
        }
        // Covers both forms of the archive filter, only live trips and all trips, because both
        // must be served by the same index.
        for (const char* where : {"Archived = False", "(Archived = True or Archived = False)"}) {
            const QString list = selectLeavingOut(
                QStringLiteral("select * from TripLog where %1 order by TripDate, StartTime, "
                               "Trip_ID")
                    .arg(QLatin1String(where)),
                QStringLiteral("TripLog"), columns, memo);
            // An empty result would mean no narrower select was produced, and the plan check below
            // would be meaningless.
            QVERIFY(!list.isEmpty());
            QStringList plan;
            // The last column of SQLite's EXPLAIN QUERY PLAN rows is the detail text, such as
            // "SCAN TripLog USING COVERING INDEX ...".
            for (const QVariantList& row : selectRows(log, "explain query plan " + list))
                plan << row.back().toString();
            // A covering index means SQLite reads only the index and never the table rows. The
            // full plan is printed when the check fails.
            QVERIFY2(plan.join(u' ').contains("COVERING INDEX TripLog_List"),
                     qPrintable(plan.join(u' ')));
        }
    }

    void createRefusesExistingFiles()
    {
        // An existing file, log or not, is never replaced or changed.
        const QString path = m_dir.filePath("Existing.mdb");
        QCOMPARE(CreateAccessDatabase(path), QString());
        CreateNewTables(path);
        // The hash taken here proves afterwards that the failed second create left the file
        // byte-for-byte untouched.
        const QByteArray before = digest(path);
        // A non-empty return is the error text; an empty one would mean the existing file was
        // accepted.
        QVERIFY(!CreateAccessDatabase(path).isEmpty());
        // CreateNewTables reports failure by throwing LogError rather than by a return value, so
        // reaching QFAIL means it wrongly succeeded.
        try {
            CreateNewTables(path);
            QFAIL("tables created twice");
        } catch (const LogError& e) {
            QVERIFY2(e.text().contains("already exists"), qPrintable(e.text()));
        }
        QCOMPARE(digest(path), before);
        // A path inside a folder that does not exist gets an error naming that fact. The next
        // check shows the folder is not made along the way.
        QVERIFY(CreateAccessDatabase(m_dir.filePath("missing-folder/x.mdb"))
                    .contains("does not exist"));
        QVERIFY(!QFile::exists(m_dir.filePath("missing-folder")));
    }

    // Opening a mistyped path must throw instead of silently creating an empty file there.
    void openNeverCreatesAFile()
    {
        LogConnection log;
        const QString path = m_dir.filePath("Mistyped.mdb");
        QVERIFY_THROWS_EXCEPTION(LogError, log.open(path));
        QVERIFY(!QFile::exists(path));
    }

    // Builds a file holding a trigger and a view of its own, then checks that a fresh connection
    // runs neither.
    void storedTriggersAndViewsNeverRun()
    {
        // A log from elsewhere with a trigger of its own: it never runs for us.
        const QString path = m_dir.filePath("Foreign.mdb");
        QCOMPARE(CreateAccessDatabase(path), QString());
        CreateNewTables(path);
        {
            LogConnection log;
            log.open(path);
            log.exec("INSERT INTO Fuel (Location) VALUES ('kept')");
            // If this trigger fired, the TripLog insert below would empty Fuel, and the count
            // would drop from 1 to 0.
            log.exec("CREATE TRIGGER wipe AFTER INSERT ON TripLog BEGIN DELETE FROM Fuel; END");
            log.exec("CREATE VIEW everything AS SELECT * FROM Fuel");
        }
        LogConnection log;
        log.open(path);
        log.exec("INSERT INTO TripLog (TripTo) VALUES ('Cove')");
        QSqlQuery q(log.database());
        QVERIFY(q.exec("SELECT count(*) FROM Fuel") && q.next());
        // One row means the stored trigger did not run during the insert.
        QCOMPARE(q.value(0).toInt(), 1);
        // Selecting from the stored view must fail on the reopened connection.
        QVERIFY(!q.exec("SELECT * FROM everything"));
    }

private:
    void checkEmptyMarkedLog(LogConnection& log)
    {
        // A new file is marked as a log and holds no rows.
        QSqlQuery q(log.database());
        QVERIFY(q.exec("PRAGMA application_id") && q.next());
        QCOMPARE(q.value(0).toInt(), LogApplicationId);
        for (const char* line : ExpectedTables) {
            const QString table = QString::fromLatin1(line).section(u':', 0, 0);
            // The table names come only from the constant ExpectedTables list, and each is joined
            // straight into the SQL text.
            QVERIFY(q.exec("SELECT count(*) FROM " + table) && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
    }
};

HB_TEST_MAIN(SchemaTest)
#include "tst_schema.moc"
