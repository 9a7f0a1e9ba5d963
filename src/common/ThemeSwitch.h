#pragma once

#include "common/Theme.h"

class QWidget;

namespace hb {

// Colours the whole program in a theme at once: the application's palette (every window,
// dialog and message box, now and later) and the program's own colours (warnings, lamps, the
// lists' due colours), which follow currentTheme().
void applyTheme(Theme theme);
// The desktop's own palette, as the program started with it.
const QPalette& desktopPalette();

// What a widget's text says: plain, a warning (red by day, bright red at night), or good news
// (green by day). Kept on the widget, so a change of theme recolours it.
enum class TextTone { Plain, Warning, Good };
void setTextTone(QWidget* widget, TextTone tone);

// A field that cannot be typed into: the window's colour instead of an entry box's, in the
// theme in use.
void setReadOnlyLook(QWidget* widget, bool readOnly);

// A lamp drawn as a label's background: lit in `dayColour` by day, dim red at night; unlit,
// the window's own colour.
void setLampLook(QWidget* widget, bool lit, const QColor& dayColour = QColor(0xe5, 0x39, 0x35));

} // namespace hb
