#pragma once
// What the Help menu opens: the manual (in the session's language), the
// tips window, the about box and the log, each with a clear message when
// the desktop cannot open it.

#include <QObject>
#include <QPointer>

#include "tipsdialog.h"

class QWidget;

namespace plovet {

class Dialogs;
class EventLog;
class ShellServices;

// Opens a file, folder or web page with the desktop's program for it, or
// says why not: the desktop may have none.
void OpenOrTell(ShellServices &shell, Dialogs &dialogs, const QString &target, const QString &failure);

class HelpMenu : public QObject {
    Q_OBJECT
public:
    HelpMenu(const QString &programFolder, const QString &dataFolder, Dialogs &dialogs, ShellServices &shell,
             EventLog *log, QWidget *window);

    void showManual();
    void showTips();
    void showAbout(const QString &productWebPage);
    // Opens the log file with the default handler.
    void showLog();
    TipsDialog *tipsDialog() const { return m_tips; }

private:
    QString m_programFolder;
    QString m_dataFolder;
    Dialogs &m_dialogs;
    ShellServices &m_shell;
    EventLog *m_log;
    QWidget *m_window;
    QPointer<TipsDialog> m_tips;
};

} // namespace plovet
