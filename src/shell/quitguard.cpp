/*
 * Builds the answers to the quit question and turns the index the dialog returns back into a
 * Choice. The tray answer sits between quitting and Cancel only when it is offered.
 */
#include "quitguard.h"

#include "dialogs.h"

#include <QCoreApplication>

namespace plovet {

QStringList QuitGuard::choices(bool trayOffered)
{
    QStringList offered{QCoreApplication::translate("plovet::QuitGuard", "Stop and &Quit")};
    if (trayOffered)
        offered << QCoreApplication::translate("plovet::QuitGuard", "&Keep recording in the tray");
    offered << QCoreApplication::translate("plovet::QuitGuard", "Cancel");
    return offered;
}

QuitGuard::Choice QuitGuard::ask(Dialogs &dialogs, bool trayOffered)
{
    const int chosen = dialogs.choose(question(), choices(trayOffered), MessageIcon::Question);
    if (chosen == 0)
        return Choice::StopAndQuit;
    // Without the tray answer, index 1 is Cancel, hence the trayOffered check; any other index
    // stays.
    if (trayOffered && chosen == 1)
        return Choice::KeepInTray;
    return Choice::Stay;
}

} // namespace plovet
