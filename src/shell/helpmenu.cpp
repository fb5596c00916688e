/*
 * Carries out the help menu's items for the window: the manual, the tips dialog, the about box and
 * the log. Opening a file goes through ShellServices, and a failure to open is told in a message
 * box by OpenOrTell.
 */
#include "helpmenu.h"

#include "aboutdialog.h"
#include "dialogs.h"
#include "eventlog.h"
#include "shellservices.h"
#include "tipsdialog.h"
#include "translations.h"

#include <QFileInfo>

namespace plovet {

void OpenOrTell(ShellServices &shell, Dialogs &dialogs, const QString &target, const QString &failure)
{
    if (!shell.openWithDefaultHandler(target))
        dialogs.message(failure, MessageIcon::Exclamation, MessageButtons::Ok);
}

HelpMenu::HelpMenu(const QString &programFolder, const QString &dataFolder, Dialogs &dialogs, ShellServices &shell,
                   EventLog *log, QWidget *window)
    : QObject(window), m_programFolder(programFolder), m_dataFolder(dataFolder), m_dialogs(dialogs), m_shell(shell),
      m_log(log), m_window(window)
{
}

void HelpMenu::showManual()
{
    // A folder of the manual's name counts as missing and gets the re-install message.
    const QString manual = LocalizedFilePath(m_programFolder, QStringLiteral("Plovet.html"));
    const QFileInfo info(manual);
    if (info.exists() && !info.isDir()) {
        OpenOrTell(m_shell, m_dialogs, manual,
                   tr("Unable to open the Help Manual!\n\nPlease, make sure that a web browser is installed."));
        return;
    }
    m_dialogs.message(tr("Unable to find Help Manual!\n\nPlease, re-install Plovet."), MessageIcon::Exclamation,
                      MessageButtons::Ok);
}

void HelpMenu::showTips()
{
    // While the tips dialog is held, showing it again brings it to the front instead of making a
    // second one.
    if (!m_tips) {
        m_tips = new TipsDialog(m_programFolder, m_dataFolder, m_window);
        m_tips->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_tips->show();
    m_tips->raise();
    m_tips->activateWindow();
}

void HelpMenu::showAbout(const QString &productWebPage)
{
    // A new about box on every call, deleted when closed; it blocks the whole program, but show()
    // returns at once.
    auto *about = new AboutDialog(productWebPage, m_shell, m_window);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
}

void HelpMenu::showLog()
{
    // Without a log the item does nothing and tells nothing.
    if (!m_log)
        return;
    // A link or a pipe in the log's place is not the log: it is neither
    // written (EventLog refuses it) nor handed to another program.
    const QString path = m_log->path();
    const QFileInfo info(path);
    // isSymLink comes first because exists() and isFile() follow links; a path that does not exist
    // yet passes on.
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        m_dialogs.message(tr("%1 is not a regular file: Plovet neither writes its log there nor opens it.").arg(path),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // Before anything was logged there is no file yet; an empty one opens.
    m_log->ensureExists();
    OpenOrTell(m_shell, m_dialogs, path,
               tr("Unable to open the log %1!\n\nThe desktop has no program for text files.").arg(path));
}

} // namespace plovet
