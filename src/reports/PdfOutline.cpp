/*
 * Builds a flat PDF bookmark outline on top of a PdfUpdate. addOutline reads the catalog and its
 * page tree through the update and collects the page object numbers from /Kids in order. It then
 * adds an /Outlines root and one linked item per entry, and writes the catalog anew pointing at
 * them. withOutline wraps this for a whole file, appending the update's bytes to the unchanged
 * PDF. Nothing is added to the update before every check has passed, so a false return leaves it
 * untouched.
 */
#include "reports/PdfOutline.h"

#include <QRegularExpression>

#include <algorithm>

namespace hb::reports {

bool addOutline(PdfUpdate& update, const std::vector<OutlineEntry>& entries)
{
    if (entries.empty() || !update.valid())
        return false;
    const std::optional<QByteArray> catalog = update.object(update.root());
    // A catalog that is not a direct dictionary can't be reopened by chopping its closing '>>',
    // and one with /Outlines already has bookmarks this would overwrite.
    if (!catalog || !catalog->startsWith("<<") || catalog->contains("/Outlines"))
        return false;
    const std::optional<int> pagesRef = PdfUpdate::reference(*catalog, "/Pages");
    if (!pagesRef)
        return false;
    const std::optional<QByteArray> pages = update.object(*pagesRef);
    if (!pages)
        return false;
    const qsizetype kidsAt = pages->indexOf("/Kids");
    const qsizetype open = pages->indexOf('[', kidsAt);
    const qsizetype close = pages->indexOf(']', open);
    // All three must be found; page references are read only between the first '[' after /Kids and
    // the next ']'.
    if (kidsAt < 0 || open < 0 || close < 0)
        return false;
    std::vector<int> pageObjects;
    // Matches generation-0 indirect references in order, e.g. "4 0 R 7 0 R" gives pages 4 then 7.
    static const QRegularExpression refForm(QStringLiteral("(\\d+)\\s+0\\s+R"));
    auto it = refForm.globalMatch(QString::fromLatin1(pages->mid(open + 1, close - open - 1)));
    while (it.hasNext())
        pageObjects.push_back(it.next().captured(1).toInt());
    if (pageObjects.empty())
        return false;
    // Every kid must be readable and be a page rather than an intermediate /Pages node, since
    // entry page indexes map straight onto this list.
    for (const int page : pageObjects) {
        const std::optional<QByteArray> text = update.object(page);
        if (!text || text->contains("/Type /Pages") || text->contains("/Type/Pages"))
            return false; // a nested page tree: not handled
    }

    // The outline root, then one item per entry, numbered in a run after it.
    const int count = int(entries.size());
    // Numbers are reserved empty first so each item can name its siblings, then filled by replace;
    // e.g. with a /Size of 20 and three entries, the root is 20 and the items 21, 22 and 23.
    const int outlineRoot = update.add({});
    std::vector<int> items;
    for (int i = 0; i < count; ++i)
        items.push_back(update.add({}));
    update.replace(outlineRoot, "<< /Type /Outlines /First " + QByteArray::number(items.front()) +
                                    " 0 R /Last " + QByteArray::number(items.back()) +
                                    " 0 R /Count " + QByteArray::number(count) + " >>");
    for (int i = 0; i < count; ++i) {
        // Out-of-range page indexes are clamped, not rejected: with 5 pages, -1 opens page 0 and 9
        // opens page 4.
        const int page = std::clamp(entries[size_t(i)].page, 0, int(pageObjects.size()) - 1);
        QByteArray item = "<< /Title " + PdfUpdate::textString(entries[size_t(i)].title) +
                          " /Parent " + QByteArray::number(outlineRoot) + " 0 R";
        if (i > 0)
            item += " /Prev " + QByteArray::number(items[size_t(i) - 1]) + " 0 R";
        if (i + 1 < count)
            item += " /Next " + QByteArray::number(items[size_t(i) + 1]) + " 0 R";
        item += " /Dest [" + QByteArray::number(pageObjects[size_t(page)]) +
                " 0 R /XYZ null null null] >>";
        update.replace(items[size_t(i)], item);
    }
    QByteArray newCatalog = *catalog;
    // The catalog text comes back trimmed from object(), so its last two bytes are the closing
    // '>>'; /PageMode /UseOutlines makes viewers open with the bookmark panel shown.
    newCatalog.chop(2); // ">>"
    newCatalog = newCatalog.trimmed() + "\n/Outlines " + QByteArray::number(outlineRoot) +
                 " 0 R /PageMode /UseOutlines\n>>";
    update.replace(update.root(), newCatalog);
    return true;
}

QByteArray withOutline(const QByteArray& pdf, const std::vector<OutlineEntry>& entries)
{
    PdfUpdate update(pdf);
    // Any failed check returns the original bytes, so the result is always a usable file.
    if (!addOutline(update, entries))
        return pdf;
    return pdf + update.finish();
}

} // namespace hb::reports
