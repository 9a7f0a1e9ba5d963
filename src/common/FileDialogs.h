#pragma once

#include <QString>

namespace hb {

// Open, save and folder dialogs. An empty result means the user cancelled.
// Filters use Qt's form: "Helmbook log (*.mdb)".
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString openFile(const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    virtual QString chooseFolder(const QString& caption, const QString& folder) = 0;
};

} // namespace hb
