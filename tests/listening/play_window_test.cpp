// Playing a favourite in the window through the real sound output (a
// PulseAudio null sink), then Get Stream! on it: one connection.

#include "../shell/shelltestsupport.h"
#include "audioframes.h"
#include "fakeicyserver.h"
#include "favoritesview.h"
#include "ffmpegaudio.h"
#include "listswiring.h"
#include "listencontrols.h"
#include "listener.h"
#include "nullsink.h"
#include "recordingsmodel.h"
#include "recordingsview.h"
#include "windowrecording.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace plovet::test {
namespace {

constexpr int MetaInterval = 8192;

class PlayWindowTest : public WindowTest {
protected:
    // One sound server for the program: its sound system connects once.
    static void SetUpTestSuite()
    {
        // A single server for the whole suite, since start() sets PULSE_SERVER for the entire
        // process. Its answer is kept, so each test reports the reason in SetUp instead of failing
        // here.
        sound = new NullSink;
        soundProblem = new QString(sound->start());
    }
    static void TearDownTestSuite()
    {
        // The NullSink destructor stops any recording, terminates the server and unsets
        // PULSE_SERVER.
        delete sound;
        delete soundProblem;
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        // An empty answer means the server runs; otherwise the reason is printed.
        ASSERT_TRUE(soundProblem->isEmpty()) << soundProblem->toStdString();
        ASSERT_TRUE(station.listen());
    }

    // Held on the heap so that they live from SetUpTestSuite until TearDownTestSuite, across every
    // test.
    static inline NullSink *sound = nullptr;
    static inline QString *soundProblem = nullptr;
    FakeIcyServer station;
};

TEST_F(PlayWindowTest, AFavouritePlaysWithItsTitleAndGetStreamRecordsItFromTheSongsStart)
{
    const QByteArray mp3 = ffmpegStream(Encoding::Mp3, 10, 44100);
    ASSERT_FALSE(mp3.isEmpty());
    // The second title begins a third of the way into the stream.
    const qint64 songTwo = mp3.size() / 3;
    station.setBroadcast(mp3, {{0, "Artist - One"}, {songTwo, "Artist - Two"}}, 32000, 16000);
    ServerScript live;
    live.header = icy::header(MetaInterval);
    live.live = true;
    live.endlessMetaInterval = MetaInterval;
    live.pauseMs = 40;
    station.setScript(live);

    makeWindow();
    ListsWiring lists(*window, dialogs, shell, dir.path(), dir.path());
    const QString address = station.address("/live");
    lists.favorites().addFavorite("Live One", address);
    FavoritesView *favorites = lists.favoritesView();
    favorites->selectRow(0);
    auto *play = favorites->findChild<QToolButton *>("PlayFavoriteButton");
    auto *line = favorites->findChild<QLabel *>("PlayingLine");
    ASSERT_TRUE(play && line);
    // Playing the favourite must start the window's recorder playing and fill the playing line.
    play->click();
    ASSERT_TRUE(window->recorder().isPlaying()) << line->text().toStdString();
    EXPECT_EQ(play->toolTip(), "Stop playing");
    EXPECT_EQ(text("txtStream"), address) << "Get Stream! records what plays";
    // The line names the second song only after the metadata block that carries its title has been
    // read.
    ASSERT_TRUE(waitUntil([&] { return line->text().endsWith(": Artist - Two"); }, 30000)) << line->text().toStdString();
    EXPECT_TRUE(line->text().startsWith("Playing ")) << line->text().toStdString();
    // The recording view's controls show the same listening.
    EXPECT_EQ(text("PlayButton"), "Pause");
    EXPECT_FALSE(window->isRunning());
    EXPECT_FALSE(QFileInfo::exists(path("played.mp3")));

    window->setOutputPath(path("played.mp3"));
    window->btStart_Click();
    ASSERT_TRUE(window->isRunning()) << (dialogs.messages.isEmpty() ? "" : dialogs.messages[0].text.toStdString());
    EXPECT_EQ(text("lbSong"), "Artist - Two");
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(path("played.mp3")).size() > 64 * 1024; }, 30000));
    window->btStop_Click();
    EXPECT_EQ(station.connections, 1);
    ASSERT_EQ(station.liveJoins.size(), 1);

    // From the first frame after the block that named the second song.
    const qint64 join = station.liveJoins[0];
    // Rounds up to the first metadata point at or after songTwo. Example: join 1000, songTwo
    // 100000: (99000 + 8191) / 8192 = 13, so point = 1000 + 13 * 8192 = 107496.
    const qint64 point = join + (songTwo - join + MetaInterval - 1) / MetaInterval * MetaInterval;
    // FrameAlignedCut gives the distance to the next frame boundary from point; the recording is
    // expected to start there.
    const qint64 from = point + *FrameAlignedCut(QByteArrayView(mp3).sliced(point), true);
    const QByteArray recorded = readAudio(path("played.mp3")); // after its tag
    // The file ends wherever btStop_Click stopped it, so only its own length is compared.
    EXPECT_TRUE(recorded == mp3.mid(from, recorded.size())) << "the file is the station's audio from " << from;
    // Stopping Get Stream! is expected to end the playing as well, clearing the line and resetting
    // the tooltip.
    EXPECT_TRUE(waitUntil([&] { return line->text().isEmpty(); }, 5000)) << line->text().toStdString();
    EXPECT_EQ(play->toolTip(), "Play");

    // Playing again, then closing the window: nothing is asked or written.
    play->click();
    ASSERT_TRUE(waitUntil([&] { return line->text().startsWith("Playing "); }, 30000)) << line->text().toStdString();
    // Playing again opens a second connection, since the first ended with the recording.
    EXPECT_EQ(station.connections, 2);
    window->closingSequence();
    EXPECT_TRUE(window->isClosed());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
    // Closing while playing neither asks anything nor writes another file; only the recorded
    // played.mp3 exists.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.mp3"}, QDir::Files), QStringList{"played.mp3"});
}

TEST_F(PlayWindowTest, AStationThatCannotBeReachedSaysWhyInPlainWords)
{
    makeWindow();
    ListsWiring lists(*window, dialogs, shell, dir.path(), dir.path());
    // A port nothing listens on, so the connection is refused.
    lists.favorites().addFavorite("Far One", "http://127.0.0.1:" + QString::number(FakeIcyServer::unusedPort()) + "/live");
    FavoritesView *favorites = lists.favoritesView();
    favorites->selectRow(0);
    auto *play = favorites->findChild<QToolButton *>("PlayFavoriteButton");
    auto *line = favorites->findChild<QLabel *>("PlayingLine");
    ASSERT_TRUE(play && line);
    play->click();
    // The line joins the favourite's name with a plain reason.
    const QString why = "Far One stopped playing: The server refused the connection";
    ASSERT_TRUE(waitUntil([&] { return line->text() == why; }, 10000)) << line->text().toStdString();
    EXPECT_EQ(play->toolTip(), why);
    EXPECT_FALSE(window->recorder().isPlaying());
    EXPECT_EQ(text("PlayButton"), "Play");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "no message box for a station that only plays";
}

TEST_F(PlayWindowTest, EachRecordingInTheListPlaysOnItsOwnAndEveryFileStaysExact)
{
    const QByteArray mp3 = ffmpegStream(Encoding::Mp3, 20, 44100);
    ASSERT_FALSE(mp3.isEmpty());
    FakeIcyServer other;
    ASSERT_TRUE(other.listen());
    ServerScript live;
    live.header = icy::header(MetaInterval);
    live.live = true;
    live.endlessMetaInterval = MetaInterval;
    live.pauseMs = 40;
    for (FakeIcyServer *server : {&station, &other}) {
        server->setBroadcast(mp3, {{0, "Artist - One"}}, 32000, 16000);
        server->setScript(live);
    }

    makeWindow();
    QList<WindowRecording *> recordings;
    for (const auto &[server, file] : {std::pair{&station, QStringLiteral("north.mp3")}, std::pair{&other, QStringLiteral("south.mp3")}}) {
        window->ChangeViewMode(QStringLiteral("GetStream"));
        window->setStreamAddress(server->address("/live"));
        window->setOutputPath(path(file));
        window->btStart_Click();
        // first() is only evaluated when the assertion fails, which is when the list is non-empty.
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.first().text.toStdString();
        recordings.append(&window->shownRecording());
    }
    ASSERT_NE(recordings[0], recordings[1]);
    window->mnuEditRecordings_Click();
    RecordingsView *view = window->recordingsView();
    Listener &listener = window->listenControls()->listener();
    // Ended recordings have no play button, so this gives an empty text rather than dereferencing
    // null.
    const auto playText = [&](int row) { return view->playButton(row) ? view->playButton(row)->text() : QString(); };
    ASSERT_TRUE(view->playButton(0) && view->playButton(1));
    EXPECT_EQ(playText(0), "Play");
    EXPECT_EQ(playText(1), "Play");
    EXPECT_EQ(view->volumeSlider()->value(), window->preferences().listenVolume());

    // The second one's button: it is shown and heard, the first is not.
    view->playButton(1)->click();
    ASSERT_TRUE(listener.isListening()) << text("RecordingsListenProblem").toStdString();
    EXPECT_EQ(listener.followed(), &recordings[1]->recorder());
    EXPECT_EQ(&window->shownRecording(), recordings[1]);
    EXPECT_EQ(playText(0), "Play");
    EXPECT_EQ(playText(1), "Pause");
    EXPECT_EQ(text("PlayButton"), "Pause") << "the recording view says the same";
    EXPECT_EQ(window->currentViewMode(), "Recordings") << "the list stays in view";
    // 44100 * 4 is a second of 16-bit stereo, 176400 bytes; half of it is 88200.
    ASSERT_TRUE(waitUntil([&] { return listener.queue().audioBytesRead() > 44100 * 4 / 2; }, 20000))
        << "half a second of the second station reached the device";

    // The first one's button moves the listening there.
    view->playButton(0)->click();
    ASSERT_TRUE(listener.isListening());
    EXPECT_EQ(listener.followed(), &recordings[0]->recorder());
    EXPECT_EQ(playText(0), "Pause");
    EXPECT_EQ(playText(1), "Play");
    const qint64 heardBefore = listener.bytesDecoded();
    // The decoded count grows only if the listener now takes the first station's audio.
    ASSERT_TRUE(waitUntil([&] { return listener.bytesDecoded() > heardBefore + 16000; }, 20000));

    // Pause: the recording goes on, unheard.
    view->playButton(0)->click();
    EXPECT_FALSE(listener.isListening());
    EXPECT_EQ(playText(0), "Play");
    EXPECT_TRUE(recordings[0]->isRunning());

    // The volume slider of the list is the recording view's setting.
    view->volumeSlider()->setValue(42);
    EXPECT_EQ(window->preferences().listenVolume(), 42);
    EXPECT_EQ(window->findChild<QSlider *>("VolumeSlider")->value(), 42);

    for (WindowRecording *recording : recordings)
        recording->stop();
    ASSERT_TRUE(waitUntil([&] { return !recordings[0]->isActive() && !recordings[1]->isActive(); }, 10000));
    EXPECT_EQ(view->playButton(0), nullptr) << "an ended recording has no play button";
    // Listening took nothing from the files: each is the stations' audio,
    // whole, from where it joined.
    for (const QString &file : {QStringLiteral("north.mp3"), QStringLiteral("south.mp3")}) {
        const QByteArray recorded = readAudio(path(file));
        ASSERT_GT(recorded.size(), 32 * 1024) << file.toStdString();
        // Locates where the recording joined the broadcast by its first 4096 bytes. The whole file
        // must then be a contiguous slice of the MP3, with no bytes lost to listening.
        const qsizetype at = mp3.indexOf(recorded.left(4096));
        ASSERT_GE(at, 0) << file.toStdString();
        EXPECT_TRUE(recorded == mp3.mid(at, recorded.size())) << file.toStdString();
    }
}

} // namespace
} // namespace plovet::test
