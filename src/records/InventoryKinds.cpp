/*
 * Builds the table of inventory kinds once. makeKinds pushes six InventoryKind entries, types 1 to
 * 6 in order, each with its page, captions, detail fields, list columns and search spec. Small
 * helpers fill Field and ListColumn with designated initializers. Kinds 2 to 6 close their fields
 * with withOrdering and their list columns with withQuantities, and videos, audios and books share
 * one list layout. inventoryKinds keeps the table in a function-local static; inventoryKindOf
 * finds an entry by page, and inventoryKind finds one by type, relying on type N sitting at index
 * N-1.
 */
#include "records/InventoryKinds.h"

#include "common/Money.h"

#include <stdexcept>

namespace hb {

namespace {

Field text(const char* column, const char* caption, int maxLength = 0, const char* hint = nullptr)
{
    // Designated initializers leave every other Field member at its default. A maxLength of 0 is
    // what a caller gets when it gives none.
    return {.column = column, .caption = caption, .hint = hint, .maxLength = maxLength};
}

Field number(const char* column, const char* caption, int maxLength = 0, const char* hint = nullptr)
{
    return {.column = column,
            .caption = caption,
            .kind = FieldKind::WholeNumber,
            .hint = hint,
            .maxLength = maxLength};
}

// A lookup field names the table and column its entries come from.
Field lookup(const char* column, const char* caption, const char* list, const char* listColumn)
{
    return {.column = column,
            .caption = caption,
            .kind = FieldKind::Lookup,
            .lookupTable = list,
            .lookupColumn = listColumn,
            .lookupEngineError = true};
}

Field location(const char* caption)
{
    // Every location field looks up the Location column of the Locations table, whatever its
    // caption.
    return lookup("Location", caption, "Locations", "Location");
}

// An order or ship date is written only when the user changed it (a new item's default is put
// into the row by the page); a stored date shows as it is.
Field date(const char* column, const char* caption)
{
    return {.column = column,
            .caption = caption,
            .kind = FieldKind::Date,
            .write = WriteWhen::Changed,
            .everyDate = true};
}

Field check(const char* column, const char* caption, const char* hint)
{
    return {.column = column, .caption = caption, .kind = FieldKind::Check, .hint = hint};
}

ListColumn col(const char* field, const char* title = nullptr,
               ColumnFormat format = ColumnFormat::Text)
{
    // A null title falls back to the column name, so col("Location") is titled Location. The
    // format defaults to text.
    return {QString::fromLatin1(field), QString::fromLatin1(title ? title : field), format};
}

// The fields every kind but the general one shares after its own texts.
Fields withOrdering(Fields fields, const char* dateCaption = "Order Date")
{
    // The fields are appended after the kind's own, so the date, the three quantities and the
    // on-order check always close the detail form. Fields is taken by value and returned with the
    // additions.
    fields.push_back(date("InvDate", dateCaption));
    fields.push_back(number("InvNumFld1", "Qty. On Hand"));
    fields.push_back(number("InvNumFld2", "Min", 0, "desired min qty"));
    fields.push_back(number("InvNumFld3", "Order Qty"));
    fields.push_back(check("InvTF1", "Order", "is this on order?"));
    return fields;
}

// The list's closing columns of kinds 2 to 6.
ListColumns withQuantities(ListColumns columns, const char* orderTitle)
{
    // The quantity and check columns always close the list. Only the third one's title changes
    // from kind to kind.
    columns.push_back(col("InvNumFld1", "On Hand"));
    columns.push_back(col("InvNumFld2", "Min"));
    columns.push_back(col("InvNumFld3", orderTitle));
    columns.push_back(col("InvTF1", "Order?", ColumnFormat::Check));
    columns.push_back(col("InvTF2", "Shop List", ColumnFormat::Check));
    return columns;
}

// Videos, audios and books share the list's layout; only four titles differ.
ListColumns mediaColumns(const char* fld1, const char* fld5, const char* fld6, const char* fld7)
{
    // Across the three media kinds, columns InvTxtFld2 to InvTxtFld4 and the date keep the same
    // titles. Only InvTxtFld1 and InvTxtFld5 to InvTxtFld7 vary; for example, books pass Author,
    // Publisher, Length and Format.
    return withQuantities({col("ItemName", "Title"), col("Location"), col("InvTxtFld1", fld1),
                           col("InvTxtFld2", "Catagory"), col("InvTxtFld3", "Media"),
                           col("InvDate", "Date", ColumnFormat::Date), col("InvTxtFld4", "Vendor"),
                           col("InvTxtFld5", fld5), col("InvTxtFld6", fld6),
                           col("InvTxtFld7", fld7)},
                          "Ord. Qty.");
}

SearchSpec mediaSearch(const char* fld1Caption, const char* fld2Caption)
{
    // The search has a null first member and InvDate under "Order Dates". It offers four captioned
    // columns: Title, location, and the two given captions over InvTxtFld1 and InvTxtFld2.
    return {nullptr,
            {{"Order Dates", "InvDate"}},
            {{"Title", "ItemName"},
             {"location", "Location"},
             {fld1Caption, "InvTxtFld1"},
             {fld2Caption, "InvTxtFld2"}}};
}

std::vector<InventoryKind> makeKinds()
{
    std::vector<InventoryKind> k;
    // Kind 1 is the only one built without withOrdering and withQuantities. Its quantities, cost,
    // order and ship dates are listed by hand, its supplier is a typed choice, and its search has
    // a caption where the others pass nullptr.
    k.push_back({
        1,
        Page::InvTab,
        "General Inventory",
        "list of items in general inventory",
        "Archive Inventory Item?",
        "General Inventory",
        "show General Inventory",
        "Gen. Inv.",
        "General Item",
        {text("ItemName", "Item Description"),
         location("Item Location"),
         lookup("InvTxtFld1", "System", "InvSystems", "InvSystem"),
         lookup("InvTxtFld2", "Category", "InvCatagory", "Cat"),
         // Suppliers, then service providers; the page fills the entries.
         {.column = "InvTxtFld3",
          .caption = "Supplier",
          .kind = FieldKind::Choice,
          .typedChoice = true},
         text("InvTxtFld4", "Purpose"),
         number("InvNumFld1", "On Hand"),
         number("InvNumFld2", "Min Level", 0, "enter num items desired"),
         text("UOM", "Units"),
         text("GenInv_PartNo", "Part No."),
         {.column = "InvReal1",
          .caption = "Unit Cost",
          .kind = FieldKind::Money,
          .refusal = "The unit cost must be a sum of money, for example 12.50."},
         check("InvTF2", "On Order", "Check this to show item is Ordered"),
         number("InvNumFld3", "Qty Ord"),
         date("InvDate", "Order Date"),
         date("InvShipDate", "Ship Date"),
         {.column = "GenInv_Notes", .caption = "Notes", .kind = FieldKind::Memo}},
        {col("ItemName"), col("Location"), col("InvTxtFld1", "System"),
         col("InvTxtFld2", "Catagory"), col("InvTxtFld4", "Purpose"), col("InvNumFld1", "On Hand"),
         col("UOM"), col("InvNumFld2", "Target"), col("InvTxtFld3", "Supplier"),
         col("GenInv_PartNo", "Part No"), col("InvReal1", "Cost", ColumnFormat::Money),
         col("InvDate", "Inv Date", ColumnFormat::Date),
         col("InvShipDate", "Ship Date", ColumnFormat::Date)},
        {"Search General Inventory",
         {},
         {{"Description", "ItemName"},
          {"location", "Location"},
          {"System", "InvTxtFld1"},
          {"Catagory", "InvTxtFld2"}}},
        {},
        true,
        false,
        true,
    });
    // For charts, most text fields carry a maximum length (Scale 10, Datum 10). The list leaves
    // out Publisher, although the search offers it.
    k.push_back({
        2,
        Page::Charts,
        "Chart Inventory",
        "list of charts in inventory",
        "Archive Current Chart?",
        "Chart Log",
        "show Charts Inventory",
        "Chart",
        "Chart",
        withOrdering({text("ItemName", "Description"), location("Location"),
                      text("InvTxtFld1", "Publisher", 25), text("InvTxtFld2", "Region", 25),
                      text("InvTxtFld3", "Scale", 10), text("InvTxtFld4", "Vendor", 25),
                      text("InvTxtFld5", "Supplier", 25), text("InvTxtFld6", "Catalog Num.", 15),
                      text("InvTxtFld7", "Serial Num.", 15), text("InvTxtFld8", "Edition", 15),
                      text("InvTxtFld9", "Datum", 10)}),
        withQuantities({col("ItemName", "Description"), col("Location"),
                        col("InvTxtFld2", "Region"), col("InvTxtFld3", "Scale"),
                        col("InvDate", "Date", ColumnFormat::Date), col("InvTxtFld4", "Vendor"),
                        col("InvTxtFld5", "Supplier"), col("InvTxtFld6", "Catalog Num"),
                        col("InvTxtFld7", "Serial Num"), col("InvTxtFld8", "Edition"),
                        col("InvTxtFld9", "Datum")},
                       "Ord. Qty"),
        {nullptr,
         {{"Order Dates", "InvDate"}},
         {{"Description", "ItemName"},
          {"location", "Location"},
          {"Publisher", "InvTxtFld1"},
          {"Vendor", "InvTxtFld4"}}},
        {"ItemName", "InvTxtFld2", "InvTxtFld6", "InvTxtFld5"},
        false,
        true,
        true,
    });
    // Video, audio and book entries stop after the fourth list, so their remaining members take
    // the defaults declared in InventoryKind.
    k.push_back({
        3,
        Page::Videos,
        "Video Inventory",
        "list of videos in inventory",
        "Archive Current Video?",
        "Video Log",
        "show Video Inventory",
        "Video",
        "Video",
        withOrdering({text("ItemName", "Title"), location("Location"), text("InvTxtFld1", "Stars"),
                      text("InvTxtFld2", "Category", 25), text("InvTxtFld3", "Media", 10),
                      text("InvTxtFld4", "Vendor", 25), text("InvTxtFld5", "Producer", 25),
                      text("InvTxtFld6", "Runtime", 15),
                      text("InvTxtFld7", "Format", 15, "format 4:3 or 16:9")}),
        mediaColumns("Stars", "Producer", "Run Time", "Format"),
        mediaSearch("Stars", "Catagory"),
        {"ItemName", "InvTxtFld2", "InvTxtFld3", "InvTxtFld4"},
    });
    // Tracks is a whole-number field over the text column InvTxtFld6, limited to 5 characters.
    k.push_back({
        4,
        Page::Audios,
        "Audio Inventory",
        "list of audio recordings",
        "Archive Current Audio?",
        "Audio Log",
        "show Audio Inventory",
        "Audio",
        "Audio",
        withOrdering({text("ItemName", "Title"), location("Location"),
                      text("InvTxtFld1", "Artist", 25), text("InvTxtFld2", "Category", 20),
                      text("InvTxtFld3", "Media", 10, "recorded media, tape, CD etc"),
                      text("InvTxtFld4", "Vendor", 25), text("InvTxtFld5", "Label", 25),
                      number("InvTxtFld6", "Tracks", 5, "number of track or songs"),
                      text("InvTxtFld7", "Cat Num.", 10)}),
        mediaColumns("Artist", "Label", "Tracks", "Catalog Num"),
        mediaSearch("Artist", "Catagory"),
        {"ItemName", "InvTxtFld1", "InvTxtFld2", "InvTxtFld4"},
    });
    // The book fields follow the video layout, with InvTxtFld1 to InvTxtFld7 titled for books.
    k.push_back({
        5,
        Page::Books,
        "Book Inventory",
        "list of books in inventory",
        "Archive Current Book?",
        "Book Log",
        "show Book Inventory",
        "Book",
        "Book",
        withOrdering(
            {text("ItemName", "Title"), location("Location"), text("InvTxtFld1", "Author", 25),
             text("InvTxtFld2", "Category", 25, "book catagory- crime, medical, love etc"),
             text("InvTxtFld3", "Media", 10, "book media, PB=paperback, HC=hard cover"),
             text("InvTxtFld4", "Vendor", 25), text("InvTxtFld5", "Publisher", 25),
             text("InvTxtFld6", "Length", 15, "num pages"), text("InvTxtFld7", "Format", 15)}),
        mediaColumns("Author", "Publisher", "Length", "Format"),
        mediaSearch("Author", "Catagory"),
        {"ItemName", "InvTxtFld1", "InvTxtFld2", "InvTxtFld4"},
    });
    // The galley kind passes "OrderDate" as the date caption to withOrdering. Its text fields skip
    // InvTxtFld4: Vendor sits in InvTxtFld3 and Aisle in InvTxtFld5.
    k.push_back({
        6,
        Page::Galley,
        "Galley Inventory",
        "galley item list",
        "Archive Current Galley Item?",
        "Galley Log",
        "show Galley Inventory",
        "Galley",
        "Galley Item",
        withOrdering(
            {text("ItemName", "Description"), location("Location"), text("InvTxtFld1", "Brand", 25),
             text("InvTxtFld2", "Size", 10, "container size"), text("InvTxtFld3", "Vendor", 25),
             text("InvTxtFld5", "Aisle", 15, "grocery isle")},
            "OrderDate"),
        withQuantities({col("ItemName", "Item Name"), col("Location"), col("InvTxtFld1", "Brand"),
                        col("InvTxtFld2", "Size"), col("InvTxtFld3", "Vendor"),
                        col("InvDate", "Date", ColumnFormat::Date), col("InvTxtFld5", "Aisle")},
                       "Ord. Qty."),
        {nullptr,
         {{"Order Dates", "InvDate"}},
         {{"Description", "ItemName"},
          {"location", "Location"},
          {"Brand", "InvTxtFld1"},
          {"Vendor", "InvTxtFld3"}}},
        {"ItemName", "InvTxtFld1", "InvTxtFld2", "InvTxtFld3"},
        false,
        false,
        false,
    });
    // The entries are in type order, 1 to 6, which the index arithmetic in inventoryKind depends
    // on.
    return k;
}

} // namespace

const std::vector<InventoryKind>& inventoryKinds()
{
    // The table is built on the first call and shared by every later call, so the references and
    // pointers handed out stay valid.
    static const std::vector<InventoryKind> kinds = makeKinds();
    return kinds;
}

const InventoryKind* inventoryKindOf(Page page)
{
    // Returns the first entry for the page, or nullptr when no inventory kind uses that page.
    for (const InventoryKind& k : inventoryKinds()) {
        if (k.page == page)
            return &k;
    }
    return nullptr;
}

const InventoryKind& inventoryKind(int type)
{
    // Example: type 3 passes (1 ≤ 3 ≤ 6) and maps to index 2, the video entry. A type of 0 or 7
    // throws std::out_of_range.
    if (type < 1 || type > int(inventoryKinds().size()))
        throw std::out_of_range("no inventory kind");
    return inventoryKinds()[size_t(type - 1)];
}

} // namespace hb
