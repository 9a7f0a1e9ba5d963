#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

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
        QString name; // "6/15/2026 Kiel - Laboe", for the file name and the track's name
    };
    // `current` gives the trip shown (none while a trip is added or the list is empty).
    TripTrack(PageContext& context, QWidget* page, std::function<std::optional<Trip>()> current);

    QMenu* menu() const { return m_menu; }
    QLabel* statsLabel() const { return m_stats; }
    // The trip's track figures, or nothing when it has no track.
    void showStats();

    // Shows the track of the trip (the view is given by the program; none leaves it out).
    static std::function<void(PageContext&, qint64 trip, const QString& name, QWidget* parent)>
        viewer;

    void exportTrack(bool kml);
    void importTrack();
    void viewTrack();

    static QString statsText(qint64 points, double nm, qint64 underwaySeconds, double average,
                             double max);

private:
    PageContext& m_context;
    QWidget* m_page;
    std::function<std::optional<Trip>()> m_current;
    QMenu* m_menu;
    QLabel* m_stats;
};

} // namespace hb
