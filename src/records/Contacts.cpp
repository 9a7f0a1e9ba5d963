/*
 * Answers the other logs' questions about rows of the Contact table without opening a page. Each
 * function binds the kind's enum value as :kind and runs one statement through the LogConnection
 * helpers exec, scalar, exists or selectRows. addContact checks the trimmed name against the Name
 * column's declared size before it inserts. contactsOfKind runs nothing: it only returns a
 * statement and its parameters for a list to run.
 */
#include "records/Contacts.h"

#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogQuery.h"
#include "logdb/Schema.h"

#include <QSqlError>

namespace hb {

qint64 addContact(LogConnection& log, ContactKind kind, const QString& name)
{
    const QString n = name.trimmed();
    // The name is trimmed first, so a name made only of spaces counts as empty and is refused.
    if (n.isEmpty())
        throw LogError(QStringLiteral("A contact needs a name."));
    const TableDef* table = findLogTable(QStringLiteral("Contact"));
    const ColumnDef* column = table ? table->column(QStringLiteral("Name")) : nullptr;
    // A missing table, a missing column or a declared size of 0 means no length limit, so only the
    // empty-name check applies.
    const int size = column ? column->size : 0;
    if (size > 0 && n.size() > size)
        throw LogError(QStringLiteral("\"%1\" was not added to the contacts: a name may have at "
                                      "most %2 characters.")
                           .arg(n)
                           .arg(size));
    // A new contact always starts active (Archived = 0), with only its name and kind filled in.
    log.exec(QStringLiteral("insert into Contact (Name, ContType, Archived) values (:name, "
                            ":kind, 0)"),
             {{QStringLiteral(":name"), n}, {QStringLiteral(":kind"), int(kind)}});
    // The key is read back with last_insert_rowid() on the same connection straight after the
    // insert, so it is the key of this row.
    return scalar(log, QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool hasContacts(LogConnection& log, ContactKind kind)
{
    return exists(log, QStringLiteral("select 1 from Contact where ContType = :kind limit 1"),
                  {{QStringLiteral(":kind"), int(kind)}});
}

bool hasContact(LogConnection& log, ContactKind kind, const QString& name)
{
    // Unlike hasContacts, this leaves archived rows out. It trims the name the same way addContact
    // does before storing it.
    return exists(
        log,
        QStringLiteral("select 1 from Contact where ContType = :kind and Archived = 0 "
                       "and Name = :name COLLATE hb_nocase limit 1"),
        {{QStringLiteral(":kind"), int(kind)}, {QStringLiteral(":name"), name.trimmed()}});
}

QStringList contactNames(LogConnection& log, std::initializer_list<ContactKind> kinds)
{
    QStringList names;
    for (ContactKind kind : kinds) {
        for (const QVariantList& row :
             selectRows(log,
                        QStringLiteral("select Name from Contact where ContType = :kind and "
                                       "Archived = 0 order by Contact_ID"),
                        {{QStringLiteral(":kind"), int(kind)}})) {
            const QString n = row.front().toString();
            // Empty names are dropped, so the list can be shorter than the number of rows.
            // Duplicates, within a kind or across kinds, are kept.
            if (!n.isEmpty())
                names << n;
        }
    }
    return names;
}

ContactRows contactsOfKind(ContactKind kind)
{
    return {QStringLiteral("select * from Contact where ContType = :kind order by Contact_ID"),
            {{QStringLiteral(":kind"), int(kind)}}};
}

} // namespace hb
