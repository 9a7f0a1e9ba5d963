#pragma once

#include <QColor>
#include <QPalette>

namespace hb {

// How the program's windows are coloured: the desktop's own (day), a dark palette (the desktop
// is dark, by day), or a dim red-on-black one for the chart table at night, where nothing may be
// bright.
enum class Theme { Day, Dark, Night };

// The theme in use; colours the program picks itself (a row's due colour, a warning's text, a
// lamp) follow it.
Theme currentTheme();
void setCurrentTheme(Theme theme);

// The palette of a theme; `desktop` is the desktop's own, used by day.
QPalette themePalette(Theme theme, const QPalette& desktop);
// Whether a palette is a dark one (its window darker than its text).
bool isDarkPalette(const QPalette& palette);

// Colours of the program's own, for the theme in use.
QColor warningTextColour();  // a warning or a figure below zero
QColor lampColour(bool lit); // a lamp that blinks while data arrives or the auto log runs

// The relative luminance of a colour (0 black to 1 white), as accessibility guidelines
// measure it.
double luminance(const QColor& colour);

} // namespace hb
