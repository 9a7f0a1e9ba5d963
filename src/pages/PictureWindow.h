#pragma once

#include <QDialog>
#include <QLabel>

namespace hb {

// The window "Picture": one picture at its own size (fitted to the screen), emptied when closed.
class PictureWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PictureWindow(QWidget* parent = nullptr);
    // False when the picture cannot be read.
    bool showPicture(const QString& path);
    QLabel* picture() const { return m_picture; }

private:
    QLabel* m_picture;
};

} // namespace hb
