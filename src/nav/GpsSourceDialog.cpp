/*
 * Builds the GPS source chooser from a GpsSource and a list of serial devices, and turns its
 * fields back into a GpsSource. The constructor fills every field from the current source once.
 * After that, kindChanged runs on each switch of the radio buttons: it enables only the fields the
 * chosen kind uses and moves the port box between the kinds' defaults. source() reads whatever the
 * fields hold and stores a default port as 0. accept() checks that result and keeps the dialog
 * open with a message while a serial, gpsd or TCP source lacks its device or host.
 */
#include "nav/GpsSourceDialog.h"

#include "common/ThemeSwitch.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace hb {

namespace {

// The trailing "/" means only paths inside the folder count as by-id names when deviceList orders
// the devices.
const QString ByIdFolder = QStringLiteral("/dev/serial/by-id/");

struct KindCaption
{
    GpsSource::Kind kind;
    const char* caption;
    const char* name;
};
// The array order is the radio buttons' top-to-bottom order. Each button's id in the group is
// int(kind), which kind() turns back into a Kind.
constexpr KindCaption KindCaptions[] = {
    {GpsSource::Kind::Serial, "Serial port", "SerialOpt"},
    {GpsSource::Kind::Gpsd, "gpsd on this computer", "GpsdOpt"},
    {GpsSource::Kind::Tcp, "NMEA over TCP", "TcpOpt"},
    {GpsSource::Kind::Udp, "NMEA over UDP", "UdpOpt"},
};

// The devices to offer: the choices with the current device added, by-id names first.
QStringList deviceList(const QStringList& choices, const QString& current)
{
    QStringList all = choices;
    // A saved device that the choices lack is still offered, so the setting shows and can be kept.
    if (!current.isEmpty() && !all.contains(current))
        all << current;
    // stable_partition keeps the order within each group: ["/dev/ttyUSB0", "/dev/serial/by-id/x"]
    // becomes ["/dev/serial/by-id/x", "/dev/ttyUSB0"].
    std::stable_partition(all.begin(), all.end(),
                          [](const QString& d) { return d.startsWith(ByIdFolder); });
    return all;
}

} // namespace

GpsSourceDialog::GpsSourceDialog(const GpsSource& current, const QStringList& serialChoices,
                                 QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("GPS Port Setup"));
    setObjectName(QStringLiteral("GpsSourceDlg"));

    m_kinds = new QButtonGroup(this);
    auto* kinds = new QVBoxLayout;
    for (const KindCaption& k : KindCaptions) {
        auto* option = new QRadioButton(QLatin1String(k.caption), this);
        option->setObjectName(QLatin1String(k.name));
        option->setAccessibleName(option->text());
        m_kinds->addButton(option, int(k.kind));
        kinds->addWidget(option);
    }

    m_device = new QComboBox(this);
    m_device->setObjectName(QStringLiteral("DeviceCbo"));
    // The box is editable so a path can be typed. NoInsert keeps typed text out of the item list,
    // and source() reads currentText rather than the selected item.
    m_device->setEditable(true);
    m_device->setInsertPolicy(QComboBox::NoInsert);
    m_device->addItems(deviceList(serialChoices, current.device.trimmed()));
    // With no saved device, the first entry is preselected, which is a by-id name when there is
    // one. Otherwise the saved path is shown, even when the list is empty.
    m_device->setCurrentText(current.device.trimmed().isEmpty() && m_device->count() > 0
                                 ? m_device->itemText(0)
                                 : current.device.trimmed());
    m_device->setMinimumContentsLength(36);
    m_device->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    m_baud = new QComboBox(this);
    m_baud->setObjectName(QStringLiteral("BaudCbo"));
    for (const int baud : {GpsSource::DefaultBaud, GpsSource::FastBaud})
        m_baud->addItem(QString::number(baud), baud);
    // findData gives -1 for a baud other than 4800 or 38400, so such a setting shows as 4800.
    m_baud->setCurrentIndex(qMax(0, m_baud->findData(current.baud)));

    m_host = new QLineEdit(current.host, this);
    m_host->setObjectName(QStringLiteral("HostTxt"));

    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("PortTxt"));
    // The range has no 0. That is why the constructor turns port 0 into a real number and source()
    // turns defaults back into 0.
    m_port->setRange(1, 65535);

    auto* fields = new QFormLayout;
    const auto addRow = [&](const QString& caption, QWidget* field) {
        field->setAccessibleName(caption);
        fields->addRow(caption, field);
    };
    addRow(QStringLiteral("Device"), m_device);
    addRow(QStringLiteral("Baud"), m_baud);
    addRow(QStringLiteral("Host"), m_host);
    addRow(QStringLiteral("Port"), m_port);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("ProblemLbl"));
    m_problem->setWordWrap(true);
    setTextTone(m_problem, TextTone::Warning);
    m_problem->hide();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAccessibleName(cancel->text());
    connect(buttons, &QDialogButtonBox::accepted, this, &GpsSourceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kinds);
    layout->addLayout(fields);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);

    // This is set before the button is checked and before idToggled is connected. The explicit
    // kindChanged call below therefore sees no change of kind and leaves the port it was just
    // given.
    m_shownKind = current.kind;
    m_kinds->button(int(current.kind))->setChecked(true);
    // A serial source with port 0 has effectivePort 0, so the box shows 10110, a value kindChanged
    // treats as a default rather than a typed port.
    m_port->setValue(current.port > 0              ? current.port
                     : current.effectivePort() > 0 ? current.effectivePort()
                                                   : GpsSource::NmeaPort);
    kindChanged();
    // idToggled also fires for the button being unchecked. Reacting only to checked runs
    // kindChanged once per switch.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            kindChanged();
    });
}

QRadioButton* GpsSourceDialog::kindButton(GpsSource::Kind kind) const
{
    return qobject_cast<QRadioButton*>(m_kinds->button(int(kind)));
}

GpsSource::Kind GpsSourceDialog::kind() const
{
    // checkedId is -1 when no button is checked; qMax maps that to 0, which is Serial.
    return GpsSource::Kind(qMax(0, m_kinds->checkedId()));
}

namespace {
// Whether a port is one the program chose rather than the user: a kind's default.
bool defaultOfAKind(int port)
{
    // Only these two values are replaced on a switch of kind; any other value counts as typed by
    // the user.
    return port == GpsSource::NmeaPort || port == GpsSource::GpsdPort;
}
} // namespace

// Fields the kind does not use are disabled; the port box shows the new kind's default
// unless another port was typed, which is kept while a serial port is chosen too.
void GpsSourceDialog::kindChanged()
{
    const GpsSource::Kind k = kind();
    const bool serial = k == GpsSource::Kind::Serial;
    m_device->setEnabled(serial);
    m_baud->setEnabled(serial);
    m_host->setEnabled(k == GpsSource::Kind::Gpsd || k == GpsSource::Kind::Tcp);
    m_port->setEnabled(!serial);
    // Example: gpsd showing 2947, switched to TCP, gets 10110, while a typed 5000 stays. Switching
    // to serial leaves the value as it is, so a later switch away applies the same test.
    if (k != m_shownKind && !serial && defaultOfAKind(m_port->value()))
        m_port->setValue(GpsSource::defaultPort(k));
    m_shownKind = k;
    // Clearing here means a refusal from an earlier OK does not stay on screen after the kind
    // changes.
    m_problem->hide();
    m_problem->clear();
}

GpsSource GpsSourceDialog::source() const
{
    GpsSource s;
    s.kind = kind();
    s.device = m_device->currentText().trimmed();
    s.baud = m_baud->currentData().toInt();
    s.host = m_host->text().trimmed();
    const int port = m_port->value();
    // Examples: TCP with 10110 stores 0, TCP with 2947 keeps 2947, and serial with either default
    // stores 0, so the disabled port box adds no port to a serial source.
    s.port = port == GpsSource::defaultPort(s.kind) ||
                     (s.kind == GpsSource::Kind::Serial && defaultOfAKind(port))
                 ? 0
                 : port;
    return s;
}

QString GpsSourceDialog::problem() const
{
    return m_problem->text();
}

void GpsSourceDialog::accept()
{
    const GpsSource s = source();
    QString problem;
    // UDP always passes. On a refusal the label shows the message and QDialog::accept is not
    // reached, so the dialog stays open.
    if (s.kind == GpsSource::Kind::Serial && s.device.isEmpty())
        problem = QStringLiteral("Choose the serial port the GPS is connected to.");
    else if (s.kind == GpsSource::Kind::Tcp && s.host.isEmpty())
        problem = QStringLiteral("Type the name or address of the computer sending the NMEA.");
    else if (s.kind == GpsSource::Kind::Gpsd && s.host.isEmpty())
        problem = QStringLiteral("Type the name or address of the computer running gpsd.");
    if (!problem.isEmpty()) {
        m_problem->setText(problem);
        m_problem->show();
        return;
    }
    QDialog::accept();
}

} // namespace hb
