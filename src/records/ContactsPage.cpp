/*
 * Builds one contact page from its entry in the table of kinds: the page spec, the detail fields,
 * a photo field beside them, and one button for each other kind. The record set's hooks tie
 * editing to the kind. A new boats row gets today's date, and a row being inserted is given the
 * page's type just before it posts. After a post or a cancel, the query is read again, and the
 * list and photo are shown or hidden depending on whether the kind has any rows.
 */
#include "records/ContactsPage.h"

#include "common/Clock.h"
#include "logdb/LogConnection.h"
#include "pages/AttachmentField.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "records/ContactKinds.h"
#include "records/Contacts.h"

#include <QGridLayout>
#include <QPushButton>

#include <stdexcept>

namespace hb {

namespace {

const QString Contact = QStringLiteral("Contact");

// Throws std::invalid_argument for a page that has no entry, so a ContactsPage can only be built
// for a page listed in the table of kinds.
const ContactKindInfo& kindOf(Page page)
{
    const ContactKindInfo* k = contactKindOf(page);
    if (!k)
        throw std::invalid_argument("not a contact page");
    return *k;
}

QString latin(const char* text)
{
    // A null caption, such as an unset hint, gives an empty QString instead of being passed to
    // fromLatin1.
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace

const QDate ContactsPage::MeetDateFloor(1980, 1, 1);

LogPageSpec ContactsPage::pageSpec(const ContactKindInfo& kind)
{
    return kindPageSpec(kind, QStringLiteral("Contact"), Contact, QStringLiteral("ContType"));
}

ContactsPage::ContactsPage(PageContext& context, Page page, QWidget* parent)
    : LogPage(context, pageSpec(kindOf(page)), parent), m_kind(kindOf(page))
{
    list().setToolTip(latin(m_kind.listHint));
    buildForm(m_kind.fields);
    m_photo = new AttachmentField(context.app, query(), QStringLiteral("Photo"),
                                  {QStringLiteral("ContPic"), {}});
    m_photo->setObjectName(QStringLiteral("ContPic"));
    // The photo sits in grid column 4 and spans every row the form built, so it runs alongside all
    // the detail fields.
    details()->addWidget(m_photo, 0, 4, form().rows(), 1);

    for (const ContactKindInfo& other : contactKinds()) {
        // The page's own kind gets no button, so each page shows a button for every other kind.
        if (other.page != m_kind.page)
            addPageButton(latin(other.buttonCaption), other.page)
                ->setToolTip(latin(other.buttonHint));
    }

    RecordSet& q = query();
    q.afterInsert = [this](RecordSet&) { ContactQueryAfterInsert(); };
    q.beforePost = [this](RecordSet&) { return ContactQueryBeforePost(); };
    // After a post, the same refresh runs as after a cancel: the query is read again and the
    // list's visibility is checked again.
    q.afterPost = [this](RecordSet&) { ContactQueryAfterCancel(); };
    q.afterCancel = [this](RecordSet&) { ContactQueryAfterCancel(); };
}

QWidget* ContactsPage::box(const QString& column) const
{
    return binder().widget(column);
}

DateBox* ContactsPage::dateBox(const QString& column) const
{
    return binder().widget<DateBox>(column);
}

Selection ContactsPage::normalSelection() const
{
    return showAllSelection(false);
}

Selection ContactsPage::showAllSelection(bool all) const
{
    const QString order = latin(m_kind.orderColumn);
    // A column with a declared size is treated as text and sorted with hb_nocase. A size of 0
    // gives a plain sort, with no collation.
    const bool text = FieldBinder::columnSize(Contact, order) > 0;
    return {QStringLiteral("select * from Contact where ContType = :kind") +
                (all ? QString() : QStringLiteral(" and Archived = False")) +
                QStringLiteral(" order by ") + order +
                (text ? QStringLiteral(" COLLATE hb_nocase") : QString()),
            {{QStringLiteral(":kind"), m_kind.type}}};
}

void ContactsPage::pageShown()
{
    ContactTabShow();
}

void ContactsPage::ContactTabShow()
{
    showListIfRows();
}

void ContactsPage::showListIfRows()
{
    bool rows = query().isOpen() && !query().isEmpty();
    // When the query is closed or shows no rows (for example, only archived rows while they are
    // hidden), the log is asked directly, so archived rows still keep the list and photo visible.
    if (!rows && context().app.log && context().app.log->isOpen()) {
        rows = hasContacts(*context().app.log, ContactKind(m_kind.type));
    }
    list().setVisible(rows);
    m_photo->setVisible(rows);
}

void ContactsPage::ContactQueryAfterInsert()
{
    // A boat is met today; a person's dates start empty until they are known.
    if (m_kind.type == 1)
        query().setValue(QStringLiteral("Date1"), clock().today());
}

RecordSet::Verdict ContactsPage::ContactQueryBeforePost()
{
    RecordSet& q = query();
    // A row keeps the kind it was added with.
    if (q.state() == RecordSet::State::Insert)
        q.setValue(QStringLiteral("ContType"), m_kind.type);
    return RecordSet::Proceed;
}

void ContactsPage::ContactQueryAfterCancel()
{
    query().requery();
    showListIfRows();
}

} // namespace hb
