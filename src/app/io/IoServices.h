#pragma once

#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "pages/PageHost.h"
#include "pages/SearchForm.h"

#include <QStringList>

namespace hb::io {

// The program's services for a command line: nobody to ask. A question is answered No
// (Cancel), and every message is kept for the one line a failure prints.
class NoOneToAsk : public Messages
{
public:
    Answer show(Kind kind, const QString& text, Buttons buttons, const QString& title) override;
    QStringList errors; // error and warning texts shown, in order
};

class NoFileDialogs : public FileDialogs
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

class NoSearch : public SearchDialogs
{
public:
    std::optional<SearchInput> askSearch(const SearchSpec&, const QDate&, QWidget*) override
    {
        return std::nullopt;
    }
};

// Hosts a page that is never shown: no search, no status bar, no moves to other pages.
class QuietHost : public PageHost
{
public:
    explicit QuietHost(bool metric) : m_metric(metric) {}
    bool searchActive() const override { return false; }
    void setSearchActive(bool) override {}
    void showSearchButtons(bool) override {}
    void setStatusText(const QString&) override {}
    void showPage(Page) override {}
    // A page that cannot work on the log has said why; the command fails with it.
    void endProgram() override {}
    bool metric() const override { return m_metric; }

private:
    bool m_metric;
};

} // namespace hb::io
