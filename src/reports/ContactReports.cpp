/*
 * Lays out the five contact reports (boats, guests, crew, suppliers and service providers) as
 * blocks of captioned fields, one block per row, through layBlocks. Each public function picks a
 * title and a field list. Guests and crew share personFields, suppliers and services share
 * companyFields, and a flag changes a few captions in each. Only boats, suppliers and services add
 * a Notes memo. The Values object built from the env's formats supplies each field's value for a
 * column name.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportBlocks.h"
#include "reports/ReportValues.h"

namespace hb::reports {

namespace {

// The Notes column is read only when notes is true; otherwise the memo caption and value stay at
// BlockSpec's defaults.
void layContacts(Document& doc, const QString& title, std::vector<Field> fields, const Values& v,
                 bool notes, const Rows& rows, const ReportEnv& env)
{
    BlockSpec spec;
    spec.fields = std::move(fields);
    if (notes) {
        spec.memoCaption = QStringLiteral("Notes");
        spec.memo = v.text("Notes");
    }
    layBlocks(doc, title, spec, rows, env);
}

// The crew flag renames the Date2 and Date3 captions from arrival and departure to hire and end
// dates, and adds Position after them, before the emergency contact.
std::vector<Field> personFields(const Values& v, const QString& nameCaption, bool crew)
{
    std::vector<Field> f = {
        {nameCaption, v.text("Name")},
        {QStringLiteral("Age:"), v.blankZero("Age")},
        {QStringLiteral("Birthdate:"), v.date("Date1")},
        {QStringLiteral("Pri. Phone:"), v.text("Phone1")},
        {QStringLiteral("Email:"), v.text("Email1")},
        {crew ? QStringLiteral("Hire Date:") : QStringLiteral("Arrival Date:"), v.date("Date2")},
        {crew ? QStringLiteral("End Date:") : QStringLiteral("Depart Date:"), v.date("Date3")}};
    if (crew)
        f.push_back({QStringLiteral("Position:"), v.text("CrewPosition")});
    // Emergency contact and passport fields follow for both guests and crew, so a crew entry has
    // one field more than a guest entry.
    f.insert(f.end(), {{QStringLiteral("Emerg. Contact:"), v.text("EmerCont")},
                       {QStringLiteral("Emerg. Phone:"), v.text("Phone2")},
                       {QStringLiteral("Passport:"), v.text("Passport")},
                       {QStringLiteral("Place Issued:"), v.text("PassCntry")},
                       {QStringLiteral("Issue Dt:"), v.date("Date4")},
                       {QStringLiteral("Exp. Date:"), v.date("Date5")}});
    return f;
}

// The service flag only renames the product captions. Contact Name is read from the EmerCont
// column and Postal from Phone3, the same columns person entries use for the emergency contact.
std::vector<Field> companyFields(const Values& v, bool service)
{
    return {{QStringLiteral("Company Name:"), v.text("Name")},
            {service ? QStringLiteral("Service:") : QStringLiteral("Products:"), v.text("Product")},
            {service ? QStringLiteral("Serv. Types:") : QStringLiteral("Prod. Types:"),
             v.text("ProdType")},
            {QStringLiteral("Contact Name:"), v.text("EmerCont")},
            {QStringLiteral("Pri. Phone:"), v.text("Phone1")},
            {QStringLiteral("Sec. Phone:"), v.text("Phone2")},
            {QStringLiteral("Address:"), v.text("Addr")},
            {QStringLiteral("City:"), v.text("City")},
            {QStringLiteral("State:"), v.text("State")},
            {QStringLiteral("Country:"), v.text("Country")},
            {QStringLiteral("Postal:"), v.text("Phone3")},
            {QStringLiteral("Email:"), v.text("Email1")}};
}

} // namespace

// Boats use their own field list and add the Notes memo.
void layBoats(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layContacts(doc, QStringLiteral("Boat Contacts"),
                {{QStringLiteral("Boat Name:"), v.text("Boat")},
                 {QStringLiteral("Date:"), v.date("Date1")},
                 {QStringLiteral("Meeting Place:"), v.text("MeetPl")},
                 {QStringLiteral("Boat Model:"), v.text("BoatMdl")},
                 {QStringLiteral("Captain:"), v.text("Captain")},
                 {QStringLiteral("Telephone:"), v.text("Phone1")},
                 {QStringLiteral("Email 1:"), v.text("Email1")},
                 {QStringLiteral("Email 2:"), v.text("Email2")}},
                v, true, rows, env);
}

// Guests print without notes.
void layGuests(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layContacts(doc, QStringLiteral("Guests"),
                personFields(v, QStringLiteral("Guest Name:"), false), v, false, rows, env);
}

// Crew print without notes, with the hire and end date captions and the Position field.
void layCrew(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layContacts(doc, QStringLiteral("Crew"), personFields(v, QStringLiteral("Full Name:"), true), v,
                false, rows, env);
}

// Suppliers print product captions and the Notes memo.
void laySuppliers(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layContacts(doc, QStringLiteral("Supplier Report"), companyFields(v, false), v, true, rows,
                env);
}

// Service providers print service captions and the Notes memo.
void layServices(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    layContacts(doc, QStringLiteral("Service Providers"), companyFields(v, true), v, true, rows,
                env);
}

} // namespace hb::reports
