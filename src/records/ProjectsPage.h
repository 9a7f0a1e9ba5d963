#pragma once

#include "pages/DateBox.h"
#include "pages/LogPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

class QPushButton;

namespace hb {

// The projects log: a to-do list for work on the vessel, coloured by how close each goal date
// is, with one command that archives every completed project.
class ProjectsPage : public LogPage
{
    Q_OBJECT
public:
    explicit ProjectsPage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();
    static const QString ArchiveQuestion;
    // The order the list is kept in after showing and saving.
    static const QString ClientSort;

    DateBox* submitBox() const { return field<DateBox>("SubDT"); }
    DateBox* goalBox() const { return field<DateBox>("GoalDT"); }
    DateBox* startBox() const { return field<DateBox>("StartDt"); }
    DateBox* finishBox() const { return field<DateBox>("EndDt"); }
    QLineEdit* titleBox() const { return field<QLineEdit>("Title"); }
    QSpinBox* priorityBox() const { return field<QSpinBox>("Priority"); }
    QCheckBox* completedBox() const { return field<QCheckBox>("Complete"); }

    void ArchCompBtnClick();

protected:
    void pageShown() override;
    void editingChanged(bool editing) override;

private:
    void ProjTabShow();
    void ProjQueryAfterInsert();
    void ProjQueryAfterEdit();
    void ProjQueryAfterPost();
    Selection afterSaveSelection() const;

    QPushButton* m_archiveAll;
};

} // namespace hb
