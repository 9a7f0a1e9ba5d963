/*
 * Runs Qt file and folder dialogs, parented to the given widget or else to the active window. With
 * no paths to hide, the static QFileDialog helpers are used. Otherwise a Qt-drawn dialog is built
 * by hand, with a proxy model that drops rows whose absolute path is in the hidden list.
 */
#include "common/QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace hb {

namespace {

// Leaves out the files given by their absolute paths.
class HiddenFiles : public QSortFilterProxyModel
{
public:
    HiddenFiles(const QStringList& paths, QObject* parent) : QSortFilterProxyModel(parent)
    {
        for (const QString& path : paths)
            m_hidden << QFileInfo(path).absoluteFilePath();
    }

protected:
    // Rows from any model other than QFileSystemModel pass unfiltered; both sides are made
    // absolute, so relative and absolute forms of a path match.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        return !m_hidden.contains(QFileInfo(files->filePath(index)).absoluteFilePath());
    }

private:
    QStringList m_hidden;
};

} // namespace

QString QtFileDialogs::runFileDialog(const QString& caption, const QString& folder,
                                     const QString& filter, bool save)
{
    QWidget* parent = m_parent ? m_parent : QApplication::activeWindow();
    if (m_hidden.isEmpty()) {
        // The callers ask their own overwrite question where one is wanted.
        return save ? QFileDialog::getSaveFileName(parent, caption, folder, filter, nullptr,
                                                   QFileDialog::DontConfirmOverwrite)
                    : QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    // A desktop's own dialog cannot leave files out; Qt's can.
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save may name a file that does not exist yet; open needs an existing one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The proxy is parented to the dialog, so it is freed with it when the function returns.
    dialog.setProxyModel(new HiddenFiles(m_hidden, &dialog));
    // Cancel, or an accept with nothing selected, returns empty, which callers read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtFileDialogs::openFile(const QString& caption, const QString& folder,
                                const QString& filter)
{
    return runFileDialog(caption, folder, filter, false);
}

QString QtFileDialogs::saveFile(const QString& caption, const QString& folder,
                                const QString& filter)
{
    return runFileDialog(caption, folder, filter, true);
}

QString QtFileDialogs::chooseFolder(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(m_parent ? m_parent : QApplication::activeWindow(),
                                             caption, folder);
}

} // namespace hb
