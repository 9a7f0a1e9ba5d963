/*
 * Provides a trip page's track menu and a statistics label. The menu views the track of one trip,
 * its cruise or its season, exports it as GPX or KML, and imports a GPX track that replaces the
 * stored one. Every action asks the page for its current trip through the callback given at
 * construction, so a trip not yet saved yields a message and no action. Each menu action runs
 * inside a handler that turns a LogError into an error message. Viewing goes through a static hook
 * assigned from outside, and after an import the label is refreshed from the stored track.
 */
#include "nav/TripTrack.h"

#include "common/AppContext.h"
#include "common/CheckedFile.h"
#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/SaveTarget.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "nav/Track.h"
#include "nav/TrackFiles.h"
#include "pages/PageContext.h"
#include "records/Gpx.h"
#include "records/WaypointImport.h"
#include "stats/SeasonStats.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>

namespace hb {

// The hook is static and shared by every instance; it is empty until assigned, and viewTrack
// checks for that before calling it.
std::function<void(PageContext&, const std::vector<qint64>&, const QString&, QWidget*)>
    TripTrack::viewer;

TripTrack::TripTrack(PageContext& context, QWidget* page,
                     std::function<std::optional<Trip>()> current)
    : QObject(page), m_context(context), m_page(page), m_current(std::move(current)),
      m_menu(new QMenu(page)), m_stats(new QLabel)
{
    m_stats->setObjectName(QStringLiteral("TrackStats"));
    m_stats->setAccessibleName(QStringLiteral("Track"));
    m_stats->setWordWrap(true);
    // Each action's object name is its caption. An error thrown by the log while the action runs
    // becomes an error message instead of leaving the slot.
    const auto add = [this](const QString& caption, auto run) {
        QAction* a = m_menu->addAction(caption);
        a->setObjectName(caption);
        connect(a, &QAction::triggered, this, [this, run] {
            try {
                run();
            } catch (const LogError& e) {
                m_context.app.messages.error(e.text());
            }
        });
    };
    add(QStringLiteral("Track View.."), [this] { viewTrack(Scope::Trip); });
    add(QStringLiteral("Track View of the Cruise.."), [this] { viewTrack(Scope::Cruise); });
    add(QStringLiteral("Track View of the Season.."), [this] { viewTrack(Scope::Season); });
    add(QStringLiteral("Export Track (GPX).."), [this] { exportTrack(false); });
    add(QStringLiteral("Export Track (KML).."), [this] { exportTrack(true); });
    add(QStringLiteral("Import Track (GPX).."), [this] { importTrack(); });
}

QString TripTrack::statsText(qint64 points, double nm, qint64 underwaySeconds, double average,
                             double max)
{
    // The seconds under way are rounded to the nearest minute before the split: 3629 seconds gives
    // 60 minutes (1 h 00 min), and 3630 gives 61 minutes (1 h 01 min).
    const qint64 minutes = (underwaySeconds + 30) / 60;
    // Minutes are zero-padded to two digits; distance and speeds are shown with one decimal.
    return QStringLiteral("Track: %1 NM over ground, %2 h %3 min under way, average %4 kn, "
                          "highest %5 kn (%6 points)")
        .arg(nm, 0, 'f', 1)
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(average, 0, 'f', 1)
        .arg(max, 0, 'f', 1)
        .arg(points);
}

void TripTrack::showStats()
{
    m_stats->clear();
    LogConnection* log = m_context.app.log;
    const std::optional<Trip> trip = m_current();
    // The label is cleared first, so with no trip or no open log it stays empty.
    if (!trip || !log || !log->isOpen())
        return;
    // The distance the auto log wrote into the notes, beside the track's own.
    const std::optional<double> logged = autoLogMiles(trip->notes);
    const QString loggedText =
        logged ? QStringLiteral("Auto log: %1 NM").arg(*logged, 0, 'f', 1) : QString();
    const Track track = readTrack(*log, trip->id);
    // With no track, only the auto-log figure is shown, marked as having no track kept; with
    // neither, the label stays empty.
    if (track.empty()) {
        if (logged)
            m_stats->setText(loggedText + QStringLiteral(" (no track kept)"));
        return;
    }
    const TrackStats s = trackStats(track);
    QString text = statsText(s.points, s.distanceNm, s.underwaySeconds, s.averageKnots, s.maxKnots);
    if (logged)
        text += QStringLiteral("; ") + loggedText;
    m_stats->setText(text);
}

namespace {

// A name for a file: what a file system takes, without path separators.
QString fileNameOf(const QString& name)
{
    // Each run of slashes, backslashes, colons, wildcards, quotes, angle brackets or pipes becomes
    // one hyphen, and a name that is blank after trimming becomes Track. Example: A/B: C becomes
    // A-B- C.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|]+"));
    QString n = name;
    n.replace(unsafe, QStringLiteral("-"));
    return n.trimmed().isEmpty() ? QStringLiteral("Track") : n.trimmed();
}

} // namespace

std::optional<TripTrack::Trip> TripTrack::tripOrSay()
{
    // Gives nothing for a trip being added and tells the user so; every caller returns on nothing.
    std::optional<Trip> trip = m_current();
    if (!trip)
        m_context.app.messages.information(
            QStringLiteral("Save the trip first: a trip being added has no track yet."));
    return trip;
}

void TripTrack::exportTrack(bool kml)
{
    Messages& messages = m_context.app.messages;
    const std::optional<Trip> trip = tripOrSay();
    LogConnection* log = m_context.app.log;
    // Without a log connection the action stops without a message.
    if (!trip || !log)
        return;
    const Track track = readTrack(*log, trip->id);
    if (track.empty()) {
        messages.information(QStringLiteral("This trip has no track to export."));
        return;
    }
    const QString suffix = kml ? QStringLiteral(".kml") : QStringLiteral(".gpx");
    // The suggested file is in the Documents folder and is named after the trip.
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(fileNameOf(trip->name) + suffix);
    const QString target = chooseSaveTarget(
        m_context.app.fileDialogs, messages,
        kml ? QStringLiteral("Export Track (KML)") : QStringLiteral("Export Track (GPX)"), start,
        kml ? QStringLiteral("KML files (*.kml)") : QStringLiteral("GPX files (*.gpx)"), suffix);
    // An empty target means no file was chosen, and nothing is written.
    if (target.isEmpty())
        return;
    // The trip's name goes into the file's contents as well as its name.
    const QByteArray data = kml ? trackKml(track, trip->name) : trackGpx(track, trip->name);
    if (const QString error = CheckedFile::writeWhole(target, data); !error.isEmpty()) {
        messages.error(QStringLiteral("The track could not be written to %1: %2")
                           .arg(QDir::toNativeSeparators(target), error));
        return;
    }
    messages.information(QStringLiteral("The track of %1 points was written to %2.")
                             .arg(track.size())
                             .arg(QDir::toNativeSeparators(target)));
}

void TripTrack::importTrack()
{
    Messages& messages = m_context.app.messages;
    const std::optional<Trip> trip = tripOrSay();
    LogConnection* log = m_context.app.log;
    if (!trip || !log)
        return;
    const QString path = m_context.app.fileDialogs.openFile(
        QStringLiteral("Import Track (GPX)"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("GPX files (*.gpx)"));
    if (path.isEmpty())
        return;
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    // Checks run before any reading: first that the path is a plain file, then the size limit,
    // then opening the file.
    if (!QFileInfo(path).isFile()) {
        messages.error(QStringLiteral("%1 was not imported: it is not a file.").arg(name));
        return;
    }
    if (file.size() > GpxMaxBytes) {
        messages.error(QStringLiteral("%1 was not imported: the file is larger than %2 MB.")
                           .arg(name)
                           .arg(GpxMaxBytes >> 20));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        messages.error(QStringLiteral("%1 could not be read: %2").arg(name, file.errorString()));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TrackImport read = readTrackGpx(file.read(GpxMaxBytes + 1));
    QApplication::restoreOverrideCursor();
    // A parse error stops the import before the log is touched, so the existing track stays as it
    // is.
    if (!read.error.isEmpty()) {
        messages.error(
            QStringLiteral("%1 was not imported, nothing was added: %2").arg(name, read.error));
        return;
    }
    const qint64 had = trackSize(*log, trip->id);
    // Replacing an existing track needs the user's confirmation; a trip without a track is filled
    // without asking.
    if (had > 0 &&
        !messages.confirm(QStringLiteral("This trip has a track of %1 points already. Replace it "
                                         "with the %2 points of %3?")
                              .arg(had)
                              .arg(read.points.size())
                              .arg(name)))
        return;
    {
        // The delete and the inserts run in one transaction; if either throws, commit is never
        // reached and the menu handler shows the LogError.
        LogConnection::Transaction t(*log);
        deleteTrack(*log, trip->id);
        addTrackPoints(*log, trip->id, read.points);
        t.commit();
    }
    QString done = QStringLiteral("%1 added to the trip's track.")
                       .arg(counted(int(read.points.size()), QStringLiteral("point was"),
                                    QStringLiteral("points were")));
    // Points read without a time are reported as left out.
    if (read.withoutTime > 0)
        done += QStringLiteral(" %1 without a time left out.")
                    .arg(counted(int(read.withoutTime), QStringLiteral("point"),
                                 QStringLiteral("points")));
    messages.information(done);
    // The label is refreshed so that it shows the new track's figures.
    showStats();
}

void TripTrack::viewTrack(Scope scope)
{
    const std::optional<Trip> trip = tripOrSay();
    LogConnection* log = m_context.app.log;
    if (!trip || !log)
        return;
    if (!viewer) {
        m_context.app.messages.information(QStringLiteral("The track view is not available."));
        return;
    }
    std::vector<qint64> trips;
    QString title = trip->name;
    if (scope == Scope::Trip) {
        trips = {trip->id};
    } else {
        // A cruise number of 0 means the trip belongs to no cruise.
        if (scope == Scope::Cruise && trip->cruise == 0) {
            m_context.app.messages.information(
                QStringLiteral("This trip is not part of a cruise."));
            return;
        }
        // A season is the trip's calendar year: the trips that started from the first day of that
        // year up to the first day of the next.
        trips = scope == Scope::Cruise
                    ? tripsOfCruise(*log, trip->cruise)
                    : tripsStartedIn(*log, QDate(trip->year, 1, 1), QDate(trip->year + 1, 1, 1));
        title = scope == Scope::Cruise ? QStringLiteral("The cruise of %1").arg(trip->name)
                                       : QStringLiteral("The season %1").arg(trip->year);
    }
    // The viewer receives the trip ids, the title and the page as its parent.
    viewer(m_context, trips, title, m_page);
}

} // namespace hb
