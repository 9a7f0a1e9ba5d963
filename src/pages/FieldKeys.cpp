/*
 * Handles the keyboard in a page's detail fields: Enter moves the focus, and typed characters that
 * a field's filter rejects are dropped. setFieldKeys creates one FieldKeyFilter per field and
 * installs it on the field, and also on a spin box's inner line edit, where the keys actually
 * arrive. keyAccepted holds the character rules for each filter. focusPassing lets checks that run
 * when the focus leaves a field ignore trips to popups and other windows.
 */
#include "pages/FieldKeys.h"

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace hb {

namespace {

class FieldKeyFilter : public QObject
{
public:
    // Parented to the field, so it is deleted with it. m_field stays the outer field even when the
    // filter is also installed on an inner line edit, so Enter moves on from the spin box as a
    // whole.
    FieldKeyFilter(QWidget* field, KeyFilter filter)
        : QObject(field), m_field(field), m_filter(filter)
    {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Memo fields keep Enter for their line breaks.
            if (qobject_cast<QPlainTextEdit*>(m_field) || qobject_cast<QTextEdit*>(m_field))
                return false;
            // Shift+Enter walks the focus chain backwards, plain Enter forwards; the same
            // direction is kept for every step of the loop below.
            QWidget* to = key->modifiers() & Qt::ShiftModifier ? m_field->previousInFocusChain()
                                                               : m_field->nextInFocusChain();
            // Skip what cannot take the focus (labels, disabled fields).
            for (int guard = 0; to && guard < 200; ++guard) {
                // The guard of 200 steps ends the walk on a chain that never offers a candidate.
                // isAncestorOf skips the field's own inner line edit, which would otherwise take
                // the focus straight back.
                if (to->isEnabled() && to->isVisible() && (to->focusPolicy() & Qt::TabFocus) &&
                    to != m_field && !m_field->isAncestorOf(to))
                    break;
                to = key->modifiers() & Qt::ShiftModifier ? to->previousInFocusChain()
                                                          : to->nextInFocusChain();
            }
            if (to)
                to->setFocus(key->modifiers() & Qt::ShiftModifier ? Qt::BacktabFocusReason
                                                                  : Qt::TabFocusReason);
            // Enter is consumed even when no target was found, so neither the field nor its
            // parents receive it.
            return true;
        }
        // Any keeps every key except Enter.
        if (m_filter == KeyFilter::Any)
            return false;
        const QString text = key->text();
        if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ControlModifier))
            return false; // navigation, Backspace, shortcuts
        // A single rejected character drops the whole key press, even when its text holds several
        // characters.
        for (const QChar c : text) {
            if (!keyAccepted(m_filter, c))
                return true;
        }
        return false;
    }

private:
    QWidget* m_field;
    KeyFilter m_filter;
};

} // namespace

bool keyAccepted(KeyFilter filter, QChar c)
{
    switch (filter) {
    case KeyFilter::Any:
        return true;
    case KeyFilter::WholeNumber:
        return (c >= u'0' && c <= u'9') || c == u'-' || c == QChar(8);
    case KeyFilter::Decimal:
        // The default QLocale's decimal point is accepted as well as ".", so "," gets through
        // where the locale writes "12,5".
        return (c >= u'0' && c <= u'9') || c == u'.' || c == QChar(8) ||
               QLocale().decimalPoint() == QString(c);
    case KeyFilter::Amount:
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == QChar(8);
    }
    // Reached only for a value outside the enumerators.
    return false;
}

void setFieldKeys(QWidget* field, KeyFilter filter)
{
    auto* f = new FieldKeyFilter(field, filter);
    field->installEventFilter(f);
    // Spin and date boxes take their keys in an inner line edit.
    if (qobject_cast<QAbstractSpinBox*>(field)) {
        // findChild gives the first QLineEdit descendant; only that one also gets the filter.
        if (auto* inner = field->findChild<QLineEdit*>())
            inner->installEventFilter(f);
    }
}

bool focusPassing(const QFocusEvent* event)
{
    return event->reason() == Qt::PopupFocusReason ||
           event->reason() == Qt::ActiveWindowFocusReason;
}

} // namespace hb
