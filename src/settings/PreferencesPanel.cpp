/*
 * Builds the "Program Preferences" box: a tick for each entry of displayPrefs(), with the unit
 * radio buttons, three buttons that store a splash picture or a folder in the settings file under
 * "Paths", and a "Show Reminders" tick saved through writeRemindFlag. An entry that is a display
 * group becomes a checkable group box in its own grid column. Entries that are not groups are
 * ticks, and those without a known group go into a last "others" column. Each setter emits its
 * change signal even when the state already matches, so restoring state always reaches the
 * listeners.
 */
#include "settings/PreferencesPanel.h"

#include "common/FileCopy.h"
#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "settings/DisplayPrefs.h"
#include "settings/IniFile.h"
#include "settings/RemindFlag.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hb {

// Decodes the whole image, not just its header, so a file with a picture's extension that cannot
// be decoded counts as not loading.
bool pictureLoads(const QString& path)
{
    if (!isRegularFile(path))
        return false;
    QImageReader reader(path);
    return !reader.read().isNull();
}

PreferencesPanel::PreferencesPanel(Messages& messages, FileDialogs& fileDialogs, IniFile& settings,
                                   QWidget* parent)
    : QGroupBox(QStringLiteral("Program Preferences"), parent), m_messages(messages),
      m_fileDialogs(fileDialogs), m_settings(settings)
{
    setObjectName(QStringLiteral("ProgramPrefs"));
    // Every box is named by its own caption for screen readers (a checkable group box would
    // otherwise be read by the title of the box around it).
    setAccessibleName(title());

    auto* grid = new QGridLayout(this);
    auto* others = new QVBoxLayout;
    // Starts at the others column; each group box moves it to that box's layout, and ticks are
    // added to whichever layout it holds.
    QVBoxLayout* current = others;
    int column = 0;
    for (const DisplayPref& pref : displayPrefs()) {
        const QString key = QLatin1String(pref.key);
        const QString caption = QLatin1String(pref.caption);
        // A group entry gets its own grid column (column 0, 1, … in displayPrefs() order), and the
        // column counter ends up as the index of the others column.
        if (isDisplayGroup(key)) {
            auto* group = new QGroupBox(caption, this);
            group->setObjectName(key);
            group->setAccessibleName(caption);
            group->setCheckable(true);
            group->setChecked(true);
            connect(group, &QGroupBox::toggled, this,
                    [this, key](bool on) { groupToggled(key, on); });
            m_groups.insert(key, group);
            current = new QVBoxLayout(group);
            grid->addWidget(group, 0, column++);
            continue;
        }
        QGroupBox* group = pref.group ? m_groups.value(QLatin1String(pref.group)) : nullptr;
        // A tick with no group, or with a group name not yet in m_groups, is parented to the panel
        // and goes into the others column.
        if (!group)
            current = others;
        // The cast gives both branches of the conditional one type, since the group box and the
        // panel are different pointer types.
        auto* box = new QCheckBox(caption, group ? static_cast<QWidget*>(group) : this);
        box->setObjectName(key);
        box->setAccessibleName(caption);
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this,
                [this, key](bool on) { Q_EMIT visibilityChanged(key, on); });
        m_boxes.insert(key, box);
        current->addWidget(box);
    }
    // Each group's layout is the QVBoxLayout made for it in the loop, so the cast holds; the
    // stretch keeps the ticks at the top of the box.
    for (QGroupBox* group : std::as_const(m_groups))
        static_cast<QVBoxLayout*>(group->layout())->addStretch();
    others->addStretch();
    grid->addLayout(others, 0, column);

    auto* units = new QGroupBox(QStringLiteral("Units of Measure"), this);
    units->setObjectName(QStringLiteral("Units"));
    units->setAccessibleName(units->title());
    m_usStandard = new QRadioButton(QStringLiteral("US Standard"), units);
    m_usStandard->setObjectName(QStringLiteral("USStandard"));
    m_metric = new QRadioButton(QStringLiteral("Metric"), units);
    m_metric->setObjectName(QStringLiteral("Metric"));
    m_usStandard->setChecked(true);
    m_usStandard->setAccessibleName(m_usStandard->text());
    m_metric->setAccessibleName(m_metric->text());
    auto* unitsLayout = new QVBoxLayout(units);
    unitsLayout->addWidget(m_usStandard);
    unitsLayout->addWidget(m_metric);
    // The button group makes the two radio buttons exclusive, so checking one unchecks the other
    // and m_metric's toggled signal fires on either switch.
    auto* unitButtons = new QButtonGroup(units);
    unitButtons->addButton(m_usStandard);
    unitButtons->addButton(m_metric);
    connect(m_metric, &QRadioButton::toggled, this, &PreferencesPanel::metricToggled);

    auto button = [this](const char* caption, const char* name, void (PreferencesPanel::*run)()) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(QLatin1String(caption));
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(
        button("Set Splash Pic", "SetSplashBtn", &PreferencesPanel::chooseSplashPicture));
    buttons->addWidget(
        button("Set Pic/Doc Dir", "SetPicDocBtn", &PreferencesPanel::choosePicDocFolder));
    buttons->addWidget(
        button("Set Backup Dir", "SetBackupBtn", &PreferencesPanel::chooseBackupFolder));

    m_showReminders = new QCheckBox(QStringLiteral("Show Reminders"), this);
    m_showReminders->setObjectName(QStringLiteral("ShowReminders"));
    m_showReminders->setAccessibleName(m_showReminders->text());
    m_showReminders->setChecked(readRemindFlag(m_settings));
    connect(m_showReminders, &QCheckBox::toggled, this, &PreferencesPanel::showRemindersToggled);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(units);
    bottom->addLayout(buttons);
    bottom->addWidget(m_showReminders, 0, Qt::AlignTop);
    bottom->addStretch();
    // The bottom row spans every column. For example, with two group boxes, column is 2, the
    // others column sits at 2 and the row spans 3 columns.
    grid->addLayout(bottom, 1, 0, 1, column + 1);
}

bool PreferencesPanel::isTicked(const QString& key) const
{
    // Group keys are looked up first, and a key that is neither a group nor a tick reads as false.
    if (const QGroupBox* group = m_groups.value(key))
        return group->isChecked();
    const QCheckBox* box = m_boxes.value(key);
    return box && box->isChecked();
}

bool PreferencesPanel::isEnabled(const QString& key) const
{
    if (const QGroupBox* group = m_groups.value(key))
        return group->isEnabled();
    const QCheckBox* box = m_boxes.value(key);
    return box && box->isEnabled();
}

bool PreferencesPanel::metric() const
{
    return m_metric->isChecked();
}

bool PreferencesPanel::showReminders() const
{
    return m_showReminders->isChecked();
}

void PreferencesPanel::setTicked(const QString& key, bool on)
{
    if (QGroupBox* group = m_groups.value(key)) {
        // setChecked emits toggled only on a change, so when the state already matches, the
        // handler is run directly to keep the signal firing. An unknown key is ignored.
        if (group->isChecked() != on)
            group->setChecked(on);
        else
            groupToggled(key, on);
    } else if (QCheckBox* box = m_boxes.value(key)) {
        if (box->isChecked() != on)
            box->setChecked(on);
        else
            Q_EMIT visibilityChanged(key, on);
    }
}

void PreferencesPanel::setMemberEnabled(const QString& key, bool on)
{
    // Only a tick whose display group exists is changed. It stays disabled while that group is
    // unticked, even if on is true, so a restored "enabled" flag cannot enable a member of an
    // unticked group.
    QCheckBox* box = m_boxes.value(key);
    const QGroupBox* group = m_groups.value(displayGroupOf(key));
    if (box && group)
        box->setEnabled(on && group->isChecked());
}

void PreferencesPanel::setMetric(bool on)
{
    // When the units already match, unitsChanged is emitted directly. Otherwise checking the other
    // radio button toggles m_metric, and metricToggled emits it.
    if (metric() == on)
        Q_EMIT unitsChanged(on);
    else
        (on ? m_metric : m_usStandard)->setChecked(true);
}

void PreferencesPanel::setShowReminders(bool on)
{
    if (m_showReminders->isChecked() != on)
        m_showReminders->setChecked(on);
    else
        showRemindersToggled(on);
}

void PreferencesPanel::groupToggled(const QString& key, bool on)
{
    // A checkable group box leaves a member it once saw disabled as it is; enabling every
    // member here keeps "tick the group again" a sure way back.
    for (const QString& member : displayGroupMembers(key)) {
        if (QCheckBox* box = m_boxes.value(member))
            box->setEnabled(on);
    }
    Q_EMIT visibilityChanged(key, on);
}

void PreferencesPanel::metricToggled(bool on)
{
    Q_EMIT unitsChanged(on);
    // The metric note is shown only on a switch to metric and only once m_startupDone is set; a
    // switch back to US Standard only emits the signal.
    if (on && m_startupDone)
        m_messages.information(QString::fromUtf8(MetricUnitsMessage));
}

void PreferencesPanel::showRemindersToggled(bool on)
{
    writeRemindFlag(m_settings, on);
    Q_EMIT remindFlagChanged(on);
}

void PreferencesPanel::chooseSplashPicture()
{
    const QString path = m_fileDialogs.openFile(QStringLiteral("Select Splash Picture"),
                                                QDir::homePath(), QLatin1String(PictureFilter));
    // An empty path means the dialog was cancelled. A path that is not a file leaves the stored
    // setting unchanged.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The path is stored before the picture is checked, so a picture that fails to load is still
    // saved, and only the warning is shown.
    m_settings.IniWrite(QStringLiteral("Paths"), QStringLiteral("SplashPath"), path);
    if (pictureLoads(path))
        Q_EMIT splashPictureChanged(path);
    else
        m_messages.warning(QLatin1String(SplashPictureErrorMessage));
}

void PreferencesPanel::choosePicDocFolder()
{
    chooseFolder(QStringLiteral("Select Picture/Document Folder"), QStringLiteral("picDocPath"));
}

void PreferencesPanel::chooseBackupFolder()
{
    chooseFolder(QStringLiteral("Select Backup Folder"), QStringLiteral("backupPath"));
}

void PreferencesPanel::chooseFolder(const QString& caption, const QString& key)
{
    const QString folder = m_fileDialogs.chooseFolder(caption, QDir::homePath());
    // A cancelled dialog returns an empty string and leaves the stored folder as it was.
    if (!folder.isEmpty())
        m_settings.IniWrite(QStringLiteral("Paths"), key, folder);
}

} // namespace hb
