#pragma once

#include "logdb/RecordSet.h"
#include "pages/Field.h"
#include "pages/RecordCommands.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;

namespace hb {

struct AppContext;
class EditBar;
class FieldBinder;
class LogList;
class RecordSet;
class RecordSetModel;

// The dialog "Vessel Tanks": the tanks list with its fields and a navigator (First, Prior, Next,
// Last; the mouse wheel over the list moves the current tank too). In setup mode
// every field can be changed and tanks added or deleted; in level mode only the current level
// of an existing tank.
class TanksDialog : public QDialog, public RecordCommands
{
    Q_OBJECT
public:
    enum class Mode { Setup, Level };
    TanksDialog(AppContext& app, Mode mode, bool metric, QWidget* parent = nullptr);
    ~TanksDialog() override;

    // The tank's fields; in level mode all but the level are shown only.
    static Fields fields(Mode mode);

    RecordSet& tanks() { return *m_set; }
    EditBar* editBar() const { return m_bar; }
    QLineEdit* levelField() const;
    QComboBox* typeBox() const;
    QLineEdit* field(const char* column) const;
    bool saveTank() { return saveRow(); }
    // A tank being added or edited when the dialog closes is saved or dropped as the user
    // answers; false when the save was refused (the dialog stays open).
    bool settleTank();
    void reject() override;

    // Leaving the level: an out-of-range level is refused and the one before stays.
    void TankLevelExit();
    // Moves to the next (step > 0) or the previous tank while none is edited.
    void step(int step);
    LogList* list() const { return m_list; }

    // New and Delete only in setup mode.
    void newRow() override;
    void deleteRow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecordSet::Verdict TanksTblBeforePost();
    void TanksTblAfterInsert();
    void followState();

    AppContext& m_app;
    Mode m_mode;
    std::unique_ptr<RecordSet> m_set;
    RecordSetModel* m_model;
    LogList* m_list;
    FieldBinder* m_binder;
    EditBar* m_bar;
    QString m_levelBefore;
};

} // namespace hb
