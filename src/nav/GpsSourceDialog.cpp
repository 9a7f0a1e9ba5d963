#include "nav/GpsSourceDialog.h"

namespace hb {

GpsSourceDialog::GpsSourceDialog(const GpsSource&, const QStringList&, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("GPS Port Setup"));
}

GpsSource GpsSourceDialog::source() const
{
    return {};
}

void GpsSourceDialog::accept()
{
    QDialog::accept();
}

QRadioButton* GpsSourceDialog::kindButton(GpsSource::Kind) const
{
    return nullptr;
}

QString GpsSourceDialog::problem() const
{
    return {};
}

GpsSource::Kind GpsSourceDialog::kind() const
{
    return GpsSource::Kind::Serial;
}

void GpsSourceDialog::kindChanged() {}

} // namespace hb
