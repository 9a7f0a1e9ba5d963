#pragma once

#include "common/FileDialogs.h"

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

private:
    QWidget* m_parent;
};

} // namespace hb
