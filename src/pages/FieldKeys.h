#pragma once

#include <QObject>

class QFocusEvent;
class QWidget;

namespace hb {

// Keys in a page's detail fields: Enter moves to the next field and Shift+Enter to the previous
// one; whole-number fields take only digits, "-" and Backspace, decimal fields only digits,
// "." and Backspace. Other keys are ignored.
// Amounts of money take digits, "-", and "." and "," (the decimal point or digit grouping of
// the user's locale).
enum class KeyFilter { Any, WholeNumber, Decimal, Amount };

// Installs the Enter keys and the filter on a field (or on the line edit inside a spin box or
// date box).
void setFieldKeys(QWidget* field, KeyFilter filter = KeyFilter::Any);

// Whether a typed character gets through a filter.
bool keyAccepted(KeyFilter filter, QChar c);

// Whether a focus change only passes through: the focus went to a popup or another window (a
// message box, the desktop) and comes back to the field. Checks run on leaving a field skip
// these, or a message box opened by a save would run them again.
bool focusPassing(const QFocusEvent* event);

} // namespace hb
