#pragma once

#include "pages/LogPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace hb {

class AttachmentField;
struct InventoryKind;

// One inventory page: the rows of `Inventory` of one kind. All six inventories are this class,
// told apart by their entry in the table of kinds (InventoryKinds.h); each page lists and
// edits only rows of its own kind, and a row keeps the kind it was added with.
class InventoryPage : public LogPage
{
    Q_OBJECT
public:
    InventoryPage(PageContext& context, Page page, QWidget* parent = nullptr);

    static LogPageSpec pageSpec(const InventoryKind& kind);
    const InventoryKind& kind() const { return m_kind; }

    // The field showing a column (a line, a drop-down, a date box or a tick box).
    QWidget* box(const QString& column) const;
    QCheckBox* shopListBox() const { return m_shopBox; }
    QPushButton* receivedButton() const { return m_received; }
    QLabel* totalItems() const { return m_total; }
    AttachmentField* photo() const { return m_photo; }

    // The general inventory's ordering.
    void DBorderCheckClick();
    void receiveBtnClick();
    // The chart page's shopping-list tick.
    void ChrtShopListClick();

protected:
    Selection normalSelection() const override;
    Selection showAllSelection(bool all) const override;
    void pageShown() override;
    void showCurrent() override;
    void editingChanged(bool editing) override;

private:
    void InvTabShow();
    void InvQueryAfterInsert();
    RecordSet::Verdict InvQueryBeforePost();
    void InvQueryAfterPost();
    void InvChkForShopList();
    void fillSuppliers();
    void showTotal();

    const InventoryKind& m_kind;
    QComboBox* m_supplier = nullptr; // the general inventory's suppliers
    QCheckBox* m_onOrder = nullptr;  // the general inventory's "On Order"
    QCheckBox* m_shopBox = nullptr;
    QPushButton* m_received = nullptr;
    QLabel* m_total = nullptr;
    AttachmentField* m_photo = nullptr;
    bool m_handOffPending = false;
    QString m_handOffRefusal; // why the list could not take the item just saved
};

} // namespace hb
