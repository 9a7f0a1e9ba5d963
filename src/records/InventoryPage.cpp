/*
 * Builds one inventory page from its kind entry and runs its saving and shopping-list work. The
 * constructor lays out the kind's fields and adds only the extras the kind asks for: the supplier
 * drop-down, the On Order tick with its Received button, total count and photo, the shopping-list
 * tick, and buttons to the other kinds. A save runs three hooks in order: beforePost notes whether
 * the shopping-list tick is set, writeWithRow hands the item to the list inside the save's
 * transaction, and afterPost reports any refusal and reopens the rows. m_handOffPending and
 * m_handOffRefusal carry state from one hook to the next.
 */
#include "records/InventoryPage.h"

#include "common/Clock.h"
#include "common/Messages.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "pages/AttachmentField.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "records/Contacts.h"
#include "records/InventoryKinds.h"
#include "records/ShopList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>
#include <utility>

namespace hb {

namespace {

const QString Inventory = QStringLiteral("Inventory");
const QString InvDate = QStringLiteral("InvDate");
const QString InvShipDate = QStringLiteral("InvShipDate");
// The order quantity is kept in this generic number column, which the shopping-list hand-off reads
// as the number of items.
const QString OrderQty = QStringLiteral("InvNumFld3");

// A page with no kind entry throws here, so an InventoryPage is never built without a kind to bind
// m_kind to.
const InventoryKind& kindOf(Page page)
{
    const InventoryKind* k = inventoryKindOf(page);
    if (!k)
        throw std::invalid_argument("not an inventory page");
    return *k;
}

// Texts the kind table leaves null, such as an unset shopping-list column, become an empty
// QString.
QString latin(const char* text)
{
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace

LogPageSpec InventoryPage::pageSpec(const InventoryKind& kind)
{
    return kindPageSpec(kind, QStringLiteral("Inv"), Inventory, QStringLiteral("InvType"));
}

InventoryPage::InventoryPage(PageContext& context, Page page, QWidget* parent)
    : LogPage(context, pageSpec(kindOf(page)), parent), m_kind(kindOf(page))
{
    list().setToolTip(latin(m_kind.listHint));
    buildForm(m_kind.fields);
    // The drop-down marked typedChoice becomes the supplier box; if several fields were marked,
    // the last one wins.
    for (const Field& f : m_kind.fields) {
        if (f.typedChoice)
            m_supplier = binder().widget<QComboBox>(latin(f.column));
    }
    m_onOrder = m_kind.ordering ? binder().widget<QCheckBox>(QStringLiteral("InvTF2")) : nullptr;
    if (m_onOrder)
        connect(m_onOrder, &QCheckBox::clicked, this,
                [this] { command([this] { DBorderCheckClick(); }); });

    QGridLayout* g = details();
    // For example, if nextRow() is 6 after building, the archive box sits on row 5, and the
    // shopping-list tick goes beside it in column 3.
    const int archiveRow = form().nextRow() - 1; // the form's last row holds the archive box
    if (m_kind.shop.itemName) {
        m_shopBox = new QCheckBox(QStringLiteral("Add To Shopping List?"));
        m_shopBox->setObjectName(QStringLiteral("ShopListBox"));
        m_shopBox->setAccessibleName(m_shopBox->text());
        g->addWidget(m_shopBox, archiveRow, 3);
        // Without shopTick, a click only changes the tick; it is read at save time by
        // InvQueryBeforePost.
        if (m_kind.shopTick)
            connect(m_shopBox, &QCheckBox::clicked, this,
                    [this] { command([this] { ChrtShopListClick(); }); });
    }
    if (m_kind.ordering) {
        m_received = addButton(QStringLiteral("Received"));
        m_received->setToolTip(QStringLiteral("Click to Clear the order"));
        connect(m_received, &QPushButton::clicked, this,
                [this] { command([this] { receiveBtnClick(); }); });
        m_total = new QLabel;
        m_total->setObjectName(QStringLiteral("TotalItems"));
        m_total->setAccessibleName(QStringLiteral("Total Items"));
        auto* totalRow = new QHBoxLayout;
        totalRow->addWidget(new QLabel(QStringLiteral("Total Items")));
        totalRow->addWidget(m_total);
        totalRow->addStretch(1);
        // The total goes on the row just below the form, and the photo spans every form row in
        // column 4.
        g->addLayout(totalRow, form().nextRow(), 1);
        m_photo = new AttachmentField(context.app, query(), QStringLiteral("Photo"),
                                      {QStringLiteral("InvPic"), {}});
        m_photo->setObjectName(QStringLiteral("InvPic"));
        g->addWidget(m_photo, 0, 4, form().rows(), 1);
        // The total is recounted after each reload, insert and removal, so it follows the rows the
        // query holds.
        connect(&query(), &RecordSet::dataReset, this, [this] { showTotal(); });
        connect(&query(), &RecordSet::rowInserted, this, [this] { showTotal(); });
        connect(&query(), &RecordSet::rowRemoved, this, [this] { showTotal(); });
    }
    // Every other kind gets a button; the page's own kind gets none.
    for (const InventoryKind& other : inventoryKinds()) {
        if (other.page != m_kind.page)
            addPageButton(latin(other.buttonCaption), other.page)
                ->setToolTip(latin(other.buttonHint));
    }

    RecordSet& q = query();
    // These hooks carry the save flow; writeWithRow runs between beforePost and afterPost and
    // relies on the flag beforePost sets.
    q.afterInsert = [this](RecordSet&) { InvQueryAfterInsert(); };
    q.beforePost = [this](RecordSet&) { return InvQueryBeforePost(); };
    q.afterPost = [this](RecordSet&) { InvQueryAfterPost(); };
    q.writeWithRow = [this](RecordSet&) { InvChkForShopList(); };
}

QWidget* InventoryPage::box(const QString& column) const
{
    return binder().widget(column);
}

Selection InventoryPage::normalSelection() const
{
    return showAllSelection(false);
}

Selection InventoryPage::showAllSelection(bool all) const
{
    // For kind 2 with all false, this selects "where Archived = False and InvType = :kind", with
    // :kind bound to 2; with all true the archive test is left out.
    return {QStringLiteral("select * from Inventory where ") +
                (all ? QString() : QStringLiteral("Archived = False and ")) +
                QStringLiteral("InvType = :kind order by ItemName COLLATE hb_nocase"),
            {{QStringLiteral(":kind"), m_kind.type}}};
}

void InventoryPage::pageShown()
{
    InvTabShow();
}

void InventoryPage::InvTabShow()
{
    // The suppliers are refilled each time the page is shown, so contacts added elsewhere show up.
    if (m_supplier)
        fillSuppliers();
    if (m_kind.ordering && !query().isEmpty())
        list().resizeColumnToContents(0);
    showTotal();
}

void InventoryPage::fillSuppliers()
{
    const QString text = m_supplier->currentText();
    // Signals are blocked while the list is cleared and refilled, so listeners hear nothing of it,
    // and the text shown before is put back afterwards.
    const bool blocked = m_supplier->blockSignals(true);
    m_supplier->clear();
    LogConnection* log = context().app.log;
    if (log && log->isOpen())
        m_supplier->addItems(contactNames(*log, {ContactKind::Suppliers, ContactKind::Services}));
    m_supplier->setEditText(text);
    m_supplier->blockSignals(blocked);
    binder().load();
}

void InventoryPage::showTotal()
{
    // A closed query shows 0 rather than a count.
    if (m_total)
        m_total->setText(QString::number(query().isOpen() ? query().recordCount() : 0));
}

void InventoryPage::showCurrent()
{
    if (!m_shopBox)
        return;
    const RecordSet& q = query();
    LogConnection* log = context().app.log;
    // The tick is unchecked when the log is closed or there is no current row; otherwise it shows
    // whether the item's name is on the list.
    m_shopBox->setChecked(q.isOpen() && !q.isEmpty() && log && log->isOpen() &&
                          onShopList(*log, q.text(QStringLiteral("ItemName"))));
}

void InventoryPage::editingChanged(bool editing)
{
    // The shopping-list tick only works while browsing with no search shown; Received works only
    // while editing an item with On Order ticked.
    if (m_shopBox)
        m_shopBox->setEnabled(!editing && !searchShown());
    if (m_received)
        m_received->setEnabled(editing && m_onOrder && m_onOrder->isChecked());
}

void InventoryPage::InvQueryAfterInsert()
{
    // A new item is not on order; the kinds that order through the shopping list start their
    // order date at today.
    RecordSet& q = query();
    q.setValue(QStringLiteral("InvTF1"), false);
    if (!m_kind.ordering)
        q.setValue(InvDate, clock().today());
    // The tick showed the row left behind; a new item is on no list yet.
    if (m_shopBox)
        m_shopBox->setChecked(false);
}

RecordSet::Verdict InventoryPage::InvQueryBeforePost()
{
    RecordSet& q = query();
    // A row keeps the kind it was added with.
    if (q.state() == RecordSet::State::Insert)
        q.setValue(QStringLiteral("InvType"), m_kind.type);
    // The tick is read before the save, because the hand-off happens later inside the save's
    // transaction; an edited item whose tick is set is handed to the list again.
    m_handOffPending = m_shopBox && m_shopBox->isChecked();
    return RecordSet::Proceed;
}

void InventoryPage::InvQueryAfterPost()
{
    RecordSet& q = query();
    const QVariant key = q.key();
    // The refusal is cleared as it is read, so it is reported only once.
    if (const QString refusal = std::exchange(m_handOffRefusal, {}); !refusal.isEmpty())
        messages().error(refusal);
    if (!searchShown()) {
        // The rows are reopened and the saved row is found again by Inv_ID, so it stays current;
        // with a search shown, a requery keeps the search's rows instead.
        reopen(boxSelection());
        if (key.isValid())
            q.locate(QStringLiteral("Inv_ID"), key);
    } else {
        q.requery();
    }
    showTotal();
}

void InventoryPage::InvChkForShopList()
{
    // The flag is cleared on use, so a later save without the tick does not reach the list.
    if (!std::exchange(m_handOffPending, false))
        return;
    // Inside the save's transaction: the item and its shopping-list row are stored together,
    // or neither is and the item stays being edited. An item the list cannot keep is saved
    // all the same, and the reason told once the save is done.
    const ShopItem item = shopItemFor(m_kind, query());
    m_handOffRefusal = shopListRefusal(item);
    if (m_handOffRefusal.isEmpty())
        handToShopList(*context().app.log, item);
}

void InventoryPage::DBorderCheckClick()
{
    // While browsing the box shows the row and a click changes nothing.
    if (!editing() || !m_onOrder)
        return;
    RecordSet& q = query();
    FieldBinder& b = binder();
    // Ticking On Order starts the quantity at 1; unticking sets it to 0 and clears InvTF2 and both
    // dates.
    if (m_onOrder->isChecked()) {
        q.setValue(OrderQty, 1);
        b.load(OrderQty);
        m_received->setEnabled(true);
        return;
    }
    // Clearing the order clears its dates.
    q.setValue(OrderQty, 0);
    b.load(OrderQty);
    q.setValue(QStringLiteral("InvTF2"), false);
    for (const QString& column : {InvDate, InvShipDate}) {
        q.setValue(column, QVariant());
        b.load(column);
    }
    m_received->setEnabled(false);
}

void InventoryPage::receiveBtnClick()
{
    // click() emits clicked, so this goes through DBorderCheckClick's clearing branch, just as
    // unticking On Order by hand would.
    if (editing() && m_onOrder && m_onOrder->isChecked())
        m_onOrder->click();
}

void InventoryPage::ChrtShopListClick()
{
    RecordSet& q = query();
    // This only acts while browsing with a current row; otherwise the click changes nothing in the
    // list.
    if (editing() || !q.isOpen() || q.isEmpty())
        return;
    LogConnection& log = *context().app.log;
    const QString name = q.text(QStringLiteral("ItemName"));
    if (name.isEmpty()) {
        messages().error(
            QStringLiteral("An item needs a name before it can go on the shopping list."));
        m_shopBox->setChecked(false);
        return;
    }
    if (m_shopBox->isChecked()) {
        // The list row takes the item's name, the kind's word as its description, InvTxtFld2 as
        // size, InvTxtFld4 as vendor, and the order quantity only when it is not null.
        ShopItem item;
        item.itemName = name;
        item.description = latin(m_kind.word);
        item.itemSize = q.text(QStringLiteral("InvTxtFld2"));
        if (!q.isNull(OrderQty))
            item.numItems = q.integer(OrderQty);
        item.vendor = q.text(QStringLiteral("InvTxtFld4"));
        item.onList = true;
        try {
            handToShopList(log, item);
        } catch (const LogError& e) {
            // If the list refuses the item, the tick is cleared again so it matches the list.
            m_shopBox->setChecked(false);
            messages().error(e.text());
        }
        return;
    }
    if (!messages().confirm(QStringLiteral("Remove \"%1\" from the shopping list?").arg(name))) {
        // Declining the confirmation puts the tick back, since the item stays on the list.
        m_shopBox->setChecked(true);
        return;
    }
    try {
        removeFromShopList(log, name);
    } catch (const LogError& e) {
        messages().error(e.text());
        // After a failed removal, showCurrent checks the list again and resets the tick to match
        // it.
        showCurrent();
    }
}

} // namespace hb
