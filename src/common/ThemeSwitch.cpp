#include "common/ThemeSwitch.h"

#include <QApplication>
#include <QColor>
#include <QVariant>
#include <QWidget>

namespace hb {

namespace {

const char* const ToneProperty = "hbTextTone";
const char* const LampProperty = "hbLamp";
const char* const LampColourProperty = "hbLampColour";
const char* const ReadOnlyProperty = "hbReadOnlyLook";

void showReadOnlyLook(QWidget* w, bool readOnly)
{
    if (!readOnly) {
        w->setPalette(QPalette());
        return;
    }
    QPalette p = QApplication::palette(w);
    p.setBrush(QPalette::Base, p.brush(QPalette::Window));
    w->setPalette(p);
}

void showTone(QWidget* w, TextTone tone)
{
    QPalette p = w->palette();
    QColor colour = QApplication::palette().color(QPalette::WindowText);
    if (tone == TextTone::Warning)
        colour = warningTextColour();
    else if (tone == TextTone::Good)
        colour = currentTheme() == Theme::Night
                     ? QApplication::palette().color(QPalette::WindowText)
                 : currentTheme() == Theme::Dark ? QColor(120, 210, 120)
                                                 : QColor(0x2e, 0x7d, 0x32);
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

void showLamp(QWidget* w, bool lit)
{
    QColor colour = lampColour(lit);
    if (lit && currentTheme() != Theme::Night)
        colour = w->property(LampColourProperty).value<QColor>();
    if (!colour.isValid()) {
        w->setAutoFillBackground(false);
        w->setPalette(QApplication::palette());
        return;
    }
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText,
               currentTheme() == Theme::Night ? QColor(235, 70, 70) : QColor(Qt::white));
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

} // namespace

const QPalette& desktopPalette()
{
    static const QPalette desktop = QApplication::palette();
    return desktop;
}

void applyTheme(Theme theme)
{
    const QPalette& desktop = desktopPalette(); // taken before the first change
    setCurrentTheme(theme);
    QApplication::setPalette(themePalette(theme, desktop));
    for (QWidget* w : QApplication::allWidgets()) {
        const QVariant tone = w->property(ToneProperty);
        if (tone.isValid())
            showTone(w, TextTone(tone.toInt()));
        const QVariant lamp = w->property(LampProperty);
        if (lamp.isValid())
            showLamp(w, lamp.toBool());
        const QVariant readOnly = w->property(ReadOnlyProperty);
        if (readOnly.isValid() && readOnly.toBool())
            showReadOnlyLook(w, true);
    }
}

void setTextTone(QWidget* widget, TextTone tone)
{
    widget->setProperty(ToneProperty, int(tone));
    showTone(widget, tone);
}

void setReadOnlyLook(QWidget* widget, bool readOnly)
{
    widget->setProperty(ReadOnlyProperty, readOnly);
    showReadOnlyLook(widget, readOnly);
}

void setLampLook(QWidget* widget, bool lit, const QColor& dayColour)
{
    widget->setProperty(LampProperty, lit);
    widget->setProperty(LampColourProperty, dayColour);
    showLamp(widget, lit);
}

} // namespace hb
