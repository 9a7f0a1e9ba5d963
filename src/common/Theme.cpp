/*
 * Keeps the program's theme in one file-wide value and derives colours from it: the palette for
 * each theme, the program's own warning and lamp colours, and relative luminance for telling dark
 * from light. setCurrentTheme() only records the theme; the colour functions read it at each call,
 * so their results change once it is set.
 */
#include "common/Theme.h"

#include <cmath>

namespace hb {

namespace {

// Day until setCurrentTheme() is called; read by currentTheme(), warningTextColour() and
// lampColour().
Theme g_theme = Theme::Day;

void setAll(QPalette& p, QPalette::ColorRole role, const QColor& active, const QColor& disabled)
{
    // Active and Inactive get the same colour, so a window does not change its look when it loses
    // focus; only Disabled differs.
    p.setColor(QPalette::Active, role, active);
    p.setColor(QPalette::Inactive, role, active);
    p.setColor(QPalette::Disabled, role, disabled);
}

QPalette darkPalette()
{
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 32), text(220, 220, 220), dim(130, 130, 130);
    setAll(p, QPalette::Window, window, window);
    setAll(p, QPalette::WindowText, text, dim);
    // Disabled entry boxes take the window's colour and blend into it.
    setAll(p, QPalette::Base, base, window);
    setAll(p, QPalette::AlternateBase, QColor(40, 40, 44), window);
    setAll(p, QPalette::Text, text, dim);
    setAll(p, QPalette::Button, QColor(55, 55, 60), window);
    setAll(p, QPalette::ButtonText, text, dim);
    setAll(p, QPalette::BrightText, QColor(255, 120, 120), dim);
    setAll(p, QPalette::Highlight, QColor(42, 92, 160), QColor(70, 70, 75));
    setAll(p, QPalette::HighlightedText, Qt::white, dim);
    setAll(p, QPalette::ToolTipBase, QColor(60, 60, 64), window);
    setAll(p, QPalette::ToolTipText, text, dim);
    setAll(p, QPalette::PlaceholderText, dim, dim);
    setAll(p, QPalette::Link, QColor(120, 170, 255), dim);
    setAll(p, QPalette::Light, QColor(75, 75, 80), QColor(75, 75, 80));
    setAll(p, QPalette::Midlight, QColor(60, 60, 64), QColor(60, 60, 64));
    setAll(p, QPalette::Mid, QColor(40, 40, 42), QColor(40, 40, 42));
    setAll(p, QPalette::Dark, QColor(25, 25, 27), QColor(25, 25, 27));
    setAll(p, QPalette::Shadow, Qt::black, Qt::black);
    return p;
}

// Dim red on black: red light keeps the eyes' night vision, and nothing is bright.
QPalette nightPalette()
{
    QPalette p;
    const QColor black(0, 0, 0), window(14, 0, 0), text(190, 30, 30), dim(95, 15, 15);
    setAll(p, QPalette::Window, window, window);
    setAll(p, QPalette::WindowText, text, dim);
    setAll(p, QPalette::Base, black, window);
    setAll(p, QPalette::AlternateBase, QColor(22, 0, 0), window);
    setAll(p, QPalette::Text, text, dim);
    setAll(p, QPalette::Button, QColor(28, 0, 0), window);
    setAll(p, QPalette::ButtonText, text, dim);
    setAll(p, QPalette::BrightText, QColor(230, 50, 50), dim);
    setAll(p, QPalette::Highlight, QColor(80, 0, 0), QColor(40, 0, 0));
    setAll(p, QPalette::HighlightedText, QColor(235, 60, 60), dim);
    setAll(p, QPalette::ToolTipBase, QColor(24, 0, 0), window);
    setAll(p, QPalette::ToolTipText, text, dim);
    setAll(p, QPalette::PlaceholderText, dim, dim);
    setAll(p, QPalette::Link, QColor(220, 50, 50), dim);
    setAll(p, QPalette::Light, QColor(60, 0, 0), QColor(60, 0, 0));
    setAll(p, QPalette::Midlight, QColor(45, 0, 0), QColor(45, 0, 0));
    setAll(p, QPalette::Mid, QColor(30, 0, 0), QColor(30, 0, 0));
    setAll(p, QPalette::Dark, QColor(8, 0, 0), QColor(8, 0, 0));
    setAll(p, QPalette::Shadow, black, black);
    return p;
}

} // namespace

Theme currentTheme()
{
    return g_theme;
}

void setCurrentTheme(Theme theme)
{
    g_theme = theme;
}

QPalette themePalette(Theme theme, const QPalette& desktop)
{
    switch (theme) {
    case Theme::Day:
        return desktop;
    case Theme::Dark:
        return darkPalette();
    case Theme::Night:
        return nightPalette();
    }
    // Reached only for a value outside the three themes; the desktop's palette is then kept.
    return desktop;
}

bool isDarkPalette(const QPalette& palette)
{
    // With the night palette the window (14, 0, 0) is far darker than its text (190, 30, 30), so
    // it counts as dark.
    return luminance(palette.color(QPalette::Window)) <
           luminance(palette.color(QPalette::WindowText));
}

QColor warningTextColour()
{
    switch (g_theme) {
    case Theme::Day:
        return QColor(0xb0, 0, 0);
    case Theme::Dark:
        return QColor(255, 120, 120);
    case Theme::Night:
        return QColor(230, 50, 50);
    }
    return QColor(0xb0, 0, 0);
}

QColor lampColour(bool lit)
{
    if (g_theme == Theme::Night)
        return lit ? QColor(150, 30, 0) : QColor(30, 0, 0);
    // By day an unlit lamp is an invalid colour, which a caller can take as no colour of its own.
    return lit ? QColor(0xe5, 0x39, 0x35) : QColor();
}

double luminance(const QColor& colour)
{
    const auto linear = [](double c) {
        // Each channel (0 to 1) is made linear: small values scale down, the rest follow a 2.4
        // power, before the weighting, where green counts most: pure green gives 0.7152, pure blue
        // only 0.0722.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace hb
