/*
 * Lays out the inventory reports. General inventory is a table with an item count; charts, videos,
 * audios, books and kitchen items are blocks of captioned fields. Each block report gives its own
 * descriptive fields, then a line break, then the shared ordering fields from orderFields.
 * orderFields' two flags set whether order quantity and date captions, and their values, appear
 * for items not on order, as InvTF1 marks it. layInventoryBlocks builds the BlockSpec and adds a
 * count summary only when given a caption.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportBlocks.h"
#include "reports/ReportTable.h"
#include "reports/ReportValues.h"

namespace hb::reports {

namespace {

// The ordering fields of the inventory blocks. alwaysShown: "Order Qty:" and "Order Date:"
// print whether or not the item is on order (their values only when it is, unless valuesAlways).
std::vector<Field> orderFields(const Values& v, bool captionsAlways, bool valuesAlways)
{
    // An item counts as on order when its InvTF1 boolean is set.
    const ShownFn ordered = [](const Ref& r) { return r.boolean(QStringLiteral("InvTF1")); };
    // With valuesAlways the value function is returned as is; otherwise it is wrapped to give an
    // empty string for items not on order.
    const auto onlyOrdered = [ordered, valuesAlways](ValueFn fn) -> ValueFn {
        if (valuesAlways)
            return fn;
        return [ordered, fn](const Ref& r) { return ordered(r) ? fn(r) : QString(); };
    };
    // Only Order Qty and Order Date depend on the flags. With captionsAlways their ShownFn is
    // empty; without it they carry the on-order test.
    return {{QStringLiteral("On Hand:"), v.whole("InvNumFld1")},
            {QStringLiteral("Minimum:"), v.whole("InvNumFld2")},
            {QStringLiteral("Ordered:"), v.yesNo("InvTF1")},
            {QStringLiteral("Order Qty:"), onlyOrdered(v.whole("InvNumFld3")),
             captionsAlways ? ShownFn() : ordered},
            {QStringLiteral("Order Date:"), onlyOrdered(v.date("InvDate")),
             captionsAlways ? ShownFn() : ordered}};
}

// The field lists are taken by value and moved into the spec, so each call's lists are used up
// here.
void layInventoryBlocks(Document& doc, const QString& title, std::vector<Field> fields,
                        std::vector<Field> order, const QString& countCaption, const Rows& rows,
                        const ReportEnv& env)
{
    BlockSpec spec;
    spec.fields = std::move(fields);
    // The line break puts the ordering fields after the descriptive ones, on a new line.
    spec.fields.push_back(lineBreak());
    for (Field& f : order)
        spec.fields.push_back(std::move(f));
    // An empty caption, as books and kitchen pass, leaves the report without a count summary.
    if (!countCaption.isEmpty())
        spec.summary = countOf(countCaption);
    layBlocks(doc, title, spec, rows, env);
}

} // namespace

// One table row per item, with a count of rows as the summary.
void layGeneralInventory(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    spec.columns = {{QStringLiteral("Item Name"), 26, v.text("ItemName")},
                    {QStringLiteral("Location"), 18, v.text("Location")},
                    {QStringLiteral("System"), 16, v.text("InvTxtFld1")},
                    {QStringLiteral("Catagory"), 16, v.text("InvTxtFld2")},
                    {QStringLiteral("On Hand"), 8, v.blankZero("InvNumFld1"), Qt::AlignRight},
                    {QStringLiteral("Target"), 8, v.blankZero("InvNumFld2"), Qt::AlignRight},
                    {QStringLiteral("Cost"), 10, v.moneyNumber("InvReal1"), Qt::AlignRight}};
    spec.summary = countOf(QStringLiteral("Total Items in General Inventory:"));
    layTable(doc, QStringLiteral("General Inventory"), spec, rows, env);
}

// Passes (true, false): the order captions print for every chart, but their values only for charts
// on order.
void layCharts(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layInventoryBlocks(doc, QStringLiteral("Charts"),
                       {{QStringLiteral("Chart Name:"), v.text("ItemName")},
                        {QStringLiteral("Location:"), v.text("Location")},
                        {QStringLiteral("Publisher:"), v.text("InvTxtFld1")},
                        {QStringLiteral("Region:"), v.text("InvTxtFld2")},
                        {QStringLiteral("Vendor:"), v.text("InvTxtFld4")},
                        {QStringLiteral("Scale:"), v.text("InvTxtFld3")},
                        {QStringLiteral("Edition:"), v.text("InvTxtFld8")},
                        {QStringLiteral("Datum:"), v.text("InvTxtFld9")},
                        {QStringLiteral("Supplier:"), v.text("InvTxtFld5")},
                        {QStringLiteral("Catalog Num:"), v.text("InvTxtFld6")},
                        {QStringLiteral("Serial Num:"), v.text("InvTxtFld7")}},
                       orderFields(v, true, false), QStringLiteral("Total Charts or Guides:"), rows,
                       env);
}

// Same flags as charts: captions always, values only when on order.
void layVideos(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layInventoryBlocks(doc, QStringLiteral("Videos On Hand"),
                       {{QStringLiteral("Video Title:"), v.text("ItemName")},
                        {QStringLiteral("Location:"), v.text("Location")},
                        {QStringLiteral("Starring:"), v.text("InvTxtFld1")},
                        {QStringLiteral("Catagory:"), v.text("InvTxtFld2")},
                        {QStringLiteral("Media:"), v.text("InvTxtFld3")},
                        {QStringLiteral("Vendor:"), v.text("InvTxtFld4")},
                        {QStringLiteral("Studio:"), v.text("InvTxtFld5")},
                        {QStringLiteral("Run Time:"), v.text("InvTxtFld6")},
                        {QStringLiteral("Format:"), v.text("InvTxtFld7")}},
                       orderFields(v, true, false), QStringLiteral("Total Videos on Hand:"), rows,
                       env);
}

// Passes (true, true): order quantity and date captions and values print for every title.
void layAudios(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layInventoryBlocks(doc, QStringLiteral("Audios On Hand"),
                       {{QStringLiteral("Audio Title:"), v.text("ItemName")},
                        {QStringLiteral("Location:"), v.text("Location")},
                        {QStringLiteral("Artist:"), v.text("InvTxtFld1")},
                        {QStringLiteral("Catagory:"), v.text("InvTxtFld2")},
                        {QStringLiteral("Media:"), v.text("InvTxtFld3")},
                        {QStringLiteral("Vendor:"), v.text("InvTxtFld4")},
                        {QStringLiteral("Label"), v.text("InvTxtFld5")},
                        {QStringLiteral("Tracks"), v.text("InvTxtFld6")},
                        {QStringLiteral("Cat Num."), v.text("InvTxtFld7")}},
                       orderFields(v, true, true), QStringLiteral("Total Audio Titles on Hand:"),
                       rows, env);
}

// Passes (false, false) with no count caption, so order quantity and date go through the on-order
// test as both field test and value.
void layBooks(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layInventoryBlocks(doc, QStringLiteral("Book Inventory"),
                       {{QStringLiteral("Book Title:"), v.text("ItemName")},
                        {QStringLiteral("Location:"), v.text("Location")},
                        {QStringLiteral("Author:"), v.text("InvTxtFld1")},
                        {QStringLiteral("Catagory:"), v.text("InvTxtFld2")},
                        {QStringLiteral("Media:"), v.text("InvTxtFld3")},
                        {QStringLiteral("Vendor:"), v.text("InvTxtFld4")},
                        {QStringLiteral("Publisher:"), v.text("InvTxtFld5")},
                        {QStringLiteral("Length:"), v.text("InvTxtFld6")},
                        {QStringLiteral("Format:"), v.text("InvTxtFld7")}},
                       orderFields(v, false, false), {}, rows, env);
}

// Same order-field flags as books, and likewise with no count.
void layGalley(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layInventoryBlocks(doc, QStringLiteral("Kitchen Inventory"),
                       {{QStringLiteral("Description:"), v.text("ItemName")},
                        {QStringLiteral("Location:"), v.text("Location")},
                        {QStringLiteral("Brand:"), v.text("InvTxtFld1")},
                        {QStringLiteral("Size:"), v.text("InvTxtFld2")},
                        {QStringLiteral("Vendor:"), v.text("InvTxtFld3")},
                        {QStringLiteral("Isle:"), v.text("InvTxtFld5")}},
                       orderFields(v, false, false), {}, rows, env);
}

} // namespace hb::reports
