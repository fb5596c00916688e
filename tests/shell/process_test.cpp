// The real Plovet program: a recording started from the command line that
// ends at its megabyte limit, and SIGTERM ending a running recording with
// everything written. Each run uses a copy of the program in a temporary
// folder, so its "Settings.ini" and lists stay there.

#include "fakeicyserver.h"
#include "inifile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace plovet;
using namespace plovet::test;

namespace {

class PlovetProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen());
        const QString built = QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("Plovet");
        ASSERT_TRUE(QFileInfo(built).isExecutable()) << built.toStdString();
        program = dir.filePath("Plovet");
        ASSERT_TRUE(QFile::copy(built, program));
        // A favourites file with Windows line ends: written anew at exit, it
        // has the program's own line ends.
        QFile favorites(dir.filePath("Favorites.plv"));
        ASSERT_TRUE(favorites.open(QIODevice::WriteOnly));
        favorites.write("PLV File v2\r\nJazz Radio|http://jazz.example:8000/\r\n");
        favorites.close();
        // No tips window: nothing but the recording on screen.
        WriteIniValue("Preferences", "ShowTipsAtStartup", "0", dir.filePath("Settings.ini"));
    }

    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    void startPlovet(const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Whether the Plovet process holds `path` open.
    bool plovetHasOpen(const QString &path) const
    {
        const QString wanted = QFileInfo(path).canonicalFilePath();
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(process.processId()));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() == wanted)
                return true;
        }
        return false;
    }

    void terminateAndExpectCleanExit()
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGTERM), 0);
        ASSERT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    void expectSettingsAndFavoritesWritten()
    {
        const IniFile settings(dir.filePath("Settings.ini"));
        EXPECT_TRUE(settings.contains("Stream", "NeverStop"));
        EXPECT_TRUE(settings.contains("Preferences", "MinimizeToSysTray"));
        EXPECT_EQ(readFile(dir.filePath("Favorites.plv")),
                  QByteArray("PLV File v2\nJazz Radio|http://jazz.example:8000/\n"));
    }

    QTemporaryDir dir;
    FakeIcyServer server;
    QString program;
    QProcess process;
};

TEST_F(PlovetProcessTest, ACommandLineRecordingStopsAtItsMegabyteLimit)
{
    ServerScript script;
    script.header = icy::header(16000);
    script.endless = true;
    script.endlessMetaInterval = 16000;
    script.endlessPacket = 16384;
    script.pauseMs = 10;
    script.endlessAudioLimit = 24 * 1024 * 1024;
    server.setScript(script);
    const QString output = dir.filePath("My Music/limit.mp3");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("My Music")));

    startPlovet({"-u", server.address("/live"), "-f", output, "-s", "1"});
    // The recording starts by itself and ends by itself: the file is
    // complete and no longer open.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(output).size() >= 1043334 && !plovetHasOpen(output); }, 60000));
    const QByteArray file = readAudio(output);
    ASSERT_GE(file.size(), 1043334); // 0.995 MB rounds to 1.00
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    EXPECT_EQ(server.connections, 1);
    EXPECT_TRUE(server.requests.value(0).startsWith("GET /live HTTP/1.0\r\n"));

    // The program stays open after the limit; SIGTERM ends it cleanly.
    EXPECT_EQ(process.state(), QProcess::Running);
    terminateAndExpectCleanExit();
    const IniFile settings(dir.filePath("Settings.ini"));
    EXPECT_EQ(settings.value("Stream", "StopAfterXMB", ""), "True");
    EXPECT_EQ(settings.value("Stream", "xMB", ""), "1");
    EXPECT_EQ(settings.value("Stream", "NeverStop", ""), "False");
    expectSettingsAndFavoritesWritten();
    EXPECT_EQ(readAudio(output), file);
}

TEST_F(PlovetProcessTest, SigtermWritesEverythingReceivedAndSavesTheSettings)
{
    ServerScript script;
    script.header = icy::header(8192);
    script.endless = true;
    script.endlessMetaInterval = 8192;
    script.endlessPacket = 4096;
    script.pauseMs = 10;
    script.endlessAudioLimit = 64 * 1024 * 1024;
    server.setScript(script);
    const QString output = dir.filePath("sigterm.mp3");

    startPlovet({"-u", server.address(), "-f", output});
    // Wait until a good part has been written, so the batches are in use.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(output).size() >= 300000; }, 60000));
    const qsizetype sentBefore = server.sentAudio.size();
    terminateAndExpectCleanExit();

    const QByteArray file = readAudio(output);
    // Everything the server had sent, less at most what was still on its way.
    EXPECT_GE(file.size(), sentBefore - 256 * 1024);
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    expectSettingsAndFavoritesWritten();
}

TEST_F(PlovetProcessTest, SigtermWritesTheAudioStillWaitingInTheWriteBuffer)
{
    // 100000 bytes of audio, then the server goes quiet with the connection
    // open: one batch reaches the disk, the rest waits in the write buffer
    // until the program is ended. SIGTERM must write it.
    ServerScript script;
    script.header = icy::header(8192);
    script.endless = true;
    script.endlessMetaInterval = 8192;
    script.endlessPacket = 4096;
    script.endlessAudioLimit = 100000;
    script.closeWhenDone = false;
    server.setScript(script);
    const QString output = dir.filePath("buffered.mp3");

    startPlovet({"-u", server.address(), "-f", output});
    ASSERT_TRUE(waitUntil([&] { return server.endlessAudioSent == 100000 && QFileInfo(output).size() > 0; }, 60000));
    ASSERT_LT(QFileInfo(output).size(), 100000); // the rest is still buffered
    QThread::msleep(500);                        // let the last packets arrive
    terminateAndExpectCleanExit();

    EXPECT_EQ(readAudio(output), server.sentAudio);
    expectSettingsAndFavoritesWritten();
}

TEST_F(PlovetProcessTest, AFavoritesFileThatCannotBeReadIsNotOverwrittenAtExit)
{
    // An editor put a byte-order mark before the header: the list cannot be
    // read, and ending the program must not replace the user's file with
    // the empty list it then holds.
    const QByteArray unreadable = "\xef\xbb\xbfPLV File v2\r\nJazz Radio|http://jazz.example:8000/\r\n";
    QFile favorites(dir.filePath("Favorites.plv"));
    ASSERT_TRUE(favorites.open(QIODevice::WriteOnly | QIODevice::Truncate));
    favorites.write(unreadable);
    favorites.close();

    startPlovet({});
    QThread::msleep(1500); // loaded, the message about the list is up
    terminateAndExpectCleanExit();

    EXPECT_EQ(readFile(dir.filePath("Favorites.plv")), unreadable);
    EXPECT_TRUE(IniFile(dir.filePath("Settings.ini")).contains("Stream", "NeverStop"));
}

} // namespace
