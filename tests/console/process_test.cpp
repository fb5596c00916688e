// The real plovet-record program against the fake server: exit statuses,
// files, and what it prints with and without a terminal.

#include "fakeicyserver.h"
#include "notifysocket.h"
#include "testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

using namespace plovet::test;

namespace {

QString program()
{
    // Resolves the program the same way as the other console tests: from PLOVET_PROGRAM_DIR, or
    // the current folder if it is unset.
    return QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("plovet-record");
}

// An endless stream at a modest pace (about 800 KB/s).
ServerScript endlessStream()
{
    return endlessScript(8000, 4000, 5);
}

// A finished stream: the audio, a title after the first interval, then close.
ServerScript finiteStream(const QByteArray &audio, const QByteArray &title = "Artist - Song A")
{
    ServerScript script;
    script.header = icy::header(4000, "Test Radio");
    // The title block is placed at interval 0 of a 4000-byte metadata interval. The audio itself
    // is unchanged, so tests can compare a file's audio with the bytes given here.
    script.body = icy::interleave(audio, 4000, {{0, icy::titleBlock(title)}});
    script.packets = {3000};
    script.pauseMs = 2;
    return script;
}

// process is a member so TearDown can kill a child a test left running. out and err are only
// appended to by finish, so tests that run more than once clear them between runs.
class RecordProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFileInfo(program()).isExecutable()) << program().toStdString();
        ASSERT_TRUE(server.listen());
        // Installed on its own, plovet-record has no tags module beside it:
        // it tags song files with the renderer it links.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the tags module at a path that cannot exist. This environment stays on process
        // for every start, unless a test replaces it, as the service manager test does.
        environment.insert("PLOVET_TAGS_MODULE", dir.filePath("no-such-folder/plovet-tags.so"));
        process.setProcessEnvironment(environment);
    }

    void TearDown() override
    {
        // Kills and waits for a child still running, for example after a failed assertion, so it
        // does not outlive the test or hold its temporary folder.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            waitUntil([&] { return process.state() == QProcess::NotRunning; });
        }
    }

    void start(const QStringList &arguments)
    {
        process.start(program(), arguments);
        // An ASSERT in a void helper returns only from start. run still calls finish, and the test
        // goes on with the failure recorded.
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Runs to the end (the server lives in this process: no blocking wait).
    int run(const QStringList &arguments, int timeoutMs = 60000)
    {
        start(arguments);
        return finish(timeoutMs);
    }

    int finish(int timeoutMs = 60000)
    {
        // -1 means the child was still running after timeoutMs; TearDown then kills it.
        if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs))
            return -1;
        out += process.readAllStandardOutput();
        err += process.readAllStandardError();
        // A crash or death by an uncaught signal gives -2. The signal tests expect 143 or 130, so
        // the program must catch the signal and exit with that code itself.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    FakeIcyServer server;
    QProcess process;
    QByteArray out;
    QByteArray err;
};

TEST_F(RecordProcess, BadArgumentsEndWithTwoAndOneLine)
{
    // Five kinds of bad input: no arguments, an address without an output, a non-numeric
    // --minutes, an unknown option, and a stations file that does not exist.
    const QList<QStringList> cases = {
        {},
        {server.address()},
        {server.address(), "-o", file("a.mp3"), "--minutes", "none"},
        {server.address(), "--what", "-o", file("a.mp3")},
        {"--config", file("missing.ini")},
    };
    for (const QStringList &arguments : cases) {
        out.clear();
        err.clear();
        EXPECT_EQ(run(arguments), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(err.startsWith("plovet-record: ")) << err.toStdString();
        // Exactly one newline means the whole complaint is a single line.
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
        EXPECT_TRUE(out.isEmpty());
    }
    // No connection to the server proves that arguments are checked before any connecting.
    EXPECT_EQ(server.connections, 0);
    EXPECT_FALSE(QFileInfo::exists(file("a.mp3")));
}

// The stations file is checked before anything runs: --config and --check
// end with 2 and one line per mistake, and nothing is connected or made.
TEST_F(RecordProcess, AStationsFileWithMistakesEndsWithTwoBeforeAnythingRuns)
{
    // A plain file named blocker makes the folder for file=blocker/b.mp3 impossible to create.
    ASSERT_TRUE(writeFile(file("blocker"), "a file, not a folder"));
    const QString good = QStringLiteral("url=%1\nfile=good.mp3\n").arg(server.address());
    struct Case {
        QString text;
        QByteArray line;
    };
    const QList<Case> cases = {
        {"[A]\n" + good + "[B]\nurl=http://b.example/\nfile=b.mp3\n[A]\nurl=http://c.example/\nfile=c.mp3\n",
         "plovet-record: stations.ini: [A]: the section is written more than once (lines 1, 7); each station "
         "needs a name of its own.\n"},
        {"[A]\n" + good + "[B]\nurl=ftp://b.example/\nfile=b.mp3\n",
         "plovet-record: stations.ini: [B]: url= wants an http:// or https:// address, not \"ftp://b.example/\".\n"},
        {"[A]\n" + good + "[B]\nurl=http://b.example/\nfile=blocker/b.mp3\n",
         "plovet-record: stations.ini: [B]: the folder " + file("blocker").toUtf8() + " cannot be made: "
             + file("blocker").toUtf8() + " is not a folder.\n"},
        {"[General]\n" + good,
         "plovet-record: stations.ini: [General]: a station cannot be named [General]: that name holds the file's "
         "top-level keys; rename the section.\n"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeFile(file("stations.ini"), c.text.toUtf8()));
        // --config and --check must reject the same file with the same single line.
        for (const char *option : {"--config", "--check"}) {
            out.clear();
            err.clear();
            EXPECT_EQ(run({option, file("stations.ini")}), 2) << c.text.toStdString();
            EXPECT_EQ(err, c.line) << option;
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        }
    }
    EXPECT_EQ(server.connections, 0);
    // Station A in every bad file is valid and points at the live server. Still nothing is
    // recorded, because one mistake anywhere stops the whole file.
    EXPECT_FALSE(QFileInfo::exists(file("good.mp3")));

    // A good file passes the check, which records nothing; a missing folder
    // of file= is no mistake.
    ASSERT_TRUE(writeFile(file("stations.ini"), ("[A]\n" + good + "[B]\nurl=http://b.example/\nfile=new/b.mp3\n").toUtf8()));
    out.clear();
    EXPECT_EQ(run({"--check", file("stations.ini")}), 0) << err.toStdString();
    // Two sections give "2 station(s)". The check neither connects nor creates file=new/b.mp3's
    // missing folder.
    EXPECT_EQ(out, "stations.ini: 2 station(s), no mistakes found.\n");
    EXPECT_EQ(server.connections, 0);
    EXPECT_FALSE(QFileInfo::exists(file("new")));
}

TEST_F(RecordProcess, HelpShowsTheUsage)
{
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_TRUE(out.startsWith("Usage: plovet-record [options] URL")) << out.toStdString();
    for (const char *option : {"--output", "--per-song", "--minutes", "--megabytes", "--no-tags", "--no-reconnect",
                               "--quiet", "--json", "--config", "--check"})
        EXPECT_TRUE(out.contains(option)) << option;
}

TEST_F(RecordProcess, NoConnectionEndsWithOneAndLeavesNoFile)
{
    QTcpServer closed;
    // The port is taken from a listener and then closed, so connecting there is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    ServerScript notFound;
    // The fake server answers with this status line and an empty header, which the program must
    // report as no stream on that address.
    notFound.header = "ICY 404 Resource Not Found\r\n\r\n";
    server.setScript(notFound);

    struct Case {
        QString address;
        QByteArray says;
    };
    const QList<Case> cases = {
        {QStringLiteral("http://127.0.0.1:%1/").arg(port), "error: could not connect: connection refused; no file written"},
        {server.address("/missing"), "error: could not connect: there is no stream available on this address"},
    };
    for (const Case &c : cases) {
        err.clear();
        // Without a give-up time a refused connection is not tried again.
        EXPECT_EQ(run({c.address, "-o", file("none.mp3"), "--give-up", "0"}), 1) << c.address.toStdString();
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
        // Checked for both cases: a failed connection leaves no empty output file.
        EXPECT_FALSE(QFileInfo::exists(file("none.mp3"))) << "no empty file is left behind";
    }
}

TEST_F(RecordProcess, ReachingTheLimitEndsWithZeroAndAByteExactFile)
{
    struct Case {
        QStringList limit;
        QByteArray says;
        qint64 atLeast;
    };
    // 0.5 MB is reached once the rounded total is 0.50; 0.03 minutes are
    // 1.8 s of a stream that sends about 800 KB/s.
    const QList<Case> cases = {
        {{"--megabytes", "0.5"}, "the megabyte limit is reached", qint64(0.495 * 1024 * 1024)},
        {{"--minutes", "0.03"}, "the minute limit is reached", 200000},
    };
    for (const Case &c : cases) {
        FakeIcyServer live;
        ASSERT_TRUE(live.listen());
        live.setScript(endlessStream());
        // mid(2) drops the "--" of the option, giving megabytes.mp3 and minutes.mp3.
        const QString path = file(c.limit.first().mid(2) + ".mp3");
        out.clear();
        err.clear();
        EXPECT_EQ(run(QStringList{live.address(), "-o", path} + c.limit), 0) << err.toStdString();
        const QByteArray recorded = readAudio(path);
        EXPECT_GE(recorded.size(), c.atLeast);
        // The file must equal the start of exactly what the server sent as audio, with the
        // metadata blocks removed and no byte lost or reordered.
        EXPECT_EQ(recorded, live.sentAudio.left(recorded.size()));
        EXPECT_TRUE(out.contains("stop: " + c.says)) << out.toStdString();
        // Reaching a limit is a normal end, so nothing is written to standard error.
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    }
}

TEST_F(RecordProcess, TheStreamsEndWithoutALimitIsAFinishedRecording)
{
    const QByteArray audio = icy::audio(100000, 3);
    server.setScript(finiteStream(audio));
    EXPECT_EQ(run({server.address(), "-o", file("whole.mp3"), "--no-reconnect"}), 0) << err.toStdString();
    // Without a limit, the server closing the stream ends the recording with 0 and the whole audio
    // in the file.
    EXPECT_EQ(readAudio(file("whole.mp3")), audio);
}

TEST_F(RecordProcess, AStreamThatEndsBeforeTheLimitEndsWithOneAndKeepsItsAudio)
{
    const QByteArray audio = icy::audio(70000, 9);
    server.setScript(finiteStream(audio));
    // The 70000-byte stream ends long before 5 minutes, and --no-reconnect stops any retry, so the
    // run ends with 1.
    EXPECT_EQ(run({server.address(), "-o", file("short.mp3"), "--minutes", "5", "--no-reconnect"}), 1);
    EXPECT_EQ(readAudio(file("short.mp3")), audio);
    EXPECT_TRUE(err.contains("error: the server ended the stream before the limit was reached")) << err.toStdString();
}

// A stream that breaks is connected again and goes on in the same file;
// one that does not come back ends the recording with 1.
TEST_F(RecordProcess, ABrokenStreamIsReconnectedUntilTheGiveUpTime)
{
    const QByteArray first = icy::audio(100000, 21);
    const QByteArray second = icy::audio(150000, 22);
    ServerScript closesAtOnce;
    closesAtOnce.header = "";
    struct Case {
        QList<ServerScript> scripts;
        QStringList options;
        int exitCode;
        QByteArray audio;
        QByteArray says;
    };
    // 0.2 * 1024 * 1024 = 209715.2, truncated to 209715. The first stream gives 100000 bytes, so
    // the file must end after the first 109715 bytes of the second.
    const qint64 limit = qint64(0.2 * 1024 * 1024);
    const QList<Case> cases = {
        {{finiteStream(first), finiteStream(second, "Artist - Song B")},
         {"--megabytes", "0.2"}, 0, first + second.left(limit - first.size()), "stop: the megabyte limit is reached"},
        {{finiteStream(first), closesAtOnce}, {"--give-up", "0"}, 1, first, "gave up reconnecting after 1 attempt(s)"},
    };
    int n = 0;
    for (const Case &c : cases) {
        FakeIcyServer station;
        ASSERT_TRUE(station.listen());
        station.setScripts(c.scripts);
        const QString path = file(QStringLiteral("reconnected%1.mp3").arg(++n));
        out.clear();
        err.clear();
        EXPECT_EQ(run(QStringList{station.address(), "-o", path} + c.options), c.exitCode) << err.toStdString();
        EXPECT_EQ(readAudio(path), c.audio);
        // Both cases connect exactly twice: the first stream, then one reconnection.
        EXPECT_EQ(station.connections, 2);
        EXPECT_TRUE(out.contains("reconnect: the stream broke; reconnecting (attempt 1)")) << out.toStdString();
        EXPECT_TRUE(out.contains(c.says) || err.contains(c.says)) << out.toStdString() << err.toStdString();
    }
}

TEST_F(RecordProcess, PerSongFilesAreNamedAfterTheSong)
{
    const QByteArray audio = icy::audio(80000, 8);
    server.setScript(finiteStream(audio, "Artist - Song A"));
    EXPECT_EQ(run({server.address(), "--per-song", file("songs"), "--no-reconnect"}), 0) << err.toStdString();
    const QByteArray song = readAudio(file("songs/Artist - Song A.mp3"));
    ASSERT_FALSE(song.isEmpty()) << QDir(file("songs")).entryList().join(", ").toStdString();
    // contains and not equality, because the song's file need not hold the whole stream.
    EXPECT_TRUE(audio.contains(song)) << "the song's file is a piece of the stream's audio";
    // Tagged, although no tags module is in reach (SetUp).
    const QByteArray whole = readFile(file("songs/Artist - Song A.mp3"));
    // "ID3" followed by the byte 4 opens an ID3v2.4 tag, and TIT2 is its title frame, so the file
    // was tagged without the module.
    EXPECT_TRUE(whole.startsWith("ID3\x04"));
    EXPECT_TRUE(whole.contains("TIT2") && whole.contains("Song A"));
    // The stop tells the recording's total, not a part in the last file.
    EXPECT_TRUE(out.contains("stop: the server ended the stream; 78.12 KB of audio in total in " + file("songs").toUtf8() + "\n"))
        << out.toStdString();
}

// A buffer an earlier run left is kept, also when its dated name is taken.
TEST_F(RecordProcess, AnEarlierBufferIsKeptBesideItsDatedName)
{
    ASSERT_TRUE(QDir().mkpath(file("songs")));
    writeFile(file("songs/Buffer.tmp"), "earlier buffer");
    const QDateTime now = QDateTime::currentDateTime();
    QStringList dated;
    // Dated names for this minute and the next are both taken, so the test holds even if the
    // minute changes before the program picks its name.
    for (const QDateTime &when : {now, now.addSecs(60)}) {
        dated << file("songs/Buffer (" + when.toString("dd-MM-yyyy @ HH-mm") + ").tmp");
        writeFile(dated.last(), "older buffer");
    }
    server.setScript(finiteStream(icy::audio(60000, 13)));
    EXPECT_EQ(run({server.address(), "--per-song", file("songs"), "--no-reconnect"}), 0) << err.toStdString();
    for (const QString &path : dated)
        EXPECT_EQ(readFile(path), QByteArray("older buffer"));
    QStringList keeping;
    // Whatever the earlier buffer was renamed to, exactly one file must still hold its text.
    for (const QString &name : QDir(file("songs")).entryList(QDir::Files))
        if (readFile(file("songs/" + name)) == "earlier buffer")
            keeping << name;
    EXPECT_EQ(keeping.size(), 1) << QDir(file("songs")).entryList().join(", ").toStdString();
}

TEST_F(RecordProcess, ATerminationSignalClosesTheFileFirst)
{
    struct Case {
        int signalNumber;
        int exitCode;
    };
    // The expected codes are 128 plus the signal number: 128 + 15 = 143 for SIGTERM and 128 + 2 =
    // 130 for SIGINT.
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
        FakeIcyServer live;
        ASSERT_TRUE(live.listen());
        live.setScript(endlessStream());
        const QString path = file(QStringLiteral("signal%1.mp3").arg(c.signalNumber));
        out.clear();
        start({live.address(), "-o", path, "--json"});
        // Well past the first batch written to disk.
        ASSERT_TRUE(waitUntil([&] { return live.endlessAudioSent > 400000; }, 30000));
        ::kill(pid_t(process.processId()), c.signalNumber);
        EXPECT_EQ(finish(), c.exitCode);
        const QByteArray recorded = readAudio(path);
        // More than 300000 of the over 400000 bytes sent must be on disk when the signal arrives.
        EXPECT_GT(recorded.size(), 300000);
        EXPECT_EQ(recorded, live.sentAudio.left(recorded.size()));
        // Everything that arrived is in the file, not only the full batches.
        const QJsonObject stop = QJsonDocument::fromJson(out.trimmed().split('\n').last()).object();
        EXPECT_EQ(stop.value("event").toString(), "stop") << out.toStdString();
        EXPECT_EQ(stop.value("outcome").toString(), "interrupted");
        EXPECT_EQ(stop.value("reason").toString(), c.signalNumber == SIGTERM ? "interrupted (SIGTERM)" : "interrupted (SIGINT)");
        // The stop event's byte count must equal the file's audio size, so no partly written batch
        // is left out of the count.
        EXPECT_EQ(stop.value("bytes").toInteger(), recorded.size());
    }
}

TEST_F(RecordProcess, AFileThatCannotBeWrittenEndsWithThree)
{
    server.setScript(endlessStream());
    struct Case {
        QString output;
        QByteArray says;
    };
    const QList<Case> cases = {
        {QStringLiteral("/dev/full"), "error: could not write to the output file: "},
        {file("no/such/folder/a.mp3"), "error: could not create the output file: "},
    };
    for (const Case &c : cases) {
        err.clear();
        // Both a failed create and a failed write end with 3, apart from argument (2) and stream
        // (1) errors.
        EXPECT_EQ(run({server.address(), "-o", c.output}), 3) << c.output.toStdString();
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
    }
}

TEST_F(RecordProcess, AnExistingFileIsKeptAndTheRecordingGoesBesideIt)
{
    const QString path = file("show.mp3");
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("yesterday's show");
    existing.close();
    const QByteArray audio = icy::audio(50000, 4);
    server.setScript(finiteStream(audio));

    EXPECT_EQ(run({server.address(), "-o", path, "--no-reconnect"}), 0) << err.toStdString();
    EXPECT_EQ(readFile(path), QByteArray("yesterday's show"));
    // The new recording gets a name of the form "show (…).mp3" beside the kept file. Exactly one
    // such file must appear.
    const QStringList files = QDir(dir.path()).entryList({"show (*).mp3"});
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(readAudio(file(files.first())), audio);
    EXPECT_TRUE(out.contains("kept: " + path.toUtf8())) << out.toStdString();
}

TEST_F(RecordProcess, WithoutATerminalEachEventIsOneLine)
{
    const QByteArray audio = icy::audio(60000, 5);
    server.setScript(finiteStream(audio));
    EXPECT_EQ(run({server.address(), "-o", file("lines.mp3"), "--no-reconnect"}), 0);
    // QProcess connects standard output to a pipe, not a terminal, so no carriage return or escape
    // sequence may appear.
    EXPECT_FALSE(out.contains('\r'));
    EXPECT_FALSE(out.contains('\033'));
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4) << out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("start: " + server.address().toUtf8() + " -> ")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "station: Test Radio");
    EXPECT_EQ(lines[2], "title: Artist - Song A");
    EXPECT_TRUE(lines[3].startsWith("stop: the server ended the stream; 58.59 KB of audio in ")) << lines[3].toStdString();
}

TEST_F(RecordProcess, WithJsonEachEventIsOneObject)
{
    const QByteArray audio = icy::audio(60000, 6);
    server.setScript(finiteStream(audio));
    EXPECT_EQ(run({server.address(), "-o", file("json.mp3"), "--json", "--no-reconnect"}), 0);
    QStringList kinds;
    QJsonObject stop;
    for (const QByteArray &line : out.trimmed().split('\n')) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        ASSERT_TRUE(doc.isObject());
        EXPECT_TRUE(doc.object().contains("time"));
        kinds << doc.object().value("event").toString();
        if (kinds.last() == "stop")
            stop = doc.object();
        if (kinds.last() == "title")
            EXPECT_EQ(doc.object().value("title").toString(), "Artist - Song A");
    }
    // The events must come in exactly this order, one JSON object per line.
    EXPECT_EQ(kinds, (QStringList{"start", "station", "title", "stop"}));
    EXPECT_EQ(stop.value("bytes").toInteger(), audio.size());
    EXPECT_EQ(stop.value("file").toString(), file("json.mp3"));
    EXPECT_EQ(stop.value("outcome").toString(), "finished");
}

TEST_F(RecordProcess, OnATerminalTheStatusLineIsRewrittenInPlace)
{
    server.setScript(endlessStream());
    // `script` gives the program a terminal; its output arrives here.
    const QString command = QStringLiteral("'%1' '%2' -o '%3' --minutes 0.05")
                                .arg(program(), server.address(), file("tty.mp3"));
    // Runs util-linux script quietly (-q), returning the child's exit code (-e), flushing output
    // as it comes (-f) and running the command (-c). It discards the typescript to /dev/null, so
    // the program's terminal output reaches this process's standard output.
    process.start("script", {"-qefc", command, "/dev/null"});
    ASSERT_TRUE(process.waitForStarted(10000));
    EXPECT_EQ(finish(), 0) << out.toStdString();
    // A carriage return followed by ESC [K returns to the line start and erases it, which is how
    // the status line is rewritten.
    EXPECT_TRUE(out.contains("\r\033[KTest Radio | [Unknown] | ")) << out.toStdString();
    EXPECT_TRUE(out.contains("kbit/s | recording")) << out.toStdString();
    // --minutes 0.05 is 3 s of recording, so at least three rewrites means about one a second.
    EXPECT_GE(out.count("\r\033[K"), 3) << "rewritten at least once a second";
    EXPECT_TRUE(out.contains("stop: the minute limit is reached")) << out.toStdString();
    const QByteArray recorded = readAudio(file("tty.mp3"));
    EXPECT_GT(recorded.size(), 0);
    EXPECT_EQ(recorded, server.sentAudio.left(recorded.size()));
}

TEST_F(RecordProcess, ManyStationsRecordIndependentlyWhenOneFails)
{
    FakeIcyServer second;
    ASSERT_TRUE(second.listen());
    ServerScript notFound;
    notFound.header = "ICY 404 Resource Not Found\r\n\r\n";
    // The fixture's server answers 404, and the [Broken] station asks it for /gone, so only that
    // station fails.
    server.setScript(notFound);
    const QByteArray audioA = icy::audio(150000, 11);
    const QByteArray audioC = icy::audio(120000, 12);
    FakeIcyServer third;
    ASSERT_TRUE(third.listen());
    second.setScript(finiteStream(audioA, "Alpha"));
    third.setScript(finiteStream(audioC, "Gamma"));

    const QString ini = file("stations.ini");
    QFile config(ini);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[Alpha]\nurl=%1\nfile=alpha.mp3\nreconnect=no\n\n"
                                "[Broken]\nurl=%2\nfile=broken.mp3\n\n"
                                "[Gamma]\nurl=%3\nfile=gamma.mp3\nreconnect=no\n")
                     .arg(second.address(), server.address("/gone"), third.address())
                     .toUtf8());
    config.close();

    // The run ends with 1 because one station failed, but the other two still record their whole
    // streams.
    EXPECT_EQ(run({"--config", ini}), 1) << err.toStdString();
    EXPECT_EQ(readAudio(file("alpha.mp3")), audioA);
    EXPECT_EQ(readAudio(file("gamma.mp3")), audioC);
    EXPECT_FALSE(QFileInfo::exists(file("broken.mp3")));
    EXPECT_TRUE(err.contains("[Broken] error: ")) << err.toStdString();
    EXPECT_TRUE(out.contains("[Alpha] stop: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("[Gamma] stop: ")) << out.toStdString();
}

TEST_F(RecordProcess, AStationWithATimeWindowWaitsUntilTerminated)
{
    server.setScript(endlessStream());
    // A window that is not open now, whatever the time of day.
    const QTime at = QTime::currentTime().addSecs(6 * 3600);
    // The window starts six hours from now and lasts 5 minutes, so it cannot be open when the run
    // starts.
    const QString ini = file("window.ini");
    QFile config(ini);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[Later]\nurl=%1\nfile=later.mp3\nat=%2\nfor=5\n")
                     .arg(server.address(), at.toString("HH:mm"))
                     .toUtf8());
    config.close();

    start({"--config", ini});
    // Waits for the first output, the wait line, before reading it.
    ASSERT_TRUE(waitUntil([&] { return process.bytesAvailable() > 0; }, 20000));
    out = process.readAllStandardOutput();
    EXPECT_TRUE(out.startsWith("[Later] wait: waiting for " + at.toString("HH:mm").toUtf8())) << out.toStdString();
    QTest::qWait(1500);
    // After 1.5 s the process must still be waiting, neither exited nor connected.
    EXPECT_EQ(process.state(), QProcess::Running) << "a station with a window keeps the process running";
    ::kill(pid_t(process.processId()), SIGTERM);
    EXPECT_EQ(finish(), 143);
    // Ended by SIGTERM while waiting: no connection and no file.
    EXPECT_EQ(server.connections, 0);
    EXPECT_FALSE(QFileInfo::exists(file("later.mp3")));
}

// Under a systemd unit of Type=notify with a watchdog: ready once recording,
// pings while it runs, and stopping when a signal ends it.
TEST_F(RecordProcess, TellsTheServiceManagerItIsReadyAliveAndStopping)
{
    server.setScript(endlessStream());
    NotifySocket socket(file("notify").toLocal8Bit());
    ASSERT_TRUE(socket.isBound());
    // This replaces the environment set in SetUp with the system one plus the two notify
    // variables, so PLOVET_TAGS_MODULE is no longer overridden here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NOTIFY_SOCKET", socket.name());
    // A watchdog interval of 200000 microseconds is 0.2 s, short enough that two WATCHDOG=1 pings
    // arrive quickly.
    environment.insert("WATCHDOG_USEC", "200000");
    process.setProcessEnvironment(environment);

    start({server.address(), "-o", file("service.mp3")});
    ASSERT_TRUE(waitUntil([&] { return socket.receive().count("WATCHDOG=1") >= 2; }, 20000))
        << socket.messages().join(' ').toStdString();
    // READY=1 must be the first message, before any watchdog ping.
    EXPECT_EQ(socket.messages().first(), "READY=1");
    ::kill(pid_t(process.processId()), SIGTERM);
    EXPECT_EQ(finish(), 143) << err.toStdString();
    EXPECT_TRUE(socket.receive().contains("STOPPING=1")) << socket.messages().join(' ').toStdString();
    const QByteArray recorded = readAudio(file("service.mp3"));
    EXPECT_GT(recorded.size(), 0);
    EXPECT_EQ(recorded, server.sentAudio.left(recorded.size()));
}

// A station that is down when its recording should start is tried again
// with the reconnect pauses and records once its server is up: on the
// command line, from a stations file without a window, and in a window.
TEST_F(RecordProcess, AStationDownAtTheStartRecordsOnceItIsUp)
{
    struct Case {
        QString name;
        bool window;
    };
    for (const Case &c : {Case{"always-on", false}, Case{"window", true}}) {
        // Nothing listens on this port yet. The late server takes it after two seconds.
        const quint16 port = FakeIcyServer::unusedPort();
        ASSERT_NE(port, 0);
        const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        const QString path = file(c.name + ".mp3");
        const QString ini = file(c.name + ".ini");
        // A window that opened in this minute (it lasts at least one more).
        const QString window = QStringLiteral("at=%1\nfor=2\n").arg(QTime::currentTime().toString("HH:mm"));
        // megabytes=0.2 stops each recording at 209715 bytes. Only the window case adds at= and
        // for=.
        ASSERT_TRUE(writeFile(ini, QStringLiteral("[Late]\nurl=%1\nfile=%2\nmegabytes=0.2\n%3")
                                       .arg(address, path, c.window ? window : QString())
                                       .toUtf8()));
        out.clear();
        err.clear();
        start({"--config", ini});
        ASSERT_TRUE(waitUntil([&] { return process.bytesAvailable() > 0; }, 20000));
        // Two seconds with the port closed make sure at least one connection attempt is refused
        // before the server appears.
        QTest::qWait(2000);
        FakeIcyServer late;
        late.setScript(endlessStream());
        // The late server listens on the same port the stations file already names.
        ASSERT_TRUE(late.listen(QHostAddress::LocalHost, port));
        if (c.window) {
            // The limit reached, the station waits for the next day's window.
            ASSERT_TRUE(waitUntil([&] { return readAudio(path).size() >= qint64(0.2 * 1024 * 1024); }, 30000))
                << process.readAllStandardOutput().toStdString();
            // After reaching the limit, the window station must stay running, waiting for the next
            // day's window, so it is ended with SIGTERM.
            QTest::qWait(500);
            EXPECT_EQ(process.state(), QProcess::Running);
            ::kill(pid_t(process.processId()), SIGTERM);
            EXPECT_EQ(finish(), 143) << err.toStdString();
        } else {
            EXPECT_EQ(finish(), 0) << err.toStdString();
        }
        EXPECT_TRUE(out.contains("[Late] retry: could not connect: connection refused; trying again in 1 s (attempt 1)"))
            << out.toStdString();
        // Exactly one start line: the refused attempts are reported as retries, not as new starts.
        EXPECT_EQ(out.count("[Late] start: "), 1) << out.toStdString();
        EXPECT_TRUE(out.contains("[Late] stop: the megabyte limit is reached")) << out.toStdString();
        const QByteArray recorded = readAudio(path);
        // Exactly 209715 bytes, the truncated 0.2 MiB limit.
        EXPECT_EQ(recorded.size(), qint64(0.2 * 1024 * 1024));
        EXPECT_EQ(recorded, late.sentAudio.left(recorded.size()));
    }
}

// One that stays down ends when its minutes are over, with the attempts
// counted; the command line has the same rule.
TEST_F(RecordProcess, AStationThatStaysDownFailsWhenItsTimeIsOver)
{
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(FakeIcyServer::unusedPort());
    // 0.07 minutes is 4.2 s. With nothing listening, that leaves time for three refused attempts
    // before the limit ends the run with 1.
    EXPECT_EQ(run({address, "-o", file("down.mp3"), "--minutes", "0.07", "--json"}), 1) << err.toStdString();
    QStringList kinds;
    for (const QByteArray &line : out.trimmed().split('\n'))
        kinds << QJsonDocument::fromJson(line).object().value("event").toString();
    // Three attempts show as two retry events, then an error event for the last one.
    EXPECT_EQ(kinds, (QStringList{"start", "retry", "retry", "error"})) << out.toStdString();
    EXPECT_TRUE(err.contains("error: could not connect within the minute limit (3 attempt(s)), the last: "
                             "connection refused; no file written"))
        << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file("down.mp3")));
}

} // namespace

TEST_F(RecordProcess, ATerminationSignalInATitleStormEndsTheRun)
{
    // A new title on every 16-byte interval: none lasts long enough for a
    // file of its own, and the signal is acted on.
    const int interval = 16;
    // 40000 intervals of 16 bytes make 640000 bytes of audio, each interval with its own title
    // block.
    const QByteArray audio = icy::audio(40000 * interval, 40);
    std::map<int, QByteArray> blocks;
    for (int i = 0; i < 40000; ++i)
        blocks[i] = icy::titleBlock("Storm " + QByteArray::number(i));
    ServerScript script;
    script.header = icy::header(interval);
    script.body = icy::interleave(audio, interval, blocks);
    script.packets = {32768};
    script.pauseMs = 10;
    // The server keeps the connection open after the body, so the run can only end by the signal.
    script.closeWhenDone = false;
    server.setScript(script);
    start({server.address(), "--per-song", file("storm"), "--quiet"});
    // The signal is sent only once the buffer holds over 100000 bytes, deep into the stream of
    // titles.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(file("storm/Buffer.tmp")).size() > 100000; }, 30000));
    ::kill(pid_t(process.processId()), SIGTERM);
    EXPECT_EQ(finish(), 143) << err.toStdString();
    // Only the buffer may remain: no title lasted long enough to get a song file.
    EXPECT_EQ(QDir(file("storm")).entryList(QDir::Files), QStringList{"Buffer.tmp"});
    const QByteArray buffer = readFile(file("storm/Buffer.tmp"));
    // The buffer must be an unbroken prefix of the stream's audio.
    EXPECT_TRUE(audio.startsWith(buffer));
}
