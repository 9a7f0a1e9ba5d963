/*
 * Tests the crew list report and the two helpers it rests on: passportMark, which rates a passport
 * against a trip's end, and crewRole, which picks skipper, crew or guest for a person. The
 * data-driven slots check each helper on its edge cases. crewListOfATrip fills a report log with a
 * vessel, two trips and their people, prints each trip through listOf and searches the text read
 * back. rowsOf and lineOf narrow that text to the table below the captions, so a name printed in
 * the header cannot pass for a row. m_formats fixes a US English locale, which every expected date
 * such as 6/1/2026 depends on.
 */
#include "ReportTestLog.h"
#include "TestSupport.h"

#include "common/Formats.h"
#include "nav/CrewList.h"
#include "reports/Catalogue.h"
#include "reports/PdfOutput.h"

#include <QRegularExpression>

using namespace hb;
using namespace hb::reports;
using hb::test::pdfText;

// Registers the two enums with Qt's meta-type system so QTest::addColumn and QFETCH can carry them
// as row data.
Q_DECLARE_METATYPE(hb::CrewRole)
Q_DECLARE_METATYPE(hb::PassportMark)

class TestCrewList : public QObject
{
    Q_OBJECT

    Formats m_formats{QLocale(QLocale::English, QLocale::UnitedStates)};

    // The crew list of a trip as pdftotext reads its PDF, laid out as printed.
    QString listOf(test::ReportLog& t, qint64 trip)
    {
        // findReport gives null for an unknown name; the test stops here rather than dereference
        // it.
        const ReportDef* def = findReport(QLatin1String(CrewListReport));
        if (!def)
            qFatal("no crew list in the catalogue");
        // The environment's clock is fixed, so anything the report stamps from it prints the same
        // on every run.
        const ReportEnv env =
            ReportEnv::forLog(*t.log, m_formats, QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
        // The trip id is bound to the :theTrip parameter of crewListSql(); the main test checks
        // that another trip's people stay out.
        const Document doc =
            prepareReport(*t.log, *def, crewListSql(), {{QStringLiteral(":theTrip"), trip}}, env);
        // One file per trip, so printing trip 2 does not replace trip 1's PDF in the same log's
        // folder.
        const QString path = t.file(QStringLiteral("crew%1.pdf").arg(trip));
        // writePdf reports failure as a message; an empty string means the file was written.
        const QString error = writePdf(doc, path);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        return pdfText(path, true);
    }

    // The list's rows: what is printed under its captions.
    static QString rowsOf(const QString& text)
    {
        // Everything from the last caption of the table's header onward, so the vessel particulars
        // above the table are left out of the row searches.
        return text.mid(text.indexOf(QLatin1String("Place of Issue")));
    }
    // The printed row that names the person (empty when none does).
    static QString lineOf(const QString& text, const QString& name)
    {
        // The first line naming the person wins; since the text keeps the printed layout, one
        // row's role, passport and mark share that line.
        for (const QString& line : rowsOf(text).split(u'\n')) {
            if (line.contains(name))
                return line;
        }
        // An empty line makes the caller's isEmpty check fail with the person's name.
        return {};
    }

private Q_SLOTS:
    // With the trip ending 10 June 2026 the limit is 10 Dec 2026: that date itself passes, 9 Dec
    // is a day short and is ExpiresSoon, an expiry on the end date is still only ExpiresSoon, and
    // only a date before the end is Expired.
    void passportMarks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QDate>("expires");
        QTest::addColumn<QDate>("tripEnd");
        QTest::addColumn<PassportMark>("mark");
        const QDate end(2026, 6, 10);
        QTest::newRow("valid long after") << "X1" << QDate(2030, 1, 1) << end << PassportMark::None;
        QTest::newRow("six months to the day")
            << "X1" << QDate(2026, 12, 10) << end << PassportMark::None;
        QTest::newRow("a day short of six months")
            << "X1" << QDate(2026, 12, 9) << end << PassportMark::ExpiresSoon;
        QTest::newRow("expires on the last day") << "X1" << end << end << PassportMark::ExpiresSoon;
        QTest::newRow("expired before the end")
            << "X1" << QDate(2026, 6, 9) << end << PassportMark::Expired;
        // 31 Aug plus six months lands on 28 Feb 2027, so an expiry of 27 Feb is a day short of
        // the limit.
        QTest::newRow("month end: 31 Aug + 6 months is 28 Feb")
            << "X1" << QDate(2027, 2, 27) << QDate(2026, 8, 31) << PassportMark::ExpiresSoon;
        // A number of blanks counts as no number, and Missing outranks an expiry years away.
        QTest::newRow("no number") << "  " << QDate(2030, 1, 1) << end << PassportMark::Missing;
        // An invalid QDate is the absent expiry.
        QTest::newRow("no expiry") << "X1" << QDate() << end << PassportMark::NoExpiry;
        // With no trip end there is nothing to measure against, so even an expiry weeks away
        // yields None.
        QTest::newRow("no trip dates")
            << "X1" << QDate(2026, 7, 1) << QDate() << PassportMark::None;
    }
    void passportMarks()
    {
        QFETCH(QString, number);
        QFETCH(QDate, expires);
        QFETCH(QDate, tripEnd);
        QFETCH(PassportMark, mark);
        QCOMPARE(passportMark(number, expires, tripEnd), mark);
    }

    // The captain column is the vessel's captain; the rows show that matching that name outranks
    // which list a person is on, and that a crew position can also make a skipper.
    void roles_data()
    {
        QTest::addColumn<bool>("crew");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("captain");
        QTest::addColumn<CrewRole>("role");
        QTest::newRow("crew") << true << "Ben Cole"
                              << "Cook"
                              << "Anna Berg" << CrewRole::Crew;
        QTest::newRow("guest") << false << "Dora Eck"
                               << ""
                               << "Anna Berg" << CrewRole::Guest;
        // "anna  BERG " matches "Anna Berg": case is ignored, the doubled space counts as one and
        // the trailing one is dropped.
        QTest::newRow("the vessel's captain, spelt loosely") << true << "anna  BERG "
                                                             << ""
                                                             << "Anna Berg" << CrewRole::Skipper;
        QTest::newRow("a guest named as captain") << false << "Anna Berg"
                                                  << ""
                                                  << "Anna Berg" << CrewRole::Skipper;
        // The leading blank in " Skipper" is ignored, as is case in "MASTER" below.
        QTest::newRow("crew marked skipper") << true << "Fay Gill"
                                             << " Skipper"
                                             << "" << CrewRole::Skipper;
        QTest::newRow("crew marked master") << true << "Fay Gill"
                                            << "MASTER"
                                            << "" << CrewRole::Skipper;
        QTest::newRow("a guest's position counts for nothing") << false << "Fay Gill"
                                                               << "Captain"
                                                               << "" << CrewRole::Guest;
        // An empty name must not match an empty captain; it falls back to the list the person is
        // on.
        QTest::newRow("no captain, no name") << true << ""
                                             << ""
                                             << "" << CrewRole::Crew;
    }
    void roles()
    {
        QFETCH(bool, crew);
        QFETCH(QString, name);
        QFETCH(QString, position);
        QFETCH(QString, captain);
        QFETCH(CrewRole, role);
        QCOMPARE(crewRole(crew, name, position, captain), role);
    }

    // A trip with crew and guests, printed to PDF and read back: the vessel's particulars, each
    // person once with role and passport, skipper first, then crew, then guests; the
    // passports marked against six months after the trip's end; another trip's people left out.
    void crewListOfATrip()
    {
        test::ReportLog t;
        // Trip 1 ends 10 June, so passports are held to 10 Dec 2026: Ben's 9 Dec is a day short,
        // Cleo's 10 Dec passes, Dora's 1 May has expired and Eli has none. Trip 2 has no end date
        // and only Zed on its lists, while Anna, the BoatInfo captain, is on trip 1's crew only.
        for (const char* sql :
             {"UPDATE BoatInfo SET Port = 'Bergen', IDNum = 'REG-77', Radio = 'LA1234', "
              "GrossWt = 12.5, Captain = 'Anna Berg', FlagState = 'Norway', "
              "MMSI = '257123450'",
              "INSERT INTO TripLog (Trip_ID, TripDate, Trip_EndDate, tripFrom, TripTo) VALUES "
              "(1, '2026-06-01', '2026-06-10', 'Porto', 'Vigo'), "
              "(2, '2026-07-01', NULL, 'Vigo', 'Brest')",
              "INSERT INTO TripCrews (Trips_ID, Name, Birthday, Nationality, PassportNum, "
              "PassPlace, PassExpDate) VALUES "
              "(1, 'Ben Cole', '1990-02-03', 'British', 'B222', 'London', '2026-12-09'), "
              "(1, 'Anna Berg', '1975-04-05', 'Norwegian', 'A111', 'Oslo', '2031-01-01'), "
              "(1, 'Cleo Dane', NULL, 'Danish', 'C333', 'Aarhus', '2026-12-10'), "
              "(2, 'Zed Other', NULL, 'Swiss', 'Z999', 'Bern', '2035-01-01')",
              "INSERT INTO TripGuests (Trips_ID, Name, Nationality, PassportNum, PassPlace, "
              "PassExpDate) VALUES "
              "(1, 'Dora Eck', 'German', 'D444', 'Kiel', '2026-05-01'), "
              "(1, 'Eli Falk', 'Swedish', NULL, NULL, NULL)"})
            t.log->exec(QLatin1String(sql));

        // The vessel name is not set by the UPDATE above, so "Sea Lark" comes from the log the
        // test starts with; the trip's two dates print as one range.
        const QString text = listOf(t, 1);
        QVERIFY2(text.contains(QLatin1String("Crew and Passenger List")), qPrintable(text));
        for (const char* s : {"Sea Lark", "Norway", "Bergen", "REG-77", "LA1234", "257123450",
                              "12.5", "Porto", "Vigo", "6/1/2026 - 6/10/2026"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        // Zed belongs to trip 2 and must appear nowhere on trip 1's list.
        QVERIFY(!text.contains(QLatin1String("Zed Other")));

        // Expected rows in print order; each row lists the cells its line must carry and the mark
        // it must show, or "" for none.
        const struct
        {
            const char* name;
            QStringList shown;
            const char* mark;
        } people[] = {
            {"Anna Berg", {"Skipper", "Norwegian", "4/5/1975", "A111", "Oslo", "1/1/2031"}, ""},
            {"Ben Cole", {"Crew", "British", "B222", "London", "12/9/2026"}, "EXPIRES < 6 MONTHS"},
            {"Cleo Dane", {"Crew", "Danish", "C333", "12/10/2026"}, ""},
            {"Dora Eck", {"Guest", "German", "D444", "5/1/2026"}, "EXPIRED"},
            {"Eli Falk", {"Guest", "Swedish"}, "NO PASSPORT"},
        };
        // Each name's position in the rows must exceed the one before, so the array's order is the
        // order printed.
        qsizetype previous = -1;
        for (const auto& p : people) {
            const QString line = lineOf(text, QLatin1String(p.name));
            QVERIFY2(!line.isEmpty(), p.name);
            for (const QString& s : p.shown)
                QVERIFY2(line.contains(s), qPrintable(QString(line + " / " + s)));
            // With no mark expected the line may carry neither "EXPIRE" nor "NO ", which between
            // them cover all three marks used above.
            if (*p.mark)
                QVERIFY2(line.contains(QLatin1String(p.mark)), qPrintable(line));
            else
                QVERIFY2(!line.contains(QLatin1String("EXPIRE")) && !line.contains("NO "),
                         qPrintable(line));
            // Anna is both captain and on the crew list, yet she must be printed once.
            const qsizetype at = rowsOf(text).indexOf(QLatin1String(p.name));
            QVERIFY2(at > previous, p.name);
            QCOMPARE(rowsOf(text).count(QLatin1String(p.name)), 1);
            previous = at;
        }
        // Three crew and two guests of trip 1; Zed does not count.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Persons Aboard:\\s+5"))));
        // The trip's end of 10 June 2026 plus six months.
        QVERIFY(text.contains(
            QRegularExpression(QStringLiteral("Must Be Valid Until:\\s+12/10/2026"))));

        // The captain on neither list of a trip is listed as its skipper, without a passport.
        const QString other = listOf(t, 2);
        // Zed is on trip 2's crew list and is printed as crew.
        QVERIFY(lineOf(other, QStringLiteral("Zed Other")).contains(QLatin1String("Crew")));
        // Anna is on neither of trip 2's lists, so her row has no passport to show.
        const QString captain = lineOf(other, QStringLiteral("Anna Berg"));
        QVERIFY2(captain.contains(QLatin1String("Skipper")) &&
                     captain.contains(QLatin1String("NO PASSPORT")),
                 qPrintable(other));
        // The skipper row must come before Zed's even though Zed is the only person on the trip's
        // lists.
        QVERIFY(rowsOf(other).indexOf(QLatin1String("Skipper")) <
                rowsOf(other).indexOf(QLatin1String("Zed")));
    }
};

QTEST_MAIN(TestCrewList)
#include "tst_crewlist.moc"
