#pragma once

#include "nav/TripPlanLegs.h"
#include "nav/TripPlanRoute.h"
#include "pages/LogPage.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace hb {

// The trip planner: one passage as a chain of legs. Each leg gives where it goes, how far, the
// speed and the engines' fuel per hour, the departure, the generator's use and the days at
// the destination; the page shows each leg's arrival and fuel and the passage's totals and final
// arrival. Legs are added only at the end, each from where the last ended, and only the last
// can be changed or removed. Legs can be planned between waypoints, and the plan goes to and
// comes from chart plotters as a GPX route.
class TripPlanPage : public LogPage
{
    Q_OBJECT
public:
    explicit TripPlanPage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();
    static const QString EditLastOnly;
    static const QString DeleteLastOnly;
    static const QString ClearQuestion;
    // The settings file's key of the fuel kept in reserve.
    static const QString ReserveSection;
    static const QString ReserveKey;

    // The result label of a caption ("Leg Arrival Date: ").
    QLabel* result(const QString& caption) const;
    QLabel* fuelWarningLabel() const { return m_warning; }
    QComboBox* fromWaypointBox() const { return m_fromWaypoint; }
    QComboBox* toWaypointBox() const { return m_toWaypoint; }
    QLineEdit* reserveBox() const { return m_reserve; }
    QPushButton* newPlanButton() const { return m_newPlan; }

    // Asks the speed and fuel use of imported legs; none when the user cancels. Tests answer.
    std::function<std::optional<RouteFigures>(const RouteFigures& proposed)> askRouteFigures;

    void NewPlanClick();
    void exportRoute();
    void importRoute();
    // A waypoint chosen as the leg's origin (from) or destination.
    void waypointChosen(bool from, int index);
    void reserveEdited();

protected:
    Selection normalSelection() const override;
    Selection showAllSelection(bool all) const override;
    void pageShown() override;
    void showCurrent() override;
    void editingChanged(bool editing) override;

private:
    RecordSet::Verdict TripPlanBeforeInsert();
    void TripPlanAfterInsert();
    RecordSet::Verdict TripPlanBeforeEdit();
    void TripPlanAfterEdit();
    RecordSet::Verdict TripPlanBeforePost();
    RecordSet::Verdict TripPlanBeforeDelete();
    void TripPlanAfterPost();
    // The current leg's figures and the plan's totals in the result labels.
    void showFigures();
    void showEmptyPlan();
    void addPlacesToList(const std::vector<PlanLeg>& legs);
    void resetResults();
    void fillWaypoints();
    bool onLastLeg();
    double reserve() const;
    std::optional<RouteFigures> defaultAskRouteFigures(const RouteFigures& proposed);

    std::vector<std::pair<QString, QLabel*>> m_results;
    QLabel* m_warning;
    QComboBox* m_fromWaypoint;
    QComboBox* m_toWaypoint;
    QLineEdit* m_reserve;
    QPushButton* m_newPlan;
    QPushButton* m_export;
    QPushButton* m_import;
    std::vector<PlanWaypoint> m_waypoints;
    std::optional<PlanLeg> m_lastBeforeInsert;
    // The origin and destination texts the positions in the row belong to: a text typed over
    // them leaves the leg without a position.
    QString m_originOfPlace;
    QString m_destinationOfPlace;
    bool m_putting = false; // a whole leg is being put into the row: its figures follow once
};

} // namespace hb
