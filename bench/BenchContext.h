#pragma once

// The services and context a log page needs, answered quietly, for the benchmarks that show
// real pages offscreen.

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/FileDialogs.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "logdb/CreateLog.h"
#include "logdb/LogConnection.h"
#include "pages/PageContext.h"
#include "pages/PageHost.h"
#include "pages/SearchForm.h"
#include "services/LogServices.h"
#include "settings/IniFile.h"

#include <QFile>

namespace hb {

class QuietMessages : public Messages
{
public:
    // Each message is answered Ok, so any confirmation a page asks for goes ahead without a
    // dialog.
    Answer show(Kind, const QString&, Buttons, const QString&) override { return Answer::Ok; }
};
class NoFiles : public FileDialogs
{
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};
class NoShell : public Shell
{
public:
    bool openDocument(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
};
class Host : public PageHost
{
public:
    // The flag is only stored, so a page reading searchActive sees whatever was last set.
    bool searchActive() const override { return active; }
    void setSearchActive(bool on) override { active = on; }
    void showSearchButtons(bool) override {}
    void setStatusText(const QString&) override {}
    void showPage(Page) override {}
    void endProgram() override {}
    bool metric() const override { return false; }
    bool active = false;
};
class OneSearch : public SearchDialogs
{
public:
    // The spec, date and parent are ignored. Each call returns one SearchInput with `text` in slot
    // `criterion` and every other slot left default, so `criterion` must be within the criteria
    // array.
    std::optional<SearchInput> askSearch(const SearchSpec&, const QDate&, QWidget*) override
    {
        SearchInput in;
        in.criteria[size_t(criterion)] = text;
        return in;
    }
    QString text;
    int criterion = 0; // which of the window's text boxes gets it
};

struct Context
{
    QuietMessages messages;
    NoFiles files;
    SystemClock clock;
    NoShell shell;
    Formats formats;
    IniFile settings;
    LogConnection log;
    // This member binds references to members declared above it; placed earlier, it would bind to
    // objects not yet constructed.
    AppContext app{messages, files, clock, shell, settings, formats, &log, nullptr};
    Host host;
    OneSearch search;
    LogServices logs{log, settings, clock};
    // This is built last because it takes app, host, search and logs, all of which must already
    // exist.
    PageContext context{app, host, search, logs};
    // settings is the only member needing an argument, so the ini file lives in the folder the
    // benchmark was given.
    explicit Context(const QString& folder) : settings(folder + QStringLiteral("/Helmbk.ini")) {}

    // Makes a new log `name` in the folder (replacing one an earlier run left), opens it and
    // gives it a vessel record.
    void openNewLog(const QString& folder, const QString& name)
    {
        const QString path = folder + u'/' + name;
        QFile::remove(path);
        CreateAccessDatabase(path);
        CreateNewTables(path);
        log.open(path);
        insertVesselRecord(log, 60);
    }
};

} // namespace hb
