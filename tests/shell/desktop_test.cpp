// The main window on a desktop: the tray icon and its menu, keeping on top
// without losing an open dialog, theme colours, long server texts, the
// keyboard, resizing, the window title, and what happens when the desktop
// has no program to open something.

#include "artwork.h"
#include "cursorblinktimeout.h"
#include "desktopnotifications.h"
#include "fakenotificationservice.h"
#include "privatebus.h"
#include "elidedlabel.h"
#include "fakeicyserver.h"
#include "linklabel.h"
#include "preferencesdialog.h"
#include "qtdialogs.h"
#include "shelltestsupport.h"
#include "stationbrowser.h"
#include "testutil.h"
#include "themecolors.h"
#include "tipsdialog.h"
#include "importplaylistdialog.h"

#include <QSystemTrayIcon>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyleHints>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>

using namespace plovet;
using namespace plovet::test;

namespace {

// Counts the events of one type that reach the watched objects.
class EventCounter : public QObject {
public:
    // The counter lives with the caller and must outlive every object this filter is installed on.
    EventCounter(QEvent::Type type, int *count) : m_type(type), m_count(count) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        // Returning false lets each event go on to its target, so counting changes nothing the
        // widget does.
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

// Each test gets a server that is already listening, so server.address() is valid before any
// window exists.
class DesktopTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(server.listen());
    }

    // A station that keeps sending until the test stops the recording.
    void serveStation()
    {
        ServerScript s;
        s.header = icy::header(8192, "Test Radio", "Jazz", "http://radio.example/", 128);
        s.body = icy::interleave(icy::audio(20000), 8192, {{0, icy::titleBlock("Artist - First Song")}});
        s.packets = {3000};
        // The connection stays open after the body, so the recording lasts until the test stops
        // it.
        s.closeWhenDone = false;
        server.setScript(s);
    }

    // Returns only once the first title has been parsed, so callers can check the title, the tray
    // and the window name straight away. An ASSERT failing in here ends only this helper; the test
    // goes on.
    void startRecording()
    {
        serveStation();
        window->setStreamAddress(server.address("/live"));
        window->setOutputPath(path("out.mp3"));
        window->btStart_Click();
        ASSERT_TRUE(window->isRunning());
        ASSERT_TRUE(waitUntil([&] { return window->recorder().titles().current == "Artist - First Song"; }));
    }

    FakeIcyServer server;
};

TEST_F(DesktopTest, EveryActivationOfTheTrayIconRestoresTheWindow)
{
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        bool restores;
    };
    // StatusNotifierItem trays report a click as Trigger, never DoubleClick.
    const Case cases[] = {{QSystemTrayIcon::Trigger, true},
                          {QSystemTrayIcon::DoubleClick, true},
                          {QSystemTrayIcon::Context, false}};
    makeWindow();
    ASSERT_NE(window->trayIcon(), nullptr);
    // Each reason starts from the same state: shown, minimized, then hidden the way the tray
    // leaves it.
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.reason));
        window->show();
        window->showMinimized();
        window->hide(); // where hiding to the tray leaves it
        // Emits the tray's signal directly, standing in for a click on the icon.
        emit window->trayIcon()->activated(c.reason);
        // Runs the queued reactions to the activation before the window is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->isVisible(), c.restores);
        if (c.restores) {
            EXPECT_FALSE(window->isMinimized());
            EXPECT_FALSE(window->isInTray());
        }
    }
}

TEST_F(DesktopTest, TheTrayMenuRestoresStopsARecordingAndExits)
{
    makeWindow();
    QMenu *menu = window->trayMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(window->trayIcon()->contextMenu(), menu);
    // Emits aboutToShow first because the menu sets its items' visibility there. Separators and
    // hidden items are left out.
    auto visibleTexts = [&] {
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction *a : menu->actions()) {
            if (a->isVisible() && !a->isSeparator())
                texts << a->text();
        }
        return texts;
    };
    EXPECT_EQ(visibleTexts(), (QStringList{"&Restore", "E&xit"}));

    // Restore.
    window->hide();
    window->findChild<QAction *>("mnuTrayRestore")->trigger();
    EXPECT_TRUE(window->isVisible());

    // While recording the menu offers to stop, and the tooltip names the
    // station and the song.
    startRecording();
    // Calls the statistics tick directly so the tray menu and tooltip are refreshed without
    // waiting for the timer.
    window->tmrStats_Timer();
    // Each recording has an entry that shows it.
    EXPECT_EQ(visibleTexts(), (QStringList{"&Restore", "&Stop recording", "Test Radio \u2014 Artist - First Song", "E&xit"}));
    const QString tip = window->trayIcon()->toolTip();
    EXPECT_TRUE(tip.contains("Test Radio")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Artist - First Song")) << tip.toStdString();
    // Waits for audio so the file is not empty when the tray stop closes it.
    ASSERT_TRUE(waitUntil([&] { return window->recorder().audioBytesReceived() > 0; }));
    window->findChild<QAction *>("mnuTrayStopRecording")->trigger();
    window->tmrStats_Timer();
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(window->currentViewMode(), "GetStream");
    // The file holds exactly the audio bytes the recorder counted, so stopping from the tray loses
    // nothing.
    EXPECT_EQ(readAudio(path("out.mp3")).size(), window->recorder().totalAudioBytes());
    EXPECT_EQ(visibleTexts(), (QStringList{"&Restore", "E&xit"}));
    EXPECT_FALSE(window->trayIcon()->toolTip().contains("Test Radio"));

    // Exit runs the closing sequence: the settings are written.
    QFile::remove(path("Settings.ini"));
    window->hide(); // in the tray
    window->findChild<QAction *>("mnuTrayExit")->trigger();
    EXPECT_TRUE(window->isClosed());
    EXPECT_TRUE(QFile::exists(path("Settings.ini")));
}

TEST_F(DesktopTest, ALimitReachedOutOfSightIsToldByTheDesktopAndTheTray)
{
    // A private bus and a fake notification service, so desktop notifications are sent and
    // received without the user's session.
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    FakeNotificationService service;
    ASSERT_TRUE(service.start(bus.address()));
    const QString connection = QStringLiteral("ending-notifications");
    {
        // The named connection is closed after this block ends, once nothing built inside it still
        // uses the bus.
        DesktopNotifications desktop("Plovet", QDBusConnection::connectToBus(bus.address(), connection));
        // Points at the block's local object. It is set back to null at the end of the block,
        // after the window is destroyed.
        notifications = &desktop;
        makeWindow();
        window->show();
        auto visibleTexts = [&] {
            emit window->trayMenu()->aboutToShow();
            QStringList texts;
            for (QAction *a : window->trayMenu()->actions()) {
                if (a->isVisible() && !a->isSeparator())
                    texts << a->text();
            }
            return texts;
        };

        // Stopped by hand in sight: the status line says so, the desktop
        // is not bothered.
        startRecording();
        ASSERT_TRUE(waitUntil([&] { return window->recorder().audioBytesReceived() > 0; }));
        window->btStop_Click();
        // A manual stop with the window in sight says "Stopped" and the duration, and sends
        // nothing to the desktop.
        EXPECT_TRUE(window->statusText().startsWith("Status: Idle - Stopped: out.mp3, ")) << window->statusText().toStdString();
        EXPECT_TRUE(window->statusText().endsWith(", 0:00:00")) << window->statusText().toStdString();

        // A minute limit reached while the window is out of sight.
        window->form().setLimit(RecordingForm::Limit::Minutes);
        window->form().setMinutes("1");
        window->setOutputPath(path("jazz.mp3"));
        window->btStart_Click();
        ASSERT_TRUE(window->isRunning());
        ASSERT_TRUE(waitUntil([&] { return window->recorder().station().name == "Test Radio"; }));
        window->showMinimized();
        window->hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(visibleTexts().mid(0, 2), (QStringList{"&Restore", "&Stop recording"}));
        // Moves the test clock past the one-minute limit by 13 × 60 × 1000 + 2000 = 782000 ms,
        // then calls the limit slot directly. The status therefore ends in 0:13:02.
        nowMs += 13 * 60 * 1000 + 2000;
        window->StopRecordingAfter_Timer();

        EXPECT_FALSE(window->isRunning());
        const QString told = window->statusText();
        EXPECT_TRUE(told.startsWith("Status: Idle - Finished: jazz.mp3, ")) << told.toStdString();
        EXPECT_TRUE(told.endsWith(", 0:13:02")) << told.toStdString();
        // The tray follows at once, without a tick of the statistics clock.
        EXPECT_EQ(visibleTexts(), (QStringList{"&Restore", "E&xit"}));
        const QString tip = window->trayIcon()->toolTip();
        EXPECT_FALSE(tip.contains("Recording")) << tip.toStdString();
        EXPECT_TRUE(tip.contains("Finished: jazz.mp3")) << tip.toStdString();
        EXPECT_TRUE(dialogs.messages.isEmpty());

        // The notification crosses the bus asynchronously, so the test waits for it.
        ASSERT_TRUE(waitUntil([&] { return service.received.size() == 1; }));
        const ReceivedNotification &n = service.received[0];
        EXPECT_EQ(n.summary, "Recording finished");
        EXPECT_TRUE(n.body.startsWith("Test Radio\nFinished: jazz.mp3, ")) << n.body.toStdString();
        // Actions arrive as a key followed by its label; the key is what invokeAction sends back.
        EXPECT_EQ(n.actions, (QStringList{"open-folder", "Open folder"}));

        // "Open folder" opens the recording's folder.
        service.invokeAction(n.id, "open-folder");
        ASSERT_TRUE(waitUntil([&] { return shell.opened.contains(dir.path()); }));
        // Another id is another program's notification.
        shell.opened.clear();
        // An id the window never sent. The 200 ms wait gives a wrong reaction time to show up
        // before the list is checked.
        service.invokeAction(n.id + 100, "open-folder");
        QTest::qWait(200);
        EXPECT_TRUE(shell.opened.isEmpty());

        // A failure out of sight is told the same way, naming the station,
        // with no box waiting behind the hidden window.
        window->show();
        // With reconnecting off, the server closing the connection ends the recording instead of
        // starting a new connection.
        window->preferences().setReconnectWhenTheStreamDrops(false);
        ServerScript closing;
        closing.header = icy::header(8192, "Test Radio", "Jazz", "http://radio.example/", 128);
        closing.body = icy::interleave(icy::audio(20000), 8192, {{0, icy::titleBlock("Artist - First Song")}});
        closing.packets = {2000};
        closing.pauseMs = 100;
        // This script closes the connection after its body, which is what fails the recording.
        closing.closeWhenDone = true;
        server.setScript(closing);
        window->form().setLimit(RecordingForm::Limit::Never);
        window->setOutputPath(path("broken.mp3"));
        window->btStart_Click();
        ASSERT_TRUE(window->isRunning());
        window->hide();
        // Waits up to 20000 ms for the recording to end and the second notification to arrive.
        ASSERT_TRUE(waitUntil([&] { return !window->isRunning() && service.received.size() == 2; }, 20000));
        EXPECT_EQ(service.received[1].summary, "Recording failed");
        EXPECT_TRUE(service.received[1].body.startsWith("Test Radio\n")) << service.received[1].body.toStdString();
        // The partial file is kept, and the status line names it.
        EXPECT_TRUE(window->statusText().contains("Kept: broken.mp3")) << window->statusText().toStdString();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        // The window is destroyed while the notifier it points to still exists. Only then is the
        // pointer cleared.
        window.reset();
        notifications = nullptr;
    }
    // Runs after the block, once no object made inside it is still using the named connection.
    QDBusConnection::disconnectFromBus(connection);
}

TEST_F(DesktopTest, ClosingWhileRecordingAsksFirst)
{
    struct Case {
        const char *how;
        bool tray;
        int choice;
        bool closes;
        bool inTray;
    };
    // The choice is an index into the offered buttons. Without a tray, 0 is Stop and Quit and 1 is
    // Cancel; with a tray, 1 keeps recording in the tray and 2 is Cancel.
    const Case cases[] = {
        {"Cancel keeps everything", false, 1, false, false},
        {"Stop and Quit", false, 0, true, false},
        {"Keep recording in the tray", true, 1, false, true},
        {"Cancel where a tray exists", true, 2, false, false},
        {"Stop and Quit where a tray exists", true, 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Captures the row by reference; this holds because the window is built and closed within
        // the same iteration.
        trayAvailable = [&c] { return c.tray; };
        dialogs.choiceQuestions.clear();
        makeWindow();
        window->show();
        startRecording();
        // Queued before close(), so the fake dialog answers at once when the question comes.
        dialogs.choices.push_back(c.choice);
        window->close();
        // Asked after the close event returned, not inside it.
        EXPECT_TRUE(dialogs.choiceQuestions.isEmpty());
        EXPECT_TRUE(window->isRunning());
        // The question is asked later from the event loop, so the test waits for it and then lets
        // the answer take effect.
        ASSERT_TRUE(waitUntil([&] { return !dialogs.choiceQuestions.isEmpty(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.choiceQuestions[0].text, "A recording is running. Stop it and quit?");
        EXPECT_EQ(dialogs.choiceQuestions[0].choices,
                  c.tray ? QStringList({"Stop and &Quit", "&Keep recording in the tray", "Cancel"})
                         : QStringList({"Stop and &Quit", "Cancel"}));
        EXPECT_EQ(window->isClosed(), c.closes);
        EXPECT_EQ(window->isRunning(), !c.closes);
        EXPECT_EQ(window->isInTray(), c.inTray);
        EXPECT_EQ(window->isVisible(), !c.closes && !c.inTray);
        // In rows that did not close, the recording is stopped and closing again must go through
        // without a second question.
        if (!c.closes) {
            window->btStop_Click();
            // Without a recording closing asks nothing.
            window->close();
            EXPECT_TRUE(window->isClosed());
            EXPECT_EQ(dialogs.choiceQuestions.size(), 1);
        }
        // Every row ends with a complete file, whether the recording was stopped by quitting or by
        // hand.
        EXPECT_EQ(readAudio(path("out.mp3")).size(), window->recorder().totalAudioBytes());
    }
    // The menus' Exit asks the same.
    trayAvailable = [] { return false; };
    dialogs.choiceQuestions.clear();
    makeWindow();
    startRecording();
    dialogs.choices.push_back(1);
    window->findChild<QAction *>("mnuFileExit")->trigger();
    ASSERT_TRUE(waitUntil([&] { return dialogs.choiceQuestions.size() == 1; }));
    window->hide();
    dialogs.choices.push_back(1);
    window->findChild<QAction *>("mnuTrayExit")->trigger();
    ASSERT_TRUE(waitUntil([&] { return dialogs.choiceQuestions.size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isRunning());
    EXPECT_FALSE(window->isClosed());
}

TEST_F(DesktopTest, TheTrayRestoresAMaximisedWindowMaximisedAtTheFirstClick)
{
    // With a tray, minimizing hides the window there, which is the state the restore starts from.
    trayAvailable = [] { return true; };
    makeWindow();
    window->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isMaximized());
    window->showMinimized();
    // Waits because going to the tray follows the minimize through the event loop, not inside
    // showMinimized.
    ASSERT_TRUE(waitUntil([&] { return window->isInTray() && !window->isVisible(); }));
    emit window->trayIcon()->activated(QSystemTrayIcon::Trigger);
    // The state changes of showing again do not send it back to the tray.
    QTest::qWait(100);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(window->isInTray());

    // A normal window comes back normal.
    window->showNormal();
    window->showMinimized();
    ASSERT_TRUE(waitUntil([&] { return window->isInTray() && !window->isVisible(); }));
    emit window->trayIcon()->activated(QSystemTrayIcon::Trigger);
    QTest::qWait(100);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMaximized());
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(DesktopTest, TheWindowTitleShowsWhatIsRecorded)
{
    makeWindow();
    EXPECT_EQ(window->windowTitle(), "Plovet");
    startRecording();
    // The current song and an em dash go in front of the program name while recording.
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Artist - First Song \u2014 Plovet"));
    window->btStop_Click();
    // The name returns to the plain title at the next statistics tick after the stop.
    window->tmrStats_Timer();
    EXPECT_EQ(window->windowTitle(), "Plovet");
}

TEST_F(DesktopTest, AlwaysOnTopKeepsTheWindowAndTheOpenPreferences)
{
    makeWindow();
    window->show();
    QWindow *native = window->windowHandle();
    ASSERT_NE(native, nullptr);
    const WId id = window->winId();
    PreferencesDialog *prefs = window->preferencesDialog();
    window->mnuEditPreferences_Click();
    ASSERT_TRUE(prefs->isVisible());
    auto *onTop = prefs->findChild<QCheckBox *>("AlwaysOnTop");
    // Hiding the window, even for a moment, lets it come back over the
    // dialog on a real desktop.
    int hidden = 0;
    // Hide events are counted on the window and on the dialog. A nonzero count on either would
    // mean one of them was hidden while the flag changed.
    EventCounter counter(QEvent::Hide, &hidden);
    window->installEventFilter(&counter);
    prefs->installEventFilter(&counter);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        onTop->setChecked(on);
        QCoreApplication::processEvents();
        // The same QWindow and winId after each toggle shows the stay-on-top flag was changed on
        // the existing native window.
        EXPECT_EQ(window->windowHandle(), native);
        EXPECT_EQ(window->winId(), id) << "the native window was recreated";
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(prefs->isVisible());
        // The dialog stays transient to that same native window, so it keeps sitting over it.
        EXPECT_EQ(prefs->windowHandle()->transientParent(), native);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(hidden, 0);
    }
    prefs->CloseButton_Click();
}

TEST_F(DesktopTest, TheSaveChooserDoesNotAskAboutOverwriting)
{
    const QString existing = path("old.mp3");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Uses the real dialogs rather than the fake, so whether an overwrite question appears is up
    // to the real chooser.
    QtDialogs real(QStringLiteral("Plovet"));
    bool asked = false;
    bool chosen = false;
    int ticks = 0;
    QTimer driver;
    // Runs every 10 ms while the modal chooser blocks. It records any message box, then picks the
    // existing file once and accepts.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) {
                asked = true;
                box->accept();
                return;
            }
        }
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (chooser && !chosen) {
            chosen = true;
            chooser->selectFile(existing);
            // Queued so the accept runs after this slot returns, not inside the timer callback.
            QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
        } else if (++ticks > 1000) {
            // Never hang the suite.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->isModal() && top->isVisible())
                    top->close();
            }
        }
    });
    driver.start(10);
    const QString file = real.saveFileName("Save Stream As", "MP3 File (*.mp3)|*.mp3");
    driver.stop();
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(asked);
    // Canonical paths are compared because the chooser may return the same file written in another
    // form.
    EXPECT_EQ(QFileInfo(file).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
}

TEST_F(DesktopTest, SaveStreamAsGivesABareNameTheMp3Extension)
{
    // A bare name gets ".mp3". Any existing extension is kept, whatever its case. A dot in a
    // folder name, as in "v1.2", does not count as an extension.
    const struct {
        const char *chosen;
        const char *field;
    } cases[] = {
        {"/music/show", "/music/show.mp3"},
        {"/music/show.mp3", "/music/show.mp3"},
        {"/music/show.MP3", "/music/show.MP3"},
        {"/music/v1.2/show", "/music/v1.2/show.mp3"},
        {"/music/show.ogg", "/music/show.ogg"},
    };
    makeWindow();
    for (const auto &c : cases) {
        dialogs.fileNames.push_back(QString::fromUtf8(c.chosen));
        window->btSave_Click();
        EXPECT_EQ(text("txtSave"), c.field) << c.chosen;
    }
    EXPECT_EQ(dialogs.fileDialogFilters.first(), "MP3 File (*.mp3)|*.mp3");
}

TEST_F(DesktopTest, EnterInTheAddressOrOutputFieldStarts)
{
    // A fresh window and script for each field, so each Return starts from idle.
    for (const char *field : {"txtStream", "txtSave"}) {
        SCOPED_TRACE(field);
        serveStation();
        makeWindow();
        window->show();
        window->setStreamAddress(server.address("/live"));
        window->setOutputPath(path(QString::fromLatin1(field) + ".mp3"));
        auto *edit = child<QLineEdit>(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(window->isRunning());
        EXPECT_EQ(window->currentViewMode(), "GetStream2");
        window->btStop_Click();
    }
}

TEST_F(DesktopTest, TheKeyboardSelectsALimitAndAsksForItsNumber)
{
    makeWindow();
    window->show();
    auto *minutes = child<QRadioButton>("stopAfterXMinutes");
    auto *megabytes = child<QRadioButton>("stopAfterXMB");
    minutes->setFocus();
    dialogs.inputs.push_back(QStringLiteral("15"));
    // Space on the focused minutes button selects it and asks for the number. The queued answer 15
    // then shows inside the button's text.
    QTest::keyClick(minutes, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return dialogs.inputPrompts.size() == 1; }));
    EXPECT_EQ(dialogs.inputPrompts[0].prompt, "Please, specify how many minutes you would like to record:");
    EXPECT_TRUE(minutes->isChecked());
    EXPECT_EQ(minutes->text(), "(15) &Minutes");

    // The mnemonic of "(?) Mega&bytes" too.
    dialogs.inputs.push_back(QStringLiteral("700"));
    megabytes->animateClick();
    ASSERT_TRUE(waitUntil([&] { return dialogs.inputPrompts.size() == 2; }));
    EXPECT_TRUE(megabytes->isChecked());
    EXPECT_EQ(megabytes->text(), "(700) Mega&bytes");

    // An arrow key from "Never Stop" moves to the megabytes and asks.
    auto *never = child<QRadioButton>("NeverStop");
    never->setChecked(true);
    never->setFocus();
    dialogs.inputs.push_back(QStringLiteral("650"));
    // Left from "Never Stop" moves the selection to the megabytes button, which asks just as a
    // click does.
    QTest::keyClick(never, Qt::Key_Left);
    ASSERT_TRUE(waitUntil([&] { return dialogs.inputPrompts.size() == 3; }));
    EXPECT_TRUE(megabytes->isChecked());
    EXPECT_EQ(megabytes->text(), "(650) Mega&bytes");
}

TEST_F(DesktopTest, ALimitWithoutANumberFallsBackToNeverStop)
{
    // A limit whose number is empty, not a number, or 0 falls back to Never Stop, while 20
    // megabytes is kept. The files use CRLF line ends.
    const struct {
        const char *settings;
        const char *checkedOption;
    } cases[] = {
        {"[Stream]\r\nStopAfterXMB=True\r\nNeverStop=False\r\nxMB=\r\n", "NeverStop"},
        {"[Stream]\r\nStopAfterXMinutes=True\r\nNeverStop=False\r\nxMinutes=abc\r\n", "NeverStop"},
        {"[Stream]\r\nStopAfterXMinutes=True\r\nNeverStop=False\r\nxMinutes=0\r\n", "NeverStop"},
        {"[Stream]\r\nStopAfterXMB=True\r\nNeverStop=False\r\nxMB=20\r\n", "stopAfterXMB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings);
        ASSERT_TRUE(writeFile(path("Settings.ini"), c.settings));
        makeWindow();
        EXPECT_TRUE(checked(c.checkedOption));
    }
}

TEST_F(DesktopTest, LongServerTextsEndInAnEllipsisAndTheRowsStayStill)
{
    makeWindow();
    window->ChangeViewMode("GetStream2");
    window->show();
    auto *song = child<ElidedLabel>("lbSong");
    auto *station = child<ElidedLabel>("lbStream");
    QWidget *genre = child<QWidget>("lbGenre");
    ASSERT_TRUE(song && station && genre);
    song->setText("Short");
    QCoreApplication::processEvents();
    const QRect genreBefore = genre->geometry();
    EXPECT_EQ(song->shownLines(), QStringList{"Short"});
    EXPECT_FALSE(song->isElided());

    // Forty words, "Word0" to "Word39", are too long for the label's two lines.
    QString longTitle;
    for (int i = 0; i < 40; ++i)
        longTitle += QStringLiteral("Word%1 ").arg(i);
    longTitle = longTitle.trimmed();
    song->setText(longTitle);
    station->setText(QString(300, QLatin1Char('S')));
    QCoreApplication::processEvents();
    // The genre row does not move, so long texts cannot push the rows below them.
    EXPECT_EQ(genre->geometry(), genreBefore);
    EXPECT_EQ(song->text(), longTitle);
    const QStringList lines = song->shownLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Word0 Word1"));
    // The second line ends in U+2026, the ellipsis, while text() still returns the whole title.
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
    EXPECT_TRUE(song->isElided());
    // The first line breaks between words.
    EXPECT_TRUE(longTitle.startsWith(lines[0] + QLatin1Char(' ')));
    for (const QString &line : lines)
        EXPECT_LE(song->fontMetrics().horizontalAdvance(line), song->contentsRect().width());
    ASSERT_EQ(station->shownLines().size(), 1);
    EXPECT_TRUE(station->shownLines()[0].endsWith(QChar(0x2026)));
    EXPECT_EQ(station->text(), QString(300, QLatin1Char('S')));
}

TEST_F(DesktopTest, TheWindowCanBeResizedAndTheStationsUseTheRoom)
{
    makeWindow();
    window->show();
    // Opens the stations view, whose tab pages grow with the window.
    window->mnuEditStations_Click();
    // The pages of the tabs share the room; the favourites page stands for
    // them (the web page is not loaded here: its engine's threads outlive
    // the test).
    QWidget *page = child<QWidget>("FavoritesTab");
    auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(page);
    QCoreApplication::processEvents();
    const QSize least = window->size();
    // The smallest size is the size the window opens at: everything fits there, and it can grow
    // beyond it.
    EXPECT_EQ(window->minimumSize(), least);
    EXPECT_NE(window->maximumSize(), least);
    const QSize pageBefore = page->size();
    window->resize(least + QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), least + QSize(300, 200));
    // All 300 × 200 of extra room goes to the favourites page.
    EXPECT_EQ(page->size(), pageBefore + QSize(300, 200));
    // Not below the size that shows every view whole.
    window->resize(200, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), least);
}

TEST_F(DesktopTest, TheDesktopWithoutAProgramForSomethingIsReported)
{
    makeWindow();
    // Makes every open attempt fail. The attempts are still recorded in shell.opened.
    shell.canOpen = false;
    ASSERT_TRUE(writeFile(path("Plovet.html"), "<html></html>"));
    window->mnuHelpIndex_Click();
    startRecording();
    // Listen Now opens the output file, and a click on the station name opens the home page from
    // the stream header.
    window->ListenNowButton_Click();
    window->lbStream_Click();
    window->btStop_Click();
    EXPECT_EQ(shell.opened, (QStringList{path("Plovet.html"), path("out.mp3"), "http://radio.example/"}));
    QStringList texts;
    for (const ShownMessage &m : dialogs.messages) {
        texts << m.text;
        // Each failure is told in a box with the Exclamation icon, one box per attempt.
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    }
    EXPECT_EQ(texts, (QStringList{
                         "Unable to open the Help Manual!\n\nPlease, make sure that a web browser is installed.",
                         "Unable to open the output file!\n\nPlease, make sure that a program that plays MP3 "
                         "files is installed.",
                         "Unable to open the station's home page!\n\nPlease, make sure that a web browser is "
                         "installed.",
                     }));
    // Opened as asked, nothing is said.
    shell.canOpen = true;
    window->mnuHelpIndex_Click();
    // A successful open adds no message, so the count stays at three.
    EXPECT_EQ(dialogs.messages.size(), 3);
}

TEST_F(DesktopTest, ImportedEntriesUseThePlainFontAndM3u8IsOffered)
{
    makeWindow();
    ImportPlaylistDialog dialog(*window, dialogs, window.get());
    auto *frame = dialog.findChild<QGroupBox *>("PlaylistContentsFrame");
    auto *entries = dialog.findChild<QListWidget *>("PlayListEntries");
    ASSERT_TRUE(frame && entries);
    EXPECT_TRUE(frame->font().bold());
    EXPECT_FALSE(entries->font().bold());
    EXPECT_EQ(entries->font().pointSizeF(), dialog.font().pointSizeF());
    // An empty name stands for a cancelled chooser; only the filter it was offered is checked.
    dialogs.fileNames.push_back(QString());
    dialog.openPlaylist();
    ASSERT_EQ(dialogs.fileDialogFilters.size(), 1);
    EXPECT_TRUE(dialogs.fileDialogFilters[0].contains("*.m3u8")) << dialogs.fileDialogFilters[0].toStdString();
    EXPECT_TRUE(dialogs.fileDialogFilters[0].contains("*.pls"));
}

// ---------------------------------------------------------------------------
// Colours from the palette

QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    // Left as it is so the window has to adjust the link colour itself.
    p.setColor(QPalette::Link, QColor(0x29, 0x80, 0xb9)); // reads poorly on the window as it is
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The palette is saved when the fixture is built and put back after the window is destroyed, so
// the next test starts with the desktop palette.
class ThemeTest : public WindowTest {
protected:
    void TearDown() override
    {
        window.reset();
        QApplication::setPalette(saved);
    }
    // Every themed text of the window, its dialogs and the playlist import,
    // each with the background it lies on.
    struct Sample {
        QString name;
        QColor text;
        QColor background;
    };
    // Each sample pairs a text colour with the background of the widget it lies on. Headings are
    // found by their text, so one missing heading makes the list shorter.
    QList<Sample> samples()
    {
        QList<Sample> list;
        const QColor windowBackground = window->palette().color(QPalette::Window);
        for (const char *title : {"Stream Address", "Output Location", "Additional Settings", "Stream Information",
                                  "File Information"}) {
            for (QLabel *label : window->findChildren<QLabel *>()) {
                if (label->text() == QLatin1String(title))
                    list.append({title, label->palette().color(QPalette::WindowText), windowBackground});
            }
        }
        auto *station = child<QLabel>("lbStream");
        list.append({"lbStream", station->palette().color(QPalette::WindowText), windowBackground});
        auto *note = window->preferencesDialog()->findChild<QLabel *>("Label1");
        list.append({"Preferences note", note->palette().color(QPalette::WindowText),
                     window->preferencesDialog()->palette().color(QPalette::Window)});
        // Opens the tips dialog so its text widget exists to be sampled.
        window->mnuHelpTipsAndTricks_Click();
        auto *tip = window->tipsDialog()->findChild<QPlainTextEdit *>("TipText");
        list.append({"TipText", tip->palette().color(QPalette::Text), tip->palette().color(QPalette::Base)});
        // A local import dialog, so its frame colour is sampled under the same palette.
        ImportPlaylistDialog import(*window, dialogs, window.get());
        auto *frame = import.findChild<QGroupBox *>("PlaylistContentsFrame");
        list.append({"PlaylistContentsFrame", frame->palette().color(QPalette::WindowText),
                     import.palette().color(QPalette::Window)});
        return list;
    }
    QPalette saved = QApplication::palette();
};

TEST(ThemeColors, ContrastRatioAndReadableColors)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    // Equal colours give 1, the smallest ratio. Black on white gives 21, the largest.
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0x00, 0x00, 0x80), Qt::white), 16.0, 0.1);
    // Every grey level against black, as the guidelines' formula gives it.
    for (int level = 0; level < 256; ++level) {
        const double c = level / 255.0;
        const double linear = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        EXPECT_NEAR(contrastRatio(QColor(level, level, level), Qt::black), (linear + 0.05) / 0.05, 1e-9) << level;
    }
    // Navy on a dark grey reads badly and is lightened; on white it stays.
    const QColor dark(0x2b, 0x2b, 0x2b);
    EXPECT_LT(contrastRatio(QColor(0x00, 0x00, 0x80), dark), 4.5);
    // readableColor changes navy only where it falls below 4.5. On white it comes back unchanged.
    EXPECT_GE(contrastRatio(readableColor(QColor(0x00, 0x00, 0x80), dark), dark), 4.5);
    EXPECT_EQ(readableColor(QColor(0x00, 0x00, 0x80), Qt::white), QColor(0x00, 0x00, 0x80));
    // A pale colour on white is darkened.
    EXPECT_GE(contrastRatio(readableColor(QColor(0xa0, 0xc0, 0xff), Qt::white), Qt::white), 4.5);
}

TEST_F(ThemeTest, UnderADarkPaletteEveryThemedTextReads)
{
    QApplication::setPalette(darkPalette());
    makeWindow();
    const QList<Sample> list = samples();
    // Guards against samples() silently finding too few widgets.
    EXPECT_GE(list.size(), 8);
    for (const Sample &s : list) {
        EXPECT_GE(contrastRatio(s.text, s.background), 4.5)
            << s.name.toStdString() << " " << s.text.name().toStdString() << " on "
            << s.background.name().toStdString();
    }
}

// The colour of a picture's drawing: the mean of its opaque pixels.
QColor drawingColor(const QPixmap &picture)
{
    // Pixels with alpha below 0.5 count as background. A picture with none left gives an invalid
    // QColor.
    const QImage image = picture.toImage();
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alphaF() >= 0.5) {
                r += c.redF();
                g += c.greenF();
                b += c.blueF();
                n += 1;
            }
        }
    }
    return n == 0 ? QColor() : QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
}

// The three section pictures of `view` stand out from a dark window (3:1).
void expectPicturesReadOnADarkWindow(QWidget *view)
{
    // Labels without a pixmap are skipped. The view must hold exactly three pictures.
    int pictures = 0;
    for (QLabel *label : view->findChildren<QLabel *>()) {
        if (label->pixmap().isNull())
            continue;
        ++pictures;
        EXPECT_GE(contrastRatio(drawingColor(label->pixmap()), darkPalette().color(QPalette::Window)), 3.0);
    }
    EXPECT_EQ(pictures, 3);
}

TEST_F(ThemeTest, UnderADarkPaletteHeaderBandsPicturesAndErrorsRead)
{
    QApplication::setPalette(darkPalette());
    makeWindow();
    ImportPlaylistDialog import(*window, dialogs, window.get());
    QWidget *withBands[] = {window->preferencesDialog(), &import};
    for (QWidget *dialog : withBands) {
        SCOPED_TRACE(dialog->metaObject()->className());
        auto *band = dialog->findChild<QWidget *>("HeaderBackground");
        ASSERT_NE(band, nullptr);
        const QColor background = band->palette().color(band->backgroundRole());
        // On a dark palette the header band takes the palette's Base colour.
        EXPECT_EQ(background, darkPalette().color(QPalette::Base)); // not white
        auto *title = band->findChild<QLabel *>("HeaderText");
        EXPECT_GE(contrastRatio(title->palette().color(title->foregroundRole()), background), 4.5);
        auto *image = band->findChild<QLabel *>("HeaderImage");
        // Pictures need 3:1 against their background, less than the 4.5 required of text.
        EXPECT_GE(contrastRatio(drawingColor(image->pixmap()), background), 3.0);
    }
    // The sections' pictures of the address view.
    expectPicturesReadOnADarkWindow(child<QWidget>("GetStream_1"));
    EXPECT_GE(contrastRatio(errorColor(darkPalette()), darkPalette().color(QPalette::Window)), 4.5);
    // On a light window the pictures stay as drawn.
    const QPixmap navy = artwork::picture(artwork::Picture::StreamAddress, 32);
    // On a light background readablePicture returns the pixels unchanged.
    EXPECT_EQ(readablePicture(navy, Qt::white).toImage(), navy.toImage());
}

TEST_F(ThemeTest, ALightPaletteKeepsTheDarkBlueHeadings)
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Link, Qt::blue);
    QApplication::setPalette(light);
    makeWindow();
    for (const Sample &s : samples()) {
        EXPECT_GE(contrastRatio(s.text, s.background), 4.5) << s.name.toStdString();
        if (s.name == "Stream Address" || s.name == "TipText")
            EXPECT_EQ(s.text, QColor(0x00, 0x00, 0x80)) << s.name.toStdString();
    }
}

TEST_F(ThemeTest, SwitchingToADarkPaletteWhileRunningRecolours)
{
    makeWindow();
    // The palette changes after the window is built, so the recolouring has to come from change
    // events.
    QApplication::setPalette(darkPalette());
    // The desktop's change reaches the widgets through the event loop.
    QTest::qWait(100);
    for (const Sample &s : samples()) {
        EXPECT_GE(contrastRatio(s.text, s.background), 4.5)
            << s.name.toStdString() << " " << s.text.name().toStdString() << " on "
            << s.background.name().toStdString();
    }
    // The pictures are drawn again for the dark background.
    expectPicturesReadOnADarkWindow(child<QWidget>("GetStream_1"));
}

// An untouched window stops waking the program for the cursor; the next key
// brings the blinking back at the desktop's pace.
TEST(CursorBlinkTimeoutTest, BlinkingStopsWithoutInputAndComesBackWithIt)
{
    QStyleHints *hints = QGuiApplication::styleHints();
    const int desktopFlashTime = hints->cursorFlashTime();
    // A desktop blink time of 0 would make the later checks meaningless.
    ASSERT_GT(desktopFlashTime, 0);
    QLineEdit field;
    field.show();
    field.activateWindow();
    field.setFocus();
    {
        // Built with 200. Blinking is stopped once the flash time reads 0; the wait allows up to
        // 5000 ms for that.
        CursorBlinkTimeout timeout(200);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hints->cursorFlashTime() == 0; }, 5000));
        EXPECT_TRUE(timeout.isBlinkingStopped());
        QTest::keyClick(&field, Qt::Key_A);
        // One key press restores the desktop's own flash time, and the key still reaches the
        // field.
        EXPECT_EQ(hints->cursorFlashTime(), desktopFlashTime);
        EXPECT_EQ(field.text(), "a");
        ASSERT_TRUE(QTest::qWaitFor([&] { return hints->cursorFlashTime() == 0; }, 5000)) << "and stops again";
    }
    EXPECT_EQ(hints->cursorFlashTime(), desktopFlashTime) << "the desktop's value is given back";
}

} // namespace
