#pragma once

#include "nav/GpsSource.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace hb {

// The chooser "GPS Port Setup" shows: a serial device, gpsd on this computer, or NMEA over
// TCP or UDP. OK refuses, with a message in the dialog, a serial source without a device and
// a TCP source without a host.
class GpsSourceDialog : public QDialog
{
    Q_OBJECT
public:
    GpsSourceDialog(const GpsSource& current, const QStringList& serialChoices,
                    QWidget* parent = nullptr);

    // What the fields say now.
    GpsSource source() const;

    void accept() override;

    QRadioButton* kindButton(GpsSource::Kind kind) const;
    QComboBox* deviceBox() const { return m_device; }
    QComboBox* baudBox() const { return m_baud; }
    QLineEdit* hostEdit() const { return m_host; }
    QSpinBox* portBox() const { return m_port; }
    // The refusal shown by OK; empty when none.
    QString problem() const;

private:
    GpsSource::Kind kind() const;
    void kindChanged();

    QButtonGroup* m_kinds = nullptr;
    QComboBox* m_device = nullptr;
    QComboBox* m_baud = nullptr;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
    QLabel* m_problem = nullptr;
    GpsSource::Kind m_shownKind = GpsSource::Kind::Serial;
};

} // namespace hb
