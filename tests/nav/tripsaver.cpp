// Test helper: adds one trip through the trip page on a new log and is killed at a mark, so a
// test can look at what the log holds afterwards.
//
//   hb_tripsaver <log> written   killed once the trip and the vessel's hours are written, before
//                                they are committed
//   hb_tripsaver <log> saved     killed right after the save

#include "PageFixture.h"

#include "nav/TripPage.h"
#include "nav/TripRules.h"
#include "pages/DateBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <csignal>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString mark = args.at(2);
    hb::test::PageFixture f(args.at(1));
    hb::insertAllCruises(f.log, QDate(2026, 1, 1));
    f.log.exec("UPDATE BoatInfo SET StHrs1 = 100, EndHrs1 = 120");
    hb::TripPage page(f.context);
    page.setTwoEngines(false);
    page.showStep();
    page.button(QStringLiteral("New"))->click();
    page.tripDateBox()->setDate(QDate(2026, 6, 15));
    page.endDateBox()->setDate(QDate(2026, 6, 15));
    page.engHrsFin()->setText(QStringLiteral("126"));
    Q_EMIT page.engHrsFin()->textEdited(QStringLiteral("126"));
    hb::RecordSet& q = page.query();
    const auto write = q.writeWithRow;
    q.writeWithRow = [&](hb::RecordSet& set) {
        write(set);
        if (mark == QLatin1String("written"))
            std::raise(SIGKILL);
    };
    page.button(QStringLiteral("Save"))->click();
    if (mark == QLatin1String("saved"))
        std::raise(SIGKILL);
    return 3; // not killed: the save did not reach the mark
}
