#pragma once

#include "pages/LogPage.h"

class QCheckBox;
class QLineEdit;

namespace hb {

class DateBox;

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
    QLineEdit* latitudeBox() const;
    QLineEdit* longitudeBox() const;
    DateBox* dateBox() const;

    void importGpx();
    void exportGpx();

private:
    void WPQueryAfterInsert();
    void WPQueryAfterPost();
};

} // namespace hb
