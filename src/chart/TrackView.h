#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace hb {

struct AppContext;
class LogConnection;

// Opens the track view of the trips (one trip, a cruise's trips or a season's) and waits until
// it is closed. A log that cannot be read is reported through the messages and nothing opens.
void showTrackView(AppContext& app, LogConnection& log, const std::vector<qint64>& tripIds,
                   const QString& title, QWidget* parent = nullptr);

} // namespace hb
