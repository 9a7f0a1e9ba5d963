#include "chart/TrackViewDialog.h"

#include "chart/Coastline.h"
#include "chart/TrackChart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace hb {

TrackViewDialog::TrackViewDialog(TrackScene scene, std::unique_ptr<Coastline> coastline,
                                 const Formats& formats, const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setAccessibleName(title);
    const QString summary = summaryText(scene);
    m_chart = new TrackChart(std::move(scene), std::move(coastline), formats, this);
    m_summary = new QLabel(summary, this);
    m_summary->setAccessibleName(QStringLiteral("Track summary"));
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* tools = new QHBoxLayout;
    QPushButton* zoomIn = button(QStringLiteral("Zoom In"), QStringLiteral("Zoom in (+)"));
    QPushButton* zoomOut = button(QStringLiteral("Zoom Out"), QStringLiteral("Zoom out (-)"));
    QPushButton* fit =
        button(QStringLiteral("Fit Track"), QStringLiteral("Show the whole track (Home)"));
    QPushButton* close = button(QStringLiteral("Close"), QString());
    tools->addWidget(zoomIn);
    tools->addWidget(zoomOut);
    tools->addWidget(fit);
    tools->addStretch();
    tools->addWidget(close);
    connect(zoomIn, &QPushButton::clicked, m_chart, [this] { m_chart->zoomBy(1.5); });
    connect(zoomOut, &QPushButton::clicked, m_chart, [this] { m_chart->zoomBy(1 / 1.5); });
    connect(fit, &QPushButton::clicked, m_chart, &TrackChart::fitToTrack);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_chart, 1);
    layout->addWidget(m_summary);
    resize(960, 720);
    m_chart->setFocus();
}

QPushButton* TrackViewDialog::button(const QString& caption, const QString& tip)
{
    auto* b = new QPushButton(caption, this);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QString TrackViewDialog::summaryText(const TrackScene& scene)
{
    if (scene.empty())
        return scene.trips.size() > 1
                   ? QStringLiteral("No track has been recorded for these trips.")
                   : QStringLiteral("No track has been recorded for this trip.");
    TrackStats all;
    double underwayNm = 0; // the distance sailed while under way, which the average is of
    for (const Track& t : scene.trips) {
        const TrackStats s = trackStats(t);
        all.points += s.points;
        all.distanceNm += s.distanceNm;
        all.underwaySeconds += s.underwaySeconds;
        underwayNm += s.averageKnots * (double(s.underwaySeconds) / 3600.0);
        all.maxKnots = std::max(all.maxKnots, s.maxKnots);
    }
    QString text = QStringLiteral("%1 points, %2 NM over ground")
                       .arg(all.points)
                       .arg(all.distanceNm, 0, 'f', 1);
    if (all.underwaySeconds > 0) {
        const qint64 minutes = all.underwaySeconds / 60;
        text += QStringLiteral(", %1 h %2 min under way, average %3 knots, highest %4 knots")
                    .arg(minutes / 60)
                    .arg(minutes % 60)
                    .arg(underwayNm / (double(all.underwaySeconds) / 3600.0), 0, 'f', 1)
                    .arg(all.maxKnots, 0, 'f', 1);
    }
    return text;
}

} // namespace hb
