/*
 * Builds the setup page as a list of six titles beside a stacked widget holding VesselSetup's five
 * sub-pages and a lookup-editor page, added in the order of SubPages. A list row's index serves as
 * the stack index and is cast straight to SubPage. Changing rows first saves a lookup entry being
 * edited, then switches the stack and tells VesselSetup which sub-page is shown. showStep opens
 * the lookup editor on the last chosen table and refreshes the vessel view. leaveStep saves a
 * pending lookup entry before VesselSetup decides.
 */
#include "vessel/SetupPage.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "pages/CommandGuard.h"
#include "pages/PageContext.h"
#include "records/LookupEditor.h"
#include "vessel/VesselSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

namespace hb {

const QString SetupPage::StatusText =
    QStringLiteral("Use this page to setup information about your vessel and set prefereces.");

namespace {

// name becomes the page widget's object name; title is the list text.
struct SubPageInfo
{
    SubPage page;
    const char* name;
    const char* title;
};

// Each entry must sit at the index of its SubPage value, since rows, stack pages and SubPage(row)
// casts all share one numbering.
const SubPageInfo SubPages[] = {
    {SubPage::OwnerSetup, "OwnerSetup", "Owner"},
    {SubPage::VesselSetup, "VesselSetup", "Vessel"},
    {SubPage::EngineSetup, "EngineSetup", "Engines"},
    {SubPage::GenWMSetup, "GenWMSetup", "Generator and Watermaker"},
    {SubPage::TenderToysSetup, "TenderToysSetup", "Tender and Toys"},
    {SubPage::LookupEdit, "LookupEdit", "Show LU Tables & Prefs"},
};

} // namespace

SetupPage::SetupPage(PageContext& context, RecordSet& vessel, std::function<int()> structureVersion,
                     QWidget* parent)
    : QWidget(parent), m_app(context.app), m_host(context.host)
{
    setObjectName(QStringLiteral("Setup"));
    m_vessel = new VesselSetup(context, vessel, std::move(structureVersion), this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_vessel->editBar());
    auto* layout = new QHBoxLayout;
    outer->addLayout(layout, 1);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("SetupList"));
    m_list->setAccessibleName(QStringLiteral("Setup pages"));
    m_list->setMaximumWidth(220);
    m_stack = new QStackedWidget;
    layout->addWidget(m_list);
    layout->addWidget(m_stack, 1);
    for (const SubPageInfo& info : SubPages) {
        m_list->addItem(QString::fromLatin1(info.title));
        // VesselSetup has no widget for the lookup editor, so its page is built here.
        // m_lookupLayout is kept so setPreferences can add a widget to it later.
        if (info.page == SubPage::LookupEdit) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(info.name));
            m_lookupLayout = new QVBoxLayout(page);
            m_lookup = new LookupEditor(m_app);
            m_lookupLayout->addWidget(m_lookup);
            m_lookupLayout->addStretch(1);
            m_stack->addWidget(page);
            // The list chosen is opened again when the page is shown again in this run.
            connect(m_lookup, &LookupEditor::tableChosen, this,
                    [this](const QString& table) { m_lookupTable = table; });
        } else {
            QWidget* page = m_vessel->subPage(info.page);
            page->setObjectName(QString::fromLatin1(info.name));
            m_stack->addWidget(page);
        }
    }
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Re-selecting the shown row, or the -1 a cleared selection reports, does nothing.
        if (row == m_shownIndex || row < 0)
            return;
        // Leaving the lookup editor with an entry being edited saves it first.
        if (SubPage(m_shownIndex) == SubPage::LookupEdit && m_lookup->editing() &&
            !m_lookup->saveEntry()) {
            // Putting the selection back re-emits currentRowChanged with m_shownIndex, which the
            // check above returns from at once.
            m_list->setCurrentRow(m_shownIndex);
            return;
        }
        m_shownIndex = row;
        m_stack->setCurrentIndex(row);
        runCommand(m_app.messages, [this, row] {
            // The edit bar only acts on the vessel record, so it is disabled on the lookup
            // editor's page.
            m_vessel->editBar()->setEnabled(SubPage(row) != SubPage::LookupEdit);
            if (SubPage(row) != SubPage::LookupEdit)
                m_vessel->subPageShown(SubPage(row));
        });
    });
    // m_shownIndex is already 0, so a change to row 0 returns early; the stack shows its first
    // added page on its own.
    m_list->setCurrentRow(0);
}

void SetupPage::showSubPage(SubPage page)
{
    // Goes through the list so the same handler runs as for a click, including the save of a
    // pending lookup entry.
    m_list->setCurrentRow(int(page));
}

SubPage SetupPage::currentSubPage() const
{
    // The stack only moves after a row change has gone through, so this matches the page actually
    // shown.
    return SubPage(m_stack->currentIndex());
}

void SetupPage::setPreferences(QWidget* preferences)
{
    // Index 1 places the widget after the editor at index 0 and before the stretch added after it.
    m_lookupLayout->insertWidget(1, preferences);
}

void SetupPage::showStep()
{
    // A table that cannot be opened ends the program after the error is shown.
    if (!m_lookup->LookupEditShow(m_lookupTable)) {
        m_app.messages.error(LookupEditor::CannotOpen);
        m_host.endProgram();
        return;
    }
    m_vessel->SetupShow();
    m_vessel->subPageShown(currentSubPage());
    m_host.setStatusText(StatusText);
}

bool SetupPage::leaveStep()
{
    // An entry that refuses to save keeps the user on this page, and the vessel record is not
    // asked.
    if (m_lookup->editing() && !m_lookup->saveEntry())
        return false;
    return m_vessel->leaveStep();
}

} // namespace hb
