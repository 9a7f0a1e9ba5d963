/*
 * Lets the user pick a year, a cruise, a date range or the whole log, then shows that period's
 * figures on six tabs, each holding a summary label, a chart and a table. Changes in the chooser
 * go to chooserChanged, which shows only the inputs for the chosen kind. It then calls refresh,
 * which turns the choice into a StatsPeriod, computes m_stats and m_sections, and hands them to
 * fill to load the widgets. m_summaries, m_tables and m_charts are indexed like the sections
 * statsSections returns. Print and export read m_sections and are enabled only while m_stats holds
 * a value.
 */
#include "stats/SeasonStatsDialog.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/ReportPrinter.h"
#include "common/SaveTarget.h"
#include "fuel/FuelEconomyChart.h"
#include "fuel/FuelLog.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogQuery.h"
#include "pages/Csv.h"
#include "stats/StatsChart.h"
#include "vessel/VesselRecord.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hb {

namespace {

const QString Title = QStringLiteral("Season Statistics");

QLabel* captionFor(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The empty separator record is added before every section but the first, decided by whether
// anything has been written yet, so the file neither starts nor ends with a blank record.
QByteArray statsCsv(const std::vector<StatsSection>& sections)
{
    QByteArray out;
    for (const StatsSection& sec : sections) {
        if (!out.isEmpty())
            out += csvRecord({});
        out += csvRecord({sec.title, sec.summary});
        out += csvRecord(sec.headers);
        for (const QStringList& row : sec.rows)
            out += csvRecord(row);
    }
    return out;
}

SeasonStatsDialog::SeasonStatsDialog(AppContext& app, bool metric, QWidget* parent)
    : QDialog(parent), m_app(app), m_metric(metric)
{
    setWindowTitle(Title);
    setObjectName(QStringLiteral("SeasonStats"));
    resize(820, 640);

    m_kind = new QComboBox;
    m_kind->addItems({QStringLiteral("Year"), QStringLiteral("Cruise"),
                      QStringLiteral("Date Range"), QStringLiteral("All Years")});
    m_kind->setAccessibleName(QStringLiteral("Statistics for"));
    m_year = new QComboBox;
    m_year->setAccessibleName(QStringLiteral("Year"));
    m_cruise = new QComboBox;
    m_cruise->setAccessibleName(QStringLiteral("Cruise"));
    const QDate today = app.clock.today();
    // The range inputs start at the first of January through today, so a fresh Date Range choice
    // covers the year so far.
    m_from = new QDateEdit(QDate(today.year(), 1, 1));
    m_from->setAccessibleName(QStringLiteral("From"));
    m_to = new QDateEdit(today);
    m_to->setAccessibleName(QStringLiteral("To"));
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(app.formats.shortDatePattern());
    }

    if (LogConnection* log = openLog()) {
        try {
            std::vector<int> years = logYears(*log);
            // An empty log still gets the current year as an item, so the Year chooser always has
            // a selection and refresh can build a period from it.
            if (years.empty())
                years.push_back(today.year());
            for (int y : years)
                m_year->addItem(QString::number(y), y);
            // Cruise 0 is left out; cruises are listed newest start date first, and each item
            // carries the cruise number as its data for cruisePeriod.
            for (const QVariantList& row : selectRows(
                     *log, QStringLiteral("select CruiseNum, coalesce(CruiseName, '') from Cruises "
                                          "where CruiseNum <> 0 order by BegDate desc, CruiseNum")))
                m_cruise->addItem(row.at(1).toString(), row.at(0).toInt());
        } catch (const LogError& e) {
            // A failed query is reported, and the dialog is still built with whatever items were
            // added before the failure.
            app.messages.error(e.text());
        }
    }

    auto* choose = new QHBoxLayout;
    choose->addWidget(captionFor(QStringLiteral("Statistics &for"), m_kind));
    choose->addWidget(m_kind);
    choose->addWidget(captionFor(QStringLiteral("&Year"), m_year));
    choose->addWidget(m_year);
    choose->addWidget(captionFor(QStringLiteral("&Cruise"), m_cruise));
    choose->addWidget(m_cruise, 1);
    choose->addWidget(captionFor(QStringLiteral("Fro&m"), m_from));
    choose->addWidget(m_from);
    choose->addWidget(captionFor(QStringLiteral("&To"), m_to));
    choose->addWidget(m_to);
    choose->addStretch();

    m_period = new QLabel;
    m_period->setObjectName(QStringLiteral("Period"));
    m_tabs = new QTabWidget;
    m_tabs->setAccessibleName(QStringLiteral("Statistics"));

    const QStringList titles{QStringLiteral("&Distance"),
                             QStringLiteral("&Engines and Days"),
                             QStringLiteral("F&uel Bought"),
                             QStringLiteral("Fuel Eco&nomy"),
                             QStringLiteral("&Generator and Watermaker"),
                             QStringLiteral("E&xpenses")};
    for (int i = 0; i < titles.size(); ++i) {
        QString name = titles[i];
        name.remove(u'&');
        auto* page = new QWidget;
        page->setAccessibleName(name);
        auto* layout = new QVBoxLayout(page);
        auto* summary = new QLabel;
        summary->setAccessibleName(name + QStringLiteral(" summary"));
        summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Summaries are selectable and take focus, so keyboard users can reach and copy them.
        summary->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(summary);
        // The fourth tab, Fuel Economy, shows a FuelEconomyChart instead of a StatsChart. A null
        // entry keeps m_charts indexed like m_tables and m_sections, and fill skips it.
        if (i == 3) {
            m_economy = new FuelEconomyChart;
            layout->addWidget(m_economy, 1);
            m_charts.push_back(nullptr);
        } else {
            auto* chart = new StatsChart(name + QStringLiteral(" chart"));
            layout->addWidget(chart, 1);
            m_charts.push_back(chart);
        }
        auto* table = new QTableWidget;
        table->setAccessibleName(name + QStringLiteral(" table"));
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        // With Tab navigation off, Tab leaves the table instead of stepping through its cells.
        table->setTabKeyNavigation(false);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        layout->addWidget(table, 1);
        m_summaries.push_back(summary);
        m_tables.push_back(table);
        m_tabs->addTab(page, titles[i]);
    }

    auto* buttons = new QDialogButtonBox;
    m_print = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::ActionRole);
    m_print->setAccessibleName(QStringLiteral("Print"));
    m_export = buttons->addButton(QStringLiteral("Export CS&V.."), QDialogButtonBox::ActionRole);
    m_export->setAccessibleName(QStringLiteral("Export CSV"));
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setAccessibleName(QStringLiteral("Close"));
    // Enter in a chooser closes the window rather than printing.
    m_print->setAutoDefault(false);
    m_export->setAutoDefault(false);
    close->setDefault(true);
    connect(m_print, &QPushButton::clicked, this, &SeasonStatsDialog::print);
    connect(m_export, &QPushButton::clicked, this, &SeasonStatsDialog::exportCsv);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choose);
    layout->addWidget(m_period);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &SeasonStatsDialog::chooserChanged);
    connect(m_year, &QComboBox::currentIndexChanged, this, &SeasonStatsDialog::refresh);
    connect(m_cruise, &QComboBox::currentIndexChanged, this, &SeasonStatsDialog::refresh);
    connect(m_from, &QDateEdit::editingFinished, this, &SeasonStatsDialog::refresh);
    connect(m_to, &QDateEdit::editingFinished, this, &SeasonStatsDialog::refresh);
    // Runs once here to hide the inputs that do not belong to the first kind and to compute the
    // initial statistics.
    chooserChanged();
}

LogConnection* SeasonStatsDialog::openLog() const
{
    return m_app.log && m_app.log->isOpen() ? m_app.log : nullptr;
}

QLabel* SeasonStatsDialog::summary(int section) const
{
    return m_summaries.at(size_t(section));
}

QTableWidget* SeasonStatsDialog::table(int section) const
{
    return m_tables.at(size_t(section));
}

void SeasonStatsDialog::showYear(int year)
{
    // m_filling stops the signals raised by the setters below from refreshing halfway through. The
    // single chooserChanged at the end then refreshes once, with year and kind both set.
    m_filling = true;
    m_kind->setCurrentIndex(int(Kind::Year));
    // A year missing from the log's list is added, so any year can be shown, even one without
    // rows.
    if (m_year->findData(year) < 0)
        m_year->addItem(QString::number(year), year);
    m_year->setCurrentIndex(m_year->findData(year));
    m_filling = false;
    chooserChanged();
}

void SeasonStatsDialog::showCruise(int cruise)
{
    m_filling = true;
    m_kind->setCurrentIndex(int(Kind::Cruise));
    // An unknown cruise number gives index -1, which leaves no cruise selected; refresh then finds
    // no period and the dialog shows that there are no statistics.
    m_cruise->setCurrentIndex(m_cruise->findData(cruise));
    m_filling = false;
    chooserChanged();
}

void SeasonStatsDialog::showRange(const QDate& from, const QDate& to)
{
    m_filling = true;
    m_kind->setCurrentIndex(int(Kind::Range));
    m_from->setDate(from);
    m_to->setDate(to);
    m_filling = false;
    chooserChanged();
}

void SeasonStatsDialog::showAllYears()
{
    // The kind combo's currentIndexChanged signal calls chooserChanged, so this change reaches
    // refresh only when the index actually changes.
    m_kind->setCurrentIndex(int(Kind::AllYears));
}

void SeasonStatsDialog::chooserChanged()
{
    if (m_filling)
        return;
    const auto kind = Kind(m_kind->currentIndex());
    m_year->setVisible(kind == Kind::Year);
    m_cruise->setVisible(kind == Kind::Cruise);
    m_from->setVisible(kind == Kind::Range);
    m_to->setVisible(kind == Kind::Range);
    for (QLabel* label : findChildren<QLabel*>()) {
        // isHidden is used instead of isVisible because it reflects the setVisible calls above
        // even before the dialog is shown. The "Statistics for" caption is skipped so it always
        // stays.
        if (QWidget* buddy = label->buddy(); buddy && buddy != m_kind)
            label->setVisible(!buddy->isHidden());
    }
    refresh();
}

void SeasonStatsDialog::refresh()
{
    if (m_filling)
        return;
    // Old results are dropped first, so a failed or impossible period leaves the tabs empty rather
    // than showing the previous period's figures.
    m_stats.reset();
    m_sections.clear();
    std::optional<StatsPeriod> period;
    LogConnection* log = openLog();
    try {
        switch (Kind(m_kind->currentIndex())) {
        case Kind::Year:
            // A year period needs no log, but the statistics below are computed only when a log is
            // open.
            if (m_year->currentIndex() >= 0)
                period = yearPeriod(m_year->currentData().toInt());
            break;
        case Kind::Cruise:
            if (log && m_cruise->currentIndex() >= 0)
                period = cruisePeriod(*log, m_cruise->currentData().toInt());
            break;
        case Kind::Range:
            // A From date after To gives no period, for example 6/30 to 6/1.
            if (m_from->date() <= m_to->date())
                period =
                    StatsPeriod{m_from->date(), m_to->date(), std::nullopt,
                                m_app.formats.shortDate(m_from->date()) + QStringLiteral(" - ") +
                                    m_app.formats.shortDate(m_to->date())};
            break;
        case Kind::AllYears:
            if (log)
                period = wholeLogPeriod(*log);
            break;
        }
        if (log && period) {
            // The vessel record and fuel log are rebuilt from the open log on each refresh, so the
            // figures follow the log's current rows.
            VesselRecord vessel(*log, m_app.settings);
            const FuelLog fuel(*log, vessel);
            m_stats = seasonStats(*log, fuel, *period, m_metric);
            m_sections = statsSections(*m_stats, m_app.formats);
        }
    } catch (const LogError& e) {
        // Errors are reported, and fill still runs so the widgets match whatever m_stats and
        // m_sections hold afterwards.
        m_app.messages.error(e.text());
    }
    fill();
}

void SeasonStatsDialog::fill()
{
    if (!m_stats) {
        m_period->setText(QStringLiteral("No statistics: choose a period with rows in the log."));
    } else {
        const StatsPeriod& p = m_stats->period;
        m_period->setText(p.name + QStringLiteral(": ") + m_app.formats.shortDate(p.from) +
                          QStringLiteral(" to ") + m_app.formats.shortDate(p.to));
    }
    m_print->setEnabled(m_stats.has_value());
    m_export->setEnabled(m_stats.has_value());
    // Every tab is cleared first. Tabs without a section, which is all six when there are no
    // statistics, also lose their summary, tool tip and columns.
    for (size_t i = 0; i < m_tables.size(); ++i) {
        QTableWidget* table = m_tables[i];
        table->clear();
        table->setRowCount(0);
        if (i >= m_sections.size()) {
            m_summaries[i]->clear();
            m_summaries[i]->setToolTip({});
            table->setColumnCount(0);
            continue;
        }
        const StatsSection& sec = m_sections[i];
        m_summaries[i]->setText(sec.summary);
        m_summaries[i]->setToolTip(sec.summaryTip);
        table->setColumnCount(int(sec.headers.size()));
        table->setHorizontalHeaderLabels(sec.headers);
        table->setRowCount(int(sec.rows.size()));
        for (int r = 0; r < int(sec.rows.size()); ++r) {
            const QStringList& row = sec.rows[size_t(r)];
            for (int c = 0; c < row.size(); ++c) {
                auto* item = new QTableWidgetItem(row[c]);
                // QStringList::value gives an empty tip for a row without one.
                item->setToolTip(sec.rowTips.value(r));
                table->setItem(r, c, item);
            }
        }
        table->resizeColumnsToContents();
        if (m_charts[i])
            m_charts[i]->show(sec.chart, sec.title + QStringLiteral(" per month"));
    }
    if (m_stats)
        m_economy->show(m_stats->economy, m_metric, m_stats->economyConverted);
    else
        m_economy->show({}, m_metric, false);
}

QString SeasonStatsDialog::printTitle() const
{
    return Title + QStringLiteral(": ") + (m_stats ? m_stats->period.name : QString());
}

void SeasonStatsDialog::print()
{
    if (!m_stats || !m_app.reports)
        return;
    m_app.reports->printLines(printTitle(), statsLines(m_sections));
}

void SeasonStatsDialog::exportCsv()
{
    if (!m_stats)
        return;
    // Slashes in the period name would act as path separators, so "6/1/2026 - 6/30/2026" becomes
    // "Statistics 6-1-2026 - 6-30-2026.csv" in the home folder.
    const QString suggested = QDir::home().filePath(
        QStringLiteral("Statistics ") + QString(m_stats->period.name).replace(u'/', u'-') +
        QStringLiteral(".csv"));
    const QString target =
        chooseSaveTarget(m_app.fileDialogs, m_app.messages, QStringLiteral("Export CSV"), suggested,
                         QStringLiteral("CSV files (*.csv)"), QStringLiteral(".csv"));
    // An empty target means the user cancelled the save.
    if (target.isEmpty())
        return;
    // writeCsvFile returns an empty string on success and the error text otherwise.
    if (const QString error = writeCsvFile(target, statsCsv(m_sections)); !error.isEmpty())
        m_app.messages.error(QStringLiteral("The statistics could not be written to %1: %2")
                                 .arg(QDir::toNativeSeparators(target), error));
}

} // namespace hb
