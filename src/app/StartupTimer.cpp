#include "app/StartupTimer.h"

#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace hb {

namespace {

// Milliseconds since this process started: its start in /proc/self/stat (in clock ticks since
// boot) against the boot-time clock.
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which may hold spaces, start after its last ')';
    // the start time is the 22nd field, the 20th of those.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6 -
           startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

void reportSoon(QObject* context)
{
    // The first frame is painted while the exposure is handled: the report comes after it.
    QTimer::singleShot(0, context, [] {
        std::fprintf(stderr, "helmbook: main window shown after %.1f ms\n", sinceProcessStart());
    });
}

class ExposureWatch : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            reportSoon(watched);
        }
        return false;
    }
};

} // namespace

void reportStartupTime(QWidget& window)
{
    if (qEnvironmentVariableIsEmpty("HELMBOOK_STARTUP_TIMER"))
        return;
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    if (handle->isExposed())
        reportSoon(handle);
    else
        handle->installEventFilter(new ExposureWatch(handle));
}

} // namespace hb
