#pragma once

#include "machinery/UsageRules.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QDateTimeEdit;

namespace hb {

class Formats;
class Messages;

// "Genset/Water Maker Direct Entry": a run typed as its length ending at a stop date and time
// (now when opened). "Set" works out the start; "OK" takes the run. The hours and minutes
// typed stay for the next use.
class DirectEntryDialog : public QDialog
{
    Q_OBJECT
public:
    DirectEntryDialog(Messages& messages, const Formats& formats, const QDateTime& now,
                      QWidget* parent = nullptr);

    // The run worked out by "Set"; none before.
    const std::optional<DirectRun>& run() const { return m_run; }

    QLineEdit* hoursBox() const { return m_hours; }
    QLineEdit* minutesBox() const { return m_minutes; }
    QDateTimeEdit* stopBox() const { return m_stop; }
    QPushButton* okButton() const { return m_ok; }
    // "Set": false when the hours or minutes are refused.
    bool setRun();

private:
    Messages& m_messages;
    const Formats& m_formats;
    QLineEdit* m_hours;
    QLineEdit* m_minutes;
    QDateTimeEdit* m_stop;
    QLabel* m_result;
    QPushButton* m_ok;
    std::optional<DirectRun> m_run;
};

} // namespace hb
