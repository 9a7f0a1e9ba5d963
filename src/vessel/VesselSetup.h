#pragma once

#include "logdb/RecordSet.h"
#include "pages/Pages.h"

#include <QObject>

#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace hb {

struct AppContext;
struct PageContext;
class VesselRecord;
class DateBox;
class FieldBinder;
class PageHost;

// The vessel record on the setup page: its five sub-pages of fields, the edit bar ("New Vessel
// Setup", "Edit Setup", "Save Setup", "Cancel Changes"), the hours lock, "Number Engines",
// "Clear All Markers" and the tanks.
class VesselSetup : public QObject
{
    Q_OBJECT
public:
    VesselSetup(PageContext& context, RecordSet& vessel, std::function<int()> structureVersion,
                QObject* parent = nullptr);
    ~VesselSetup() override;

    QWidget* subPage(SubPage page) const { return m_pages.at(page); }
    QWidget* editBar() const { return m_bar; }
    RecordSet& vessel() { return m_vessel; }
    bool editing() const;
    bool hasRecord() const;

    // The setup page shown: the edit bar follows whether the record exists.
    void SetupShow();
    void subPageShown(SubPage page);
    // Leaving the setup page; false keeps it (the save failed).
    bool leaveStep();

    void NewClick();
    void EditClick();
    bool SaveClick();
    void CancelClick();
    void ClearMarkersClick();
    void TanksClick();
    // Leaving engine 1's (2's) starting hours while editing: an empty or 0 current-hours figure
    // of that engine takes the starting hours typed.
    void StartingHoursExit(int engine);

    QString numberEngines() const;
    void setNumberEngines(const QString& number);
    QLineEdit* field(const QString& column) const;
    QPushButton* button(const char* name) const;
    QLabel* unitCaption(const QString& column) const;

    static const QString NewWarning;
    static const QString EditWarning;
    static const QString SaveQuestion;

Q_SIGNALS:
    void numberEnginesChanged(const QString& number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void follow();
    void applyHoursLock();
    void applyNumberEngines();
    void setUnits();
    RecordSet::Verdict BoatInfoBeforePost();

    AppContext& m_app;
    VesselRecord& m_record;
    RecordSet& m_vessel;
    PageHost& m_host;
    std::function<int()> m_structureVersion;
    FieldBinder* m_binder;
    std::map<SubPage, QWidget*> m_pages;
    QWidget* m_bar;
    std::map<SubPage, int> m_rows; // the first free row below each sub-page's fields
    QComboBox* m_numberEngines;
    bool m_newPressed = false;
    std::map<QString, QLabel*> m_units;
    std::vector<QWidget*> m_engine2;
};

} // namespace hb
