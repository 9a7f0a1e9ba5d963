/*
 * Edits the automatic backup settings in a checkable group box and writes each change through at
 * once. reload copies the settings file into m_value and then into the widgets with m_loading set,
 * so the signals those setters fire are ignored. changed then copies the tick and the spin boxes
 * into m_value and writes it whole. The folder box is read-only, so the folder changes only
 * through chooseFolder.
 */
#include "settings/AutoBackupPanel.h"

#include "common/FileDialogs.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace hb {

AutoBackupPanel::AutoBackupPanel(FileDialogs& fileDialogs, IniFile& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("Automatic Backup when the Log is Closed"), parent),
      m_fileDialogs(fileDialogs), m_settings(settings), m_folder(new QLineEdit),
      m_choose(new QPushButton(QStringLiteral("Choose Folder..")))
{
    // The group box's own tick is the "on" flag; its toggled signal is connected below.
    setCheckable(true);
    setAccessibleName(title());
    m_folder->setReadOnly(true);
    m_folder->setAccessibleName(QStringLiteral("Backup Folder"));
    m_folder->setPlaceholderText(QStringLiteral("a USB stick, a network share, a synced folder"));
    m_choose->setAccessibleName(m_choose->text());
    m_keep = new QSpinBox;
    // The same range that AutoBackupSettings::read clamps Keep to.
    m_keep->setRange(1, 100);
    m_keep->setAccessibleName(QStringLiteral("Copies Kept"));
    m_warn = new QSpinBox;
    m_warn->setRange(0, 365);
    // At 0 the box shows "never", which matches a warnDays of zero turning the warning off.
    m_warn->setSpecialValueText(QStringLiteral("never"));
    m_warn->setAccessibleName(QStringLiteral("Warn After Days"));
    m_warn->setToolTip(QStringLiteral("Warn at start-up when the newest backup outside the log's "
                                      "folder is older than this"));

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_choose);
    auto* form = new QFormLayout(this);
    auto* folderCaption = new QLabel(QStringLiteral("Backup Folder"));
    folderCaption->setBuddy(m_folder);
    form->addRow(folderCaption, folderRow);
    form->addRow(QStringLiteral("Copies Kept"), m_keep);
    form->addRow(QStringLiteral("Warn After Days"), m_warn);

    connect(this, &QGroupBox::toggled, this, [this] { changed(); });
    connect(m_keep, &QSpinBox::valueChanged, this, [this] { changed(); });
    connect(m_warn, &QSpinBox::valueChanged, this, [this] { changed(); });
    connect(m_choose, &QPushButton::clicked, this, &AutoBackupPanel::chooseFolder);
    // reload runs after the connections are made, so m_loading is what keeps it from writing the
    // values straight back.
    reload();
}

void AutoBackupPanel::reload()
{
    m_loading = true;
    m_value = AutoBackupSettings::read(m_settings);
    setChecked(m_value.on);
    m_folder->setText(QDir::toNativeSeparators(m_value.folder));
    m_keep->setValue(m_value.keep);
    m_warn->setValue(m_value.warnDays);
    m_loading = false;
}

void AutoBackupPanel::chooseFolder()
{
    // The dialog opens at the home folder until a folder has been chosen.
    const QString folder =
        m_fileDialogs.chooseFolder(QStringLiteral("Automatic Backup Folder"),
                                   m_value.folder.isEmpty() ? QDir::homePath() : m_value.folder);
    // A cancelled dialog returns empty text and changes nothing.
    if (folder.isEmpty())
        return;
    m_folder->setText(QDir::toNativeSeparators(folder));
    m_value.folder = folder;
    changed();
}

void AutoBackupPanel::changed()
{
    if (m_loading)
        return;
    // The folder is not read back from the box, which holds native separators; m_value.folder is
    // set only by reload and chooseFolder.
    m_value.on = isChecked();
    m_value.keep = m_keep->value();
    m_value.warnDays = m_warn->value();
    m_value.write(m_settings);
}

} // namespace hb
