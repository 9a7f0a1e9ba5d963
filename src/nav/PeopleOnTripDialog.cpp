/*
 * Builds the dialog that shows the contacts of one kind beside the people already recorded for one
 * trip, and copies a chosen contact's columns into a new trip row. Two record sets back it:
 * m_available holds the contacts and m_trip holds that trip's rows of TripGuests or TripCrews,
 * each shown through a RecordSetModel. Every button runs its handler through runCommand.
 * followState enables Add, Delete and Add All Crew only outside an insert, and Save and Cancel
 * only during one, so an added row must be saved or cancelled before anything else. Closing, by
 * the button or by Escape, posts a pending insert before accepting.
 */
#include "nav/PeopleOnTripDialog.h"

#include "common/AppContext.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "pages/CommandGuard.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "pages/RecordSetModel.h"
#include "records/Contacts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace hb {

namespace {

// Shown as a Yes/No warning by the beforeDelete hook; only a Yes answer lets a trip row be
// removed.
const QString DeleteQuestion =
    QStringLiteral("You are about to delete information from your log! \r\n              THIS "
                   "CANNOT BE UNDONE!\r\n         Are you sure you want to do this?");

// A trip person's column and the contact column it is copied from.
struct Copy
{
    const char* person;
    const char* contact;
};
// fillFrom walks every pair and writes the contact's value into the trip column, so contact Date1
// becomes Birthday and Phone2 becomes EmergNum; a trip column not listed here is not set from the
// contact.
const Copy CopyTable[] = {
    {"Name", "Name"},           {"Age", "Age"},
    {"Birthday", "Date1"},      {"FirstDate", "Date2"},
    {"LastDate", "Date3"},      {"Phone", "Phone1"},
    {"EmergNum", "Phone2"},     {"PassportNum", "Passport"},
    {"EmergName", "EmerCont"},  {"PassExpDate", "Date5"},
    {"Email", "Email1"},        {"Nationality", "Nation"},
    {"PassPlace", "PassCntry"},
};

// The four texts that differ between guests and crew: the contacts list's label, the button bar's
// title, the trip list's label and that list's name.
struct Captions
{
    const char* available;
    const char* navigator;
    const char* onTrip;
    const char* tripList;
};
const Captions GuestCaptions{"All Guests in Guest Log", "Trip Guests Navigator",
                             "Guests On This Trip", "Guests on Trip"};
const Captions CrewCaptions{"All Crew in Crew Log", "Trip Crew Navigator", "Crew On This Trip",
                            "Crew on Trip"};

// Built once on the first call and shared by every dialog; only the trip date is a date field,
// read-only, and the two places are display-only.
const Fields& tripFields()
{
    static const Fields fields{
        {.column = "TripDate",
         .caption = "Trip Date",
         .kind = FieldKind::Date,
         .readOnly = true,
         .everyDate = true},
        {.column = "tripFrom", .caption = "Trip From", .kind = FieldKind::Shown},
        {.column = "TripTo", .caption = "Trip Destination", .kind = FieldKind::Shown},
    };
    return fields;
}

} // namespace

// Names the dialog's own list and button.
QString PeopleOnTripDialog::noSelection(int kind)
{
    // Kind 3 picks the crew caption and any other kind the guest one, so kind 2 names "All Guests
    // in Guest Log" in the message.
    return QStringLiteral("To add a Guest or Crew member to this trip you must first select a name "
                          "from the \"%1\" list before clicking the \"Add Person\" button!")
        .arg(QLatin1String((kind == 3 ? CrewCaptions : GuestCaptions).available));
}

PeopleOnTripDialog::PeopleOnTripDialog(AppContext& app, qint64 tripId, int kind,
                                       const QDate& tripDate, const QString& from,
                                       const QString& to, QWidget* parent)
    : QDialog(parent), m_app(app), m_tripId(tripId), m_kind(kind)
{
    setWindowTitle(QStringLiteral("People On Trip"));
    setObjectName(QStringLiteral("PeopleOnTripDlg"));
    // Kind 3 selects the crew captions and the TripCrews table, and shows the Add All Crew button;
    // any other kind is treated as guests.
    const bool crew = kind == 3;
    const Captions& c = crew ? CrewCaptions : GuestCaptions;
    const QString table = crew ? QStringLiteral("TripCrews") : QStringLiteral("TripGuests");

    // The trip's date and places as the trip page gave them: shown, not typed, so they look it
    // and the keyboard passes them by.
    m_trip = new RecordSet(*app.log, this);
    // The binder is tied to m_trip, but the three header values are put in below with showValue
    // from the constructor's arguments, not read from a record.
    auto* tripShown = new FieldBinder(*m_trip, table, this);
    tripShown->setFormats(app.formats);
    auto* head = new QGridLayout;
    FormBuilder form(*head, *tripShown, app, table);
    form.build(tripFields(), FormFlow::OneRow);
    tripShown->showValue(QStringLiteral("TripDate"), tripDate);
    tripShown->showValue(QStringLiteral("tripFrom"), from);
    tripShown->showValue(QStringLiteral("TripTo"), to);

    m_available = new RecordSet(*app.log, this);
    // Contact columns, each paired with its caption; Date1, Date2, Date3 and Date5 are formatted
    // as dates.
    m_availableModel = new RecordSetModel(
        *m_available, app.formats,
        {{QStringLiteral("Name"), QStringLiteral("Name")},
         {QStringLiteral("Nation"), QStringLiteral("Nation")},
         {QStringLiteral("Age"), QStringLiteral("Age")},
         {QStringLiteral("Date1"), QStringLiteral("Birthdate"), ColumnFormat::Date},
         {QStringLiteral("Date2"), QStringLiteral("First Date"), ColumnFormat::Date},
         {QStringLiteral("Date3"), QStringLiteral("Last Date"), ColumnFormat::Date},
         {QStringLiteral("Phone1"), QStringLiteral("Phone")},
         {QStringLiteral("Passport"), QStringLiteral("Passport #")},
         {QStringLiteral("PassCntry"), QStringLiteral("Passport Country")},
         {QStringLiteral("Date5"), QStringLiteral("PassPrt Exp Date"), ColumnFormat::Date},
         {QStringLiteral("Email1"), QStringLiteral("Email")},
         {QStringLiteral("EmerCont"), QStringLiteral("Emerg. Contact")},
         {QStringLiteral("Phone2"), QStringLiteral("Emerg. Phone")}},
        this);
    m_availableList = new QTableView;
    m_availableList->setObjectName(QStringLiteral("AvailableList"));
    m_availableList->setAccessibleName(QString::fromLatin1(c.available));
    m_availableList->setToolTip(QStringLiteral("People Available for Trip"));
    m_availableList->setModel(m_availableModel);
    m_availableList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be chosen, but Add Person uses only the last of them; cells cannot be
    // edited here.
    m_availableList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_availableList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ListColumns tripColumns;
    // Trip columns are shown under their own names; a name ending in Date, or Birthday, is
    // formatted as a date, so FirstDate, LastDate and PassExpDate are dates and Phone is text.
    for (const char* name :
         {"Name", "Age", "Birthday", "Phone", "FirstDate", "LastDate", "PassportNum", "PassExpDate",
          "EmergName", "EmergNum", "Email", "Nationality", "PassPlace"}) {
        const QString n = QString::fromLatin1(name);
        const bool isDate = n.endsWith(QLatin1String("Date")) || n == QLatin1String("Birthday");
        tripColumns.emplace_back(n, n, isDate ? ColumnFormat::Date : ColumnFormat::Text);
    }
    m_tripModel = new RecordSetModel(*m_trip, app.formats, tripColumns, this);
    m_tripList = new LogList(QString::fromLatin1(c.tripList));
    m_tripList->setObjectName(QStringLiteral("TripList"));
    m_tripList->setToolTip(QStringLiteral("Persons who went"));
    m_tripList->setModel(m_tripModel);

    auto* navigator = new QGroupBox(QString::fromLatin1(c.navigator));
    auto* bar = new QHBoxLayout(navigator);
    // Each button's object name is its caption, which is how button() and followState find it; a
    // click runs the handler inside runCommand with the app's messages.
    auto add = [&](const QString& caption, auto handler) {
        auto* b = new QPushButton(caption);
        b->setObjectName(caption);
        b->setAccessibleName(caption);
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [this, handler] { runCommand(m_app.messages, [handler] { handler(); }); });
        return b;
    };
    add(QStringLiteral("Add Person"), [this] { AddPersonClick(); });
    add(QStringLiteral("Delete Person"), [this] { DeletePersonClick(); });
    add(QStringLiteral("Save Person"), [this] { SavePersonClick(); });
    add(QStringLiteral("Cancel Add"), [this] { CancelAddClick(); });
    // Only crew trips show this button; for guests it still exists, hidden, so followState finds
    // it.
    QPushButton* all = add(QStringLiteral("Add All Crew"), [this] { AddAllCrewClick(); });
    all->setToolTip(QStringLiteral("Add All Crew To Trip"));
    all->setVisible(crew);
    bar->addStretch(1);
    add(QStringLiteral("Close"), [this] { CloseClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(new QLabel(QString::fromLatin1(c.available)));
    layout->addWidget(m_availableList, 1);
    layout->addWidget(new QLabel(QString::fromLatin1(c.onTrip)));
    layout->addWidget(m_tripList, 1);
    layout->addWidget(navigator);

    // List rows count from 0 and record numbers from 1, hence row + 1 here and recNo() - 1 when
    // the current record moves; an empty trip list shows no current row (-1).
    connect(m_tripList, &LogList::rowClicked, this, [this](int row) {
        runCommand(m_app.messages, [this, row] { m_trip->moveTo(row + 1); });
    });
    connect(m_trip, &RecordSet::stateChanged, this, [this] { followState(); });
    connect(m_trip, &RecordSet::currentChanged, this,
            [this] { m_tripList->showCurrentRow(m_trip->isEmpty() ? -1 : m_trip->recNo() - 1); });
    // Called by m_trip before it removes a row; answering No returns Abort and the row stays.
    m_trip->beforeDelete = [this](RecordSet&) {
        return m_app.messages.show(Messages::Kind::Warning, DeleteQuestion,
                                   Messages::Buttons::YesNo) == Messages::Answer::Yes
                   ? RecordSet::Proceed
                   : RecordSet::Abort;
    };

    // Opens the contacts of this kind and the rows of this trip, the trip bound by its id as
    // :theTrip.
    runCommand(m_app.messages, [&] {
        const ContactRows people = contactsOfKind(ContactKind(kind));
        m_available->open(people.sql, people.params);
        m_trip->open(QStringLiteral("select * from %1 where Trips_ID = :theTrip").arg(table),
                     {{QStringLiteral(":theTrip"), tripId}});
    });
    // Sets the buttons to match the trip rows' state once they are open, without waiting for a
    // stateChanged.
    followState();
}

QPushButton* PeopleOnTripDialog::button(const QString& caption) const
{
    // Looks a button up by object name, which the constructor sets to its caption; followState
    // uses the result without a null check, so each caption it names must exist.
    return findChild<QPushButton*>(caption);
}

void PeopleOnTripDialog::followState()
{
    // While a new row is being inserted, only Save and Cancel work and the trip list is disabled,
    // so the user cannot move off the unsaved row.
    const bool adding = m_trip->state() == RecordSet::State::Insert;
    for (const char* name : {"Add Person", "Delete Person", "Add All Crew"})
        button(QString::fromLatin1(name))->setEnabled(!adding);
    for (const char* name : {"Save Person", "Cancel Add"})
        button(QString::fromLatin1(name))->setEnabled(adding);
    m_tripList->setEnabled(!adding);
}

void PeopleOnTripDialog::fillFrom(int contactRow)
{
    // Copies every CopyTable pair from the given contact row into the current trip record.
    for (const Copy& c : CopyTable) {
        const QVariant v = m_available->valueAt(contactRow, QString::fromLatin1(c.contact));
        // The zero date stands for no date.
        if (v.typeId() == QMetaType::QDate && v.toDate() <= QDate(1899, 12, 30))
            m_trip->setNull(QString::fromLatin1(c.person));
        else
            m_trip->setValue(QString::fromLatin1(c.person), v);
    }
    // Set last, so every added row belongs to this dialog's trip whatever the contact held.
    m_trip->setValue(QStringLiteral("Trips_ID"), m_tripId);
}

void PeopleOnTripDialog::AddPersonClick()
{
    const QModelIndexList rows = m_availableList->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        m_app.messages.warning(noSelection(m_kind));
        return;
    }
    // Of several chosen, the one that comes last in the list.
    int last = -1;
    // Selected rows need not come in list order, so the maximum is taken: rows 2, 5 and 3 give 5.
    for (const QModelIndex& i : rows)
        last = std::max(last, i.row());
    // The new row is filled from the contact and left unsaved until Save Person, Close or Cancel
    // Add.
    m_trip->append();
    fillFrom(last);
}

void PeopleOnTripDialog::SavePersonClick()
{
    // Posts only a pending insert or edit; in any other state the click does nothing.
    if (m_trip->state() == RecordSet::State::Insert || m_trip->state() == RecordSet::State::Edit)
        m_trip->post();
}

void PeopleOnTripDialog::CancelAddClick()
{
    // Leaves the insert or edit begun on m_trip without posting it.
    m_trip->cancel();
}

void PeopleOnTripDialog::DeletePersonClick()
{
    // There is nothing to delete on an empty list; otherwise the beforeDelete hook asks before the
    // current row goes.
    if (m_trip->isEmpty())
        return;
    m_trip->remove();
}

void PeopleOnTripDialog::AddAllCrewClick()
{
    // Each crew row below is appended, filled and posted at once, so no insert is left pending.
    m_availableList->clearSelection();
    // Crew already aboard (by name) and archived crew are left out.
    QSet<QString> aboard;
    for (int r = 0; r < m_trip->recordCount(); ++r)
        aboard.insert(m_trip->valueAt(r, QStringLiteral("Name")).toString());
    for (int r = 0; r < m_available->recordCount(); ++r) {
        if (m_available->valueAt(r, QStringLiteral("Archived")).toBool())
            continue;
        const QString name = m_available->valueAt(r, QStringLiteral("Name")).toString();
        if (aboard.contains(name))
            continue;
        m_trip->append();
        fillFrom(r);
        m_trip->post();
        // Adding the name keeps a second contact with the same name from being added twice in one
        // run.
        aboard.insert(name);
    }
}

void PeopleOnTripDialog::CloseClick()
{
    // A person added but not yet saved is kept: the row came from the contact as it is.
    if (m_trip->state() == RecordSet::State::Insert)
        m_trip->post();
    accept();
}

void PeopleOnTripDialog::reject()
{
    // Escape and the window's close button close as "Close" does.
    runCommand(m_app.messages, [this] { CloseClick(); });
}

} // namespace hb
