/*
 * Owns the three display actions (night mode, automatic night mode at sunset and sunrise, and
 * large text), keeps each as a Y/N flag in the Display settings section, and applies them to the
 * application's theme and font. applySaved restores them at start-up. While the automatic mode is
 * on, a timer calls checkSun, which reads the latest track point from the log and switches night
 * mode to match whether it is dark there.
 */
#include "app/DisplayModes.h"

#include "common/Clock.h"
#include "common/ThemeSwitch.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "nav/SunPosition.h"
#include "nav/Track.h"
#include "settings/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QTimer>

namespace hb {

namespace {

const QString Section = QStringLiteral("Display");

bool flag(IniFile& settings, const QString& key)
{
    // Any stored value other than "Y", including a missing key, reads as off.
    return settings.IniRead(Section, key, QStringLiteral("N")) == QLatin1String("Y");
}

void setFlag(IniFile& settings, const QString& key, bool on)
{
    settings.IniWrite(Section, key, on ? QStringLiteral("Y") : QStringLiteral("N"));
}

} // namespace

DisplayModes::DisplayModes(IniFile& settings, const Clock& clock,
                           std::function<LogConnection*()> log, QObject* parent)
    : QObject(parent), m_settings(settings), m_clock(clock), m_log(std::move(log)),
      m_night(new QAction(QStringLiteral("Night Mode"), this)),
      m_sun(new QAction(QStringLiteral("Night Mode at Sunset and Sunrise"), this)),
      m_large(new QAction(QStringLiteral("Large Text"), this)), m_sunTimer(new QTimer(this))
{
    m_night->setObjectName(QStringLiteral("NightMode1"));
    m_night->setCheckable(true);
    m_night->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    m_night->setToolTip(QStringLiteral("Dim red on black, for the chart table at night"));
    m_sun->setObjectName(QStringLiteral("NightAuto1"));
    m_sun->setCheckable(true);
    m_sun->setToolTip(QStringLiteral("Night mode from sunset to sunrise at the last position kept "
                                     "in the track"));
    m_large->setObjectName(QStringLiteral("LargeText1"));
    m_large->setCheckable(true);
    m_large->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    m_large->setToolTip(QStringLiteral("Larger text and controls, for a small helm screen"));
    connect(m_night, &QAction::triggered, this, [this](bool on) { setNight(on); });
    // Turning the automatic mode on checks the sun at once and then on every timer tick. Turning
    // it off stops the timer but leaves night mode as it is.
    connect(m_sun, &QAction::triggered, this, [this](bool on) {
        setFlag(m_settings, QStringLiteral("NightAuto"), on);
        if (on) {
            checkSun();
            m_sunTimer->start();
        } else {
            m_sunTimer->stop();
        }
    });
    connect(m_large, &QAction::triggered, this, [this](bool on) { setLargeText(on); });
    m_sunTimer->setInterval(SunCheckMs);
    connect(m_sunTimer, &QTimer::timeout, this, &DisplayModes::checkSun);
}

bool DisplayModes::night() const
{
    return m_night->isChecked();
}

void DisplayModes::applySaved()
{
    // setChecked does not emit triggered, so restoring the checks does not rewrite the settings.
    m_night->setChecked(flag(m_settings, QStringLiteral("Night")));
    m_sun->setChecked(flag(m_settings, QStringLiteral("NightAuto")));
    // The desktop's own palette is taken before the program changes it.
    desktopPalette();
    if (m_sun->isChecked()) {
        checkSun();
        m_sunTimer->start();
    }
    applyTheme();
    if (flag(m_settings, QStringLiteral("LargeText")))
        setLargeText(true);
}

void DisplayModes::setNight(bool on)
{
    m_night->setChecked(on);
    setFlag(m_settings, QStringLiteral("Night"), on);
    applyTheme();
}

void DisplayModes::applyTheme()
{
    // Night mode wins; otherwise a dark desktop palette gives Dark, else Day.
    const Theme theme = night()                           ? Theme::Night
                        : isDarkPalette(desktopPalette()) ? Theme::Dark
                                                          : Theme::Day;
    // Day is applied only when the theme changes, for example on leaving Night. Dark and Night are
    // applied every time.
    if (theme != currentTheme() || theme != Theme::Day)
        hb::applyTheme(theme);
}

void DisplayModes::setLargeText(bool on)
{
    m_large->setChecked(on);
    setFlag(m_settings, QStringLiteral("LargeText"), on);
    QFont font = QApplication::font();
    // The first size seen is kept as the base, so repeated toggling scales from it instead of
    // compounding.
    if (!m_basePointSize)
        m_basePointSize = font.pointSizeF();
    font.setPointSizeF(*m_basePointSize * (on ? LargeTextScale : 1.0));
    QApplication::setFont(font);
}

void DisplayModes::checkSun()
{
    // m_log is asked on each check, so a log opened or closed later is seen.
    LogConnection* log = m_log ? m_log() : nullptr;
    if (!m_sun->isChecked() || !log || !log->isOpen())
        return;
    std::optional<TrackPoint> last;
    try {
        last = latestTrackPoint(*log);
    } catch (const LogError&) {
        return; // no track to tell where the vessel is: the mode stays as it is
    }
    if (!last)
        return;
    // Compared with the current mode, so setNight, which also writes the setting, runs only on a
    // change.
    const bool dark = nav::isNightAt(m_clock.now(), last->latitude, last->longitude);
    if (dark != night())
        setNight(dark);
}

} // namespace hb
