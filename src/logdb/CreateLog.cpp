/*
 * Builds a new log in steps. CreateAccessDatabase makes the empty SQLite file and stamps its
 * application id. CreateNewTables adds every schema table and index, and the insert helpers write
 * the first rows. Each function opens, or is given, its own LogConnection. Table and index
 * creation run inside one Transaction, so a failed statement rolls back all of that call's work.
 */
#include "logdb/CreateLog.h"

#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/Schema.h"

#include <QFile>
#include <QFileInfo>

namespace hb {

QString CreateAccessDatabase(const QString& file)
{
    const QFileInfo info(file);
    // These checks run before anything is created, so the user gets a specific message rather than
    // an engine error.
    if (info.exists())
        return QStringLiteral("The file \"%1\" already exists.").arg(file);
    if (!info.absoluteDir().exists())
        return QStringLiteral("The folder \"%1\" does not exist.").arg(info.absolutePath());
    {
        // Claim the name first, so that a file appearing meanwhile is never overwritten.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return QStringLiteral("Could not create \"%1\": %2").arg(file, f.errorString());
    }
    try {
        // An empty file opens as a valid SQLite database, since LogConnection::open needs an
        // existing file.
        LogConnection log;
        log.open(file);
        // The id is written into the file header, so a log can be told apart from other SQLite
        // files.
        log.exec(QStringLiteral("PRAGMA application_id = %1").arg(LogApplicationId));
        log.close();
    } catch (const LogError& e) {
        // The claimed file is removed on failure, so a retry is not refused by the already-exists
        // check above.
        QFile::remove(file);
        return e.text();
    }
    return {};
}

void CreateNewTables(const QString& path)
{
    LogConnection log;
    log.open(path);
    LogConnection::Transaction transaction(log);
    for (const TableDef& table : logTables())
        log.exec(createTableSql(table));
    for (const IndexDef& index : logIndexes())
        log.exec(createIndexSql(index));
    transaction.commit();
}

void ensureLogIndexes(LogConnection& log)
{
    LogConnection::Transaction transaction(log);
    for (const IndexDef& index : logIndexes())
        log.exec(createIndexSql(index));
    transaction.commit();
}

void insertVesselRecord(LogConnection& log, int structureVersion)
{
    log.exec(QStringLiteral("INSERT INTO BoatInfo (Prog_Version, StHrs1) VALUES (:v, 0)"),
             {{QStringLiteral("v"), structureVersion}});
}

void insertAllCruises(LogConnection& log, const QDate& today)
{
    // The one :d parameter fills both BegDate and EndDate with the same stored date.
    log.exec(
        QStringLiteral("INSERT INTO Cruises (CruiseName, BegDate, EndDate, CruiseNum, Archived) "
                       "VALUES ('All Cruises', :d, :d, 0, 0)"),
        {{QStringLiteral("d"), today}});
}

} // namespace hb
