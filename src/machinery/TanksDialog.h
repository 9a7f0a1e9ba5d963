#pragma once

#include "logdb/RecordSet.h"

#include <QDialog>

#include <memory>

class QCheckBox;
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
class TanksDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Setup, Level };
    TanksDialog(AppContext& app, Mode mode, bool metric, QWidget* parent = nullptr);
    ~TanksDialog() override;

    RecordSet& tanks() { return *m_set; }
    EditBar* editBar() const { return m_bar; }
    QLineEdit* levelField() const { return m_level; }
    QComboBox* typeBox() const { return m_type; }
    QLineEdit* field(const char* column) const;
    bool saveTank();
    // A tank being added or edited when the dialog closes is saved or dropped as the user
    // answers; false when the save was refused (the dialog stays open).
    bool settleTank();
    void reject() override;

    // Leaving the level: an out-of-range level is refused and the one before stays.
    void TankLevelExit();
    // Moves to the next (step > 0) or the previous tank while none is edited.
    void step(int step);
    LogList* list() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecordSet::Verdict TanksTblBeforePost();
    void TanksTblAfterInsert();
    void barClicked(int button);
    void follow();

    AppContext& m_app;
    Mode m_mode;
    std::unique_ptr<RecordSet> m_set;
    RecordSetModel* m_model;
    LogList* m_list;
    FieldBinder* m_binder;
    EditBar* m_bar;
    QLineEdit* m_level;
    QComboBox* m_type;
    QString m_levelBefore;
};

} // namespace hb
