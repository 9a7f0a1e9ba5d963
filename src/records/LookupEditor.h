#pragma once

#include "logdb/RecordSet.h"
#include "pages/RecordCommands.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace hb {

struct AppContext;
class EditBar;
class FieldBinder;
class LogList;
class RecordSetModel;
struct LookupTable;

// The lookup editor of the setup page: one of the ten lookup lists chosen by its name, its
// entries in a list and the current entry in a field, changed with the edit bar. Entries are
// kept in capitals (drop-downs compare in capitals); a new or changed entry must fit every column
// the list's drop-downs write into, while an entry kept from before is shown and kept whole.
class LookupEditor : public QWidget, public RecordCommands
{
    Q_OBJECT
public:
    explicit LookupEditor(AppContext& app, QWidget* parent = nullptr);
    ~LookupEditor() override;

    // Opens the list with this table name (the first list for an unknown name). False when
    // the table cannot be read.
    bool LookupEditShow(const QString& table);
    // The table of the list shown.
    QString currentTable() const;
    // Saves the entry being added or edited; false when refused or failed.
    bool saveEntry() { return saveRow(); }
    void cancelEntry() { cancelRow(); }
    RecordSet& entries() { return *m_set; }
    LogList* list() const { return m_list; }
    QComboBox* tableBox() const { return m_tables; }
    // The field of the entry; another one for each list opened.
    QLineEdit* entryField() const;
    EditBar* editBar() const { return m_bar; }

    static const QString CannotOpen;

Q_SIGNALS:
    void tableChosen(const QString& table);

private:
    void TableSelComboChange(int index);
    void open(const LookupTable& table);
    void buildForm(const LookupTable& table);
    RecordSet::Verdict LookupBeforePost(RecordSet& set);
    void followState();

    AppContext& m_app;
    const LookupTable* m_table = nullptr;
    std::unique_ptr<RecordSet> m_set;
    std::unique_ptr<FieldBinder> m_binder; // over m_set, so it goes first
    RecordSetModel* m_model = nullptr;
    QComboBox* m_tables;
    QGridLayout* m_grid;
    QWidget* m_form = nullptr; // the entry's caption and field
    LogList* m_list;
    EditBar* m_bar;
};

} // namespace hb
