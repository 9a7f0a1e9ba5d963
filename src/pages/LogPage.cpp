#include "pages/LogPage.h"

#include "common/Clock.h"
#include "common/FileDialogs.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/ReportPrinter.h"
#include "common/SaveTarget.h"
#include "common/Shell.h"
#include "pages/CommandGuard.h"
#include "pages/Csv.h"
#include "pages/DateBox.h"
#include "pages/EditBar.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "pages/LookupBox.h"
#include "pages/RecordSetModel.h"
#include "pages/SearchForm.h"
#include "settings/StateStore.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace hb {

const QString LogPage::DeleteQuestion =
    QStringLiteral("You are about to delete information from your log! \r\n              THIS "
                   "CANNOT BE UNDONE!\r\n         Are you sure you want to do this?");

namespace {

const QString CannotSearch =
    QStringLiteral("You can NOT search when you are\r\n      adding or editing a record!");
const QString ShowingAll = QStringLiteral("Now showing ALL records, editing is enabled!");
const QString NoMatch = QStringLiteral("No records match that criteria!");
const QString ShowingMatches =
    QStringLiteral("                 Now only showing records that match that criteria!");

} // namespace

QString LogPage::leaveQuestion(const QString& name)
{
    return QStringLiteral(
               "Would you like to save your changes before\r\n              leaving the ") +
           name + QStringLiteral(" log?");
}

namespace {

// What the page's list reads for every row: its columns, the columns it is ordered by and those
// its rows are chosen by. A row's other columns are read when it is shown.
QStringList listedColumns(const LogPageSpec& spec)
{
    QStringList columns;
    for (const ListColumn& c : spec.columns)
        columns << c.field;
    for (const QString& order : {spec.order, spec.showAllOrder, spec.searchBase.order}) {
        for (const QString& term : order.split(u',', Qt::SkipEmptyParts))
            columns << term.simplified().section(u' ', 0, 0);
    }
    columns << QStringLiteral("Archived");
    if (!spec.searchBase.kindColumn.isEmpty())
        columns << spec.searchBase.kindColumn;
    return columns;
}

} // namespace

LogPage::LogPage(PageContext& context, LogPageSpec spec, QWidget* parent)
    : QWidget(parent), m_context(context), m_spec(std::move(spec))
{
    setObjectName(QString::fromLatin1(pageInfo(m_spec.page).name));
    m_query = new RecordSet(*m_context.app.log, this);
    m_query->setListedColumns(listedColumns(m_spec));
    m_model = new RecordSetModel(*m_query, m_context.app.formats, m_spec.columns, this);
    m_binder = new FieldBinder(*m_query, m_spec.table, this);
    m_binder->setFormats(m_context.app.formats);

    auto* heading = new QLabel(m_spec.title);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);

    m_list = new LogList(m_spec.listCaption.isEmpty() ? m_spec.title : m_spec.listCaption);
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setModel(m_model);
    m_list->setWheelMoves(m_spec.wheelMoves);
    m_list->horizontalHeader()->setSectionsClickable(m_spec.sortable);

    m_editBar = new EditBar;
    m_showAll = new QCheckBox(m_spec.showAllCaption);
    m_showAll->setObjectName(QStringLiteral("ShowAll"));
    m_showAll->setAccessibleName(m_spec.showAllCaption);

    m_details = new QGridLayout;
    m_form = std::make_unique<FormBuilder>(*m_details, *m_binder, m_context.app, m_spec.table);
    m_buttons = new QVBoxLayout;
    m_buttons->setAlignment(Qt::AlignTop);

    auto* detailsAndButtons = new QHBoxLayout;
    detailsAndButtons->addLayout(m_details, 1);
    detailsAndButtons->addLayout(m_buttons);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_editBar);
    bar->addSpacing(12);
    bar->addWidget(m_showAll);
    bar->addStretch(1);

    // The form scrolls inside the page on a small screen; the user moves the border between
    // the list and the form, and it is kept with the window state.
    auto* formArea = new QWidget;
    auto* formLayout = new QVBoxLayout(formArea);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addLayout(detailsAndButtons);
    formLayout->addStretch(1); // the fields keep together at the top
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("FormArea"));
    scroll->setWidget(formArea);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the keyboard goes to the fields, not their frame
    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addLayout(bar);
    lowerLayout->addWidget(scroll, 1);

    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setObjectName(QStringLiteral("ListAndForm"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(lower);
    m_splitter->setStretchFactor(0, 2);
    m_splitter->setStretchFactor(1, 3);
    // At least five rows of the list show.
    m_list->setMinimumHeight(m_list->horizontalHeader()->sizeHint().height() +
                             6 * m_list->verticalHeader()->defaultSectionSize());
    m_list->setStateKey(objectName());
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_splitterMoved = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_splitter, 1);

    QPushButton* print = addButton(QStringLiteral("Print"));
    connect(print, &QPushButton::clicked, this, [this] { command([this] { this->print(); }); });
    QPushButton* csv = addButton(QStringLiteral("Export list as CSV.."));
    connect(csv, &QPushButton::clicked, this, [this] { command([this] { exportCsv(); }); });

    connectEditBar(*m_editBar, *this);
    connect(m_list, &LogList::titleClicked, this, &LogPage::titleClicked);
    connect(m_list, &LogList::wheelStep, this, &LogPage::wheelStep);
    connect(m_list, &LogList::rowClicked, this, &LogPage::rowClicked);
    connect(m_showAll, &QCheckBox::clicked, this, &LogPage::showAllClicked);
    connect(m_query, &RecordSet::stateChanged, this, &LogPage::followState);
    connect(m_query, &RecordSet::currentChanged, this, &LogPage::followCurrent);
    connect(m_query, &RecordSet::dataReset, this, [this] {
        followState();
        followCurrent();
    });
    connect(m_query, &RecordSet::rowRemoved, this, [this] { followState(); });
    // A list that was empty when first shown fits its columns to the first row saved.
    connect(m_query, &RecordSet::posted, this, [this] { fitColumnsOnce(); });
    connect(m_query, &RecordSet::rowInserted, this, [this] { followState(); });
    // Every delete asks first, whatever else a page does before it.
    m_query->beforeDelete = [this](RecordSet&) { return confirmDelete(); };
    followState();
}

LogPage::~LogPage()
{
    saveLayout();
}

void LogPage::hideEvent(QHideEvent* event)
{
    saveLayout();
    QWidget::hideEvent(event);
}

void LogPage::fitColumnsOnce()
{
    if (m_fitted || !m_query->isOpen() || m_query->recordCount() == 0)
        return;
    m_fitted = true;
    m_list->fitColumns();
}

void LogPage::saveLayout()
{
    // What the user dragged is kept once, when the page is left or closed.
    m_list->saveWidths();
    if (m_splitterMoved) {
        m_splitterMoved = false;
        windowStateStore()->setValue(QStringLiteral("Splitters/") + objectName(),
                                     m_splitter->saveState());
    }
}

Messages& LogPage::messages()
{
    return m_context.app.messages;
}

const Clock& LogPage::clock() const
{
    return m_context.app.clock;
}

const Formats& LogPage::formats() const
{
    return m_context.app.formats;
}

bool LogPage::command(const std::function<void()>& run)
{
    return runCommand(messages(), run);
}

void LogPage::buildForm(const Fields& fields, FormFlow flow)
{
    m_form->build(fields, flow);
    if (!m_spec.archiveCaption.isEmpty())
        m_form->addArchiveBox(m_spec.archiveCaption);
    // With the keyboard, Save and Cancel come right after the last field (they show only while
    // a row is added or edited); Ctrl+Enter saves from anywhere on the page.
    if (QWidget* last = m_binder->lastField()) {
        QWidget::setTabOrder(last, m_editBar->button(EditBar::Save));
        QWidget::setTabOrder(m_editBar->button(EditBar::Save), m_editBar->button(EditBar::Cancel));
    }
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* save = new QShortcut(keys, this);
        save->setContext(Qt::WidgetWithChildrenShortcut);
        connect(save, &QShortcut::activated, this, [this] {
            if (editing())
                m_editBar->button(EditBar::Save)->click();
        });
    }
}

void LogPage::setListColumnHidden(const QString& field, bool hidden)
{
    for (size_t c = 0; c < m_spec.columns.size(); ++c) {
        if (m_spec.columns[c].field.compare(field, Qt::CaseInsensitive) != 0 ||
            m_list->isColumnHidden(int(c)) == hidden)
            continue;
        m_list->setColumnHidden(int(c), hidden);
        // A column hidden when the list was fitted gets its width when it is shown.
        if (!hidden &&
            m_list->columnWidth(int(c)) < m_list->horizontalHeader()->sectionSizeHint(int(c)))
            m_list->resizeColumnToContents(int(c));
    }
}

Selection LogPage::normalSelection() const
{
    return hb::normalSelection(m_spec.table, m_spec.order);
}

Selection LogPage::showAllSelection(bool all) const
{
    return hb::showAllSelection(m_spec.table, all,
                                m_spec.showAllOrder.isEmpty() ? m_spec.order : m_spec.showAllOrder);
}

QWidget* LogPage::fieldWidget(const QString& column) const
{
    return m_binder->widget(column);
}

QWidget* LogPage::firstField()
{
    return m_binder->firstField();
}

QPushButton* LogPage::addButton(const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(caption);
    b->setAccessibleName(caption);
    m_buttons->addWidget(b);
    return b;
}

const QString LogPage::NoCalculator =
    QStringLiteral("No calculator program was found on this computer.");

QPushButton* LogPage::addCalculatorButton()
{
    QPushButton* b = addButton(QStringLiteral("Calculator"));
    connect(b, &QPushButton::clicked, this, [this] {
        Shell& shell = m_context.app.shell;
        if (!shell.startProgram(QStringLiteral("gnome-calculator"), {}) &&
            !shell.startProgram(QStringLiteral("kcalc"), {}) &&
            !shell.startProgram(QStringLiteral("galculator"), {}))
            messages().error(NoCalculator);
    });
    return b;
}

QPushButton* LogPage::addPageButton(const QString& caption, Page to)
{
    QPushButton* b = addButton(caption);
    connect(b, &QPushButton::clicked, this, [this, to] { m_context.host.showPage(to); });
    m_pageButtons.emplace_back(to, b);
    return b;
}

bool LogPage::editing() const
{
    const RecordSet::State s = m_query->state();
    return s == RecordSet::State::Insert || s == RecordSet::State::Edit;
}

void LogPage::followState()
{
    const bool edit = editing();
    m_editBar->follow(*m_query);
    m_editBar->setChangesAllowed(!m_searchShown);
    m_list->setEnabled(!edit);
    // Controls that reload the list wait until the row is saved or cancelled.
    m_showAll->setEnabled(!edit && !m_searchShown);
    if (m_binder->editable() != edit) {
        m_binder->setEditable(edit);
        m_binder->load();
        // While a row is added or edited the page's own fields hold what the user typed.
        if (!edit)
            showCurrent();
    }
    editingChanged(edit);
}

void LogPage::followCurrent()
{
    m_list->showCurrentRow(m_query->isOpen() && !m_query->isEmpty() ? m_query->recNo() - 1 : -1);
    m_binder->load();
    if (!editing())
        showCurrent();
}

void LogPage::reopen(const Selection& selection)
{
    m_model->setBoldColumn(-1);
    m_query->open(selection.sql, selection.params);
}

bool LogPage::showAllTicked() const
{
    return m_showAll->isChecked();
}

void LogPage::restoreList()
{
    reopen(boxSelection());
    listRestored();
}

void LogPage::listAgain()
{
    // The list still shown is the one the box asks for, in its own order: it is shown again
    // from its first row, as reading it again would, without reading it.
    const Selection box = boxSelection();
    if (m_query->isOpen() && m_query->sql() == box.sql && m_query->params() == box.params &&
        m_query->sortText().isEmpty()) {
        m_model->setBoldColumn(-1);
        m_query->first();
        followCurrent();
        listRestored();
        return;
    }
    restoreList();
}

Selection LogPage::boxSelection() const
{
    return m_showAll->isChecked() ? showAllSelection(true) : m_normal;
}

void LogPage::showStep()
{
    command([this] {
        m_normal = normalSelection();
        m_searchShown = false;
        // The list matches the "Show All" box as the user left it.
        // Drop-down lists are filled afresh: the lookup editor or another page may have
        // changed them.
        for (LookupBox* box : findChildren<LookupBox*>())
            box->refill();
        for (DateBox* d : findChildren<DateBox*>()) {
            d->setDisplayPattern(formats().shortDatePattern());
            d->setToday(clock().today());
        }
        reopen(boxSelection());
        if (!m_shownOnce) {
            m_shownOnce = true;
            const QByteArray state = windowStateStore()
                                         ->value(QStringLiteral("Splitters/") + objectName())
                                         .toByteArray();
            // Until the user moves it, the list shows a handful of rows and the form the rest.
            if (state.isEmpty() || !m_splitter->restoreState(state))
                m_splitter->setSizes({m_list->minimumHeight(), 4 * m_list->minimumHeight()});
        }
        fitColumnsOnce();
        // The page's status text, where it has one, is the page registry's.
        if (const char* status = pageInfo(m_spec.page).statusText; *status)
            m_context.host.setStatusText(QString::fromLatin1(status));
        pageShown();
    });
    followState();
}

bool LogPage::leaveStep()
{
    if (!editing())
        return true;
    if (messages().confirm(leaveQuestion(m_spec.leaveName)))
        return saveRow();
    command([this] { m_query->cancel(); });
    return !editing();
}

RecordSet::Verdict LogPage::confirmDelete()
{
    const Messages::Answer a =
        messages().show(Messages::Kind::Warning, DeleteQuestion, Messages::Buttons::YesNo);
    return a == Messages::Answer::Yes ? RecordSet::Proceed : RecordSet::Abort;
}

void LogPage::firstRow()
{
    command([this] { m_query->first(); });
}

void LogPage::lastRow()
{
    command([this] { m_query->last(); });
}

void LogPage::newRow()
{
    QWidget* before = QApplication::focusWidget();
    command([this] { m_query->append(); });
    focusFirstField(before);
}

void LogPage::deleteRow()
{
    command([this] { m_query->remove(); });
}

void LogPage::editRow()
{
    QWidget* before = QApplication::focusWidget();
    command([this] { m_query->edit(); });
    // What the page's edit handler put into the row is shown.
    if (editing())
        m_binder->load();
    focusFirstField(before);
}

void LogPage::focusFirstField(QWidget* before)
{
    // The keyboard goes where typing goes: a key pressed right after New or Edit must not reach
    // a button (Space would save, Enter print).
    if (!editing())
        return;
    QWidget* f = firstField();
    if (!f)
        return;
    // A field the page's own handler chose keeps the keyboard; anything else (a button, the
    // form's frame taking over from the list that was disabled) gives it to the first field.
    QWidget* now = QApplication::focusWidget();
    const bool field = qobject_cast<QLineEdit*>(now) || qobject_cast<QAbstractSpinBox*>(now) ||
                       qobject_cast<QComboBox*>(now) || qobject_cast<QPlainTextEdit*>(now);
    if (now && now != before && isAncestorOf(now) && field)
        f = now;
    else
        f->setFocus(Qt::OtherFocusReason);
    // What is typed first replaces what the field shows: all of a line, the first part of a
    // date or time.
    if (auto* e = qobject_cast<QLineEdit*>(f)) {
        e->selectAll();
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(f)) {
        d->setCurrentSectionIndex(0);
        d->setSelectedSection(d->currentSection());
    }
}

bool LogPage::saveRow()
{
    if (!editing())
        return true;
    command([this] {
        // The edit bar's buttons take no focus: a drop-down still holding it is checked here,
        // so that its text reaches the row in capitals.
        for (LookupBox* box : findChildren<LookupBox*>())
            box->checkPending();
        if (const std::optional<FieldBinder::Refusal> refused = m_binder->collect()) {
            messages().error(refused->text);
            refused->widget->setFocus();
            return;
        }
        m_query->post();
    });
    return !editing();
}

void LogPage::cancelRow()
{
    command([this] { m_query->cancel(); });
}

void LogPage::titleClicked(int column)
{
    if (!m_spec.sortable || editing() || column < 0 || column >= int(m_spec.columns.size()))
        return;
    const QString field = m_spec.columns[size_t(column)].field;
    command([this, field, column] {
        if (m_query->sort(toggledSort(m_query->sortText(), field)))
            m_model->setBoldColumn(column);
    });
}

void LogPage::wheelStep(int step)
{
    command([this, step] {
        if (step > 0)
            m_query->next();
        else
            m_query->prior();
    });
}

void LogPage::rowClicked(int row)
{
    command([this, row] { m_query->moveTo(row + 1); });
    followCurrent();
}

void LogPage::showAllClicked()
{
    if (editing() || m_searchShown)
        return;
    command([this] { restoreList(); });
}

void LogPage::search()
{
    if (!m_spec.search)
        return;
    if (editing()) {
        messages().error(CannotSearch);
        return;
    }
    PageHost& host = m_context.host;
    host.showSearchButtons(true);
    const std::optional<SearchInput> input =
        m_context.searchDialogs.askSearch(*m_spec.search, clock().today(), this);
    if (!input) {
        host.showSearchButtons(false);
        host.setSearchActive(false);
        return;
    }
    host.setSearchActive(true);
    SearchBase base = m_spec.searchBase;
    if (base.table.isEmpty())
        base.table = m_spec.table;
    const SearchPlan plan = buildSearch(base, *m_spec.search, *input);
    if (plan.outcome == SearchPlan::Outcome::ShowAll) {
        m_searchShown = false;
        command([this] { restoreList(); });
        messages().information(ShowingAll);
        host.setSearchActive(false);
        host.showSearchButtons(false);
        followState();
        return;
    }
    // The rows shown stay until the search has found some.
    bool found = false;
    const bool ran = command([this, &plan, &found] {
        found = m_query->openIfAny(plan.selection.sql, plan.selection.params);
        if (found)
            m_model->setBoldColumn(-1);
    });
    if (!ran || !found) {
        m_searchShown = false;
        command([this, ran] { ran ? listAgain() : restoreList(); });
        if (ran)
            messages().warning(NoMatch);
        followState();
        return; // the search stays active until "Cancel Search"
    }
    m_searchShown = true;
    followState();
    messages().information(ShowingMatches);
}

void LogPage::cancelSearch()
{
    // The whole list comes back by reading it again: a row being added or edited is asked
    // about first, as when leaving the page.
    if (!leaveStep())
        return;
    m_searchShown = false;
    command([this] { restoreList(); });
    followState();
    PageHost& host = m_context.host;
    host.setStatusText(QString());
    host.showSearchButtons(false);
    messages().information(ShowingAll);
    host.setSearchActive(false);
}

void LogPage::exportCsv()
{
    const QString target = chooseSaveTarget(
        m_context.app.fileDialogs, messages(), QStringLiteral("Export list as CSV"),
        QDir::homePath(), QStringLiteral("CSV files (*.csv)"), QStringLiteral(".csv"));
    if (target.isEmpty())
        return;
    const int rows = m_model->rowCount();
    const QString failed = writeCsvFile(target, listCsv());
    if (!failed.isEmpty()) {
        messages().error(QStringLiteral("The list could not be written to %1: %2")
                             .arg(QDir::toNativeSeparators(target), failed));
        return;
    }
    messages().information(
        QStringLiteral("%1 written to %2.")
            .arg(rows == 1 ? QStringLiteral("1 row was") : QStringLiteral("%1 rows were").arg(rows),
                 QDir::toNativeSeparators(target)));
}

QByteArray LogPage::listCsv() const
{
    QByteArray content;
    QStringList header;
    for (const ListColumn& c : m_spec.columns)
        header << c.title;
    content += csvRecord(header);
    const int rows = m_model->rowCount();
    for (int r = 0; r < rows; ++r) {
        QStringList fields;
        for (int c = 0; c < int(m_spec.columns.size()); ++c)
            fields << m_model->exportText(r, c);
        content += csvRecord(fields);
    }
    return content;
}

void LogPage::print()
{
    if (ReportPrinter* reports = m_context.app.reports) {
        reports->printReport(m_spec.report, m_query->sql(), m_query->params());
        return;
    }
    messages().information(QStringLiteral("Printing comes in a later version of Helmbook."));
}

} // namespace hb
