// The command line: what a recording request does to the form the window
// shows, and what the main window does with the result.

#include "recordingform.h"
#include "fakeicyserver.h"
#include "inifile.h"
#include "settingsstore.h"
#include "shelltestsupport.h"
#include "testutil.h"

#include <QRadioButton>
#include <QTimer>

using namespace plovet;
using namespace plovet::test;

namespace {

// One row of the walk: the command line as a single string, the per-song preference as loaded, and
// what the form, the request's minimized flag and the per-song decision must show after the
// request is applied.
struct WalkCase {
    const char *name;
    QString line;        // one text, split as the design's single command line
    bool perSong;        // the per-song preference as loaded
    QString address;
    QString output;
    QString tag;
    // The limit the form must select. It is Never wherever the row's number is refused or missing.
    RecordingRequest::Limit option;
    // The expected text of the minutes field. It is empty where the row stores no number, even
    // when another limit is chosen.
    QString xMinutes;
    QString xMB;
    bool minimized;
    // The per-song decision after the request. In the rows, -i turns a loaded true into false, and
    // nothing turns a false into true.
    bool perSongAfter;
};

TEST(CommandLineWalk, TableOfCases)
{
    const QString Auto = QStringLiteral("<Automatically Generated>");
    using Limit = RecordingRequest::Limit;
    const Limit Never = Limit::Never;
    // Traced rows: "-m 10 -s 5" keeps both numbers but selects Megabytes because -s comes later.
    // "-u -v" takes -v as the address and still sets minimized. In "-u  A" the empty token between
    // the two blanks becomes the address, so A is not used.
    const WalkCase cases[] = {
        {"address and file", "-u A -f B", false, "A", "B", "B", Never, "", "", false, false},
        {"per-song keeps the file in the tag", "-u A -f B", true, "A", Auto, "B", Never, "", "", false, true},
        {"a path with a blank is cut", "-f C:\\My Music\\x.mp3", false, "", "C:\\My", "C:\\My", Never, "", "",
         false, false},
        {"upper-case switches are passed over", "-U A -V", false, "", "", "", Never, "", "", false, false},
        {"minutes of 0 are ignored", "-m 0", false, "", "", "", Never, "", "", false, false},
        {"negative minutes are ignored", "-m -3", false, "", "", "", Never, "", "", false, false},
        {"a word is ignored", "-s many", false, "", "", "", Never, "", "", false, false},
        {"decimal minutes", "-m 2.5", false, "", "", "", Limit::Minutes, "2.5", "", false, false},
        {"the later limit wins", "-m 10 -s 5", false, "", "", "", Limit::Megabytes, "10", "5", false, false},
        {"an argument that is a switch acts too", "-u -v", false, "-v", "", "", Never, "", "", true, false},
        {"two blanks give an empty address", "-u  A", false, "", "", "", Never, "", "", false, false},
        {"-f then -i", "-f X -i", true, "", "X", "X", Never, "", "", false, false},
        {"-i then -f", "-i -f X", true, "", "X", "X", Never, "", "", false, false},
        {"-i without -f empties the field", "-i", true, "", "", "", Never, "", "", false, false},
        {"a switch as the last token", "-u A -f", false, "A", "", "", Never, "", "", false, false},
        {"minutes as the last token", "-m", false, "", "", "", Never, "", "", false, false},
        {"everything", "-u http://h:8000/ -f /tmp/a.mp3 -s 1 -i -v", true, "http://h:8000/", "/tmp/a.mp3",
         "/tmp/a.mp3", Limit::Megabytes, "", "1", true, false},
    };
    // Each row gets a fresh form, so no field carries over from the row before.
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingForm form;
        // Puts the form in the state a loaded per-song preference leaves it in, before the request
        // touches it.
        form.setOutputPath(c.perSong ? Auto : QString());
        // The whole line goes in as one argument and fromArguments splits it. That is why a path
        // with a blank is cut at the blank.
        const std::optional<RecordingRequest> request = RecordingRequest::fromArguments({c.line});
        // Every row parses, including rows whose switches are all passed over. A refused value
        // leaves the form as it was rather than failing the request.
        ASSERT_TRUE(request);
        // The decision combines the request with the loaded preference, and applyRequest takes it
        // as given. With per-song on and no -i, the -f path lands only in the tag and the field
        // shows the automatic text.
        const bool perSong = request->makesANewFileForEachSong(c.perSong);
        form.applyRequest(*request, perSong);
        EXPECT_EQ(form.streamAddress(), c.address);
        EXPECT_EQ(form.outputPath(), c.output);
        EXPECT_EQ(form.outputPathTag(), c.tag);
        EXPECT_EQ(form.limit(), c.option);
        EXPECT_EQ(form.minutes(), c.xMinutes);
        EXPECT_EQ(form.megabytes(), c.xMB);
        EXPECT_EQ(request->minimized, c.minimized);
        EXPECT_EQ(perSong, c.perSongAfter);
    }
}

// Reuses WindowTest, so makeWindow builds the window from the given argument list.
class CommandLineWindowTest : public WindowTest {};

TEST_F(CommandLineWindowTest, NoArgumentsMeanNoAutomaticStart)
{
    // A single blank argument counts as no command line: nothing is marked as started and the
    // launch timer stays idle.
    MainWindow &w = makeWindow({"  "});
    EXPECT_FALSE(w.startedViaCommandline());
    EXPECT_FALSE(w.launchTimer()->isActive());
}

TEST_F(CommandLineWindowTest, TheWindowShowsTheCommandLineAndStartsOnce)
{
    FakeIcyServer server;
    ASSERT_TRUE(server.listen());
    ServerScript script;
    script.header = icy::header(0);
    script.body = icy::audio(50000);
    // The connection stays open after the 50000 audio bytes, so the recording runs until the test
    // stops it.
    script.closeWhenDone = false;
    server.setScript(script);
    // A folder name with a blank, made beforehand so the file can be written. Given as its own
    // argument, the path is not cut as it is in the single-string walk above.
    const QString output = path("My Music/show.mp3");
    ASSERT_TRUE(QDir().mkpath(path("My Music")));

    MainWindow &w = makeWindow({"-u", server.address(), "-f", output, "-m", "3", "-v"});
    EXPECT_EQ(text("txtStream"), server.address());
    EXPECT_EQ(text("txtSave"), output);
    EXPECT_EQ(w.outputPathTag(), output);
    EXPECT_TRUE(checked("stopAfterXMinutes"));
    EXPECT_EQ(text("stopAfterXMinutes"), "(3) &Minutes");
    EXPECT_TRUE(w.startMinimized());
    EXPECT_TRUE(w.startedViaCommandline());
    EXPECT_TRUE(w.launchTimer()->isActive());
    // The automatic start waits 1500 ms after the window is built instead of starting inside the
    // constructor.
    EXPECT_EQ(w.launchTimer()->interval(), 1500);

    // The launch timer fires once and starts as "&Get Stream!" does.
    ASSERT_TRUE(waitUntil([&] { return w.isRunning(); }, 10000));
    // The timer is single-shot: once it has fired it is no longer active, so the start happens
    // only once.
    EXPECT_FALSE(w.launchTimer()->isActive());
    EXPECT_EQ(w.currentViewMode(), "GetStream2");
    // The three-minute limit from -m arms the limit timer as soon as the recording runs.
    EXPECT_TRUE(w.limitTimer()->isActive());
    ASSERT_TRUE(waitUntil([&] { return w.recorder().audioBytesReceived() == 50000; }));
    // Counted once the audio has arrived: the server may see the connection
    // after the window has already begun it.
    EXPECT_EQ(server.connections, 1);
    // Stopping closes the file, so its audio can be compared byte for byte with what the server
    // sent.
    w.btStop_Click();
    EXPECT_EQ(readAudio(output), icy::audio(50000));
    // Still one connection after the stop: stopping does not reconnect.
    EXPECT_EQ(server.connections, 1);
}

TEST_F(CommandLineWindowTest, CancelPutsThePerSongPreferenceBack)
{
    // Written before makeWindow so the window loads per-song on from the file.
    WriteIniValue("Preferences", "MakeANewFileForEachSong", "1", path("Settings.ini"));
    WriteIniValue("Preferences", "LocationForOutputFiles", dir.path(), path("Settings.ini"));
    FakeIcyServer server;
    ASSERT_TRUE(server.listen());
    ServerScript script;
    script.header = icy::header(0);
    script.body = icy::audio(1000);
    script.closeWhenDone = false;
    server.setScript(script);
    const QString output = path("x.mp3");

    MainWindow &w = makeWindow({"-f", output, "-i", "-u", server.address()});
    // The stored setting stays on while the session preference is off because of -i; the two are
    // read through different accessors.
    EXPECT_TRUE(w.makeANewFileForEachSongSetting());
    EXPECT_FALSE(w.preferences().makeANewFileForEachSong());
    EXPECT_EQ(text("txtSave"), output);
    EXPECT_TRUE(child<QLineEdit>("txtSave")->isEnabled());
    // Stops the 1500 ms timer and calls its slot directly, so the start happens at once and
    // exactly once.
    w.launchTimer()->stop();
    w.tmrLaunch_Timer();
    ASSERT_TRUE(w.isRunning());
    // Stopping restores the loaded per-song preference, so the field returns to the automatic text
    // and is disabled again.
    w.btStop_Click();
    EXPECT_TRUE(w.preferences().makeANewFileForEachSong());
    EXPECT_EQ(text("txtSave"), "<Automatically Generated>");
    EXPECT_FALSE(child<QLineEdit>("txtSave")->isEnabled());
}

TEST_F(CommandLineWindowTest, PerSongFilesWithoutIKeepTheFileInTheTag)
{
    WriteIniValue("Preferences", "MakeANewFileForEachSong", "1", path("Settings.ini"));
    // Without -i the loaded per-song preference holds: the field shows the automatic text and -f
    // survives only in the tag.
    MainWindow &w = makeWindow({"-u", "http://h/", "-f", "/tmp/b.mp3"});
    EXPECT_EQ(text("txtSave"), "<Automatically Generated>");
    EXPECT_EQ(w.outputPathTag(), "/tmp/b.mp3");
}

TEST_F(CommandLineWindowTest, AnEmptyFieldAtTheAutomaticStartIsReported)
{
    WriteIniValue("Preferences", "MakeANewFileForEachSong", "1", path("Settings.ini"));
    // Per-song on, -i and no -f: the field ends up empty and the automatic start has nothing to
    // write to.
    MainWindow &w = makeWindow({"-u", "http://127.0.0.1:9/", "-i"});
    EXPECT_EQ(text("txtSave"), "");
    w.launchTimer()->stop();
    w.tmrLaunch_Timer();
    // Nobody may be there to close a box: the status line tells it.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(w.statusText(), "Status: Plovet was unable to rip this stream! Please, make sure that all required "
                              "fields are filled in.");
    // The failed start leaves the window idle, with the reason shown only in the status line.
    EXPECT_FALSE(w.isRunning());
}

} // namespace
