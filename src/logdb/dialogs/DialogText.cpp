/*
 * Builds two pieces the log dialogs share. One is a plain-text label that wraps and is kept at
 * least about 60 average characters wide. The other is a row that puts a style icon, at
 * message-box size, to the left of the given content.
 */
#include "logdb/dialogs/DialogText.h"

#include "common/QtMessages.h"

#include <QHBoxLayout>
#include <QLabel>

namespace hb {

QLabel* dialogText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(QtMessages::displayText(text));
    label->setWordWrap(true);
    // Without this minimum width, the wrapped text could shrink into a thin, tall column.
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 60);
    return label;
}

QLayout* withIcon(QStyle::StandardPixmap icon, QLayout* content, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* iconLabel = new QLabel(parent);
    // `parent` is dereferenced here, so `withIcon` needs a non-null parent. The icon size comes
    // from the parent's style.
    const int size = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    iconLabel->setPixmap(parent->style()->standardIcon(icon, nullptr, parent).pixmap(size, size));
    iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    row->addSpacing(iconLabel->fontMetrics().averageCharWidth() * 2);
    // With stretch 1 the content takes all the leftover width, and the icon column stays at its
    // own size.
    row->addLayout(content, 1);
    return row;
}

} // namespace hb
