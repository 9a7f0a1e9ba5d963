/*
 * Declares the contact log kinds numbered 1 to 5 (boats, guests, crew, suppliers and service
 * providers) in a table built once. Each kind has its page, captions, edit fields, list columns
 * and search offer. Guests and crew share one person field set, and suppliers and services share
 * one company field set; they differ in captions, hints and one inserted field. contactKindOf
 * finds a page's kind by a linear scan.
 */
#include "records/ContactKinds.h"

#include "pages/FieldValues.h"

namespace hb {

namespace {

// A text field keeps Field's defaults for kind and write rule; a maxLength of 0 is passed when no
// limit is given.
Field text(const char* column, const char* caption, int maxLength = 0, const char* hint = nullptr)
{
    return {.column = column, .caption = caption, .hint = hint, .maxLength = maxLength};
}

// Memo kind, with no length limit or hint.
Field memo(const char* column, const char* caption)
{
    return {.column = column, .caption = caption, .kind = FieldKind::Memo};
}

// A person's date shows "No Entry" for none and any stored date as it is (a birthday); it is
// written only when the user changed it.
Field personDate(const char* column, const char* caption, const char* hint = nullptr)
{
    return {.column = column,
            .caption = caption,
            .kind = FieldKind::Date,
            .hint = hint,
            .write = WriteWhen::Changed,
            .noneText = "No Entry",
            .everyDate = true};
}

// The boats' meet date: 1 January 1980 stands for no date, shown and stored as that date.
const FieldCodec MeetDate{
    [](const QVariant& stored) {
        // The first function maps the stored value. A missing date, or one not after DateFloor,
        // shows as DateFloor; any later date shows unchanged. The second function stores an empty
        // shown value as DateFloor.
        const QDate d = stored.toDate();
        return QVariant(d.isValid() && d > DateFloor ? d : DateFloor);
    },
    [](const QVariant& shown) { return shown.isValid() ? shown : QVariant(DateFloor); },
};

ListColumn col(const char* field, const char* title = nullptr,
               ColumnFormat format = ColumnFormat::Text)
{
    // Without a title the field name doubles as the column title, so col("Captain") is titled
    // Captain.
    return {QString::fromLatin1(field), QString::fromLatin1(title ? title : field), format};
}

ListColumn noEntry(const char* field, const char* title)
{
    // In the list, an empty date reads "No Entry", the same text personDate's fields show.
    return col(field, title, ColumnFormat::DateOrNoEntry);
}

// Guests and crew share their boxes but for a few captions and hints.
Fields personFields(const char* firstDate, const char* firstHint, const char* endHint, bool crew)
{
    Fields f = {
        text("Name", "Full Name"),
        text("Nation", "Nationality"),
        {.column = "Age", .caption = "Age", .kind = FieldKind::WholeNumber, .maxLength = 6},
        personDate("Date1", "Birthday"),
        personDate("Date2", firstDate, firstHint),
        personDate("Date3", "End Date", endHint),
        text("Phone1", "Primary Phone"),
        text("Phone2", "Emerg. Phone"),
        text("EmerCont", "Emerg. Contact"),
        text("Email1", "Email"),
        text("ContWeb", "Web"),
        text("Passport", "Passport"),
        text("PassCntry", "Place Issued"),
        personDate("Date4", "Date Issued"),
        personDate("Date5", "Date Exp."),
    };
    // Index 6 is Primary Phone, so crew gets Position between End Date and Primary Phone.
    if (crew)
        f.insert(f.begin() + 6, text("CrewPosition", "Position"));
    return f;
}

Fields companyFields(const char* product, bool productTypes)
{
    Fields f = {
        text("Name", "Company Name"),
        text("EmerCont", "Contact Name"),
        text("Product", product, 0, productTypes ? "major products offered" : nullptr),
        text("Phone1", "Primary Phone"),
        text("Phone2", "Secondary Phone"),
        text("Email1", "Email"),
        text("ContWeb", "Web"),
        text("Addr", "Address"),
        text("City", "City"),
        text("State", "State"),
        text("Phone3", "Postal Code", 12),
        text("Country", "Country"),
        memo("Notes", "Notes"),
    };
    // Index 3 is Primary Phone, so suppliers get Product Types right after Products.
    if (productTypes)
        f.insert(f.begin() + 3, text("ProdType", "Product Types", 0, "other products offered"));
    return f;
}

// Two date ranges and three criteria; buildSearch ignores a fourth criterion typed for guests or
// crew.
const SearchSpec PersonSearch{
    nullptr,
    {{"Birthday Dates", "Date1"}, {"Onboard Dates", "Date2"}},
    {{"Person's Name", "Name"}, {"Nationality", "Nation"}, {"Emerg. Contact Name", "EmerCont"}}};
// Four criteria and no date range.
const SearchSpec CompanySearch{nullptr,
                               {},
                               {{"Company Name", "Name"},
                                {"Products", "Product"},
                                {"Contact Name", "EmerCont"},
                                {"Country", "Country"}}};

std::vector<ContactKindInfo> makeKinds()
{
    std::vector<ContactKindInfo> k;
    // The boat date is written only when changed and passes through MeetDate, so an empty meet
    // date is stored as DateFloor.
    k.push_back({
        1,
        Page::ContactTab,
        "Boat Contacts Log",
        "list of boat contacts",
        "Boat",
        "Archive Current Boat?",
        "Boat Contacts",
        "show Boat Contacts Log",
        "Boats",
        {{.column = "Date1",
          .caption = "Date",
          .kind = FieldKind::Date,
          .hint = "date boat contact entered",
          .write = WriteWhen::Changed,
          .codec = MeetDate,
          .everyDate = true},
         text("MeetPl", "Meeting Place", 0, "place first met boat"),
         text("Boat", "Boat Name"),
         text("BoatMdl", "Boat Type/Model"),
         text("Captain", "Captain"),
         text("Phone1", "Telephone"),
         text("Email1", "Email 1"),
         text("Email2", "Email 2"),
         text("ContWeb", "Web"),
         memo("Notes", "Notes")},
        {col("Boat", "Boat Name"), col("BoatMdl", "Boat Model"), col("Captain"),
         col("Date1", "Meet Date", ColumnFormat::Date), col("Email1", "Email 1"),
         col("Email2", "Email 2"), col("Phone1", "Phone")},
        {nullptr,
         {{"Meet Dates", "Date1"}},
         {{"Meet Place", "MeetPl"},
          {"Boat Name", "Boat"},
          {"Captain", "Captain"},
          {"Notes", "Notes"}}},
        false,
    });
    // Guest dates read "No Entry" in the list when empty.
    k.push_back({
        2,
        Page::Guests,
        "Guests Log",
        "List of Guests",
        "Date2",
        "Archive Current Guest?",
        "Guest Log",
        "show Guests Log",
        "Guest",
        personFields("First Date", "date guest arrived", "date guest departed", false),
        {col("Name", "Guest Name"), col("Nation", "Nationality"), col("Age"),
         noEntry("Date1", "Birthday"), col("Phone1", "Primary Phone"),
         noEntry("Date2", "Arrive Date"), noEntry("Date3", "Depart Date"),
         col("EmerCont", "Emerg. Contact"), col("Phone2", "Emerg. Phone"), col("Passport"),
         col("PassCntry", "Place Issued"), noEntry("Date4", "Date Issued"),
         noEntry("Date5", "Pass Exp. Date")},
        PersonSearch,
    });
    // Crew alone among these lists shows Archived, as a check box.
    k.push_back({
        3,
        Page::Crew,
        "Crew Log",
        "list of crew members",
        "Date2",
        "Archive Current Crew?",
        "Crew Log",
        "show Crew Log",
        "Crew",
        personFields("Hire Date", "hire date for crew", "last date worked", true),
        {col("Name", "Crew Name"), col("Nation", "Nationality"), col("Age"),
         noEntry("Date1", "Birthday"), col("Phone1", "Primary Phone"),
         noEntry("Date2", "Hire Date"), noEntry("Date3", "End Date"),
         col("CrewPosition", "Position"), col("Email1", "Email"), col("Phone2", "Emerg. Phone"),
         col("EmerCont", "Emerg. Contact"), col("Passport"), col("PassCntry", "Place Issued"),
         noEntry("Date4", "Date Issued"), noEntry("Date5", "Exp. Date"),
         col("Archived", "Archived", ColumnFormat::Check)},
        PersonSearch,
    });
    // Suppliers get the product types field and the product hints.
    k.push_back({
        4,
        Page::Suppliers,
        "Supplier Log",
        "list of suppliers",
        "Name",
        "Archive Current Supplier?",
        "Supplier Log",
        "show Supplier Log",
        "Supplier",
        companyFields("Products", true),
        {col("Name", "Company"), col("Product"), col("ProdType", "Product Type"),
         col("EmerCont", "Contact Name"), col("Phone1", "Primary Phone"),
         col("Phone2", "Sec. Phone"), col("Addr"), col("City"), col("State"),
         col("Phone3", "Postal Code"), col("Email1", "Email"), col("Country")},
        CompanySearch,
    });
    // Services reuse the company fields under a "Services" caption, without product types or
    // hints.
    k.push_back({
        5,
        Page::Services,
        "Services Log",
        "list of service providers",
        "Name",
        "Archive Current Services?",
        "Services Log",
        "show Services Log",
        "Service",
        companyFields("Services", false),
        {col("Name", "Company Name"), col("Product", "Services"), col("EmerCont", "Contact Name"),
         col("Phone1", "Primary Phone"), col("Phone2", "Sec. Phone"), col("Addr", "Address"),
         col("City"), col("State"), col("Phone3", "Postal Code"), col("Email1", "Email"),
         col("Country")},
        CompanySearch,
    });
    return k;
}

} // namespace

const std::vector<ContactKindInfo>& contactKinds()
{
    // Built once, on the first call. The reference returned here and the pointers contactKindOf
    // hands out stay valid until exit.
    static const std::vector<ContactKindInfo> kinds = makeKinds();
    return kinds;
}

const ContactKindInfo* contactKindOf(Page page)
{
    // A page with no contact kind, such as Setup, gives nullptr, which callers must check.
    for (const ContactKindInfo& k : contactKinds()) {
        if (k.page == page)
            return &k;
    }
    return nullptr;
}

} // namespace hb
