// The main window against a real ICY server on 127.0.0.1: starting,
// cancelling, the ways a recording ends, the overwrite question, the limit
// prompts and the views.

#include "artwork.h"
#include "fakeicyserver.h"
#include "preferencesdialog.h"
#include "shelltestsupport.h"
#include "stationbrowser.h"
#include "signalwatcher.h"
#include "testutil.h"
#include "tipsdialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimer>
#include <QTest>
#include <QTextDocument>

#include <csignal>
#include <unistd.h>

using namespace plovet;
using namespace plovet::test;

namespace {

// These two warnings are compared word for word by several tests.
const QString UnableToRip =
    QStringLiteral("Plovet was unable to rip this stream!\n\nPlease, make sure that all required fields are filled in.");
const QString IncorrectValue = QStringLiteral(
    "Incorrect value entered; only numeric values are allowed!\n\n\"Never Stop\" setting will be selected.");

// Dialogs that also note how large the output file was when each message
// appeared: a failure must be told after the file is complete.
class FileWatchingDialogs : public ScriptedDialogs {
public:
    // Records the size readAudio reports for `watched` before passing the message on. The test can
    // then tell whether the file was already complete when the message appeared.
    Answer message(const QString &text, MessageIcon icon, MessageButtons buttons, const QString &caption) override
    {
        sizesAtMessage.append(readAudio(watched).size());
        return ScriptedDialogs::message(text, icon, buttons, caption);
    }
    // The output path to measure; it must be set before the recording starts.
    QString watched;
    QList<qint64> sizesAtMessage;
};

class MainWindowTest : public WindowTest {
protected:
    // The base SetUp runs first; listen() then gives the fake server a port, so server.address()
    // is valid.
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(server.listen());
    }

    // Builds a station with a name, genre, home page and 128 in the header. The audio carries one
    // title block at offset 0. The same interval, 8192, goes to header and interleave, so the
    // title lands where the header says. `close` decides whether the server hangs up after the
    // body.
    ServerScript stationScript(const QByteArray &audio, bool close)
    {
        ServerScript s;
        s.header = icy::header(8192, "Test Radio", "Jazz", "http://radio.example/", 128);
        s.body = icy::interleave(audio, 8192, {{0, icy::titleBlock("Artist - First Song")}});
        s.packets = {3000};
        s.closeWhenDone = close;
        return s;
    }

    void fillFields(const QString &output)
    {
        // Every recording here asks the server for "/live".
        window->setStreamAddress(server.address("/live"));
        window->setOutputPath(output);
    }

    FakeIcyServer server;
};

// An empty address is refused before anything starts, with or without an output path. Each case
// gives one exclamation message, nothing running, the form still shown and no limit timer.
TEST_F(MainWindowTest, EmptyFieldsAreReportedAndNothingStarts)
{
    struct Case {
        QString address;
        QString output;
    };
    const Case cases[] = {{"", ""}, {"", "/tmp/x.mp3"}};
    makeWindow();
    for (const Case &c : cases) {
        dialogs.messages.clear();
        window->setStreamAddress(c.address);
        window->setOutputPath(c.output);
        window->btStart_Click();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, UnableToRip);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(dialogs.messages[0].caption, "");
        EXPECT_FALSE(window->isRunning());
        EXPECT_EQ(window->currentViewMode(), "GetStream");
        EXPECT_FALSE(window->limitTimer()->isActive());
    }
    // Neither case reached the server.
    EXPECT_EQ(server.connections, 0);
}

TEST_F(MainWindowTest, AnEmptyOutputFieldTakesANameInTheMusicFolder)
{
    server.setScript(stationScript(icy::audio(20000), false));
    makeWindow();
    window->setStreamAddress(server.address("/live"));
    window->setOutputPath("");
    window->btStart_Click();
    ASSERT_TRUE(window->isRunning());
    // Without a station's name the address's host names the file.
    const QString proposed = text("txtSave");
    // The name sits under Music/Plovet and starts with the host. The part inside the parentheses
    // is not fixed by the test.
    EXPECT_TRUE(proposed.startsWith(path("Music/Plovet/127.0.0.1 ("))) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(").mp3")) << proposed.toStdString();
    // Stopping writes the file, which then exists, and no message was shown along the way.
    window->btStop_Click();
    EXPECT_TRUE(QFileInfo(proposed).isFile());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(OutputProposal, TheCodecGivesTheExtension)
{
    const std::pair<const char *, const char *> cases[] = {
        {"MP3", "mp3"}, {"AAC", "aac"}, {"AAC+", "aac"}, {"aacp", "aac"}, {"OGG", "ogg"},
        {"Vorbis", "ogg"}, {"OPUS", "opus"}, {"", "mp3"}, {"UNKNOWN", "mp3"}};
    for (const auto &[codec, extension] : cases)
        EXPECT_EQ(ExtensionForCodec(codec), extension) << codec;
}

TEST_F(MainWindowTest, AStartFillsTheRecordingViewAndCancelEndsIt)
{
    // Far more audio than one 8192 block, and the server keeps the connection open, so the
    // recording lasts until Cancel.
    const QByteArray audio = icy::audio(200000);
    server.setScript(stationScript(audio, false));
    makeWindow();
    const QString output = path("out.mp3");
    fillFields(output);
    window->btStart_Click();

    ASSERT_TRUE(window->isRunning());
    EXPECT_EQ(window->currentViewMode(), "GetStream2");
    // While recording, both the Preferences menu item and the Settings toolbar button are
    // disabled.
    EXPECT_FALSE(window->findChild<QAction *>("mnuEditPreferences")->isEnabled());
    EXPECT_FALSE(window->toolbarButton(5)->isEnabled());
    EXPECT_EQ(window->toolbarButton(5)->text(), "Settings");
    EXPECT_EQ(text("lbLocation"), "out.mp3");
    EXPECT_EQ(child<QLabel>("lbLocation")->toolTip(), output);
    EXPECT_EQ(text("lbStore"), "0 KB / 0:00:00 minutes."); // as every later second is shown
    EXPECT_EQ(child<QLabel>("QualityIndicator")->toolTip(), "Quality Indicator: Unknown");

    // Waits until every byte has arrived. One direct tick of the statistics timer then updates the
    // labels without waiting a second.
    ASSERT_TRUE(waitUntil([&] { return window->recorder().audioBytesReceived() == audio.size(); }));
    window->tmrStats_Timer();
    EXPECT_EQ(text("lbStream"), "Test Radio");
    EXPECT_EQ(text("lbSong"), "Artist - First Song");
    EXPECT_EQ(child<QLabel>("lbSong")->toolTip(), "Artist - First Song");
    EXPECT_EQ(text("Label7"), "Artist - First Song"); // the first title is also the previous one
    EXPECT_EQ(text("lbGenre"), "Jazz");
    EXPECT_EQ(text("lbBitrate"), "128 Kbps");
    // At 128 Kbps the indicator says Average, and its picture is artwork's picture number 2.
    EXPECT_EQ(child<QLabel>("QualityIndicator")->toolTip(), "Quality Indicator: Average");
    EXPECT_EQ(child<QLabel>("QualityIndicator")->pixmap().toImage(), artwork::qualityPicture(2).toImage());
    // 200000 bytes: 195.31 KB; at 16000 bytes a second 12.5 s, a half to even.
    EXPECT_EQ(text("lbStore"), "195.31 KB / 0:00:12 minutes.");
    EXPECT_EQ(window->statusText(), "Status: Connected");

    // The station name is a link to the home page.
    window->lbStream_Click();
    EXPECT_EQ(shell.opened, QStringList{"http://radio.example/"});
    // Listen opens the output file itself, by its full path.
    window->ListenNowButton_Click();
    EXPECT_EQ(shell.opened.last(), output);

    // "Get Stream" shows the recording view while recording.
    window->ChangeViewMode("Stations");
    // Toolbar button 1 is "Get Stream". From Stations it leads to the recording view while a
    // recording runs.
    window->toolbarButton(1)->trigger();
    EXPECT_EQ(window->currentViewMode(), "GetStream2");
    // From there it leads to the form for another recording.
    window->toolbarButton(1)->trigger();
    EXPECT_EQ(window->currentViewMode(), "GetStream");
    // Shown again so btStop, which lives on the recording view, can be clicked.
    window->ChangeViewMode("GetStream2");

    child<QPushButton>("btStop")->click();
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(window->currentViewMode(), "GetStream");
    EXPECT_TRUE(window->findChild<QAction *>("mnuEditPreferences")->isEnabled());
    EXPECT_TRUE(window->toolbarButton(5)->isEnabled());
    // The file starts with an ID3 version 2.4 tag header, yet readAudio still gives back exactly
    // the stream's audio.
    EXPECT_TRUE(readFile(output).startsWith("ID3\x04")) << "tagged by default";
    EXPECT_EQ(readAudio(output), audio);
    window->tmrStats_Timer();
    // The status line says how it ended, with the file's figures.
    EXPECT_TRUE(window->statusText().startsWith("Status: Idle - Stopped: out.mp3, 195"))
        << window->statusText().toStdString();
    window->toolbarButton(1)->trigger();
    EXPECT_EQ(window->currentViewMode(), "GetStream");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindowTest, TheServerClosingStopsTheRecordingBeforeTheMessage)
{
    // The window is built by hand with these dialogs instead of the fixture's, so file sizes are
    // recorded at each message.
    FileWatchingDialogs watching;
    const QByteArray audio = icy::audio(300000);
    server.setScript(stationScript(audio, true));
    MainWindowEnvironment env;
    // Program and data folders both point into the test's temporary folder.
    env.programFolder = env.dataFolder = dir.path();
    env.dialogs = &watching;
    env.shell = &shell;
    MainWindow w(env);
    w.load({});
    w.preferences().setReconnectWhenTheStreamDrops(false); // the end of a recording is what is tested
    const QString output = path("closed.mp3");
    watching.watched = output;
    w.setStreamAddress(server.address());
    w.setOutputPath(output);
    w.btStart_Click();
    ASSERT_TRUE(w.isRunning());
    // Allows up to 20000 ms for 300000 bytes to arrive and the server's hang-up to be noticed.
    ASSERT_TRUE(waitUntil([&] { return !watching.messages.isEmpty(); }, 20000));
    ASSERT_EQ(watching.messages.size(), 1);
    EXPECT_EQ(watching.messages[0].text,
              "Plovet was unable to connect to this stream!\n\nReason: Streaming Server closed the connection.");
    EXPECT_EQ(watching.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(watching.messages[0].buttons, MessageButtons::Ok);
    // The file already held all 300000 bytes when the message appeared, so the recording was
    // written out before the user was told.
    EXPECT_EQ(watching.sizesAtMessage[0], audio.size());
    EXPECT_FALSE(w.isRunning());
    EXPECT_EQ(w.currentViewMode(), "GetStream");
    EXPECT_TRUE(w.toolbarButton(5)->isEnabled());
    EXPECT_EQ(readAudio(output), audio);
    // Later ticks do not tell it again.
    for (int i = 0; i < 5; ++i)
        w.tmrStats_Timer();
    // Lets anything queued by the ticks run before the messages are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(watching.messages.size(), 1);
}

TEST_F(MainWindowTest, TheStationNameOpensOnlyWebAddressesOfTheServer)
{
    // The home page comes from the server: only a web address may be opened,
    // never a local file or a program the server names.
    const QString program = path("Plovet");
    // An empty file named Plovet in the test folder stands for a program the server might name.
    QFile programFile(program);
    ASSERT_TRUE(programFile.open(QIODevice::WriteOnly));
    programFile.close();
    struct Case {
        QString url;
        QStringList opened;
    };
    // Only http and https open, whatever the case of the scheme; the second case shows the scheme
    // written in lower case when opened.
    const Case cases[] = {
        {"http://radio.example/", {"http://radio.example/"}},
        {"HTTPS://radio.example/live", {"https://radio.example/live"}},
        {"/etc/passwd", {}},
        {"file:///etc/passwd", {}},
        {program, {}},
        {"ftp://radio.example/", {}},
        {"javascript:alert(1)", {}},
    };
    makeWindow();
    for (const Case &c : cases) {
        ServerScript script = stationScript(icy::audio(20000), false);
        script.header = icy::header(8192, "Test Radio", "Jazz", c.url, 128);
        server.setScript(script);
        shell.opened.clear();
        fillFields(path("home.mp3"));
        window->btStart_Click();
        ASSERT_TRUE(window->isRunning()) << c.url.toStdString();
        // Waits until the header has been read; before that the click would open nothing in every
        // case alike.
        ASSERT_TRUE(waitUntil([&] { return window->stationName() == "Test Radio"; })) << c.url.toStdString();
        window->lbStream_Click();
        EXPECT_EQ(shell.opened, c.opened) << c.url.toStdString();
        // Stopped so the next case starts a fresh recording with its own header.
        window->btStop_Click();
    }
}

TEST_F(MainWindowTest, ServerTextsAreShownAsTheyAreNotAsMarkup)
{
    // Markup from the server must neither be rendered nor make the window
    // load a local file (a picture here; a device would never end).
    const QString picturePath = path("big.png");
    // 400 by 400, so if the <img> were rendered the label would be taller than the 200 checked
    // below.
    QImage picture(400, 400, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(picturePath));
    const QString header = QStringLiteral("<img src=\"%1\"><b>x</b>").arg(picturePath);
    // Twenty <br> tags would likewise make a rendered label tall.
    const QString title = QStringLiteral("<h1>x</h1>") + QStringLiteral("<br>").repeated(20);
    ServerScript script;
    // The same markup string serves as name, genre and home page.
    script.header = icy::header(8192, header, header, header, 128);
    script.body = icy::interleave(icy::audio(20000), 8192, {{0, icy::titleBlock(title.toUtf8())}});
    script.closeWhenDone = false;
    server.setScript(script);
    makeWindow();
    fillFields(path("markup.mp3"));
    window->btStart_Click();
    ASSERT_TRUE(window->isRunning());
    ASSERT_TRUE(waitUntil([&] { return text("lbSong") == title; }));
    const std::pair<const char *, QString> shown[] = {{"lbStream", header}, {"lbSong", title}, {"lbGenre", header}};
    for (const auto &[name, value] : shown) {
        auto *label = child<QLabel>(name);
        EXPECT_EQ(label->text(), value) << name;
        // Plain text format is what keeps the markup shown as characters rather than rendered.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
        EXPECT_LT(label->sizeHint().height(), 200) << name;
    }
    // The tooltips read as the texts too, as a tooltip shows them.
    for (const auto &[name, value] : {shown[0], shown[1]}) {
        const QString tip = child<QLabel>(name)->toolTip();
        QTextDocument shownTip;
        // Renders the tooltip as a tooltip would. Getting the raw value back as plain text means
        // any markup was escaped, not interpreted.
        if (Qt::mightBeRichText(tip))
            shownTip.setHtml(tip);
        else
            shownTip.setPlainText(tip);
        EXPECT_EQ(shownTip.toPlainText(), value) << name;
    }
    window->btStop_Click();
}

TEST_F(MainWindowTest, ADroppedStreamReconnectsIntoTheSameFileAndSaysSo)
{
    const QByteArray a = icy::audio(40000, 21), b = icy::audio(30000, 22);
    // The first script hangs up after a; the second stays open with b, so the second connection is
    // the reconnect.
    server.setScripts({stationScript(a, true), stationScript(b, false)});
    makeWindow();
    ASSERT_TRUE(window->preferences().reconnectWhenTheStreamDrops());
    // A single reconnect pause; the 400 ms wait below is meant to fall inside it.
    window->recorder().setReconnectPauses({1500});
    const QString output = path("dropped.mp3");
    fillFields(output);
    window->btStart_Click();
    ASSERT_TRUE(window->isRunning());
    ASSERT_TRUE(waitUntil([&] { return window->statusText() == "Reconnecting (attempt 1)\u2026"; }, 20000));
    // The statistics timer leaves the line alone during the pause.
    QTest::qWait(400);
    EXPECT_EQ(window->statusText(), "Reconnecting (attempt 1)\u2026");
    EXPECT_EQ(window->currentViewMode(), "GetStream2");
    // totalAudioBytes counts across both connections: 40000 + 30000 = 70000.
    ASSERT_TRUE(waitUntil([&] { return window->recorder().totalAudioBytes() == a.size() + b.size(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return window->statusText() == "Status: Connected"; }));
    EXPECT_TRUE(window->isRunning());
    window->btStop_Click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Both parts are in one file, in the order they were sent.
    EXPECT_TRUE(readAudio(output) == a + b);
}

TEST_F(MainWindowTest, ARefusedConnectionIsReportedAndTheAddressViewStays)
{
    // Listening on port 0 gets a free port. Closing it at once leaves a port where nothing
    // listens, so the connection is refused.
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closedPort.serverPort();
    closedPort.close();

    makeWindow();
    // setChecked selects the option without the prompt a click would raise.
    child<QRadioButton>("stopAfterXMB")->setChecked(true);
    window->setStreamAddress(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    window->setOutputPath(path("refused.mp3"));
    window->btStart_Click(); // connecting goes on in the background
    ASSERT_TRUE(waitUntil([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(dialogs.messages[0].text,
              "Plovet was unable to connect to this stream!\n\nReason: The server refused the connection.");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(window->currentViewMode(), "GetStream");
    // As designed, the failed start leaves the limit timer armed until Cancel.
    EXPECT_TRUE(window->limitTimer()->isActive());
}

TEST_F(MainWindowTest, TheOverwriteQuestion)
{
    const QByteArray audio = icy::audio(20000);
    server.setScript(stationScript(audio, false));
    makeWindow();
    const QString output = path("exists.mp3");
    {
        QFile f(output);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old recording");
    }
    fillFields(output);

    // Answers are taken in order: No for this start, Yes for the next.
    dialogs.answers.push_back(Answer::No);
    window->btStart_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "Output File already exists!\n\nWould you like to overwrite the existing file?");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(window->currentViewMode(), "GetStream");
    // After No, the old file is untouched and the server was never contacted.
    EXPECT_EQ(readFile(output), "old recording");
    EXPECT_EQ(server.connections, 0);

    dialogs.answers.push_back(Answer::Yes);
    window->btStart_Click();
    // The second start asked again, and Yes let it go ahead.
    EXPECT_EQ(dialogs.messages.size(), 2);
    ASSERT_TRUE(window->isRunning());
    ASSERT_TRUE(waitUntil([&] { return window->recorder().audioBytesReceived() == audio.size(); }));
    window->btStop_Click();
    EXPECT_EQ(readAudio(output), audio);
}

TEST_F(MainWindowTest, TheLimitPromptsTakeOnlyNumbersAboveZero)
{
    struct Case {
        std::optional<QString> typed;
        bool accepted;
    };
    // Accepted values are positive numbers, fractions included. 0, negatives, non-numbers and the
    // empty answer are refused.
    const Case cases[] = {{QStringLiteral("5"), true},   {QStringLiteral("0.5"), true},
                          {QStringLiteral("0"), false},  {QStringLiteral("-3"), false},
                          {QStringLiteral("abc"), false}, {QStringLiteral(""), false},
                          {QStringLiteral("12"), true}};
    makeWindow();
    // Both prompts run through the same cases. `kept` is per prompt and starts empty.
    for (bool minutes : {true, false}) {
        QString kept;
        for (const Case &c : cases) {
            SCOPED_TRACE((minutes ? "minutes " : "megabytes ") + c.typed.value_or("<cancel>").toStdString());
            dialogs.messages.clear();
            dialogs.inputPrompts.clear();
            // The option is checked first, as a click would do, and then the MouseUp handler asks.
            child<QRadioButton>(minutes ? "stopAfterXMinutes" : "stopAfterXMB")->setChecked(true);
            dialogs.inputs.push_back(c.typed);
            minutes ? window->stopAfterXMinutes_MouseUp() : window->stopAfterXMB_MouseUp();
            ASSERT_EQ(dialogs.inputPrompts.size(), 1);
            EXPECT_EQ(dialogs.inputPrompts[0].prompt,
                      minutes ? "Please, specify how many minutes you would like to record:"
                              : "Please, specify how many megabytes you would like to record:");
            EXPECT_EQ(dialogs.inputPrompts[0].title, "Plovet");
            // The prompt proposes the last accepted value, which is empty at first. After "5" and
            // "0.5" it proposes "0.5" until "12" replaces it.
            EXPECT_EQ(dialogs.inputPrompts[0].proposed, kept);
            if (c.accepted) {
                kept = *c.typed;
                EXPECT_TRUE(dialogs.messages.isEmpty());
                EXPECT_TRUE(checked(minutes ? "stopAfterXMinutes" : "stopAfterXMB"));
            } else {
                ASSERT_EQ(dialogs.messages.size(), 1);
                EXPECT_EQ(dialogs.messages[0].text, IncorrectValue);
                EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
                EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
                EXPECT_EQ(dialogs.messages[0].caption, "Plovet");
                // A refused value selects Never Stop but leaves the last accepted value in place.
                EXPECT_TRUE(checked("NeverStop"));
            }
            EXPECT_EQ(minutes ? window->xMinutes() : window->xMB(), kept);
            // The caption shows "(?)" until a value is accepted; after "5" it reads "(5)
            // &Minutes".
            const QString caption = kept.isEmpty() ? (minutes ? "(?) &Minutes" : "(?) Mega&bytes")
                                                   : QString::fromLatin1(minutes ? "(%1) &Minutes" : "(%1) Mega&bytes").arg(kept);
            EXPECT_EQ(text(minutes ? "stopAfterXMinutes" : "stopAfterXMB"), caption);
        }
    }
}

TEST_F(MainWindowTest, TheWidgetsShowTheFormAndWriteBackWhatTheUserChanges)
{
    using Limit = RecordingForm::Limit;
    makeWindow();
    RecordingForm &form = window->form();

    form.setStreamAddress("http://a.example/live");
    form.setOutputPath("/music/show.mp3");
    form.setMinutes("12");
    form.setLimit(Limit::Minutes);
    EXPECT_EQ(text("txtStream"), "http://a.example/live");
    EXPECT_EQ(text("txtSave"), "/music/show.mp3");
    EXPECT_TRUE(checked("stopAfterXMinutes"));
    EXPECT_EQ(text("stopAfterXMinutes"), "(12) &Minutes");
    // The form's setters reach the recorder as well as the widgets.
    EXPECT_EQ(window->recorder().streamAddress(), "http://a.example/live");
    EXPECT_EQ(window->recorder().outputPath(), "/music/show.mp3");
    // No option at all, as a hand-edited settings file can leave it.
    form.setLimit(Limit::None);
    EXPECT_FALSE(checked("stopAfterXMinutes"));
    EXPECT_FALSE(checked("stopAfterXMB"));
    EXPECT_FALSE(checked("NeverStop"));

    form.setStationName("Jazz & Blues");
    EXPECT_EQ(text("lbStream"), "Jazz & Blues");
    // The label and the window both hold the name exactly as given.
    EXPECT_EQ(window->stationName(), "Jazz & Blues");
    form.setCurrentFile("/music/My Show (2).mp3");
    // The label shows only the file name, while Listen opens the full path.
    EXPECT_EQ(text("lbLocation"), "My Show (2).mp3");
    window->ListenNowButton_Click();
    EXPECT_EQ(shell.opened, QStringList{"/music/My Show (2).mp3"});

    // What the user changes goes into the form.
    auto *save = child<QLineEdit>("txtSave");
    save->clear();
    // keyClicks types the text as a user would, and the typed text reaches both the form and the
    // recorder.
    QTest::keyClicks(save, "/tmp/typed.mp3");
    EXPECT_EQ(form.outputPath(), "/tmp/typed.mp3");
    EXPECT_EQ(window->recorder().outputPath(), "/tmp/typed.mp3");
    // Typing adds at the cursor, after the existing text, giving "…live2".
    QTest::keyClicks(child<QLineEdit>("txtStream"), "2");
    EXPECT_EQ(form.streamAddress(), "http://a.example/live2");
    child<QRadioButton>("stopAfterXMB")->setChecked(true);
    EXPECT_EQ(form.limit(), Limit::Megabytes);
    child<QRadioButton>("NeverStop")->setChecked(true);
    EXPECT_EQ(form.limit(), Limit::Never);
    // Choosing options through setChecked never prompts.
    EXPECT_TRUE(dialogs.inputPrompts.isEmpty());
}

TEST_F(MainWindowTest, TheMouseOverALimitOptionAsksAfterTheClick)
{
    makeWindow();
    window->show();
    auto *minutes = child<QRadioButton>("stopAfterXMinutes");
    dialogs.inputs.push_back(QStringLiteral("7"));
    // A left click selects the option and then asks. waitUntil is used because the prompt comes
    // after the click is handled.
    QTest::mouseClick(minutes, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialogs.inputPrompts.size() == 1; }));
    EXPECT_TRUE(minutes->isChecked());
    EXPECT_EQ(minutes->text(), "(7) &Minutes");

    // A right button only asks; the option is not selected.
    auto *megabytes = child<QRadioButton>("stopAfterXMB");
    dialogs.inputs.push_back(QStringLiteral("9"));
    // A right click asks for a value but leaves the option unselected.
    QTest::mouseClick(megabytes, Qt::RightButton);
    ASSERT_TRUE(waitUntil([&] { return dialogs.inputPrompts.size() == 2; }));
    EXPECT_FALSE(megabytes->isChecked());
    EXPECT_TRUE(minutes->isChecked());
    EXPECT_EQ(megabytes->text(), "(9) Mega&bytes");

    // An invalid answer after a left click ends with "Never Stop" selected.
    dialogs.inputs.push_back(QStringLiteral("x"));
    QTest::mouseClick(megabytes, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialogs.inputPrompts.size() == 3; }));
    EXPECT_TRUE(checked("NeverStop"));
    EXPECT_EQ(dialogs.messages.size(), 1);

    // The keyboard selects and asks as the left button does.
    minutes->setFocus();
    dialogs.inputs.push_back(QStringLiteral("4"));
    // Space on the focused option behaves like a left click: it selects and asks.
    QTest::keyClick(minutes, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return dialogs.inputPrompts.size() == 4; }));
    EXPECT_TRUE(minutes->isChecked());
    EXPECT_EQ(minutes->text(), "(4) &Minutes");

    // Cancel keeps the earlier choice and says nothing.
    dialogs.inputs.push_back(std::nullopt);
    QTest::mouseClick(megabytes, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialogs.inputPrompts.size() == 5; }));
    // Lets any delayed change happen before the choice is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(minutes->isChecked());
    EXPECT_EQ(window->form().limit(), RecordingForm::Limit::Minutes);
    EXPECT_EQ(window->xMinutes(), "4");
    EXPECT_EQ(dialogs.messages.size(), 1); // the one from before
}

TEST_F(MainWindowTest, ChangeViewModeWithEveryModeString)
{
    struct Case {
        const char *mode;
        const char *visible; // object name of the one visible view, or ""
    };
    const Case cases[] = {
        {"GetStream", "GetStream_1"}, {"GetStream2", "GetStream_2"}, {"Stations", "Stations"},
        {"Scheduler", "Scheduler"},   {"getstream", ""},             {"GETSTREAM2", ""},
        {"stations", ""},             {"Scheduler ", ""},            {"", ""},
        {"Unknown", ""},
    };
    makeWindow();
    const char *views[] = {"GetStream_1", "GetStream_2", "Stations", "Scheduler"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // Switching to another view first ensures a mode that shows nothing cannot pass by leaving
        // the previous view visible.
        window->ChangeViewMode("Stations"); // something else first
        window->ChangeViewMode(QString::fromLatin1(c.mode));
        for (const char *view : views)
            EXPECT_EQ(!child<QFrame>(view)->isHidden(), qstrcmp(view, c.visible) == 0) << view;
        // Mode names match exactly: a change of case or a trailing space hides every view and
        // leaves the current mode empty.
        EXPECT_EQ(window->currentViewMode(), *c.visible ? QString::fromLatin1(c.mode) : QString());
    }
    // The menu items and toolbar buttons lead to the views.
    window->findChild<QAction *>("mnuEditStations")->trigger();
    EXPECT_EQ(window->currentViewMode(), "Stations");
    window->findChild<QAction *>("mnuEditScheduledTasks")->trigger();
    EXPECT_EQ(window->currentViewMode(), "Scheduler");
    window->toolbarButton(2)->trigger();
    EXPECT_EQ(window->currentViewMode(), "Stations");
    window->toolbarButton(3)->trigger();
    EXPECT_EQ(window->currentViewMode(), "Scheduler");
    window->findChild<QAction *>("mnuFileGetStream")->trigger();
    EXPECT_EQ(window->currentViewMode(), "GetStream");
}

TEST_F(MainWindowTest, TheListsHooksRunWhereTheListsMustAct)
{
    makeWindow();
    QStringList calls;
    ListsHooks hooks;
    hooks.reloadScheduledTasks = [&] {
        calls << "reload";
        EXPECT_NE(window->currentViewMode(), "Scheduler"); // reloaded before it shows
    };
    hooks.addToFavorites = [&] { calls << "add"; };
    hooks.importPlaylist = [&] { calls << "import"; };
    hooks.saveFavorites = [&] { calls << "save"; };
    window->setListsHooks(hooks);
    auto *favorites = new QLabel("favourites view");
    // The given view replaces the placeholder inside FavoritesTab.
    window->stationsPage()->setFavoritesView(favorites);
    EXPECT_EQ(window->findChild<QLabel *>("FavoritesPlaceholder"), nullptr);
    EXPECT_EQ(favorites->parentWidget()->objectName(), "FavoritesTab");
    window->toolbarButton(3)->trigger();
    window->findChild<QAction *>("mnuEditAddToFavorites")->trigger();
    window->findChild<QAction *>("mnuFileImportPlaylist")->trigger();
    // Closing triggers the favourites save; the list shows the four hooks ran in the order they
    // were triggered.
    window->close();
    EXPECT_EQ(calls, (QStringList{"reload", "add", "import", "save"}));
}

TEST_F(MainWindowTest, ClosingDuringARecordingWritesTheFileFirst)
{
    const QByteArray audio = icy::audio(120000);
    server.setScript(stationScript(audio, false));
    makeWindow();
    const QString output = path("closing.mp3");
    fillFields(output);
    qint64 sizeWhenSaving = -1;
    ListsHooks hooks;
    // Records how much audio the file held at the moment the favourites are saved during closing.
    hooks.saveFavorites = [&] { sizeWhenSaving = readAudio(output).size(); };
    window->setListsHooks(hooks);
    window->btStart_Click();
    ASSERT_TRUE(waitUntil([&] { return window->recorder().audioBytesReceived() == audio.size(); }));
    window->close(); // asks first; "Stop and Quit" is the scripted answer
    ASSERT_TRUE(waitUntil([&] { return window->isClosed(); }));
    // The file was complete before the save hook ran.
    EXPECT_EQ(sizeWhenSaving, audio.size());
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(readAudio(output), audio);
    // Closing also writes the settings file.
    EXPECT_TRUE(QFileInfo::exists(path("Settings.ini")));
}

TEST_F(MainWindowTest, SmallHandlersOfTheViews)
{
    makeWindow();
    // "..." beside the output field: a chosen file replaces the text, a
    // cancelled dialog keeps it.
    window->setOutputPath("/tmp/before.mp3");
    // An empty name stands for a cancelled file dialog.
    dialogs.fileNames.push_back(QString());
    window->btSave_Click();
    EXPECT_EQ(text("txtSave"), "/tmp/before.mp3");
    dialogs.fileNames.push_back("/tmp/chosen.mp3");
    window->btSave_Click();
    EXPECT_EQ(text("txtSave"), "/tmp/chosen.mp3");
    EXPECT_EQ(dialogs.fileDialogTitles, (QStringList{"Save Stream As", "Save Stream As"}));
    // It opens at the file in the field; with an empty field in the default folder.
    EXPECT_EQ(dialogs.fileDialogStarts, (QStringList{"/tmp/before.mp3", "/tmp/before.mp3"}));
    window->setOutputPath("");
    dialogs.fileNames.push_back(QString());
    window->btSave_Click();
    // With an empty field the dialog opens at the default folder, Music/Plovet.
    EXPECT_EQ(dialogs.fileDialogStarts.last(), path("Music/Plovet"));
    EXPECT_EQ(child<QWidget>("btSave")->toolTip(), "Select Output Location");

    // No home page yet: clicking the station name opens nothing.
    window->lbStream_Click();
    EXPECT_TRUE(shell.opened.isEmpty());

    // The address field selects its text when it gets the focus.
    window->show();
    window->setStreamAddress("http://a.example/");
    auto *address = child<QLineEdit>("txtStream");
    // Focus goes elsewhere first, so the address field receives a real focus-in event.
    child<QWidget>("btStart")->setFocus();
    address->setFocus();
    // Waits up to 3000 ms, because the selection is made after the focus event is handled.
    ASSERT_TRUE(waitUntil([&] { return address->selectedText() == "http://a.example/"; }, 3000));

    // The online directory loads only when its tab is chosen.
    window->mnuEditStations_Click();
    auto *tabs = child<QTabWidget>("StationTabs");
    EXPECT_EQ(tabs->tabText(0), "Find Stations");
    EXPECT_EQ(tabs->tabText(1), "Favorites");
    EXPECT_EQ(tabs->tabText(2), "Online Stations");
    EXPECT_EQ(window->stationBrowser()->placeholderText(), "Loading Shoutcast Directory...");
    // No web view exists while Find Stations is the current tab.
    EXPECT_FALSE(window->stationBrowser()->hasWebView());
}

TEST_F(MainWindowTest, MinimisingWithoutANotificationAreaKeepsTheWindow)
{
    makeWindow();
    // The option is on by default in this environment.
    ASSERT_TRUE(window->preferences().minimizeToSystemTray());
    window->show();
    window->showMinimized();
    QCoreApplication::processEvents();
    window->hideToTray();
    QCoreApplication::processEvents();
    // hideToTray leaves the window as it was: not in the tray and not hidden.
    EXPECT_FALSE(window->isInTray());
    EXPECT_FALSE(window->isHidden());
}

TEST_F(MainWindowTest, TheWindowLooksAsDesigned)
{
    MainWindow &w = makeWindow();
    EXPECT_EQ(w.windowTitle(), "Plovet");
    EXPECT_EQ(w.objectName(), "frmMain");
    // Resizable, never smaller than the views need.
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // The minimum size equals the starting size.
    EXPECT_EQ(w.minimumSize(), w.size());
    EXPECT_DOUBLE_EQ(w.font().pointSizeF(), 9.75);
    EXPECT_EQ(text("StatusBarVersion"), "Version: 2.0");
    EXPECT_EQ(w.statusText(), "Status: Idle");
    EXPECT_EQ(text("btStart"), "&Get Stream!");
    EXPECT_EQ(text("btStop"), "&Cancel");
    EXPECT_EQ(text("ListenNowButton"), "&Listen!");
    EXPECT_EQ(text("NeverStop"), "&Never Stop");
    EXPECT_EQ(text("lbStore"), "0 KB / 0:00:00 minutes.");
    const QStringList toolbar = {"Get Stream", "Stations", "Scheduler", "Recordings", "Settings", "Help", "Exit"};
    // Toolbar buttons are numbered from 1.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(w.toolbarButton(i)->text(), toolbar[i - 1]);
    struct Item {
        const char *name;
        const char *caption;
        QKeySequence shortcut;
    };
    const Item items[] = {
        {"mnuFileGetStream", "&Get Stream", QKeySequence("Ctrl+G")},
        {"mnuFileImportPlaylist", "&Import PlayList", QKeySequence("Ctrl+I")},
        {"mnuFileExit", "&Exit", QKeySequence()},
        {"mnuEditAddToFavorites", "&Add to Favorites", QKeySequence("Ctrl+D")},
        {"mnuEditStations", "&Stations", QKeySequence("Ctrl+B")},
        {"mnuEditScheduledTasks", "Scheduled &Tasks", QKeySequence("Ctrl+S")}, // "S" is the Stations' mnemonic
        {"mnuEditPreferences", "&Preferences", QKeySequence()},
        {"mnuHelpIndex", "&Index", QKeySequence("F1")},
        {"mnuHelpTipsAndTricks", "&Tips and Tricks", QKeySequence("F2")},
        {"mnuHelpAbout", "&About", QKeySequence()},
    };
    for (const Item &item : items) {
        auto *action = w.findChild<QAction *>(QLatin1String(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
    }
    // Every caption fits its control at the program's font.
    w.show();
    // Every visible button with a caption must be at least its text width plus 8 pixels, with '&'
    // removed before measuring.
    for (auto *button : w.findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty() || !button->isVisibleTo(&w))
            continue;
        const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&'));
        EXPECT_GE(button->width(), needed + 8) << button->objectName().toStdString();
    }
    for (auto *label : w.findChildren<QLabel *>()) {
        // Wrapped labels and labels whose horizontal policy is Ignored are skipped, because their
        // width does not follow their text.
        if (label->text().isEmpty() || !label->isVisibleTo(&w) || label->wordWrap()
            || label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->objectName().toStdString() << " " << label->text().toStdString();
    }
}

TEST_F(MainWindowTest, AFailedWriteEndsTheRecordingThenTells)
{
    // A device that refuses every write, as a full disk does.
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    server.setScript(stationScript(icy::audio(400000), false));
    makeWindow();
    fillFields("/dev/full");
    dialogs.answers.push_back(Answer::Yes); // "overwrite" the device
    window->btStart_Click();
    // Two messages are expected: the overwrite question and then the failure.
    ASSERT_TRUE(waitUntil([&] { return dialogs.messages.size() == 2; }));
    const ShownMessage &failure = dialogs.messages[1];
    EXPECT_TRUE(failure.text.startsWith("Plovet was unable to write to the output file!\n\nReason: "))
        << failure.text.toStdString();
    EXPECT_EQ(failure.icon, MessageIcon::Critical);
    EXPECT_EQ(failure.buttons, MessageButtons::Ok);
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(window->currentViewMode(), "GetStream");
    EXPECT_TRUE(window->toolbarButton(5)->isEnabled());
}

TEST_F(MainWindowTest, AnOutputFileThatCannotBeCreatedIsReported)
{
    server.setScript(stationScript(icy::audio(1000), false));
    makeWindow();
    fillFields(path("no such folder/x.mp3"));
    window->btStart_Click();
    EXPECT_FALSE(window->isRunning());
    ASSERT_TRUE(waitUntil([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Plovet was unable to create the output file!\n\nReason: "))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(window->currentViewMode(), "GetStream");
    // Creating the file failed before any connection was made.
    EXPECT_EQ(server.connections, 0);
}

TEST_F(MainWindowTest, TheOnlineTabSaysWhyItCannotShowThePage)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the web view refuses only the root user";
    // Both variables are saved and unset, so the web view starts without them. They are restored
    // after the text is read, but only if they held something.
    const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray savedFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    makeWindow();
    // Tab 2 is Online Stations.
    window->stationsPage()->tabs()->setCurrentIndex(2);
    const QString shown = window->stationBrowser()->placeholderText();
    if (!saved.isEmpty())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
    if (!savedFlags.isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", savedFlags);
    EXPECT_TRUE(shown.startsWith("The online station directory cannot be shown")) << shown.toStdString();
    EXPECT_FALSE(window->stationBrowser()->hasWebView());
}

TEST_F(MainWindowTest, TerminationSignalsRunTheClosingSequence)
{
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        // The settings file is removed first, so its presence afterwards shows the closing
        // sequence wrote it.
        QFile::remove(path("Settings.ini"));
        makeWindow();
        SignalWatcher watcher;
        ASSERT_TRUE(watcher.isActive());
        QList<int> received;
        // The handler runs the closing sequence, as the program would on a termination signal.
        QObject::connect(&watcher, &SignalWatcher::terminationRequested, window.get(), [&](int n) {
            received << n;
            window->closingSequence();
        });
        // raise sends the signal to this process. The watcher turns it into terminationRequested,
        // carrying the signal's number.
        ASSERT_EQ(::raise(number), 0);
        ASSERT_TRUE(waitUntil([&] { return window->isClosed(); }));
        EXPECT_EQ(received, QList<int>{number});
        EXPECT_TRUE(QFileInfo::exists(path("Settings.ini")));
    }
}

} // namespace

TEST_F(MainWindowTest, TheSongFilePreferencesReachTheRecorderAtTheStart)
{
    const QByteArray audio = icy::audio(30000);
    server.setScript(stationScript(audio, false));
    makeWindow();
    window->preferences().setWriteTagsToSongFiles(false);
    window->preferences().setSkipPartialFirstSong(true);
    const QString output = path("untagged.mp3");
    fillFields(output);
    window->btStart_Click();
    ASSERT_TRUE(window->isRunning());
    // The preferences are copied into the recorder when the recording starts.
    EXPECT_FALSE(window->recorder().writeTags());
    EXPECT_TRUE(window->recorder().skipPartialFirstSong());
    ASSERT_TRUE(waitUntil([&] { return window->recorder().audioBytesReceived() == audio.size(); }));
    window->btStop_Click();
    // Without tags, the file is exactly the raw audio, with no ID3 header in front.
    EXPECT_EQ(readFile(output), audio);
}

TEST(ConnectionErrors, QtsTextsBecomePlainWords)
{
    // The number in parentheses decides the text. "(99) Something else" becomes "Something else",
    // and text with no number is kept whole.
    const std::pair<const char *, const char *> cases[] = {
        {"(0) Connection refused", "The server refused the connection"},
        {"(111) Connection refused", "The server refused the connection"},
        {"(2) Host radio.invalid not found", "No server of this name was found"},
        {"(5) Socket operation timed out", "The server did not answer in time"},
        {"(7) Network unreachable", "The network cannot reach the server"},
        {"(1) The remote host closed the connection", "The server closed the connection"},
        {"(99) Something else", "Something else"},
        // Qt's texts in the user's language: the number decides.
        {"(0) Verbindung verweigert", "The server refused the connection"},
        {"(2) Rechner radio.invalid nicht gefunden", "No server of this name was found"},
        {"An answer without a number", "An answer without a number"},
    };
    for (const auto &[qt, plain] : cases)
        EXPECT_EQ(PlainConnectionError(qt), plain) << qt;
}

TEST_F(MainWindowTest, AnAddressOfAnotherSchemeIsRefusedBeforeConnecting)
{
    makeWindow();
    // The scheme must be http or https: a misspelt "htp" and "ftp" are both refused before
    // connecting.
    for (const char *address : {"htp://radio.example/live", "ftp://radio.example/live"}) {
        dialogs.messages.clear();
        window->setStreamAddress(address);
        window->setOutputPath(path("x.mp3"));
        window->btStart_Click();
        EXPECT_FALSE(window->isRunning());
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text,
                  "Plovet was unable to rip this stream!\n\nThe address must start with http:// or https://.");
    }
}
