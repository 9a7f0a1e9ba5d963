/*
 * Reads and writes the ShopList table through LogConnection, where the active list is the rows
 * with Archived = 0. handToShopList checks for an active row of the same name, then the text
 * lengths, and only then inserts, so a duplicate or refused item writes nothing. shopItemFor
 * builds the item an inventory row becomes.
 */
#include "records/ShopList.h"

#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogQuery.h"
#include "logdb/RecordSet.h"
#include "pages/FieldBinder.h"
#include "records/InventoryKinds.h"

#include <QSqlError>

namespace hb {

namespace {

// Column sizes for the length checks are looked up under this table name.
const QString Table = QStringLiteral("ShopList");

// Empty text is written as NULL rather than as an empty string.
QVariant textOrNone(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

bool onShopList(LogConnection& log, const QString& itemName)
{
    // An empty name never matches and runs no query.
    if (itemName.isEmpty())
        return false;
    return exists(log,
                  QStringLiteral("select 1 from ShopList where Archived = 0 and ItemName = :name "
                                 "COLLATE hb_nocase limit 1"),
                  {{QStringLiteral(":name"), itemName}});
}

QString shopListRefusal(const ShopItem& item)
{
    // Holds references to the item's own strings, checked in this order; the first one too long is
    // the one reported.
    const struct
    {
        const char* column;
        const char* caption;
        const QString& text;
    } texts[] = {{"ItemName", "item name", item.itemName},
                 {"Description", "description", item.description},
                 {"ItemSize", "size", item.itemSize},
                 {"Vendor", "vendor", item.vendor}};
    for (const auto& t : texts) {
        const int size = FieldBinder::columnSize(Table, QString::fromLatin1(t.column));
        // A size of 0 or less means no known limit and skips the check; a 31-character vendor
        // against a size of 30 is refused, naming the vendor and 30.
        if (size > 0 && t.text.size() > size)
            return QStringLiteral("\"%1\" was not put on the shopping list: its %2 is longer "
                                  "than the %3 characters the list keeps.")
                .arg(item.itemName, QString::fromLatin1(t.caption))
                .arg(size);
    }
    return {};
}

HandOff handToShopList(LogConnection& log, const ShopItem& item)
{
    // The duplicate check comes first, so an item already listed reports AlreadyListed even when
    // its texts are too long.
    if (onShopList(log, item.itemName))
        return HandOff::AlreadyListed;
    if (const QString refusal = shopListRefusal(item); !refusal.isEmpty())
        throw LogError(refusal);
    // Archived is written as 0, so the new row belongs to the active list that onShopList checks.
    log.exec(QStringLiteral("insert into ShopList (ItemName, Description, ItemSize, NumItems, "
                            "Vendor, OnList, Archived) values (:name, :desc, :size, :num, "
                            ":vendor, :onList, 0)"),
             {{QStringLiteral(":name"), textOrNone(item.itemName)},
              {QStringLiteral(":desc"), textOrNone(item.description)},
              {QStringLiteral(":size"), textOrNone(item.itemSize)},
              {QStringLiteral(":num"), item.numItems},
              {QStringLiteral(":vendor"), textOrNone(item.vendor)},
              {QStringLiteral(":onList"), item.onList}});
    return HandOff::Added;
}

int removeFromShopList(LogConnection& log, const QString& itemName)
{
    return log.exec(QStringLiteral("delete from ShopList where Archived = 0 and ItemName = :name "
                                   "COLLATE hb_nocase"),
                    {{QStringLiteral(":name"), itemName}});
}

ShopItem shopItemFor(const InventoryKind& kind, const RecordSet& item)
{
    ShopItem s;
    // A null column pointer in the kind's mapping gives empty text, which textOrNone later writes
    // as NULL.
    auto text = [&item](const char* column) {
        return column ? item.text(QString::fromLatin1(column)) : QString();
    };
    s.itemName = text(kind.shop.itemName);
    s.description = text(kind.shop.description);
    s.itemSize = text(kind.shop.itemSize);
    s.vendor = text(kind.shop.vendor);
    // The quantity always comes from InvNumFld3, whatever the kind; when that is null, numItems
    // stays an invalid QVariant.
    const QString qty = QStringLiteral("InvNumFld3");
    if (!item.isNull(qty))
        s.numItems = item.integer(qty);
    return s;
}

int clearShopList(LogConnection& log)
{
    return log.exec(QStringLiteral("delete from ShopList where Archived = 0"));
}

} // namespace hb
