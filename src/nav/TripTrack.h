#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QWidget;

namespace hb {

struct PageContext;

// The trip page's track: the "Track" button's commands ("Track View..", "Export Track (GPX)..",
// "Export Track (KML)..", "Import Track (GPX)..") and the line of what the current trip's track
// tells (distance over ground, time under way, average and highest speed).
class TripTrack : public QObject
{
    Q_OBJECT
public:
    struct Trip
    {
        qint64 id;
        QString name;   // "6/15/2026 Kiel - Laboe", for the file name and the track's name
        int cruise = 0; // the trip's cruise, 0 for none
        int year = 0;   // the year the trip started
        QString notes;  // the trip's notes, with the auto log's trip totals
    };
    // `current` gives the trip shown (none while a trip is added or the list is empty).
    TripTrack(PageContext& context, QWidget* page, std::function<std::optional<Trip>()> current);

    QMenu* menu() const { return m_menu; }
    QLabel* statsLabel() const { return m_stats; }
    // The trip's track figures, or nothing when it has no track.
    void showStats();

    // Shows the tracks of trips on a chart (the view is given by the program).
    static std::function<void(PageContext&, const std::vector<qint64>& trips, const QString& title,
                              QWidget* parent)>
        viewer;

    void exportTrack(bool kml);
    void importTrack();
    // The track of the trip shown, of its cruise's trips, or of every trip of its year.
    enum class Scope { Trip, Cruise, Season };
    void viewTrack(Scope scope = Scope::Trip);

    static QString statsText(qint64 points, double nm, qint64 underwaySeconds, double average,
                             double max);

private:
    // The trip shown; none, after saying why, while a trip is being added.
    std::optional<Trip> tripOrSay();

    PageContext& m_context;
    QWidget* m_page;
    std::function<std::optional<Trip>()> m_current;
    QMenu* m_menu;
    QLabel* m_stats;
};

} // namespace hb
