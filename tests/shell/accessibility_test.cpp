// A screen reader's walk over every view and dialog of the window: each
// control that can take the focus has a name to read out, and the focus lands
// on a control after a recording starts and stops.

#include "aboutdialog.h"
#include "fakeicyserver.h"
#include "importplaylistdialog.h"
#include "listswiring.h"
#include "newtaskdialog.h"
#include "preferencesdialog.h"
#include "scheduledtasksview.h"
#include "shelltestsupport.h"
#include "testutil.h"
#include "tipsdialog.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace plovet;
using namespace plovet::test;

namespace {

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// Every control of `top` that a person can reach with the keyboard and that
// has nothing for a screen reader to say: "class objectName" each.
QStringList namelessControls(QWidget *top)
{
    QStringList nameless;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(top) || !w->isEnabled())
            continue;
        // The line edit inside a spin box or an editable combo box is named
        // by its owner.
        if (w->focusProxy())
            continue;
        if (accessibleName(w).isEmpty()) {
            QWidget *owner = w->parentWidget();
            if (owner && owner->focusProxy() == w && !accessibleName(owner).isEmpty())
                continue;
            nameless << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        }
    }
    return nameless;
}

class AccessibilityTest : public WindowTest {};

} // namespace

TEST_F(AccessibilityTest, EveryControlOfEveryViewAndDialogHasAName)
{
    makeWindow();
    ListsWiring lists(*window, dialogs, shell, dir.path(), dir.path());
    window->show();
    for (const char *mode : {"GetStream", "GetStream2", "Stations", "Scheduler"}) {
        SCOPED_TRACE(mode);
        window->ChangeViewMode(mode);
        if (QString::fromLatin1(mode) == "Stations") {
            auto *tabs = child<QTabWidget>("StationTabs");
            for (int tab = 0; tab < tabs->count(); ++tab) {
                SCOPED_TRACE(tabs->tabText(tab).toStdString());
                tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                EXPECT_EQ(namelessControls(window.get()).join(", ").toStdString(), "");
            }
            tabs->setCurrentIndex(0);
            continue;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(namelessControls(window.get()).join(", ").toStdString(), "");
    }

    NewTaskLimits limits;
    NewTaskDialog newTask(*window, dialogs, limits, QDateTime::currentDateTime(), window.get());
    ImportPlaylistDialog import(*window, dialogs, window.get());
    AboutDialog about(QStringLiteral("https://plovet.example/"), shell, window.get());
    QWidget *dialogsToWalk[] = {window->preferencesDialog(), &newTask, &import, &about};
    for (QWidget *dialog : dialogsToWalk) {
        SCOPED_TRACE(dialog->metaObject()->className());
        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(namelessControls(dialog).join(", ").toStdString(), "");
        dialog->hide();
    }
    window->mnuHelpTipsAndTricks_Click();
    ASSERT_NE(window->tipsDialog(), nullptr);
    EXPECT_EQ(namelessControls(window->tipsDialog()).join(", ").toStdString(), "");
    window->tipsDialog()->close();
}

TEST_F(AccessibilityTest, TheFocusLandsOnAControlAfterStartAndStop)
{
    FakeIcyServer server;
    ASSERT_TRUE(server.listen());
    server.setScript(endlessScript(0, 4096, 50));
    makeWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 5000));
    window->setStreamAddress(server.address("/live"));
    window->setOutputPath(path("focus.mp3"));
    auto *start = child<QWidget>("btStart");
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Space);
    ASSERT_TRUE(window->isRunning());
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("btStop"));
    EXPECT_EQ(window->statusText(), "Status: Connecting...");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(QApplication::focusWidget(), start);
}

TEST_F(AccessibilityTest, MnemonicsStayAndDoNotClash)
{
    makeWindow();
    // A number in the limit's caption keeps its mnemonic.
    window->form().setMinutes("30");
    window->form().setMegabytes("700");
    EXPECT_EQ(text("stopAfterXMinutes"), "(30) &Minutes");
    EXPECT_EQ(text("stopAfterXMB"), "(700) Mega&bytes");
    // Within each menu every mnemonic is another letter.
    for (QAction *menu : window->menuBar()->actions()) {
        SCOPED_TRACE(menu->text().toStdString());
        QStringList letters;
        for (QAction *item : menu->menu()->actions()) {
            const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
            if (item->isSeparator() || amp < 0)
                continue;
            const QString letter = item->text().mid(amp + 1, 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << item->text().toStdString();
            letters << letter;
        }
    }
}
