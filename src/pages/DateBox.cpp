#include "pages/DateBox.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace hb {

namespace {

// Selects the part of a box's text under the click once the mouse is released (a drag keeps
// the text it selected).
class PartSelector : public QObject
{
public:
    PartSelector(QDateTimeEdit* box, QLineEdit* text) : QObject(box), m_box(box), m_text(text) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_text && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            !m_text->hasSelectedText() && !m_text->isReadOnly() &&
            m_box->currentSection() != QDateTimeEdit::NoSection &&
            m_text->text().trimmed() != m_box->specialValueText().trimmed())
            m_box->setSelectedSection(m_box->currentSection());
        return false;
    }

private:
    QDateTimeEdit* m_box;
    QLineEdit* m_text;
};

// A box whose whole text is selected (Ctrl+A, "Select All") takes what is typed from its first
// part on, as a date or time typed into it afresh: "6/1/2026" is June 1st, not the old month
// with the new digits.
class WholeSelectionTyping : public QObject
{
public:
    WholeSelectionTyping(QDateTimeEdit* box, QLineEdit* text)
        : QObject(box), m_box(box), m_text(text)
    {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress || m_box->isReadOnly())
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && typed.at(0).isDigit() && !m_text->text().isEmpty() &&
            m_text->selectedText() == m_text->text()) {
            m_box->setCurrentSectionIndex(0);
            m_box->setSelectedSection(m_box->currentSection());
        }
        return false;
    }

private:
    QDateTimeEdit* m_box;
    QLineEdit* m_text;
};

// Selects the run of digits under a click into a masked line.
class MaskPartSelector : public QObject
{
public:
    explicit MaskPartSelector(QLineEdit* line) : QObject(line), m_line(line) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_line || event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton ||
            m_line->hasSelectedText() || m_line->isReadOnly() || m_line->inputMask().isEmpty())
            return false;
        const QString text = m_line->displayText();
        auto separator = [&text](qsizetype i) {
            return QStringLiteral(".,:/-").contains(text.at(i));
        };
        qsizetype from = qMin<qsizetype>(m_line->cursorPosition(), text.size());
        qsizetype to = from;
        while (from > 0 && !separator(from - 1))
            --from;
        while (to < text.size() && !separator(to))
            ++to;
        if (to > from)
            m_line->setSelection(int(from), int(to - from));
        return false;
    }

private:
    QLineEdit* m_line;
};

} // namespace

void selectMaskPartOnClick(QLineEdit* line)
{
    line->installEventFilter(new MaskPartSelector(line));
}

void selectPartOnClick(QDateTimeEdit* box)
{
    if (auto* text = box->findChild<QLineEdit*>()) {
        text->installEventFilter(new PartSelector(box, text));
        box->installEventFilter(new WholeSelectionTyping(box, text));
    }
}

DateBox::DateBox(const QString& caption, QWidget* parent) : QDateEdit(parent)
{
    setAccessibleName(caption);
    setCalendarPopup(true);
    setMinimumDate(QDate(1752, 9, 14));
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
    selectPartOnClick(this);
}

void DateBox::setDateOrNone(const QDate& date)
{
    setDate(date.isValid() && date > minimumDate() ? date : minimumDate());
    // The calendar is made when it first opens; one made already turns to today's month.
    if (findChild<QCalendarWidget*>())
        prepareCalendar();
}

void DateBox::prepareCalendar()
{
    QCalendarWidget* calendar = calendarWidget();
    if (!calendar)
        return;
    if (isNone() && m_today.isValid())
        calendar->setCurrentPage(m_today.year(), m_today.month());
    // The calendar's own controls are named for screen readers too.
    if (auto* year = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit")))
        year->setAccessibleName(QStringLiteral("Year"));
}

void DateBox::mousePressEvent(QMouseEvent* event)
{
    prepareCalendar();
    QDateEdit::mousePressEvent(event);
}

void DateBox::setToday(const QDate& today)
{
    m_today = today;
    setDateOrNone(dateOrNone());
}

QDate DateBox::dateOrNone() const
{
    return isNone() ? QDate() : date();
}

} // namespace hb

namespace hb {

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && !isReadOnly()) {
        setDate(minimumDate());
        m_advanced = false;
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F4 || event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
        prepareCalendar();
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    if (isNone() && !isReadOnly() && digit) {
        setDate(m_today.isValid() ? m_today : QDate::currentDate());
        setCurrentSectionIndex(0);
        setSelectedSection(currentSection());
    }
    const bool separator = text.size() == 1 && QStringLiteral("/.-").contains(text.at(0));
    if (separator && m_advanced) {
        m_advanced = false;
        event->accept();
        return;
    }
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_advanced = digit && currentSectionIndex() != before;
}

} // namespace hb
