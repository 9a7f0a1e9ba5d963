#pragma once

#include "chart/TrackScene.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace hb {

class Coastline;
class Formats;
class TrackChart;

// The track view: the chart with buttons to zoom and to fit the track again, and what the track
// tells of the passage (points, distance over ground, time under way, average and highest
// speed).
class TrackViewDialog : public QDialog
{
    Q_OBJECT
public:
    TrackViewDialog(TrackScene scene, std::unique_ptr<Coastline> coastline, const Formats& formats,
                    const QString& title, QWidget* parent = nullptr);

    TrackChart* chart() const { return m_chart; }
    QLabel* summary() const { return m_summary; }

    // "12 points, 34.5 NM over ground, 6 h 10 min under way, average 5.6 knots, highest 7.8
    // knots" for the trips together.
    static QString summaryText(const TrackScene& scene);

private:
    QPushButton* button(const QString& caption, const QString& tip);

    TrackChart* m_chart = nullptr;
    QLabel* m_summary = nullptr;
};

} // namespace hb
