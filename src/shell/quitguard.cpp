#include "quitguard.h"

#include "dialogs.h"

namespace plovet {

QStringList QuitGuard::choices(bool trayOffered)
{
    QStringList offered{QStringLiteral("Stop and &Quit")};
    if (trayOffered)
        offered << QStringLiteral("&Keep recording in the tray");
    offered << QStringLiteral("Cancel");
    return offered;
}

QuitGuard::Choice QuitGuard::ask(Dialogs &dialogs, bool trayOffered)
{
    const int chosen = dialogs.choose(question(), choices(trayOffered), MessageIcon::Question);
    if (chosen == 0)
        return Choice::StopAndQuit;
    if (trayOffered && chosen == 1)
        return Choice::KeepInTray;
    return Choice::Stay;
}

} // namespace plovet
