#include "chart/TrackView.h"

#include "chart/Coastline.h"
#include "chart/TrackViewDialog.h"
#include "common/AppContext.h"
#include "common/Messages.h"
#include "logdb/LogError.h"

namespace hb {

void showTrackView(AppContext& app, LogConnection& log, const std::vector<qint64>& tripIds,
                   const QString& title, QWidget* parent)
{
    TrackScene scene;
    try {
        scene = readTrackScene(log, tripIds, app.formats);
    } catch (const LogError& e) {
        app.messages.error(QStringLiteral("The track could not be read from the log: ") + e.text());
        return;
    }
    TrackViewDialog dialog(std::move(scene), std::make_unique<Coastline>(), app.formats, title,
                           parent);
    dialog.exec();
}

} // namespace hb
