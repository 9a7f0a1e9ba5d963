/*
 * Builds a log page without a window, the way the program builds it, and maps page names typed on
 * the command line to pages. SettingsCopy copies the user's settings into a temporary folder that
 * is removed along with it. PageOnLog wires that copy, the do-nothing services and a quiet host
 * into the contexts a page needs, steps the page once, and fails with the first error the page
 * reported. Both listPageNamed and listPageNames consider only pages the log page registry can
 * make.
 */
#include "app/io/IoPages.h"

#include "app/LogPages.h"
#include "app/io/IoLog.h"
#include "pages/LogPage.h"
#include "services/LogServices.h"
#include "settings/DataFolder.h"
#include "settings/StateStore.h"

#include <QFile>
#include <QSettings>

namespace hb::io {

namespace {

// Keeps letters and digits in lower case, so "Trip Log", "trip-log" and "TRIPLOG" all become
// "triplog".
QString simple(const QString& name)
{
    QString s;
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            s += c.toLower();
    }
    return s;
}

} // namespace

SettingsCopy::SettingsCopy()
{
    const QString copy = m_dir.filePath(QStringLiteral("Helmbk.ini"));
    // Without a data folder: the defaults, as on a first start.
    if (const QString folder = programDataFolder(); !folder.isEmpty())
        QFile::copy(settingsFilePath(folder), copy);
    // Owner read and write are set whatever permissions the copy came with, so the IniFile can
    // write the defaults it reads into the copy.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    m_settings = std::make_unique<IniFile>(copy);
}

PageOnLog::PageOnLog(LogConnection& log, Page page)
{
    // These objects hold references to the members above, which are declared earlier and so
    // outlive them. Members are destroyed in reverse order, so the page goes first.
    m_app = std::make_unique<AppContext>(AppContext{
        m_messages, m_files, m_clock, m_shell, m_settings.settings(), m_formats, &log, nullptr});
    // The units the program's window state keeps (they name a few captions).
    const bool metric = windowStateStore()->value(QStringLiteral("Setup/Units")).toString() ==
                        QLatin1String("Metric");
    m_host = std::make_unique<QuietHost>(metric);
    m_logs = std::make_unique<LogServices>(log, m_settings.settings(), m_clock);
    m_context = std::make_unique<PageContext>(PageContext{*m_app, *m_host, m_search, *m_logs});
    m_hosted = logPageRegistry().make(page, *m_context);
    // A page the registry cannot make and a widget that is not a LogPage both end in the "has no
    // list" failure.
    m_page = m_hosted ? dynamic_cast<LogPage*>(m_hosted->widget()) : nullptr;
    if (!m_page)
        throw Failure{QStringLiteral("the %1 page has no list.")
                          .arg(QString::fromLatin1(pageInfo(page).caption))};
    // After showStep, the first error or warning the page gave through NoOneToAsk becomes the
    // failure.
    m_hosted->showStep();
    if (!m_messages.errors.isEmpty())
        throw Failure{m_messages.errors.first()};
}

PageOnLog::~PageOnLog() = default;

std::optional<Page> listPageNamed(const QString& name)
{
    const QString wanted = simple(name);
    const PageRegistry registry = logPageRegistry();
    // Table order decides between pages that simplify alike. The aliases are tried only after
    // every name and caption has failed.
    for (const PageInfo& info : pageTable()) {
        if (!registry.has(info.page))
            continue;
        if (simple(QString::fromLatin1(info.name)) == wanted ||
            simple(QString::fromLatin1(info.caption)) == wanted)
            return info.page;
    }
    // The plain words people use for the first pages of their kinds.
    const std::pair<const char*, Page> aliases[] = {{"trips", Page::TripTab},
                                                    {"projects", Page::ProjTab},
                                                    {"inventory", Page::InvTab},
                                                    {"boats", Page::ContactTab},
                                                    {"battery", Page::Battery}};
    // For example, "Boats" matches no name or caption here, simplifies to "boats" and so gives
    // ContactTab.
    for (const auto& [alias, page] : aliases) {
        if (wanted == QLatin1String(alias))
            return page;
    }
    return std::nullopt;
}

QStringList listPageNames()
{
    const PageRegistry registry = logPageRegistry();
    QStringList names;
    for (const PageInfo& info : pageTable()) {
        if (registry.has(info.page))
            names << QString::fromLatin1(info.name);
    }
    return names;
}

} // namespace hb::io
