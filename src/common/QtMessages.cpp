/*
 * Shows a message box on screen for the program's Messages interface: show() picks the icon and
 * buttons from the kind and button set, runs the box modally and maps the button pressed back to
 * an Answer. displayText() turns the program's "\r\n" line breaks into the box's own.
 */
#include "common/QtMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace hb {

QString QtMessages::displayText(const QString& text)
{
    QString shown = text;
    // Pairs go first: replacing the lone "\r" first would turn "a\r\nb" into "a\n\nb", a blank
    // line; in this order "a\r\nb\rc" becomes "a\nb\nc".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

Messages::Answer QtMessages::show(Kind kind, const QString& text, Buttons buttons,
                                  const QString& title)
{
    // Without a parent of its own the box is placed over whichever window is active.
    QMessageBox box(m_parent ? m_parent : QApplication::activeWindow());
    switch (kind) {
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    // An empty title falls back to the application's display name.
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    box.setText(displayText(text));
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::OkIgnore:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Ignore);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    default:
        // Closing a box with Escape or the window button counts as No, or as Cancel.
        if (buttons == Buttons::YesNo)
            return Answer::No;
        if (buttons == Buttons::OkCancel)
            return Answer::Cancel;
        // Ok and OkIgnore boxes closed without a button answer Ok.
        return Answer::Ok;
    }
}

} // namespace hb
