#pragma once

#include "pages/DateBox.h"
#include "pages/LogPage.h"
#include "records/Gpx.h"

#include <QLineEdit>

namespace hb {

// The waypoint log: named places with their positions, location names, depth and features.
// Positions are typed as degrees, minutes and a hemisphere letter; waypoints are exchanged
// with chart plotters as GPX.
class WaypointsPage : public LogPage
{
    Q_OBJECT
public:
    explicit WaypointsPage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();
    QLineEdit* latitudeBox() const { return field<QLineEdit>("WPLatt"); }
    QLineEdit* longitudeBox() const { return field<QLineEdit>("WPLong"); }
    DateBox* dateBox() const { return field<DateBox>("WPDate"); }

    void importGpx();
    GpxRead readGpxWithProgress(const QByteArray& data, const QString& name);
    void exportGpx();

private:
    void WPQueryAfterInsert();
    void WPQueryAfterPost();
};

} // namespace hb
