#pragma once

#include "machinery/UsageDialog.h"
#include "pages/DateBox.h"
#include "pages/LogPage.h"
#include "pages/LookupBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

#include <functional>
#include <optional>

class QComboBox;
class QDialog;
class QLabel;
class QTimer;

namespace hb {

class AttachmentField;
class TripNotes;

// The trip log ("Cruise Log"): one row per trip with its dates, times, places, one or two
// engines' hours, RPM, cruise, notes and picture. Saving or deleting a trip sets the vessel
// record's engine hours from the whole log. Other logs append lines to the latest trip's notes
// through the trip log's service, which the page holds while a trip is being added or edited.
class TripPage : public LogPage
{
    Q_OBJECT
public:
    explicit TripPage(PageContext& context, QWidget* parent = nullptr);
    ~TripPage() override;

    static const LogPageSpec& pageSpec();
    static const QString Later;
    static const QString OtherThanLastQuestion;
    static const QString NotLatestForWatch;
    static const QString MarkerFromTripQuestion;

    // Runs the page's dialogs (tests drive them instead of showing them).
    std::function<void(QDialog&)> runDialog;

    TripNotes& notes();
    // The latest-trip flag: the current trip is the latest trip of the whole log.
    bool latestTrip() const { return m_latest; }
    // The whole-log flag: no cruise filter and no search narrows the list.
    bool wholeLog() const { return m_wholeLog; }
    int cruiseFilter() const { return m_filter; }

    // The "Auto Log Run" lamp flashes while the auto log runs.
    bool autoLogRunning() const;

    void setTwoEngines(bool two);
    // The vessel setup's number of engines; the page shows the second engine's hours with two.
    bool twoEngines() const;

    // The buttons leading to other logs, by the display preference that shows them.
    std::vector<std::pair<QString, QPushButton*>> preferenceButtons() const override;

    // Handlers of the page's controls.
    void CruiseDropDwnChange(int item);
    void EnterCruiseInfoClick();
    void ShowGuestsClick();
    // "show Watchman": the watch page writes into the latest trip, so it opens only from there.
    void ShowWatchClick();
    void ShowCrewClick();
    // "Generator Log", "Watermaker Log": the usage log of the unit.
    void showUsageLog(UsageDialog::Unit unit);
    // Runs left without a stop for more than a day, under the clock.
    void showLeftRunning();
    void PicClick();
    void EngHrsStChange();
    bool EngHrsFinExit();
    bool Eng2HrsFinExit();

    static const Fields& fields();
    DateBox* tripDateBox() const { return field<DateBox>("TripDate"); }
    DateBox* endDateBox() const { return field<DateBox>("Trip_EndDate"); }
    QTimeEdit* startTimeBox() const { return field<QTimeEdit>("StartTime"); }
    QTimeEdit* endTimeBox() const { return field<QTimeEdit>("EndTime"); }
    LookupBox* fromBox() const { return field<LookupBox>("tripFrom"); }
    LookupBox* toBox() const { return field<LookupBox>("TripTo"); }
    QComboBox* cruiseBox() const { return m_cruise; }
    QLineEdit* engHrsSt() const { return field<QLineEdit>("EngHrsSt"); }
    QLineEdit* engHrsFin() const { return field<QLineEdit>("EngHrsFin"); }
    QLineEdit* eng2HrsSt() const { return field<QLineEdit>("Eng2HrsSt"); }
    QLineEdit* eng2HrsFin() const { return field<QLineEdit>("Eng2HrsFin"); }
    QLineEdit* rpmBox() const { return field<QLineEdit>("EngRPM"); }
    QPlainTextEdit* notesBox() const { return field<QPlainTextEdit>("Notes"); }
    QPushButton* button(const QString& caption) const;
    QLabel* totalLabel() const { return m_total; }
    QLabel* clockLabel() const { return m_clock; }
    QLabel* autoLogLamp() const { return m_lamp; }
    class TripTrack& track() const { return *m_track; }

protected:
    Selection normalSelection() const override;
    Selection showAllSelection(bool all) const override;
    void pageShown() override;
    void showCurrent() override;
    void editingChanged(bool editing) override;
    void listRestored() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TripTabShow();
    void ShowCurrentTrip();
    RecordSet::Verdict TripQueryBeforeInsert();
    void TripQueryAfterInsert();
    void TripQueryAfterEdit();
    RecordSet::Verdict TripQueryBeforePost();
    void TripQueryAfterPost();
    void TripQueryAfterCancel();
    RecordSet::Verdict TripQueryBeforeDelete();
    void TripQueryAfterDelete();
    void FillCruiseDropDwn();
    void selectCruise(int cruiseNum);
    void applyFilter(int cruiseNum);
    void updateFlags();
    void updateClock();
    void writeVesselHoursFromLog();
    void announceVesselHours();
    void releaseNotes();
    void later();
    void AuxSetMkrClick();
    // Fills or hides the engine fuel estimate for the current trip.
    void refreshFuelEstimate();
    void showAutoLogLamp(bool running);
    void openPeople(int kind);
    // Hours are typed with the decimal separator of the user's formats.
    QLocale hoursLocale() const;

    class TripTrack* m_track;
    QComboBox* m_cruise;
    AttachmentField* m_picture;
    QWidget* m_fuelEstimate;
    QLabel* m_usedCaption;
    QLabel* m_used;
    QLabel* m_remainCaption;
    QLabel* m_remain;
    QLabel* m_since;
    QLabel* m_total;
    QLabel* m_clock;
    QLabel* m_leftRunning;
    QLabel* m_lamp;
    QTimer* m_clockTimer;
    bool m_lampLit = false;
    QPushButton* m_setMarker;
    QPushButton* m_watch;
    QPushButton* m_guests;
    QPushButton* m_crew;
    QList<QPair<QString, QPushButton*>> m_leads;

    int m_filter = 0; // the cruise the list is filtered by; 0 for the whole log
    bool m_latest = false;
    bool m_wholeLog = true;
    int m_cruiseBeforeEdit = -1;
    std::optional<qint64> m_watchMark;
    bool m_vesselHoursChanged = false; // written with the row, announced once committed
    // A new trip's end date follows its start date until the user changes it.
    bool m_endFollowsStart = false;
    // Carried into a new trip.
    QString m_carryFrom;
    int m_carry1 = 0, m_carry2 = 0;
};

} // namespace hb
