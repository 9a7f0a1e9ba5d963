#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QTimer;

namespace hb {

class IniFile;
class LogConnection;
class Clock;

// Night mode and large text, for a chart-table computer at night and a small helm screen.
// Night mode colours every window dim red on black; by day the program follows the desktop
// (a dark palette of its own when the desktop is dark). It is switched by hand ("Night Mode",
// Ctrl+Shift+N) or, with "Night Mode at Sunset and Sunrise", by the sun at the last position of
// the log's tracks, looked at every minute. "Large Text" makes every page's text and controls
// larger. The choices are kept in the settings file, section "Display".
class DisplayModes : public QObject
{
    Q_OBJECT
public:
    static constexpr double LargeTextScale = 1.3;
    static constexpr int SunCheckMs = 60000;

    DisplayModes(IniFile& settings, const Clock& clock, std::function<LogConnection*()> log,
                 QObject* parent = nullptr);

    QAction* nightAction() const { return m_night; }
    QAction* sunAction() const { return m_sun; }
    QAction* largeTextAction() const { return m_large; }

    bool night() const;
    // Applies the saved choices (at start).
    void applySaved();
    void setNight(bool on);
    void setLargeText(bool on);
    // With "at Sunset and Sunrise": night when the sun is down at the last fix kept.
    void checkSun();

private:
    void applyTheme();

    IniFile& m_settings;
    const Clock& m_clock;
    std::function<LogConnection*()> m_log;
    QAction* m_night;
    QAction* m_sun;
    QAction* m_large;
    QTimer* m_sunTimer;
    std::optional<double> m_basePointSize;
};

} // namespace hb
