#pragma once

#include <QLabel>

namespace hb {

// A thumbnail of the current row's picture; a click shows it full size.
class Thumbnail : public QLabel
{
    Q_OBJECT
public:
    explicit Thumbnail(const QString& caption, QWidget* parent = nullptr);
    // Shows the picture of this path (cached, read at thumbnail size); empty clears it.
    // False when a picture was asked for and could not be read.
    bool showFile(const QString& path);
    QString file() const { return m_path; }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // At night the picture is seen through red glass, dimmed.
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
};

} // namespace hb
