/*
 * Dialog for a generator-set or watermaker run entered as a length that ends at a stop date and
 * time. Set, or Enter in the minutes box, checks the hours and minutes with `directRunRefusal`. If
 * they pass, it works the run out with `directRun`, shows the start and stop, and enables OK.
 * Typing in the hours or minutes disables OK again, so the run must be set again before it can be
 * taken. Typed texts that pass the check are kept in statics and prefill the next dialog.
 */
#include "machinery/DirectEntryDialog.h"

#include "common/Formats.h"
#include "common/Messages.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

namespace {

const QString NotANumber =
    QStringLiteral("The hours and minutes run must be whole numbers (digits only).");
const QString MinutesAbove59 = QStringLiteral("The minutes run must be 59 or less.");
const QString NothingRun = QStringLiteral("Enter the hours or minutes the unit ran.");

// What was typed last, for the next use in this run of the program.
QString& lastHours()
{
    // Function-local statics hold the last accepted texts until the program ends; before any
    // accepted entry both are "0".
    static QString text = QStringLiteral("0");
    return text;
}
QString& lastMinutes()
{
    static QString text = QStringLiteral("0");
    return text;
}

} // namespace

DirectEntryDialog::DirectEntryDialog(Messages& messages, const Formats& formats,
                                     const QDateTime& now, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_formats(formats)
{
    setObjectName(QStringLiteral("DirectEntryDlg"));
    setWindowTitle(QStringLiteral("Genset/Water Maker Direct Entry"));
    auto* form = new QFormLayout;
    // Each box's accessible name is its row caption.
    auto add = [form](const QString& caption, QWidget* w) {
        w->setAccessibleName(caption);
        form->addRow(caption, w);
    };
    m_stop = new QDateTimeEdit(now);
    m_stop->setObjectName(QStringLiteral("StopDateTime"));
    // The stop box shows only hours and minutes; `setRun` also drops any seconds.
    m_stop->setDisplayFormat(formats.shortDatePattern() + QStringLiteral(" HH:mm"));
    m_stop->setCalendarPopup(true);
    m_hours = new QLineEdit(lastHours());
    m_hours->setObjectName(QStringLiteral("HoursRun"));
    m_minutes = new QLineEdit(lastMinutes());
    m_minutes->setObjectName(QStringLiteral("MinutesRun"));
    add(QStringLiteral("Total Hours Run"), m_hours);
    add(QStringLiteral("Total Min Run"), m_minutes);
    add(QStringLiteral("Stop Date and Time"), m_stop);
    m_result = new QLabel;
    m_result->setObjectName(QStringLiteral("Calculated"));
    auto* set = new QPushButton(QStringLiteral("Set"));
    m_ok = new QPushButton(QStringLiteral("OK"));
    // OK stays disabled until a `setRun` succeeds.
    m_ok->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    for (QPushButton* b : {set, m_ok, cancel})
        b->setAccessibleName(b->text());
    m_result->setAccessibleName(QStringLiteral("Calculated"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(set);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_result);
    layout->addLayout(buttons);
    // Enter moves on to the next box; in the last it works the run out.
    connect(m_hours, &QLineEdit::returnPressed, m_minutes, [this] { m_minutes->setFocus(); });
    connect(m_minutes, &QLineEdit::returnPressed, this, [this] {
        if (setRun())
            m_ok->setFocus();
    });
    connect(set, &QPushButton::clicked, this, [this] { setRun(); });
    // A changed length is worked out again before it can be taken.
    for (QLineEdit* box : {m_hours, m_minutes})
        connect(box, &QLineEdit::textEdited, this, [this] {
            m_ok->setEnabled(false);
            m_ok->setDefault(false);
        });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No button becomes default just by taking focus. Only OK is ever made default, and only after
    // a successful Set.
    set->setAutoDefault(false);
    m_ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    m_hours->setFocus();
    m_hours->selectAll();
}

bool DirectEntryDialog::setRun()
{
    // A refused entry returns before anything is stored, so the remembered texts and `m_run` keep
    // their earlier values. Only the minutes refusal moves focus, to the minutes box.
    switch (directRunRefusal(m_hours->text(), m_minutes->text())) {
    case DirectRefusal::NotANumber:
        m_messages.error(NotANumber);
        return false;
    case DirectRefusal::MinutesAbove59:
        m_messages.error(MinutesAbove59);
        m_minutes->setFocus();
        return false;
    case DirectRefusal::Nothing:
        m_messages.error(NothingRun);
        return false;
    case DirectRefusal::None:
        break;
    }
    // Trimmed texts are remembered only once the entry has passed the check.
    lastHours() = m_hours->text().trimmed();
    lastMinutes() = m_minutes->text().trimmed();
    // Seconds are dropped from the stop time: 14:32:45 becomes 14:32:00 before the run is worked
    // out.
    const QDateTime stop(m_stop->date(), QTime(m_stop->time().hour(), m_stop->time().minute()));
    m_run = directRun(stop, m_hours->text(), m_minutes->text());
    m_result->setText(QStringLiteral("Calculated Start Date: %1\nCalculated Start Time: %2:%3\n"
                                     "Calculated Stop Date: %4\nCalculated Stop Time: %5")
                          .arg(m_formats.shortDate(m_run->start.date()))
                          .arg(m_run->start.time().hour())
                          .arg(m_run->start.time().minute())
                          .arg(m_formats.shortDate(m_run->stop.date()),
                               m_run->stop.time().toString(QStringLiteral("hh:mm"))));
    m_ok->setEnabled(true);
    m_ok->setDefault(true); // Enter now takes the run
    return true;
}

} // namespace hb
