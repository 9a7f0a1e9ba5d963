#pragma once

#include <QColor>

namespace hb {

// The colours a list gives a whole row to say how due it is: soon (yellow), now or overdue
// (red), done (aqua).
enum class RowColour { None, Yellow, Red, Aqua };

// The row's background; invalid for None (the list's own).
QColor colourOf(RowColour colour);
// A text colour that reads on a background, whatever the desktop's palette: black or white,
// whichever contrasts more with it (black on the yellow, red and aqua of the lists).
QColor textColourOn(const QColor& background);
// The contrast of two colours as accessibility guidelines measure it, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace hb
