#pragma once

#include "common/FileDialogs.h"

#include <QStringList>

class QWidget;

namespace hb {

// The desktop's own open, save and folder dialogs.
class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& folder) override;

    // Files never offered (the program's own structure file): the dialogs then list the
    // folders themselves, without them.
    void setHiddenFiles(const QStringList& paths) { m_hidden = paths; }

private:
    QString runFileDialog(const QString& caption, const QString& folder, const QString& filter,
                          bool save);

    QWidget* m_parent;
    QStringList m_hidden;
};

} // namespace hb
