// Plovet, started by its command line, records from a real Icecast 2 server
// on 127.0.0.1 that ffmpeg feeds with a generated tone; the song title is
// changed through Icecast's admin interface. Every file must decode cleanly.

#include "testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

#include <id3v2tag.h>
#include <mpegfile.h>

using namespace plovet::test;

namespace {

// Artist and title as TagLib reads them from a file's ID3v2 tag.
QString tagText(const QString &file)
{
    // The false argument skips reading audio properties; only the tag is needed.
    TagLib::MPEG::File f(QFile::encodeName(file).constData(), false);
    if (!f.hasID3v2Tag())
        return QStringLiteral("(no tag)");
    const TagLib::ID3v2::Tag *tag = f.ID3v2Tag();
    // to8Bit(true) yields UTF-8, matching fromStdString, so non-ASCII names compare correctly.
    return QString::fromStdString(tag->artist().to8Bit(true)) + " / "
           + QString::fromStdString(tag->title().to8Bit(true));
}

// Port 0 lets the system pick a free port; the probe closes when it goes out of scope, leaving the
// port for Icecast to bind.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.toUtf8());
    return true;
}

// Answers whether `path` on the server gives 200 OK right now.
bool mountAvailable(quint16 port, const QByteArray &path)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // Only the status line is wanted: the loop stops at the first CRLF or after a second without
    // data, since a live mount would stream audio without end.
    while (!answer.contains("\r\n") && socket.waitForReadyRead(1000))
        answer += socket.readAll();
    // Either HTTP version counts, whichever the server answers with.
    return answer.startsWith("HTTP/1.0 200") || answer.startsWith("HTTP/1.1 200");
}

// Decodes a file completely; the decoder's complaints, empty when clean.
QString decodeErrors(const QString &ffmpeg, const QString &file)
{
    QProcess p;
    // "-f null -" decodes every frame and writes nothing; "-v error" leaves only real complaints
    // on standard error.
    p.start(ffmpeg, {"-nostdin", "-v", "error", "-i", file, "-f", "null", "-"});
    if (!p.waitForFinished(60000))
        return QStringLiteral("decoder did not finish");
    const QString errors = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // A failing decoder is reported with its exit code and messages, so the comparison with an
    // empty string fails visibly.
    if (p.exitCode() != 0)
        return QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(errors);
    return errors;
}

class IcecastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both tools are looked up on PATH.
        icecast = QStandardPaths::findExecutable("icecast2");
        ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        plovet = qEnvironmentVariable("PLOVET_PROGRAM_DIR") + "/Plovet";
        // With PLOVET_REQUIRE_ICECAST set, missing tools fail the test instead of skipping it;
        // FAIL() returns before the skip.
        const bool required = qEnvironmentVariableIsSet("PLOVET_REQUIRE_ICECAST");
        if (icecast.isEmpty() || ffmpeg.isEmpty() || !QFileInfo(plovet).isExecutable()) {
            if (required)
                FAIL() << "icecast2, ffmpeg or Plovet missing";
            GTEST_SKIP() << "icecast2, ffmpeg or Plovet missing";
        }
        ASSERT_TRUE(dir.isValid());
        // Opened to all users, since Icecast started as root switches to its own user and must
        // still write its logs here.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                              | QFileDevice::WriteOther | QFileDevice::ExeOther);
        startIcecast();
        startSource();
    }

    void TearDown() override
    {
        // Recorder first, then the source, then the server; each gets five seconds to end on
        // SIGTERM before it is killed.
        for (QProcess *p : {&recorder, &source, &server}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    void startIcecast()
    {
        port = freePort();
        // Icecast will not run as root; it then drops to its own user.
        const QString security = geteuid() == 0
            ? "<security><chroot>0</chroot><changeowner><user>icecast2</user>"
              "<group>icecast</group></changeowner></security>"
            : "<security><chroot>0</chroot></security>";
        // The passwords, port, log folder and security block fill %1 to %5 in order.
        const QString config = QStringLiteral(
            "<icecast><location>test</location><admin>test@localhost</admin>"
            "<limits><clients>20</clients><sources>2</sources><queue-size>524288</queue-size>"
            "<client-timeout>30</client-timeout><header-timeout>15</header-timeout>"
            "<source-timeout>10</source-timeout><burst-size>65535</burst-size></limits>"
            "<authentication><source-password>%1</source-password><admin-user>admin</admin-user>"
            "<admin-password>%2</admin-password></authentication>"
            "<hostname>127.0.0.1</hostname>"
            "<listen-socket><port>%3</port><bind-address>127.0.0.1</bind-address></listen-socket>"
            "<paths><basedir>/usr/share/icecast2</basedir><logdir>%4</logdir>"
            "<webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>"
            "<logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>3</loglevel></logging>"
            "%5</icecast>")
            .arg(sourcePassword, adminPassword).arg(port).arg(dir.path(), security);
        ASSERT_TRUE(writeText(dir.filePath("icecast.xml"), config));
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(icecast, {"-c", dir.filePath("icecast.xml")});
        ASSERT_TRUE(server.waitForStarted(10000));
        // The server is ready once its port accepts a TCP connection; on timeout its merged output
        // is printed.
        ASSERT_TRUE(waitUntil([&] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            return s.waitForConnected(200);
        }, 15000)) << server.readAll().toStdString();
    }

    void startSource()
    {
        source.setProcessChannelMode(QProcess::MergedChannels);
        // "-re" feeds the tone at real-time speed, so recorded sizes grow with wall-clock time;
        // ffmpeg logs in as user source to mount /live.
        source.start(ffmpeg, {"-nostdin", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                              "sine=frequency=440:sample_rate=44100", "-c:a", "libmp3lame", "-b:a",
                              "128k", "-content_type", "audio/mpeg", "-ice_name", "Test Tone",
                              "-ice_genre", "Test", "-f", "mp3",
                              QStringLiteral("icecast://source:%1@127.0.0.1:%2/live").arg(sourcePassword).arg(port)});
        ASSERT_TRUE(source.waitForStarted(10000));
        // The mount answers 200 only once ffmpeg is streaming to it.
        ASSERT_TRUE(waitUntil([&] { return mountAvailable(port, "/live"); }, 20000))
            << source.readAll().toStdString();
    }

    void setTitle(const QString &title)
    {
        QUrl url(QStringLiteral("http://127.0.0.1:%1/admin/metadata").arg(port));
        QUrlQuery query;
        query.addQueryItem("mount", "/live");
        query.addQueryItem("mode", "updinfo");
        // mode updinfo with a song value sets the mount's current title, which the recorder reads
        // as stream metadata.
        query.addQueryItem("song", title);
        url.setQuery(query);
        QNetworkRequest request(url);
        // The admin interface takes HTTP Basic authentication, built here by hand.
        request.setRawHeader("Authorization",
                             "Basic " + QByteArray("admin:" + adminPassword.toUtf8()).toBase64());
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(request);
        // The reply is polled until finished, for up to ten seconds.
        ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10000));
        const QByteArray body = reply->readAll();
        // Icecast answers with this text in the body when the title was taken.
        ASSERT_TRUE(body.contains("Metadata update successful")) << body.toStdString();
        reply->deleteLater();
    }

    // A program folder of its own, so the settings stay with this test.
    QString programFolder(const QString &settings)
    {
        const QString folder = dir.filePath("program");
        QDir().mkpath(folder);
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(folder + "/Plovet");
        EXPECT_TRUE(QFile::copy(plovet, folder + "/Plovet"));
        EXPECT_TRUE(writeText(folder + "/Settings.ini", settings));
        return folder;
    }

    void startRecorder(const QString &folder, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the recorder's windows run without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        recorder.setProcessEnvironment(env);
        recorder.setProcessChannelMode(QProcess::MergedChannels);
        recorder.start(folder + "/Plovet", arguments);
        ASSERT_TRUE(recorder.waitForStarted(10000));
    }

    void endRecorder()
    {
        // The recorder must still be running here; an earlier exit would show up with its output.
        ASSERT_EQ(recorder.state(), QProcess::Running) << recorder.readAll().toStdString();
        ::kill(static_cast<pid_t>(recorder.processId()), SIGTERM);
        // Up to twenty seconds to close its files; NormalExit means the recorder ended on its own
        // after SIGTERM rather than being stopped by the signal.
        ASSERT_TRUE(recorder.waitForFinished(20000));
        EXPECT_EQ(recorder.exitStatus(), QProcess::NormalExit);
    }

    static qint64 sizeOf(const QString &path) { return QFileInfo(path).size(); }

    QTemporaryDir dir;
    QString icecast, ffmpeg, plovet;
    // The test's process id makes the passwords differ between runs.
    QString sourcePassword = QStringLiteral("source-%1").arg(QCoreApplication::applicationPid());
    QString adminPassword = QStringLiteral("admin-%1").arg(QCoreApplication::applicationPid());
    quint16 port = 0;
    QProcess server, source, recorder;
};

} // namespace

TEST_F(IcecastTest, RecordsOneFileUntilTheMegabyteLimit)
{
    setTitle("Tone - Before");
    const QString folder = programFolder("[Preferences]\nShowTipsAtStartup=0\n");
    const QString output = dir.filePath("one file.mp3");
    // "-s 0.1" asks for a limit of 0.1 MB on this one output file.
    startRecorder(folder, {"-u", QStringLiteral("http://127.0.0.1:%1/live").arg(port), "-f", output, "-s", "0.1"});

    // 0.1 MB: the file stops growing at about 100 KB while Plovet stays open.
    ASSERT_TRUE(waitUntil([&] { return sizeOf(output) >= 99000; }, 60000))
        << recorder.readAll().toStdString();
    // Starting at -1 keeps the first round from counting as stable.
    qint64 size = -1;
    // A round passes only when its two readings 1.5 s apart match each other and the previous
    // round's, so the size held over three readings, about three seconds.
    ASSERT_TRUE(waitUntil([&] {
        const qint64 now = sizeOf(output);
        QThread::msleep(1500);
        const bool still = now == sizeOf(output) && now == size;
        size = now;
        return still;
    }, 30000));
    // Well under a megabyte: the limit stopped the file, not the test's end.
    EXPECT_LT(size, 1024 * 1024);
    endRecorder();
    EXPECT_EQ(decodeErrors(ffmpeg, output), QString());
}

TEST_F(IcecastTest, RecordsAFileForEachSong)
{
    setTitle("Artist - One");
    const QString songs = dir.filePath("songs");
    const QString folder = programFolder(QStringLiteral("[Preferences]\nShowTipsAtStartup=0\n"
                                                        "MakeANewFileForEachSong=1\nLocationForOutputFiles=%1\n")
                                             .arg(songs));
    // Each song is saved to LocationForOutputFiles under its title, not to the "-f" file.
    startRecorder(folder, {"-u", QStringLiteral("http://127.0.0.1:%1/live").arg(port), "-f", dir.filePath("x.mp3")});

    // The file names follow the titles set through the admin interface.
    const QString one = songs + "/Artist - One.mp3", two = songs + "/Artist - Two.mp3";
    // 40000 bytes at 128 kbit/s, 16000 bytes a second, is about 2.5 s of audio.
    ASSERT_TRUE(waitUntil([&] { return sizeOf(one) > 40000; }, 60000)) << recorder.readAll().toStdString();
    setTitle("Artist - Two");
    ASSERT_TRUE(waitUntil([&] { return sizeOf(two) > 40000; }, 60000)) << recorder.readAll().toStdString();
    endRecorder();

    // The song playing at the start is saved from the connect burst on: the
    // buffer file held nothing and is gone.
    EXPECT_FALSE(QFileInfo::exists(folder + "/Buffer.tmp"));
    // Exactly the two song files and nothing else in the folder.
    EXPECT_EQ(QDir(songs).entryList(QDir::Files), QStringList({"Artist - One.mp3", "Artist - Two.mp3"}));
    EXPECT_EQ(decodeErrors(ffmpeg, one), QString());
    EXPECT_EQ(decodeErrors(ffmpeg, two), QString());
    // The title "Artist - One" is split at " - " into the tag's artist and title.
    EXPECT_EQ(tagText(one), "Artist / One");
    EXPECT_EQ(tagText(two), "Artist / Two");
}
