#pragma once

#include "logdb/RecordSet.h"
#include "pages/EditCommands.h"
#include "pages/Field.h"
#include "pages/ListColumns.h"
#include "pages/PageContext.h"
#include "pages/PageHost.h"
#include "pages/Selection.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QVBoxLayout;

namespace hb {

class Clock;
class EditBar;
class FieldBinder;
class FormBuilder;
class Formats;
class LogList;
class Messages;
class RecordSetModel;

// The question a dialog or page asks when it is closed while a row is being added or edited.
inline QString saveChangesQuestion()
{
    return QStringLiteral("Would you like to Save any changes you have made?");
}

// One log as every reader of it sees it: the page's list, its report and the export all take
// the rows from here, so the same rows come out in the same order everywhere. Declared with
// designated initializers:
//   {.page = Page::Battery, .title = "Battery Log", .leaveName = "Batt", .table = "Battery", ...}
struct LogPageSpec
{
    Page page = {};
    QString title = {};       // heading of the page
    QString leaveName = {};   // the log's name in the leave question ("WP")
    QString table = {};       // the table it lists and edits
    QString listCaption = {}; // the list's name for screen readers
    ListColumns columns = {};
    bool sortable = true;   // a title click sorts
    bool wheelMoves = true; // the mouse wheel moves the current row
    std::optional<SearchSpec> search = {};
    SearchBase searchBase = {}; // the rows a search looks in
    QString report = {};        // the report "Print" runs
    QString showAllCaption = QStringLiteral("Show All");
    QString order = {};          // the normal list's order ("ReadDt"); text columns ignore case
    QString showAllOrder = {};   // the order "Show All" lists in
    QString archiveCaption = {}; // the row's "Archive Current ...?" box
    QString helpTopic = {};      // the help page for the page
};

// The declaration of one kind of a table several pages share (the six inventories, the five
// contact kinds): the kind's heading, list, search, report and texts, its search narrowed to
// the rows whose `kindColumn` holds the kind.
template <class Kind>
LogPageSpec kindPageSpec(const Kind& kind, const QString& leaveName, const QString& table,
                         const QString& kindColumn)
{
    return LogPageSpec{
        .page = kind.page,
        .title = QString::fromUtf8(kind.heading),
        .leaveName = leaveName,
        .table = table,
        .listCaption = QString::fromUtf8(kind.heading),
        .columns = kind.columns,
        .wheelMoves = kind.wheelMoves,
        .search = kind.search,
        .searchBase = {table, QStringLiteral("Archived = False"), kindColumn, kind.type, {}},
        .report = QString::fromUtf8(kind.report),
        .archiveCaption = QString::fromUtf8(kind.archiveCaption),
    };
}

// The shared behaviour of every log page: the list of the page's rows over its record set,
// detail fields for the current row, the edit bar, the "Show All" box, sorting by column
// title, the mouse wheel, the leave question, the delete question, search, "Print" and
// "Export list as CSV..". A page adds its fields, its selections and its record handlers.
class LogPage : public QWidget, public HostedPage, public EditCommands
{
    Q_OBJECT
public:
    LogPage(PageContext& context, LogPageSpec spec, QWidget* parent = nullptr);
    ~LogPage() override;

    const LogPageSpec& spec() const { return m_spec; }
    RecordSet& query() { return *m_query; }
    RecordSetModel& model() { return *m_model; }
    LogList& list() { return *m_list; }
    EditBar& editBar() { return *m_editBar; }
    QCheckBox& showAllBox() { return *m_showAll; }
    bool showAllTicked() const;
    FieldBinder& binder() const { return *m_binder; }
    // The widget of a declared field.
    template <class W> W* field(const char* column) const
    {
        return qobject_cast<W*>(fieldWidget(QString::fromLatin1(column)));
    }
    QWidget* fieldWidget(const QString& column) const;
    bool editing() const;
    // Whether a search result is shown.
    bool searchShown() const { return m_searchShown; }

    // HostedPage
    QWidget* widget() override { return this; }
    bool offersSearch() const override { return m_spec.search.has_value(); }
    bool leaveStep() override;
    void showStep() override;
    void search() override;
    void cancelSearch() override;
    std::vector<std::pair<Page, QPushButton*>> pageButtons() const override
    {
        return m_pageButtons;
    }

    // The edit bar's commands; each runs guarded (an error shows its text and ends it).
    void firstRow() override;
    void lastRow() override;
    void newRow() override;
    void deleteRow() override;
    void editRow() override;
    // Saves the row being added or edited; false when the save was refused or failed (the row
    // stays in edit with its values).
    bool saveRow() override;
    void cancelRow() override;
    void exportCsv();
    // The rows listed as CSV, as "Export list as CSV.." writes them.
    QByteArray listCsv() const;
    void print();

    static QString leaveQuestion(const QString& name);
    static const QString DeleteQuestion;
    static const QString NoCalculator;

protected:
    // The page's normal selection: its list when shown, and the base of its search. By default
    // the rows not archived in the declared order.
    virtual Selection normalSelection() const;
    // The list the "Show All" box asks for; by default all rows or those not archived, in the
    // declared Show All order.
    virtual Selection showAllSelection(bool all) const;
    // The field the keyboard goes to after New and Edit; by default the first declared field
    // that can be typed into.
    virtual QWidget* firstField();
    // The page's own steps after its list opened on showing.
    virtual void pageShown() {}
    // Shows the current row in the page's own (unbound) fields, on every change of row while
    // browsing (a new row's own fields are set by the page's insert handler).
    virtual void showCurrent() {}
    // The page's own controls follow the edit state.
    virtual void editingChanged(bool editing) { Q_UNUSED(editing); }
    // The list went back to the "Show All" box's selection (after a search, or the box was
    // clicked): a page's own narrowing of the list is gone.
    virtual void listRestored() {}

    // Reopens the list on a selection; the sort title goes back to plain.
    void reopen(const Selection& selection);
    // The list matching the "Show All" box.
    Selection boxSelection() const;
    // Asks the delete question; Abort when the user answers No.
    RecordSet::Verdict confirmDelete();
    // Runs a command guarded.
    bool command(const std::function<void()>& run);

    QGridLayout* details() const { return m_details; }
    // Lays the declared fields out in the detail form and binds them, then the declared
    // archive box; the page adds its own widgets below (form().nextRow()).
    void buildForm(const Fields& fields, FormFlow flow = FormFlow::DownColumns);
    // Hides or shows the list's column of a declared field.
    void setListColumnHidden(const QString& field, bool hidden);
    FormBuilder& form() { return *m_form; }
    void hideEvent(QHideEvent* event) override;
    QPushButton* addButton(const QString& caption);
    QPushButton* addPageButton(const QString& caption, Page to);
    // "Calculator": opens the desktop's calculator program, or says that none was found.
    QPushButton* addCalculatorButton();
    PageContext& context() { return m_context; }
    const PageContext& context() const { return m_context; }
    Messages& messages();
    const Clock& clock() const;
    const Formats& formats() const;

private:
    void titleClicked(int column);
    void wheelStep(int step);
    void rowClicked(int row);
    void followState();
    void followCurrent();
    void showAllClicked();
    void restoreList();
    // The list the box asks for after a search found nothing.
    void listAgain();
    void focusFirstField(QWidget* before);
    void saveLayout();
    void fitColumnsOnce();

    PageContext& m_context;
    LogPageSpec m_spec;
    RecordSet* m_query;
    RecordSetModel* m_model;
    LogList* m_list;
    EditBar* m_editBar;
    QCheckBox* m_showAll;
    FieldBinder* m_binder;
    QGridLayout* m_details;
    QSplitter* m_splitter;
    bool m_shownOnce = false;
    bool m_splitterMoved = false;
    bool m_fitted = false;
    std::unique_ptr<FormBuilder> m_form;
    QVBoxLayout* m_buttons;
    Selection m_normal;
    std::vector<std::pair<Page, QPushButton*>> m_pageButtons;
    bool m_searchShown = false;
};

} // namespace hb
