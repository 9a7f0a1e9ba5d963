#include "app/PlaceholderPage.h"

#include "pages/CommandGuard.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

PlaceholderPage::PlaceholderPage(const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    auto* title = new QLabel(caption);
    QFont f = title->font();
    // The caption is 1.8 times the default size, so a 10-point font becomes 18 points.
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    title->setFont(f);
    title->setObjectName(QStringLiteral("PageCaption"));
    layout->addWidget(title);
    auto* line = new QLabel(QStringLiteral("This page comes in a later version of Helmbook."));
    line->setObjectName(QStringLiteral("LaterLine"));
    layout->addWidget(line);
    layout->addSpacing(16);
    // The buttons go in a nested layout placed before the stretch, so buttons added later stay
    // under the line at the top.
    m_buttons = new QVBoxLayout;
    layout->addLayout(m_buttons);
    layout->addStretch(1);
}

QPushButton* PlaceholderPage::addButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setAccessibleName(text);
    // Maximum width keeps each button as narrow as its text instead of spanning the page.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_buttons->addWidget(button);
    return button;
}

namespace {

// The pages reached from pages to come, until those pages come with their own buttons.
struct Lead
{
    Page from;
    const char* text;
    Page to;
};
// A page with no entry here gets no buttons. Entries for a page appear in this order.
const Lead Leads[] = {
    {Page::InvTab, "Chart Log", Page::Charts},
    {Page::InvTab, "Video Log", Page::Videos},
    {Page::InvTab, "Audio Log", Page::Audios},
    {Page::InvTab, "Book Log", Page::Books},
    {Page::InvTab, "Galley Log", Page::Galley},
    {Page::ContactTab, "Guest Log", Page::Guests},
    {Page::ContactTab, "Crew Log", Page::Crew},
    {Page::ContactTab, "Supplier Log", Page::Suppliers},
    {Page::ContactTab, "Services Log", Page::Services},
};

} // namespace

std::unique_ptr<HostedPage> placeholderPage(Page page, PageHost& host, Messages& messages)
{
    const PageInfo& info = pageInfo(page);
    auto placeholder = std::make_unique<PlaceholderPage>(QString::fromLatin1(info.name),
                                                         QString::fromLatin1(info.caption));
    for (const Lead& lead : Leads) {
        if (lead.from != page)
            continue;
        QPushButton* button = placeholder->addButton(QString::fromLatin1(lead.text));
        button->setObjectName(QString::fromLatin1(pageInfo(lead.to).name));
        const Page to = lead.to;
        // The host and messages are captured by reference, so both must outlive the page. The
        // connection ends when the placeholder is deleted.
        QObject::connect(button, &QPushButton::clicked, placeholder.get(), [&host, &messages, to] {
            runCommand(messages, [&host, to] { host.showPage(to); });
        });
        // The page is recorded with its button so the host can reach the buttons through
        // pageButtons.
        placeholder->m_leads.emplace_back(to, button);
    }
    return placeholder;
}

} // namespace hb
