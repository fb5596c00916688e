// plovet-record facing strangers' text and the user's relative paths: a
// station whose name and titles carry terminal control sequences prints
// nothing a terminal would act on, in lines and in JSON; relative paths on
// the command line are taken from the current folder; a stations file is
// read whole up to its cap.

#include "fakeicyserver.h"
#include "outsidetext.h"
#include "stationspec.h"
#include "testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace plovet::test;

namespace {

QString program()
{
    return QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("plovet-record");
}

// Bytes a terminal acts on: C0 controls but the line end, DEL, and the C1
// controls and bidirectional controls as UTF-8.
bool holdsTerminalControls(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b < 0x20 && b != '\n') || b == 0x7f)
            return true;
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (b == 0xc2 && next >= 0x80 && next <= 0x9f)
            return true;
        const auto third = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        if (b == 0xe2 && next == 0x80 && (third == 0x8e || third == 0x8f || (third >= 0xaa && third <= 0xae)))
            return true;
        if (b == 0xe2 && next == 0x81 && third >= 0xa6 && third <= 0xa9)
            return true;
    }
    return false;
}

class ConsoleOutsideText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFileInfo(program()).isExecutable()) << program().toStdString();
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(QDir().mkpath(dir.filePath("home")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("work")));
    }
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            waitUntil([&] { return process.state() == QProcess::NotRunning; });
        }
    }

    // Runs in "work" with a home folder of its own, to the end.
    int run(const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.filePath("home"));
        env.remove("XDG_MUSIC_DIR");
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.filePath("work"));
        process.start(program(), arguments);
        if (!process.waitForStarted(10000))
            return -3;
        if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000))
            return -1;
        out = process.readAllStandardOutput();
        err = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    ServerScript stream(const QByteArray &name, const QByteArray &title)
    {
        ServerScript script;
        script.header = icy::header(4000, QString::fromUtf8(name), QString::fromUtf8(name));
        script.body = icy::interleave(icy::audio(40000, 3), 4000, {{0, icy::titleBlock(title)}});
        script.packets = {3000};
        script.pauseMs = 2;
        return script;
    }

    QTemporaryDir dir;
    FakeIcyServer server;
    QProcess process;
    QByteArray out;
    QByteArray err;
};

TEST_F(ConsoleOutsideText, ControlSequencesOfAStationNeverReachTheTerminal)
{
    // Sets the terminal's title, clears the screen, reverses the line.
    const QByteArray name = "Radio \x1b]0;owned\x07\x1b[2J\xc2\x9b" "31m\xe2\x80\xae" "evil\x7f";
    // (A block with C0 controls reads as a stream out of step and is passed
    // over; DEL, C1 and bidirectional controls reach the title.)
    const QByteArray title = "Song \x7f<img src=\"/dev/zero\">\xc2\x9b" "2J\xe2\x80\xae" "3pm.exe";
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "lines");
        server.setScript(stream(name, title));
        const QString output = dir.filePath(json ? "j.mp3" : "l.mp3");
        QStringList arguments{server.address(), "-o", output, "--no-reconnect"};
        if (json)
            arguments << "--json";
        ASSERT_EQ(run(arguments), 0) << err.toStdString();
        EXPECT_FALSE(holdsTerminalControls(out)) << out.toStdString();
        EXPECT_FALSE(holdsTerminalControls(err)) << err.toStdString();
        // What is left of the name and the title is still told.
        EXPECT_TRUE(out.contains("]0;owned")) << out.toStdString();
        EXPECT_TRUE(out.contains("<img src=")) << out.toStdString();
        if (json) {
            for (const QByteArray &line : out.trimmed().split('\n')) {
                QJsonParseError error;
                QJsonDocument::fromJson(line, &error);
                EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
                // JSON's own escapes would put the controls back in a reader's hands.
                EXPECT_FALSE(line.contains("\\u001b")) << line.toStdString();
            }
        }
    }
}

TEST_F(ConsoleOutsideText, RelativePathsAreTakenFromTheCurrentFolder)
{
    server.setScript(stream("Test Radio", "Artist - Song A"));
    ASSERT_EQ(run({server.address(), "--per-song", "rel", "--no-reconnect"}), 0) << err.toStdString();
    const QDir songs(dir.filePath("work/rel"));
    EXPECT_TRUE(QFileInfo::exists(songs.filePath("Artist - Song A.mp3"))) << songs.entryList().join(", ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("home/Music"))) << "nothing under the home folder";

    server.setScript(stream("Test Radio", "Artist - Song A"));
    ASSERT_EQ(run({server.address(), "-o", "sub/../one.mp3", "--no-reconnect"}), 0) << err.toStdString();
    EXPECT_GT(QFileInfo(dir.filePath("work/one.mp3")).size(), 0);
}

TEST_F(ConsoleOutsideText, AStationsFileIsReadUpToItsCap)
{
    const QByteArray station = "[A]\nurl=" + server.address().toUtf8() + "\nfile=a.mp3\nreconnect=no\n";
    struct Case {
        const char *name;
        QByteArray text;
        bool read;
    };
    const Case cases[] = {
        // A comment fills the file to just under a mebibyte: still read.
        {"just under the cap", station + "; " + QByteArray(1024 * 1024 - station.size() - 4, 'x') + "\n", true},
        {"over the cap", station + "; " + QByteArray(1024 * 1024, 'x') + "\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("work/stations.ini");
        ASSERT_TRUE(writeFile(path, c.text));
        server.setScript(stream("Test Radio", "Artist - Song A"));
        const int status = run({"--config", path});
        if (c.read) {
            EXPECT_EQ(status, 0) << err.toStdString();
            EXPECT_GT(QFileInfo(dir.filePath("work/a.mp3")).size(), 0);
        } else {
            EXPECT_EQ(status, 2);
            EXPECT_TRUE(err.contains("larger than 1024 KiB")) << err.toStdString();
        }
        QFile::remove(dir.filePath("work/a.mp3"));
    }
}

// Read in this process: a pipe named as the stations file is refused at once
// (nobody will ever write to it), and names and addresses in a file come out
// cleaned while the INI reading (quotes, commas, comments) stays as it was.
TEST(StationsFileText, APipeIsRefusedAndTextsAreCleaned)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath("stations.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    {
        const HangGuard guard(20);
        const auto read = plovet::ReadStationsFile(pipe);
        ASSERT_TRUE(std::holds_alternative<plovet::ArgumentError>(read));
        EXPECT_TRUE(std::get<plovet::ArgumentError>(read).message.contains("cannot read")) ;
    }

    // An address holding a control sequence is no address: refused, and the
    // line that says so holds nothing hidden.
    const QString bad = dir.filePath("bad.ini");
    ASSERT_TRUE(writeFile(bad, "[Night]\nurl=http://127.0.0.1:8000/\x1b[2Jlive\nfile=a.mp3\n"));
    const auto refused = plovet::ReadStationsFile(bad);
    ASSERT_TRUE(std::holds_alternative<plovet::ArgumentError>(refused));
    const QString message = std::get<plovet::ArgumentError>(refused).message;
    EXPECT_TRUE(message.contains("url= wants an http:// or https:// address")) << message.toStdString();
    EXPECT_TRUE(plovet::IsCleanText(message)) << message.toStdString();

    const QString path = dir.filePath("texts.ini");
    ASSERT_TRUE(writeFile(path, "; the night's stations\n"
                                "[Night \xe2\x80\xae" "3pm.exe]\n"
                                "url=http://127.0.0.1:8000/live\x7f\n"
                                "file=\"Artist, Song.mp3\"\n"));
    const auto read = plovet::ReadStationsFile(path);
    ASSERT_TRUE(std::holds_alternative<QList<plovet::StationSpec>>(read))
        << std::get<plovet::ArgumentError>(read).message.toStdString();
    const auto stations = std::get<QList<plovet::StationSpec>>(read);
    ASSERT_EQ(stations.size(), 1);
    // (However QSettings decodes a section name, nothing hidden is left.)
    EXPECT_TRUE(plovet::IsCleanText(stations[0].name)) << stations[0].name.toStdString();
    EXPECT_TRUE(stations[0].name.startsWith("Night ") && stations[0].name.endsWith("3pm.exe"))
        << stations[0].name.toStdString();
    EXPECT_EQ(stations[0].address, "http://127.0.0.1:8000/live");
    EXPECT_EQ(stations[0].file, QDir(dir.path()).filePath("Artist, Song.mp3"));
}

} // namespace

