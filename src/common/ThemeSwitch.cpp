/*
 * Switches the program's theme at run time: applyTheme() records the theme, sets the application
 * palette, then walks every widget to redo the looks the set functions have marked on them through
 * dynamic properties. Those functions store the wish on the widget and show it at once, so a later
 * switch can repaint it; button icons are tinted red at night, with their day icons kept for the
 * way back. An application event filter, installed by the first applyTheme(), tints buttons and
 * message-box icons first shown after a switch to night.
 */
#include "common/ThemeSwitch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

namespace hb {

namespace {

// Property names under which each widget keeps its look, read back by applyTheme().
const char* const ToneProperty = "hbTextTone";
const char* const LampProperty = "hbLamp";
const char* const LampColourProperty = "hbLampColour";
const char* const ReadOnlyProperty = "hbReadOnlyLook";

void showReadOnlyLook(QWidget* w, bool readOnly)
{
    if (!readOnly) {
        // An empty palette lets the widget follow the application's palette again.
        w->setPalette(QPalette());
        return;
    }
    QPalette p = QApplication::palette(w);
    // The entry box's background takes the window colour of the palette the application gives this
    // widget.
    p.setBrush(QPalette::Base, p.brush(QPalette::Window));
    w->setPalette(p);
}

void showTone(QWidget* w, TextTone tone)
{
    QPalette p = w->palette();
    // Plain text is the application palette's window text; both WindowText and Text are set, so
    // labels and entry fields alike take the tone.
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
    // By day a lit lamp shows the widget's own day colour; at night it always uses the theme's dim
    // red.
    if (lit && currentTheme() != Theme::Night)
        colour = w->property(LampColourProperty).value<QColor>();
    // Unlit by day the colour is invalid: the background fill is turned off and the widget follows
    // the application palette again.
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

const char* const DayIconProperty = "hbDayIcon";

// The icon in dim red, its shapes kept: each pixel's brightness becomes a dark red's.
QIcon nightIcon(const QIcon& icon, const QSize& size)
{
    QIcon night;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        QImage image = icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(line[x]);
                const int scale = mode == QIcon::Normal ? 160 : 80;
                // Grey 255 in Normal becomes (200, 20, 20) and grey 0 becomes (40, 0, 0); Disabled
                // reaches at most (120, 20, 20). Alpha is kept, so transparent parts stay
                // transparent.
                line[x] = qRgba(40 + grey * scale / 255, grey * 20 / 255, grey * 20 / 255,
                                qAlpha(line[x]));
            }
        }
        night.addPixmap(QPixmap::fromImage(image), mode);
    }
    return night;
}

void tintIcon(QAbstractButton* button, bool night)
{
    const QVariant day = button->property(DayIconProperty);
    if (night) {
        // Tinted already, or nothing to tint.
        if (day.isValid() || button->icon().isNull())
            return;
        // The day icon is stored before tinting, so a switch back restores it as it was and a
        // second night switch finds it and does not tint twice.
        button->setProperty(DayIconProperty, QVariant::fromValue(button->icon()));
        button->setIcon(nightIcon(button->icon(), button->iconSize()));
    } else if (day.isValid()) {
        button->setIcon(day.value<QIcon>());
        button->setProperty(DayIconProperty, QVariant());
    }
}

// The pixmap in dim red, as nightIcon() does for icons.
QPixmap nightPixmap(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] =
                qRgba(40 + grey * 160 / 255, grey * 20 / 255, grey * 20 / 255, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

// Windows and buttons made after a switch (a message box, a button shown later) are tinted as
// they are first shown.
class NightFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only Show events at night are handled; returning false lets every event go on to its
        // target.
        if (event->type() != QEvent::Show || currentTheme() != Theme::Night)
            return false;
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            tintIcon(button, true);
        } else if (auto* label = qobject_cast<QLabel*>(watched)) {
            // A message box's icon.
            if (label->objectName() == QLatin1String("qt_msgboxex_icon_label") &&
                !label->property("hbNight").toBool() && !label->pixmap().isNull()) {
                label->setPixmap(nightPixmap(label->pixmap()));
                // The mark keeps a later Show from darkening the same icon again.
                label->setProperty("hbNight", true);
            }
        }
        return false;
    }
};

} // namespace

const QPalette& desktopPalette()
{
    static const QPalette desktop = QApplication::palette();
    return desktop;
}

void applyTheme(Theme theme)
{
    const QPalette& desktop = desktopPalette(); // taken before the first change
    // Created once and parented to the application object, which owns it.
    static NightFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new NightFilter(qApp);
        qApp->installEventFilter(filter);
    }
    // The theme is recorded and the palette set before the loop, since showTone() and showLamp()
    // read both.
    setCurrentTheme(theme);
    QApplication::setPalette(themePalette(theme, desktop));
    for (QWidget* w : QApplication::allWidgets()) {
        const QVariant tone = w->property(ToneProperty);
        if (tone.isValid())
            showTone(w, TextTone(tone.toInt()));
        const QVariant lamp = w->property(LampProperty);
        if (lamp.isValid())
            showLamp(w, lamp.toBool());
        // Icons keep their own colours: at night they are seen through red glass.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            tintIcon(button, theme == Theme::Night);
        const QVariant readOnly = w->property(ReadOnlyProperty);
        // Only read-only widgets are redone; the others already follow the new application
        // palette.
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
