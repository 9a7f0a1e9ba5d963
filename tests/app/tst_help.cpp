/*
 * Checks the help system end to end: the shipped HTML pages and their links and anchors, the topic
 * each program page offers, how HelpWindow picks, follows and falls back between pages, and the
 * right-click "What's This?" menu. The helpers in the anonymous namespace read pages from the
 * shipped folder and pull out link targets and anchors with regular expressions. The data-driven
 * slots make one row per source page or per registered page and check each against the shipped
 * folder. The window tests reach the browser and buttons by object name, so the window must keep
 * those names.
 */
#include "app/LogPages.h"
#include "app/help/ContextHelp.h"
#include "app/help/HelpWindow.h"
#include "pages/PageHost.h"
#include "pages/Pages.h"

#include "TestSupport.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

using namespace hb;

namespace {

// The shipped folder, which differs from HB_HELP_SOURCE_DIR used by sourcePages: pages are listed
// from the sources and looked up here, so a source page not copied into the shipped folder fails.
const QString HelpDir = QStringLiteral(HB_HELP_DIR);

// Returns an empty string when the file cannot be opened, so callers treat empty as "not shipped";
// an existing but empty file looks the same.
QString readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The targets of every href and src of a page, in order.
QStringList linksOf(const QString& html)
{
    // Only double-quoted values are matched, and the capture is the text between the quotes, e.g.
    // href="logs.html#wizard" gives logs.html#wizard; static so the pattern is built once.
    static const QRegularExpression link(QStringLiteral("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const auto& m : link.globalMatch(html))
        out << m.captured(1);
    return out;
}

bool hasAnchor(const QString& html, const QString& anchor)
{
    // Escaping makes the anchor's characters literal, and the quotes around it make the match
    // exact: anchor "wiz" does not match id="wizard". Either a name or an id attribute counts.
    const QString quoted = QRegularExpression::escape(u'"' + anchor + u'"');
    return QRegularExpression(QStringLiteral("\\b(?:name|id)\\s*=\\s*") + quoted)
        .match(html)
        .hasMatch();
}

QStringList sourcePages()
{
    // Only regular files ending in .html, sorted by name, so data rows come in a stable order.
    return QDir(QStringLiteral(HB_HELP_SOURCE_DIR))
        .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QTextBrowser* browserOf(HelpWindow& window)
{
    // Found by the object name "HelpBrowser", so the window must give its browser that name.
    return window.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
}

QString shownPage(HelpWindow& window)
{
    // Only the file name of the local source is compared, e.g. a source of
    // .../help/backup.html#ninth-quit gives backup.html, so the folder path and fragment do not
    // matter.
    return QFileInfo(browserOf(window)->source().toLocalFile()).fileName();
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linksResolve_data()
    {
        QTest::addColumn<QString>("page");
        // One row per source page, named after its file.
        for (const QString& page : sourcePages())
            QTest::newRow(qPrintable(page)) << page;
    }

    // Every page ships, and every link in it leads to a shipped file and, with "#", to an
    // anchor on that page.
    void linksResolve()
    {
        QFETCH(QString, page);
        const QString html = readPage(QDir(HelpDir).filePath(page));
        QVERIFY2(!html.isEmpty(), qPrintable(page + QLatin1String(" is not in ") + HelpDir));
        QVERIFY2(html.contains(QLatin1String("<title>")), "page without a title");

        for (const QString& link : linksOf(html)) {
            // A link with a scheme is skipped; relative links such as "backup.html" or "#top" have
            // none.
            if (!QUrl(link).scheme().isEmpty()) // a page on the web, an e-mail address
                continue;
            const qsizetype hash = link.indexOf(u'#');
            const QString file = hash < 0 ? link : link.left(hash);
            // A link of only "#top" has an empty file part and so targets the page itself;
            // "logs.html#wizard" targets logs.html with anchor wizard.
            const QString target = file.isEmpty() ? page : file;
            const QString targetHtml = readPage(QDir(HelpDir).filePath(target));
            // The second condition rejects any link with a folder part, such as "sub/x.html" or
            // "../help/x.html", even when that file exists.
            QVERIFY2(QFileInfo(QDir(HelpDir).filePath(target)).isFile() &&
                         QFileInfo(target).fileName() == target,
                     qPrintable(page + QLatin1String(": broken link ") + link));
            // The anchor is looked up in the target page, which the check above has already shown
            // to exist.
            if (hash >= 0)
                QVERIFY2(hasAnchor(targetHtml, link.mid(hash + 1)),
                         qPrintable(page + QLatin1String(": no anchor for ") + link));
        }
    }

    void contentsLinksEveryPage()
    {
        const QStringList pages = sourcePages();
        // Every source page other than contents.html must be linked from it; links are compared by
        // their file part only.
        QVERIFY(pages.contains(QStringLiteral("contents.html")));
        QStringList linked;
        for (const QString& link :
             linksOf(readPage(QDir(HelpDir).filePath(QStringLiteral("contents.html")))))
            linked << link.section(u'#', 0, 0);
        for (const QString& page : pages) {
            if (page != QLatin1String("contents.html"))
                QVERIFY2(linked.contains(page), qPrintable(page + QLatin1String(" is not linked "
                                                                                "from contents")));
        }
    }

    void pageTopics_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<bool>("built");
        // The shell builds the cover, setup and export pages itself; every other page is built
        // when the log pages register it, and shown as a page to come otherwise.
        const PageRegistry logPages = logPageRegistry();
        // One row per entry of pageTable, named after the page; built is true for the three shell
        // pages and for any page the log page registry has.
        for (const PageInfo& info : pageTable()) {
            const bool shell = info.page == Page::Helmbk || info.page == Page::Setup ||
                               info.page == Page::ExportLog;
            QTest::newRow(info.name)
                << QString::fromLatin1(info.helpTopic) << (shell || logPages.has(info.page));
        }
    }

    // A page's "What's This?" topic names a shipped page (and an anchor on it), and only a page
    // still to come sends the reader to the page about what comes later.
    void pageTopics()
    {
        QFETCH(QString, topic);
        QFETCH(bool, built);
        // The topic's part before "#" plus ".html": "logs#wizard" gives logs.html and anchor
        // wizard; "backup" gives backup.html with no anchor check.
        const QString file = topic.section(u'#', 0, 0) + QLatin1String(".html");
        const QString html = readPage(QDir(HelpDir).filePath(file));
        QVERIFY2(!html.isEmpty(), qPrintable(file + QLatin1String(" is not in ") + HelpDir));
        if (topic.contains(u'#'))
            QVERIFY2(hasAnchor(html, topic.section(u'#', 1)),
                     qPrintable(QLatin1String("no anchor for ") + topic));
        // Holds both ways: a built page must not point at later.html, and a page not built must.
        QCOMPARE(file == QLatin1String("later.html"), !built);
    }

    void showTopic_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("title");

        // Each row gives the topic passed in, then the page file, fragment and document title
        // expected on screen.
        QTest::newRow("page") << "backup"
                              << "backup.html" << QString() << "Backing up your log";
        QTest::newRow("page and anchor") << "logs#wizard"
                                         << "logs.html"
                                         << "wizard"
                                         << "Logs: new, open, example";
        // Unknown, empty, out-of-folder and ".html" topics all fall back to contents.html: a topic
        // is a bare page name within the folder.
        QTest::newRow("unknown page") << "no-such-page"
                                      << "contents.html" << QString() << "Helmbook Help";
        QTest::newRow("empty") << ""
                               << "contents.html" << QString() << "Helmbook Help";
        QTest::newRow("path out of the folder") << "../help/logs"
                                                << "contents.html" << QString() << "Helmbook Help";
        QTest::newRow("file name") << "logs.html"
                                   << "contents.html" << QString() << "Helmbook Help";
    }

    void showTopic()
    {
        QFETCH(QString, topic);
        QFETCH(QString, page);
        QFETCH(QString, fragment);
        QFETCH(QString, title);

        // showTopic alone must both pick the page and show the window, as a modeless window.
        HelpWindow window(HelpDir);
        window.showTopic(topic);
        QVERIFY(window.isVisible());
        QVERIFY(!window.isModal());
        QCOMPARE(window.windowTitle(), QStringLiteral("Helmbook Help"));
        QCOMPARE(shownPage(window), page);
        QCOMPARE(browserOf(window)->source().fragment(), fragment);
        QCOMPARE(browserOf(window)->documentTitle(), title);
    }

    // Without pages the window still says something useful: where it looked.
    void missingFolder()
    {
        // An existing empty folder, so its "help" subfolder does not exist.
        QTemporaryDir empty;
        HelpWindow window(empty.path() + QLatin1String("/help"));
        window.showTopic(QStringLiteral("logs"));
        QVERIFY(window.isVisible());
        const QString text = browserOf(window)->toPlainText();
        QVERIFY2(text.contains(QLatin1String("not found")), qPrintable(text));
        // The message must name the folder in the platform's own separators; the temporary
        // folder's path is part of it.
        QVERIFY2(text.contains(QDir::toNativeSeparators(empty.path())), qPrintable(text));
    }

    void linksAndHistory()
    {
        HelpWindow window(HelpDir);
        QTextBrowser* browser = browserOf(window);
        auto* back = window.findChild<QPushButton*>(QStringLiteral("BackBtn"));
        auto* forward = window.findChild<QPushButton*>(QStringLiteral("ForwardBtn"));
        auto* contents = window.findChild<QPushButton*>(QStringLiteral("ContentsBtn"));

        // The first page shown starts the history, so Back is disabled.
        window.showContents();
        QCOMPARE(shownPage(window), QStringLiteral("contents.html"));
        QVERIFY(!back->isEnabled());

        // A link is followed relative to the page that holds it.
        Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("backup.html#ninth-quit")));
        QCOMPARE(shownPage(window), QStringLiteral("backup.html"));
        QCOMPARE(browser->source().fragment(), QStringLiteral("ninth-quit"));
        Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("update.html")));
        QCOMPARE(shownPage(window), QStringLiteral("update.html"));

        // Two links followed give a history of contents, backup, update; Back then Forward walks
        // it, and Forward is disabled at its end.
        QVERIFY(back->isEnabled());
        back->click();
        QCOMPARE(shownPage(window), QStringLiteral("backup.html"));
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(shownPage(window), QStringLiteral("update.html"));
        QVERIFY(!forward->isEnabled());

        // A link to a page that is not there lands on the contents, not on an empty page.
        Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("nowhere.html")));
        QCOMPARE(shownPage(window), QStringLiteral("contents.html"));

        Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("logs.html")));
        // Contents returns to contents.html from whichever page is shown.
        contents->click();
        QCOMPARE(shownPage(window), QStringLiteral("contents.html"));
    }

    void defaultFolder()
    {
        // The default folder is share/helmbook/help beside the program's folder, with the ".."
        // resolved away.
        QCOMPARE(HelpWindow::defaultHelpFolder(),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                 QLatin1String("/../share/helmbook/help")));
        QVERIFY(!HelpWindow::defaultHelpFolder().contains(QLatin1String("..")));
    }

    // Right-clicking a widget, or a child of it without a menu of its own, offers the single
    // item "What's This?", which opens the widget's topic; offering again replaces the topic.
    void whatsThis()
    {
        QWidget page;
        // A child with no menu of its own, at (10, 10) inside the page.
        auto* field = new QWidget(&page);
        field->move(10, 10);
        QStringList opened;
        auto open = [&](const QString& topic) { opened << topic; };

        // Sends a mouse context-menu event at (2, 2) in the target and returns the open popup, so
        // only a menu shown as a popup is found.
        const auto rightClick = [](QWidget* target) -> QMenu* {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    target->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(target, &event);
            return qobject_cast<QMenu*>(QApplication::activePopupWidget());
        };
        const auto chooseOnlyItem = [](QMenu* menu) {
            QVERIFY(menu);
            // Counts visible menus among the top-level widgets so a second menu opened alongside
            // the first also fails.
            int menus = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                menus += qobject_cast<QMenu*>(w) && w->isVisible();
            QCOMPARE(menus, 1);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("What's This?"));
            menu->actions().first()->trigger();
            // Closed so the next right-click starts with no popup open.
            menu->close();
        };

        offerHelpTopic(&page, QStringLiteral("backup"), open);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        chooseOnlyItem(rightClick(&page));
        QCOMPARE(opened, QStringList{QStringLiteral("backup")});

        // The child has no handler, so the event reaches the page's and opens the page's topic
        // again.
        chooseOnlyItem(rightClick(field));
        QCOMPARE(opened, (QStringList{QStringLiteral("backup"), QStringLiteral("backup")}));

        opened.clear();
        // A second offer on the same widget must replace the topic, leaving one item; after the
        // clear only the new topic is recorded.
        offerHelpTopic(&page, QStringLiteral("logs#open-log"), open);
        chooseOnlyItem(rightClick(&page));
        QCOMPARE(opened, QStringList{QStringLiteral("logs#open-log")});
    }
};

// The moc include below is needed because TestHelp declares Q_OBJECT in this .cpp file.
HB_TEST_MAIN(TestHelp)
#include "tst_help.moc"
