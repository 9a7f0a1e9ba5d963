/*
 * Puts each `LogDialogs` call on screen. Every method creates its dialog on the stack, modal to
 * `m_parent`, and runs it with `exec`. It then reads what the user left in the dialog while the
 * dialog object still exists, and turns that into the return value. A cancelled dialog gives
 * `std::nullopt`, an empty path or `false`, depending on the call.
 */
#include "logdb/dialogs/QtLogDialogs.h"

#include "logdb/dialogs/MissingLogDialog.h"
#include "logdb/dialogs/NewLogWizard.h"
#include "logdb/dialogs/NoticeDialog.h"
#include "logdb/dialogs/StartingHoursDialog.h"
#include "logdb/dialogs/StructureUpdateDialog.h"

namespace hb {

QtLogDialogs::QtLogDialogs(FileDialogs& files, QWidget* parent) : m_files(files), m_parent(parent)
{}

QString QtLogDialogs::missingLog()
{
    MissingLogDialog dialog(m_files, m_parent);
    dialog.exec();
    return dialog.chosenPath();
}

bool QtLogDialogs::newLogInformation()
{
    NoticeDialog dialog(NoticeDialog::Kind::NewLogInformation, m_parent);
    dialog.exec();
    return dialog.dontShowAgain();
}

LogDialogs::OpenWarning QtLogDialogs::openLogWarning()
{
    NoticeDialog dialog(NoticeDialog::Kind::OpenLogWarning, m_parent);
    // The "don't show again" state is reported even when the warning is cancelled. Only `ok`
    // records whether the dialog was accepted.
    const bool ok = dialog.exec() == QDialog::Accepted;
    return {ok, dialog.dontShowAgain()};
}

std::optional<LogDialogs::WizardChoice> QtLogDialogs::newLogWizard()
{
    NewLogWizard wizard(
        m_files,
        [this](int topic) {
            if (helpRequested)
                helpRequested(topic);
        },
        m_parent);
    // An accepted wizard whose location is empty is treated like a cancelled one.
    if (wizard.exec() != QDialog::Accepted || wizard.location().isEmpty())
        return std::nullopt;
    return WizardChoice{wizard.location(), wizard.loadAfter(), wizard.keepLookups(),
                        wizard.setupHours()};
}

bool QtLogDialogs::structureUpdate(const QString& description,
                                   const std::function<bool()>& confirmSkip)
{
    StructureUpdateDialog dialog(description, confirmSkip, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<LogDialogs::StartingHours> QtLogDialogs::startingHours(const QDate& today)
{
    StartingHoursDialog dialog(today, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return StartingHours{dialog.date(), dialog.gen1(), dialog.gen2(), dialog.waterMaker()};
}

} // namespace hb
