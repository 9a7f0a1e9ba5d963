#pragma once

#include <QColor>

namespace hb {

// The colours a list gives a whole row to say how due it is: soon (yellow), now or overdue
// (red), done (aqua).
enum class RowColour { None, Yellow, Red, Aqua };

// The row's background; invalid for None (the list's own).
QColor colourOf(RowColour colour);
// A text colour that reads on a background, whatever the desktop's palette: black on light
// colours, white on dark ones.
QColor textColourOn(const QColor& background);

} // namespace hb
