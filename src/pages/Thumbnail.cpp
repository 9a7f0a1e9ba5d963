/*
 * A fixed 160×120 label that shows a cached, scaled copy of a picture file. It emits clicked when
 * the left button is released, and tints its picture dark red under the night theme.
 */
#include "pages/Thumbnail.h"

#include "common/Theme.h"

#include <QPainter>

#include "pages/Attachments.h"

#include <QMouseEvent>

namespace hb {

namespace {

const QSize ThumbSize(160, 120);

} // namespace

Thumbnail::Thumbnail(const QString& caption, QWidget* parent) : QLabel(parent)
{
    setAccessibleName(caption);
    setFixedSize(ThumbSize);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
}

bool Thumbnail::showFile(const QString& path)
{
    // The path is kept even when reading fails, so file() returns the path that was asked for, not
    // what is shown.
    m_path = path;
    if (path.isEmpty()) {
        clear();
        return true;
    }
    const QImage image = ThumbnailCache::shared().thumbnail(path, ThumbSize);
    if (image.isNull()) {
        clear();
        return false;
    }
    setPixmap(QPixmap::fromImage(image));
    return true;
}

void Thumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first; clicked is emitted for the left button only.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

void Thumbnail::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (currentTheme() != Theme::Night || pixmap().isNull())
        return;
    QPainter p(this);
    // Multiply darkens each pixel toward the red: white becomes that red and black stays black. An
    // empty thumbnail is never tinted.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(rect(), QColor(90, 8, 8));
}

} // namespace hb
