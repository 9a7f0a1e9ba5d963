#pragma once

#include "settings/AutoBackup.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace hb {

class FileDialogs;
class IniFile;

// "Automatic Backup": ticked, the log is copied to the chosen folder each time it is closed,
// the last copies kept; a warning when the newest copy outside the log's folder gets old. Every
// change is written to the settings file at once.
class AutoBackupPanel : public QGroupBox
{
    Q_OBJECT
public:
    AutoBackupPanel(FileDialogs& fileDialogs, IniFile& settings, QWidget* parent = nullptr);

    AutoBackupSettings value() const { return m_value; }
    // Shows what the settings file holds (after it was restored).
    void reload();
    void chooseFolder();

    QLineEdit* folderBox() const { return m_folder; }
    QSpinBox* keepBox() const { return m_keep; }
    QSpinBox* warnBox() const { return m_warn; }

private:
    void changed();

    FileDialogs& m_fileDialogs;
    IniFile& m_settings;
    AutoBackupSettings m_value;
    QLineEdit* m_folder;
    QPushButton* m_choose;
    QSpinBox* m_keep;
    QSpinBox* m_warn;
    bool m_loading = false;
};

} // namespace hb
