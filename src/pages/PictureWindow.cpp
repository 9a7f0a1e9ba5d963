/*
 * A dialog with one centred label that shows a picture read from a file, bounded by the screen
 * size. Finishing the dialog clears the label so the image is not held between showings.
 */
#include "pages/PictureWindow.h"

#include "pages/Attachments.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace hb {

PictureWindow::PictureWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PicForm"));
    setWindowTitle(QStringLiteral("Picture"));
    auto* layout = new QVBoxLayout(this);
    m_picture = new QLabel;
    m_picture->setAccessibleName(QStringLiteral("Picture"));
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture);
    connect(this, &QDialog::finished, this, [this] { m_picture->clear(); });
}

bool PictureWindow::showPicture(const QString& path)
{
    // The picture is read no larger than 1600×1200 and 90% of the primary screen's free area. A
    // 1920×1080 screen gives 1728×972, so the bound becomes 1600×972; without a screen the fixed
    // bound stands.
    QSize bound(1600, 1200);
    if (const QScreen* screen = QApplication::primaryScreen())
        bound = bound.boundedTo(screen->availableSize() * 0.9);
    const QImage image = readPicture(path, bound);
    // On a failed read the label keeps whatever it showed before.
    if (image.isNull())
        return false;
    m_picture->setPixmap(QPixmap::fromImage(image));
    return true;
}

} // namespace hb
