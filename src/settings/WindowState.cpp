/*
 * Saves and restores the preference panel's ticks, enabled flags, units, reminder tick and two
 * setup page values in a QSettings store, under the key names defined here. Restoring pushes each
 * value through the panel's setters, so the panel's signals fire as if the user had made each
 * change.
 */
#include "settings/WindowState.h"

#include "settings/DisplayPrefs.h"
#include "settings/PreferencesPanel.h"

#include <QSettings>

namespace hb {

namespace {

const QString Ticks = QStringLiteral("DisplayPreferences/");
const QString ShowReminders = QStringLiteral("DisplayPreferences/ShowReminders");
const QString Enabled = QStringLiteral("MemberEnabled/");
const QString Units = QStringLiteral("Setup/Units");
const QString NumberEngines = QStringLiteral("Setup/NumberEngines");
const QString LookupTable = QStringLiteral("Setup/LookupTable");
const QString UsStandard = QStringLiteral("US Standard");
const QString Metric = QStringLiteral("Metric");

// A key missing from the store gives the panel's current value, so restoring an unsaved item keeps
// what the panel shows.
bool storedBool(const QSettings& store, const QString& key, bool current)
{
    return store.value(key, current).toBool();
}

} // namespace

void saveWindowState(QSettings& store, const PreferencesPanel& panel, const SetupPageState& pages)
{
    for (const QString& key : displayPrefKeys())
        store.setValue(Ticks + key, panel.isTicked(key));
    store.setValue(ShowReminders, panel.showReminders());
    for (const QString& key : displayGroupMembers(QLatin1String(DisplayKey::TripLogGroup)))
        store.setValue(Enabled + key, panel.isEnabled(key));
    // Units are stored as their caption text, not as a bool.
    store.setValue(Units, panel.metric() ? Metric : UsStandard);
    store.setValue(NumberEngines, pages.numberEngines);
    store.setValue(LookupTable, pages.lookupTable);
    // sync writes the values to disk at once instead of waiting until the store is destroyed.
    store.sync();
}

void saveWindowState(const PreferencesPanel& panel, const SetupPageState& pages)
{
    saveWindowState(*windowStateStore(), panel, pages);
}

SetupPageState restoreWindowState(QSettings& store, PreferencesPanel& panel)
{
    // sync first picks up anything another QSettings or process wrote since this one was created.
    store.sync();
    // Members first, so that the group boxes' ticks decide what is enabled.
    const QStringList keys = displayPrefKeys();
    for (const QString& key : keys) {
        if (!isDisplayGroup(key))
            panel.setTicked(key, storedBool(store, Ticks + key, panel.isTicked(key)));
    }
    for (const QString& key : keys) {
        if (isDisplayGroup(key))
            panel.setTicked(key, storedBool(store, Ticks + key, panel.isTicked(key)));
    }
    // Enabled flags are applied after the group ticks, because setMemberEnabled also looks at the
    // group's tick.
    for (const QString& key : displayGroupMembers(QLatin1String(DisplayKey::TripLogGroup)))
        panel.setMemberEnabled(key, storedBool(store, Enabled + key, panel.isEnabled(key)));

    const QString units = store.value(Units).toString();
    // A missing or unknown units text keeps the current units; setMetric still emits unitsChanged.
    panel.setMetric(units == Metric ? true : units == UsStandard ? false : panel.metric());
    // Applying "Show Reminders" writes the settings file, so only a state saved before counts.
    if (store.contains(ShowReminders))
        panel.setShowReminders(storedBool(store, ShowReminders, panel.showReminders()));

    // A never-saved page value comes back as an empty string.
    return {store.value(NumberEngines).toString(), store.value(LookupTable).toString()};
}

SetupPageState restoreWindowState(PreferencesPanel& panel)
{
    return restoreWindowState(*windowStateStore(), panel);
}

} // namespace hb
