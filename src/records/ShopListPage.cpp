/*
 * Shows the ShopList table as an editable list page and, in ShopArchiveDialog, the archived rows
 * with a tick that can be cleared. The page reloads its vendor choices each time it is shown,
 * requeries after every save or cancel, and requeries again when the archive window closes, so
 * items put back appear at once. The dialog keeps its own record set; followState is called after
 * each command to match the tick and buttons to whether a row is being edited.
 */
#include "records/ShopListPage.h"

#include "common/Messages.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "pages/CommandGuard.h"
#include "pages/FieldBinder.h"
#include "pages/LogList.h"
#include "pages/RecordSetModel.h"
#include "records/Contacts.h"
#include "records/ShopList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

namespace {

// Shared by the page and the archive window, which adds an Archived column in front.
const ListColumns ShopColumns = {
    {QStringLiteral("ItemName"), QStringLiteral("Item Name")},
    {QStringLiteral("Description"), QStringLiteral("Description")},
    {QStringLiteral("ItemSize"), QStringLiteral("Item Size")},
    {QStringLiteral("NumItems"), QStringLiteral("Num Items")},
    {QStringLiteral("Vendor"), QStringLiteral("Vendor")},
};

} // namespace

const QString ShopListPage::ClearQuestion =
    QStringLiteral("This will delete every item on the shopping list (archived items are kept). "
                   "Are you sure you want to do this?");

const LogPageSpec& ShopListPage::pageSpec()
{
    static const LogPageSpec spec{
        .page = Page::ShopList,
        .title = QStringLiteral("Current Shopping List"),
        .leaveName = QStringLiteral("Shop"),
        .table = QStringLiteral("ShopList"),
        .listCaption = QStringLiteral("Shopping List"),
        .columns = ShopColumns,
        .wheelMoves = false,
        .report = QStringLiteral("Shop List"),
        .archiveCaption = QStringLiteral("Archive Current Item?"),
    };
    return spec;
}

const Fields& ShopListPage::fields()
{
    static const Fields fields{
        {.column = "ItemName",
         .caption = "Item",
         .hint = "item name or description",
         .maxLength = 30},
        {.column = "Description",
         .caption = "Description",
         .hint = "further item description",
         .maxLength = 30},
        {.column = "ItemSize", .caption = "Size", .hint = "size of item", .maxLength = 30},
        {.column = "NumItems",
         .caption = "Num. Items",
         .kind = FieldKind::WholeNumber,
         .hint = "number of items",
         .maxLength = 4},
        // Suppliers, then service providers, sorted; the page fills the entries.
        {.column = "Vendor", .caption = "Vendor", .kind = FieldKind::Choice, .typedChoice = true},
    };
    return fields;
}

ShopListPage::ShopListPage(PageContext& context, QWidget* parent)
    : LogPage(context, pageSpec(), parent)
{
    buildForm(fields());
    // Looked up after buildForm, which creates the combo box for the Vendor field.
    m_vendor = field<QComboBox>("Vendor");

    m_clear = addButton(QStringLiteral("Clear List"));
    m_clear->setToolTip(QStringLiteral("Clear all items in list"));
    connect(m_clear, &QPushButton::clicked, this,
            [this] { command([this] { ClearListBtnClick(); }); });
    m_useArchived = addButton(QStringLiteral("Use Archived Items"));
    connect(m_useArchived, &QPushButton::clicked, this,
            [this] { command([this] { UseArchBtnClick(); }); });
    // Only when a button named Print exists; otherwise nothing changes.
    if (auto* print = findChild<QPushButton*>(QStringLiteral("Print")))
        print->setToolTip(QStringLiteral("Print Shopping List"));
    addCalculatorButton();

    RecordSet& q = query();
    q.afterPost = [this](RecordSet&) { ShopQueryAfterPost(); };
    q.afterCancel = [this](RecordSet&) { ShopQueryAfterCancel(); };
}

void ShopListPage::pageShown()
{
    ShopListShow();
}

void ShopListPage::ShopListShow()
{
    // The vendors afresh each time: suppliers, then service providers, shown sorted.
    const bool blocked = m_vendor->blockSignals(true);
    // Signals stay blocked while the entries are rebuilt; blockSignals returned the earlier
    // setting, which is restored below rather than simply switched off.
    m_vendor->clear();
    // With no open log the choices stay empty.
    if (context().app.log && context().app.log->isOpen()) {
        QStringList names =
            contactNames(*context().app.log, {ContactKind::Suppliers, ContactKind::Services});
        names.sort(Qt::CaseInsensitive);
        m_vendor->addItems(names);
    }
    m_vendor->blockSignals(blocked);
    // Loaded after the entries are rebuilt, so the current row's vendor is shown against the new
    // list.
    binder().load();
}

void ShopListPage::editingChanged(bool editing)
{
    // Clearing and the archive window change the list: not while a row is being edited.
    m_clear->setEnabled(!editing);
    m_useArchived->setEnabled(!editing);
}

// After a save, and below after a cancel, the rows are reloaded from the table so the list shows
// what is stored.
void ShopListPage::ShopQueryAfterPost()
{
    query().requery();
}

void ShopListPage::ShopQueryAfterCancel()
{
    query().requery();
}

void ShopListPage::ClearListBtnClick()
{
    if (editing())
        return;
    // Nothing is deleted unless the user confirms ClearQuestion.
    if (!messages().confirm(ClearQuestion))
        return;
    QString failed;
    try {
        // The count of deleted rows is not used; the reload below shows the result whether or not
        // the delete went through.
        clearShopList(*context().app.log);
    } catch (const LogError& e) {
        failed = e.text();
    }
    reopen(boxSelection());
    if (!failed.isEmpty())
        messages().error(QStringLiteral("The shopping list could not be cleared: ") + failed);
}

void ShopListPage::UseArchBtnClick()
{
    if (editing())
        return;
    ShopArchiveDialog dialog(context().app, this);
    // Modal; the requery afterwards picks up items the window put back on the list.
    dialog.exec();
    query().requery();
}

ShopArchiveDialog::ShopArchiveDialog(AppContext& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("Shopping Archived Items"));
    // Owned by the dialog through its parent and separate from the page's record set, so changes
    // here reach the page only through the requery in UseArchBtnClick.
    m_query = new RecordSet(*app.log, this);
    ListColumns columns = ShopColumns;
    columns.insert(columns.begin(),
                   {QStringLiteral("Archived"), QStringLiteral("Archived"), ColumnFormat::Check});
    auto* model = new RecordSetModel(*m_query, app.formats, columns, this);
    auto* list = new LogList(QStringLiteral("Archived items"));
    list->setModel(model);
    connect(list, &LogList::rowClicked, this, [this](int row) {
        // List rows count from 0 and record numbers from 1: clicking row 0 moves to record 1.
        runCommand(m_app.messages, [this, row] { m_query->moveTo(row + 1); });
    });
    connect(m_query, &RecordSet::currentChanged, this, [this, list] {
        // The reverse mapping: record 3 selects list row 2, and an empty set clears the selection
        // with -1.
        list->showCurrentRow(m_query->isEmpty() ? -1 : m_query->recNo() - 1);
        followState();
    });
    connect(list, &LogList::titleClicked, this, [this, columns, model](int column) {
        // Sorting is allowed only while browsing; toggledSort turns the current sort text and the
        // clicked field into the new order, and the header is bolded only when the sort succeeds.
        if (m_query->state() != RecordSet::State::Browse)
            return;
        const QString field = columns[size_t(column)].field;
        if (m_query->sort(toggledSort(m_query->sortText(), field)))
            model->setBoldColumn(column);
    });
    m_archived = new QCheckBox(QStringLiteral("Archived"));
    m_archived->setAccessibleName(m_archived->text());
    connect(m_archived, &QCheckBox::clicked, this, [this](bool on) {
        // Written only while a row is edited; at other times followState disables the box and sets
        // it from the stored value.
        if (m_query->state() == RecordSet::State::Edit)
            m_query->setValue(QStringLiteral("Archived"), on);
    });
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"Edit", "Save", "Cancel", "OK"}) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        // Named by its caption so that button() can find it with findChild.
        b->setObjectName(b->text());
        b->setAccessibleName(b->text());
        buttons->addWidget(b);
    }
    connect(button(QStringLiteral("Edit")), &QPushButton::clicked, this, [this] { editRow(); });
    connect(button(QStringLiteral("Save")), &QPushButton::clicked, this, [this] { saveRow(); });
    connect(button(QStringLiteral("Cancel")), &QPushButton::clicked, this, [this] { cancelRow(); });
    connect(button(QStringLiteral("OK")), &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(m_archived);
    layout->addLayout(buttons);
    // Opened inside runCommand, which is given the app's messages for a failing open.
    runCommand(m_app.messages, [this] {
        m_query->open(QStringLiteral("select * from ShopList where Archived = True"));
    });
    // Sets the first tick and button states, also after a failed open.
    followState();
}

QPushButton* ShopArchiveDialog::button(const QString& caption) const
{
    return findChild<QPushButton*>(caption);
}

void ShopArchiveDialog::followState()
{
    const bool edit = m_query->state() == RecordSet::State::Edit;
    // There is no current row when the set is closed or empty: the tick is cleared and Edit
    // disabled.
    const bool row = m_query->isOpen() && !m_query->isEmpty();
    m_archived->setChecked(row && m_query->boolean(QStringLiteral("Archived")));
    m_archived->setEnabled(edit);
    button(QStringLiteral("Edit"))->setEnabled(!edit && row);
    button(QStringLiteral("Save"))->setEnabled(edit);
    button(QStringLiteral("Cancel"))->setEnabled(edit);
    // "OK" waits until the row is saved or cancelled.
    button(QStringLiteral("OK"))->setEnabled(!edit);
}

void ShopArchiveDialog::editRow()
{
    runCommand(m_app.messages, [this] {
        // Editing starts only when there is a row to edit.
        if (m_query->isOpen() && !m_query->isEmpty())
            m_query->edit();
    });
    followState();
}

bool ShopArchiveDialog::saveRow()
{
    runCommand(m_app.messages, [this] { m_query->post(); });
    followState();
    // Still in Edit means the post was refused, and the caller must not close the window.
    return m_query->state() != RecordSet::State::Edit;
}

void ShopArchiveDialog::reject()
{
    // While editing, a yes saves the row and a refused save keeps the window open; a no cancels
    // the edit before closing.
    if (m_query->state() == RecordSet::State::Edit) {
        if (m_app.messages.confirm(saveChangesQuestion())) {
            if (!saveRow())
                return;
        } else {
            cancelRow();
        }
    }
    QDialog::reject();
}

void ShopArchiveDialog::cancelRow()
{
    runCommand(m_app.messages, [this] { m_query->cancel(); });
    followState();
}

} // namespace hb
