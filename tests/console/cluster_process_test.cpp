// plovet-record as a server runs it: several processes sharing one stations
// file, one killed and started again, the stations file read again on
// SIGHUP, health and metrics over HTTP, and priorities for the journal.
// Real processes against the fake server.

#include "fakeicyserver.h"
#include "shard.h"
#include "testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>

using namespace plovet;
using namespace plovet::test;

namespace {

// Runs the built plovet-record binary as real child processes against fake stream servers and
// checks what they do as a group. Each test writes a stations file into the fixture's temporary
// directory and starts processes through Recorder. Recorder gathers their output, and its events()
// reads every stdout line as one JSON event. The assertions compare those events, the servers'
// connection counts and sent audio, and the recorded files. The metrics test fetches pages over a
// raw TCP socket with httpRequest and bodyOf, checks the text strictly with parseMetrics, and
// looks up single samples with valueOf. The binary is looked up in the directory named by
// PLOVET_PROGRAM_DIR.
QString program()
{
    return QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("plovet-record");
}

// A finished stream: the audio with a title at its start, then the close.
ServerScript finiteStream(const QByteArray &audio, const QByteArray &title = "Artist - Song A")
{
    ServerScript script;
    script.header = icy::header(4000, "Test Radio");
    // The title block sits at offset 0 of the audio, so the first song title arrives with the
    // first audio bytes.
    script.body = icy::interleave(audio, 4000, {{0, icy::titleBlock(title)}});
    script.packets = {3000};
    script.pauseMs = 2;
    return script;
}

// One plovet-record process with --json, its output gathered as it comes.
struct Recorder {
    QProcess process;
    // Never cleared: events() parses the whole output again from its start on every call, so it
    // sees old events as well as new ones.
    QByteArray out;
    QByteArray err;

    // ASSERT_TRUE inside a void helper only leaves start(); gtest records the failure, and the
    // calling test body goes on.
    void start(const QStringList &arguments)
    {
        process.start(program(), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    void gather()
    {
        out += process.readAllStandardOutput();
        err += process.readAllStandardError();
    }
    bool running() const { return process.state() != QProcess::NotRunning; }
    // Runs the event loop until the process ended; its exit status, -1 on a
    // time-out, -2 for a crash.
    int finish(int timeoutMs = 60000)
    {
        // Gathering after the wait also collects output written just before the exit. A process
        // killed by a signal reports CrashExit and gives -2. One that catches SIGTERM and exits
        // with code 143 (128 + 15) counts as a normal exit and returns 143.
        const bool ended = waitUntil([&] { return !running(); }, timeoutMs);
        gather();
        if (!ended)
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    void signal(int number) { ::kill(pid_t(process.processId()), number); }
    // The JSON events so far.
    QList<QJsonObject> events()
    {
        gather();
        QList<QJsonObject> list;
        // A last line still being written has no line feed yet and fails to parse.
        // QJsonDocument::object() then gives an empty object, which matches no event kind.
        for (const QByteArray &line : out.split('\n')) {
            if (!line.isEmpty())
                list.append(QJsonDocument::fromJson(line).object());
        }
        return list;
    }
    // An empty station matches events of every station.
    QList<QJsonObject> events(const QString &kind, const QString &station = QString())
    {
        QList<QJsonObject> list;
        for (const QJsonObject &e : events()) {
            if (e.value("event").toString() == kind && (station.isEmpty() || e.value("station").toString() == station))
                list.append(e);
        }
        return list;
    }
    // This is a set, so a station started twice shows up only once; tests that must see an extra
    // start compare counts of events instead.
    QSet<QString> started()
    {
        QSet<QString> names;
        for (const QJsonObject &e : events("start"))
            names.insert(e.value("station").toString());
        return names;
    }
    ~Recorder()
    {
        // A test that failed early would otherwise leave a recording process behind after the test
        // ends.
        if (running()) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

// A GET (or another request) to the process's HTTP address; the whole
// answer as the server sent it before closing.
QByteArray httpRequest(quint16 port, const QByteArray &request, int timeoutMs = 10000)
{
    // Returns empty if the connection is not made in time. Otherwise it reads until the server
    // closes the connection, so a server that keeps it open yields only what arrived before the
    // time-out.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, timeoutMs))
        return {};
    socket.write(request);
    QByteArray answer;
    waitUntil([&] {
        answer += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }, timeoutMs);
    answer += socket.readAll();
    return answer;
}

QByteArray bodyOf(const QByteArray &answer)
{
    // The body starts after the first blank line. For example "HTTP/1.1 200 OK\r\n...\r\n\r\nok\n"
    // gives "ok\n". An answer with no blank line gives an empty body.
    const qsizetype end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

class ClusterProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFileInfo(program()).isExecutable()) << program().toStdString();
    }
    QString file(const QString &name) const { return dir.filePath(name); }
    // Removed with everything in it when the test ends, so each test starts with no stations file
    // and no recordings.
    QTemporaryDir dir;
};

// 60 stations on one stations file, three processes with --shard 0/3, 1/3
// and 2/3: every station is recorded by exactly one of them, byte-exact.
TEST_F(ClusterProcess, ThreeShardsRecordEachOfSixtyStationsExactlyOnce)
{
    // Three servers with audio of their own, twenty stations on each.
    std::vector<std::unique_ptr<FakeIcyServer>> servers;
    QList<QByteArray> audio;
    // The servers get audio of 30000, 31000 and 32000 bytes, each built with a different second
    // argument, so a file can be matched to its server by content.
    for (int s = 0; s < 3; ++s) {
        servers.push_back(std::make_unique<FakeIcyServer>());
        ASSERT_TRUE(servers.back()->listen());
        audio.append(icy::audio(30000 + 1000 * s, quint32(100 + s)));
        servers.back()->setScript(finiteStream(audio.last()));
    }
    QByteArray stations;
    QSet<QString> all;
    // Names are zero-padded ("Station 07"), but file names and URL paths are not ("out/7.mp3",
    // "/7"). Station i uses server i % 3, so station 7 gets server 1's audio.
    for (int i = 0; i < 60; ++i) {
        const QString name = QStringLiteral("Station %1").arg(i, 2, 10, QLatin1Char('0'));
        all.insert(name);
        // With reconnect=no each station ends with its finite stream, so every shard exits by
        // itself and finish() can expect 0.
        stations += QStringLiteral("[%1]\nurl=%2\nfile=out/%3.mp3\nreconnect=no\n\n")
                        .arg(name, servers[size_t(i % 3)]->address(QStringLiteral("/%1").arg(i)))
                        .arg(i)
                        .toUtf8();
    }
    ASSERT_TRUE(writeFile(file("stations.ini"), stations));

    Recorder shards[3];
    // All three shards are started before any is waited on, so they run at the same time against
    // the same servers.
    for (int k = 0; k < 3; ++k)
        shards[k].start({"--config", file("stations.ini"), "--shard", QStringLiteral("%1/3").arg(k), "--json"});
    QSet<QString> union_;
    int recorded = 0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(shards[k].finish(), 0) << shards[k].err.toStdString();
        const QSet<QString> mine = shards[k].started();
        EXPECT_FALSE(mine.isEmpty()) << "shard " << k;
        // Checking against the union of the shards before this one proves the shards' sets are
        // pairwise disjoint.
        EXPECT_FALSE(mine.intersects(union_)) << "a station recorded by two shards";
        union_ += mine;
        recorded += int(mine.size());
        // Every station that started must also have stopped before the process exited.
        EXPECT_EQ(shards[k].events("stop").size(), mine.size());
    }
    EXPECT_EQ(recorded, 60);
    EXPECT_EQ(union_, all);
    int connections = 0;
    for (const auto &server : servers)
        connections += server->connections;
    // Sixty connections for sixty stations means no station was fetched by two shards or fetched
    // twice.
    EXPECT_EQ(connections, 60) << "each station connected once";
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(readAudio(file(QStringLiteral("out/%1.mp3").arg(i))), audio.at(i % 3)) << "station " << i;
}

// A shard killed without warning and started again takes up exactly its own
// stations again; the files of the first run are kept and the new
// recordings go to the dated names beside them.
TEST_F(ClusterProcess, AShardKilledAndStartedAgainTakesUpTheSameStations)
{
    FakeIcyServer server;
    ASSERT_TRUE(server.listen());
    server.keepSentAudio = false;
    server.setScript(endlessScript(8000, 1000, 50));
    QByteArray stations;
    // The expected set comes from the same Shard class the program uses, so this test checks that
    // a restart is stable, not the hash itself.
    QSet<QString> expected; // by the documented hash: FNV-1a, tested on its own
    for (int i = 0; i < 30; ++i) {
        stations += QStringLiteral("[Radio %1]\nurl=%2\nfile=out/%1.mp3\n\n").arg(i).arg(server.address()).toUtf8();
        if (Shard{1, 3}.holds(QStringLiteral("Radio %1").arg(i)))
            expected.insert(QStringLiteral("Radio %1").arg(i));
    }
    ASSERT_TRUE(writeFile(file("stations.ini"), stations));
    const QStringList arguments = {"--config", file("stations.ini"), "--shard", "1/3", "--json"};

    QSet<QString> first;
    {
        Recorder shard;
        shard.start(arguments);
        ASSERT_TRUE(waitUntil([&] { return shard.started().size() >= expected.size(); }, 20000));
        first = shard.started();
        EXPECT_EQ(first, expected);
        // Waits until every station of the first run has written audio, so the restarted shard
        // finds non-empty files to keep.
        ASSERT_TRUE(waitUntil([&] {
            for (const QString &name : first) {
                // mid(6) drops the six characters of "Radio ", so "Radio 12" maps to "out/12.mp3".
                if (QFileInfo(file("out/" + name.mid(6) + ".mp3")).size() == 0)
                    return false;
            }
            return true;
        }, 20000));
        // SIGKILL cannot be caught, so the process gets no chance to close its files; finish()
        // reports the crash as -2.
        shard.signal(SIGKILL);
        EXPECT_EQ(shard.finish(), -2);
    }
    // Thirty stations over three shards gives about ten here. These bounds only reject a split
    // that is nearly empty or takes nearly all of them.
    EXPECT_GT(first.size(), 3);
    EXPECT_LT(first.size(), 20);

    Recorder again;
    again.start(arguments);
    ASSERT_TRUE(waitUntil([&] { return again.started().size() >= first.size(); }, 20000));
    // The condition is never true, so this simply runs the event loop for 300 ms; any extra start
    // event arrives in that time.
    waitUntil([] { return false; }, 300); // a start too many would show now
    EXPECT_EQ(again.started(), first);
    const QString today = QDate::currentDate().toString("dd-MM-yyyy");
    for (const QJsonObject &e : again.events("start")) {
        const QString number = e.value("station").toString().mid(6);
        // A file that already exists is not overwritten. The new recording goes to a dated name
        // such as "out/12 (DD-MM-YYYY @ ...", and one "kept" event is expected per station.
        EXPECT_TRUE(e.value("file").toString().startsWith(file("out/" + number + " (" + today + " @ ")))
            << e.value("file").toString().toStdString();
        EXPECT_GT(QFileInfo(file("out/" + number + ".mp3")).size(), 0) << "the first run's file is kept";
    }
    EXPECT_EQ(again.events("kept").size(), first.size());
    again.signal(SIGTERM);
    // 143 is 128 + 15, the exit code the program uses when it ends on SIGTERM.
    EXPECT_EQ(again.finish(), 143) << again.err.toStdString();
}

// SIGHUP reads the stations file again: a new station starts, a removed one
// ends and closes its file, a changed one starts anew, and an unchanged one
// goes on on the same connection, byte-exact across the reload. A file
// with a mistake changes nothing.
TEST_F(ClusterProcess, SighupAddsRemovesAndChangesStationsAndLeavesTheOthersUntouched)
{
    std::map<QString, std::unique_ptr<FakeIcyServer>> servers;
    for (const QString name : {"A", "B", "C", "D"}) {
        servers[name] = std::make_unique<FakeIcyServer>();
        ASSERT_TRUE(servers[name]->listen());
        servers[name]->setScript(endlessScript(8000, 2000, 20));
    }
    const auto section = [&](const QString &name, const QString &fileName) {
        // tags=no is the same in every section, so a station's section changes only when its URL
        // or file changes.
        return QStringLiteral("[%1]\nurl=%2\nfile=%3\ntags=no\n\n").arg(name, servers[name]->address(), fileName).toUtf8();
    };
    ASSERT_TRUE(writeFile(file("stations.ini"), section("A", "a.mp3") + section("B", "b.mp3") + section("C", "c.mp3")));
    Recorder recorder;
    recorder.start({"--config", file("stations.ini"), "--json"});
    // A has to have sent more than 60000 bytes first, so A's file holds audio from before the
    // reload as well as after it.
    ASSERT_TRUE(waitUntil([&] { return recorder.started().size() == 3 && servers["A"]->endlessAudioSent > 60000; }, 20000));

    // A mistake: nothing changes.
    ASSERT_TRUE(writeFile(file("stations.ini"), section("A", "a.mp3") + "[B]\nurl=ftp://nowhere/\nfile=b.mp3\n"));
    recorder.signal(SIGHUP);
    // The bad file is rejected as a whole: no station stops, even though the file no longer lists
    // C.
    ASSERT_TRUE(waitUntil([&] { return !recorder.events("error").isEmpty(); }, 10000)) << recorder.out.toStdString();
    EXPECT_TRUE(recorder.events("error").first().value("reason").toString().contains("url= wants an http://"));
    EXPECT_TRUE(recorder.events("stop").isEmpty());

    // A's byte count at the reload; the checks at the end prove that A's recording went on past
    // this point.
    const qint64 beforeReload = servers["A"]->endlessAudioSent;
    // A is unchanged, B is removed, C's file changes to c2.mp3 and D is new.
    ASSERT_TRUE(writeFile(file("stations.ini"), section("A", "a.mp3") + section("C", "c2.mp3") + section("D", "d.mp3")));
    recorder.signal(SIGHUP);
    ASSERT_TRUE(waitUntil([&] { return !recorder.events("reload").isEmpty(); }, 10000)) << recorder.out.toStdString();
    // Two connections to C mean C's old connection was closed and a new one made for its changed
    // section.
    ASSERT_TRUE(waitUntil([&] { return recorder.started().contains("D") && servers["C"]->connections == 2; }, 10000));

    const auto stops = recorder.events("stop");
    // The stops come in the order B, then C; the assertions below depend on that order.
    ASSERT_EQ(stops.size(), 2) << recorder.out.toStdString();
    EXPECT_EQ(stops.at(0).value("station").toString(), "B");
    EXPECT_EQ(stops.at(0).value("reason").toString(), "the station left the stations file");
    EXPECT_EQ(stops.at(1).value("station").toString(), "C");
    EXPECT_EQ(stops.at(1).value("reason").toString(), "the station changed in the stations file; it starts anew");
    // B's file is closed and whole: what it holds is what B sent.
    const QByteArray b = readFile(file("b.mp3"));
    // The byte count in B's stop event equals the file's size, and the file is a prefix of what B
    // sent, so nothing is lost or added at the close.
    EXPECT_EQ(b.size(), stops.at(0).value("bytes").toInteger());
    EXPECT_TRUE(b == servers["B"]->sentAudio.left(b.size()));
    EXPECT_EQ(recorder.events("start", "C").last().value("file").toString(), file("c2.mp3"));

    ASSERT_TRUE(waitUntil([&] { return servers["A"]->endlessAudioSent > beforeReload + 100000; }, 20000));
    recorder.signal(SIGTERM);
    EXPECT_EQ(recorder.finish(), 143) << recorder.err.toStdString();
    const QByteArray a = readFile(file("a.mp3"));
    EXPECT_GT(a.size(), beforeReload + 50000);
    EXPECT_TRUE(a == servers["A"]->sentAudio.left(a.size())) << "A goes on untouched, without a gap";
    // A single connection to A proves the reload reused A's connection instead of reconnecting it.
    EXPECT_EQ(servers["A"]->connections, 1);
    EXPECT_EQ(recorder.events("start", "A").size(), 1);
    EXPECT_GT(readFile(file("c2.mp3")).size(), 0);
    EXPECT_GT(readFile(file("d.mp3")).size(), 0);
}

// The lines of the text format (version 0.0.4), strictly: comments with
// HELP and TYPE, samples with escaped label values and a number.
struct Sample {
    // The metric name without labels; the optional timestamp is matched but not kept.
    QString name;
    QMap<QString, QString> labels;
    double value = 0;
};

// Returns an empty list on the first bad line and writes the reason into problem. On success
// problem is left as it was, so the caller must pass it in empty.
QList<Sample> parseMetrics(const QByteArray &text, QString &problem)
{
    static const QRegularExpression help(QStringLiteral("^# HELP ([a-zA-Z_:][a-zA-Z0-9_:]*) (.*)$"));
    static const QRegularExpression type(
        QStringLiteral("^# TYPE ([a-zA-Z_:][a-zA-Z0-9_:]*) (counter|gauge|histogram|summary|untyped)$"));
    // A sample is a metric name, optional braces holding name="value" pairs (only \\, \" and \n
    // escapes, a trailing comma allowed), a space, a number or NaN/+Inf/-Inf, and an optional
    // timestamp. For `plovet_stations 2`, captured(1) is "plovet_stations" and captured(3) is "2".
    static const QRegularExpression sample(QStringLiteral(
        "^([a-zA-Z_:][a-zA-Z0-9_:]*)"
        "(?:\\{((?:[a-zA-Z_][a-zA-Z0-9_]*=\"(?:[^\"\\\\\\n]|\\\\[\\\\\"n])*\")(?:,[a-zA-Z_][a-zA-Z0-9_]*=\"(?:[^\"\\\\\\n]|\\\\[\\\\\"n])*\")*,?)?\\})?"
        " ([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?|NaN|[+-]Inf)( -?[0-9]+)?$"));
    // Runs only on the brace contents the sample pattern already accepted, so here it just splits
    // those contents into pairs.
    static const QRegularExpression label(QStringLiteral("([a-zA-Z_][a-zA-Z0-9_]*)=\"((?:[^\"\\\\]|\\\\.)*)\""));
    QList<Sample> samples;
    QSet<QString> typed;
    // A body cut off in the middle of a line fails here, before any line is looked at.
    if (!text.endsWith('\n')) {
        problem = "the text does not end with a line feed";
        return {};
    }
    // Blank lines are skipped. Any other comment than HELP or TYPE matches neither pattern and
    // fails as not a line of the text format.
    for (const QString &line : QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts)) {
        if (const auto m = type.match(line); m.hasMatch()) {
            if (typed.contains(m.captured(1))) {
                problem = "TYPE twice: " + line;
                return {};
            }
            typed.insert(m.captured(1));
            continue;
        }
        if (help.match(line).hasMatch())
            continue;
        const auto m = sample.match(line);
        if (!m.hasMatch()) {
            problem = "not a line of the text format: " + line;
            return {};
        }
        Sample s;
        s.name = m.captured(1);
        // The name must equal a TYPE name exactly, so a suffixed name such as x_bucket under "TYPE
        // x histogram" is refused.
        if (!typed.contains(s.name)) {
            problem = "a sample before its TYPE: " + line;
            return {};
        }
        for (auto it = label.globalMatch(m.captured(2)); it.hasNext();) {
            const auto l = it.next();
            QString value = l.captured(2);
            // Turns the three escapes the sample pattern allows back into their characters.
            value.replace("\\n", "\n").replace("\\\"", "\"").replace("\\\\", "\\");
            s.labels.insert(l.captured(1), value);
        }
        s.value = m.captured(3).toDouble();
        samples.append(s);
    }
    return samples;
}

// Both the name and the full label map must match exactly. A sample with an extra label is not
// found, and the default empty map finds only samples without labels. Returns nullopt when nothing
// matches, which compares unequal to any double in EXPECT_EQ.
std::optional<double> valueOf(const QList<Sample> &samples, const QString &name, const QMap<QString, QString> &labels = {})
{
    for (const Sample &s : samples) {
        if (s.name == name && s.labels == labels)
            return s.value;
    }
    return std::nullopt;
}

// --listen: /healthz and /metrics, read-only and bounded; the counters are
// right after a stream broke and was connected again.
TEST_F(ClusterProcess, MetricsTellTheStationsStateAndCountersAfterAReconnect)
{
    FakeIcyServer breaking;
    ASSERT_TRUE(breaking.listen());
    const QByteArray firstPart = icy::audio(60000, 41);
    ServerScript rest = endlessScript(0, 2000, 20);
    // Breaking's first connection gets a finite 60000-byte stream with one title; its end counts
    // as a break, and the next connection gets the endless script.
    breaking.setScripts({finiteStream(firstPart, "Artist - First"), rest});
    FakeIcyServer steady;
    ASSERT_TRUE(steady.listen());
    steady.setScript(endlessScript(0, 2000, 20));
    ASSERT_TRUE(writeFile(file("stations.ini"),
                          QStringLiteral("[Breaking]\nurl=%1\nfile=breaking.mp3\n\n[Steady]\nurl=%2\nfile=steady.mp3\n")
                              .arg(breaking.address(), steady.address())
                              .toUtf8()));
    // The port comes from FakeIcyServer::unusedPort() and is passed to --listen.
    const quint16 port = FakeIcyServer::unusedPort();
    Recorder recorder;
    recorder.start({"--config", file("stations.ini"), "--json", "--listen", QString::number(port)});

    ASSERT_TRUE(waitUntil([&] { return !recorder.events("reconnect", "Breaking").isEmpty(); }, 20000))
        << recorder.out.toStdString();
    // A client that says nothing is dropped; it does not hold the others up.
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(waitUntil([&] { return silent.state() == QAbstractSocket::ConnectedState; }));
    QList<Sample> samples;
    QString problem;
    // Polls until Breaking has more than 60000 + 20000 = 80000 bytes, which can only happen after
    // the reconnect has delivered audio.
    ASSERT_TRUE(waitUntil([&] {
        samples = parseMetrics(bodyOf(httpRequest(port, "GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n")), problem);
        const auto bytes = valueOf(samples, "plovet_station_audio_bytes_total", {{"station", "Breaking"}});
        return problem.isEmpty() && bytes && *bytes > firstPart.size() + 20000;
    }, 20000)) << problem.toStdString();

    EXPECT_EQ(valueOf(samples, "plovet_stations"), 2.0);
    EXPECT_EQ(valueOf(samples, "plovet_station_reconnects_total", {{"station", "Breaking"}}), 1.0);
    EXPECT_EQ(valueOf(samples, "plovet_station_reconnects_total", {{"station", "Steady"}}), 0.0);
    EXPECT_EQ(valueOf(samples, "plovet_station_title_changes_total", {{"station", "Breaking"}}), 1.0);
    EXPECT_EQ(valueOf(samples, "plovet_station_title_changes_total", {{"station", "Steady"}}), 0.0);
    for (const QString station : {"Breaking", "Steady"}) {
        double ones = 0;
        // Each of the six states must be present as its own sample, and their values must add up
        // to 1.
        for (const QString state : {"connecting", "recording", "reconnecting", "retrying", "waiting", "ended"}) {
            const auto v = valueOf(samples, "plovet_station_state", {{"station", station}, {"state", state}});
            ASSERT_TRUE(v) << state.toStdString();
            ones += *v;
        }
        EXPECT_EQ(ones, 1.0) << "one state at a time";
        EXPECT_EQ(valueOf(samples, "plovet_station_state", {{"station", station}, {"state", "recording"}}), 1.0);
        const auto age = valueOf(samples, "plovet_station_last_audio_age_seconds", {{"station", station}});
        ASSERT_TRUE(age);
        EXPECT_GE(*age, 0.0);
        EXPECT_LT(*age, 10.0);
    }
    EXPECT_EQ(valueOf(samples, "plovet_station_file_info", {{"station", "Breaking"}, {"file", file("breaking.mp3")}}), 1.0);
    const auto cpu = valueOf(samples, "process_cpu_seconds_total");
    ASSERT_TRUE(cpu);
    EXPECT_GT(*cpu, 0.0);
    const auto memory = valueOf(samples, "process_resident_memory_bytes");
    ASSERT_TRUE(memory);
    EXPECT_GT(*memory, 1e6);

    // What else the server answers, and what it refuses.
    const QByteArray health = httpRequest(port, "GET /healthz HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(health.startsWith("HTTP/1.1 200 OK\r\n")) << health.toStdString();
    EXPECT_EQ(bodyOf(health), "ok\n");
    const QByteArray head = httpRequest(port, "HEAD /metrics HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(bodyOf(head).isEmpty());
    // Besides the methods that are refused, this covers an unknown path (404), a request line that
    // cannot be parsed (400) and a header of 20000 bytes (431).
    EXPECT_TRUE(httpRequest(port, "POST /metrics HTTP/1.1\r\nContent-Length: 0\r\n\r\n").startsWith("HTTP/1.1 405 "));
    EXPECT_TRUE(httpRequest(port, "DELETE /healthz HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 405 "));
    EXPECT_TRUE(httpRequest(port, "GET /other HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 404 "));
    EXPECT_TRUE(httpRequest(port, "nonsense\r\n\r\n").startsWith("HTTP/1.1 400 "));
    EXPECT_TRUE(httpRequest(port, "GET /metrics HTTP/1.1\r\nX: " + QByteArray(20000, 'x') + "\r\n\r\n")
                    .startsWith("HTTP/1.1 431 "));
    EXPECT_TRUE(waitUntil([&] { return silent.state() == QAbstractSocket::UnconnectedState; }, 15000))
        << "a silent client is dropped";

    recorder.signal(SIGTERM);
    EXPECT_EQ(recorder.finish(), 143) << recorder.err.toStdString();
    // Only the loopback address was listened on.
    EXPECT_TRUE(recorder.err.isEmpty()) << recorder.err.toStdString();
}

// Under systemd's journal ($JOURNAL_STREAM names the output's device and
// inode) each line carries its priority; elsewhere it does not.
TEST_F(ClusterProcess, UnderTheJournalLinesCarryTheirPriority)
{
    FakeIcyServer server;
    ASSERT_TRUE(server.listen());
    server.setScript(finiteStream(icy::audio(30000, 5)));
    // Nothing listens on this port, so Bad fails to connect. give-up=0 is set for it, and the run
    // is expected to end with exit code 1.
    const quint16 closed = FakeIcyServer::unusedPort();
    ASSERT_TRUE(writeFile(file("stations.ini"),
                          QStringLiteral("[Good]\nurl=%1\nfile=good.mp3\nreconnect=no\n\n"
                                         "[Bad]\nurl=http://127.0.0.1:%2/\nfile=bad.mp3\ngive-up=0\n")
                              .arg(server.address())
                              .arg(closed)
                              .toUtf8()));
    for (const bool journal : {true, false}) {
        const QString log = file(journal ? "journal.log" : "plain.log");
        ASSERT_TRUE(writeFile(log, ""));
        // stat gives the device and inode of the log file. In the journal case JOURNAL_STREAM
        // names exactly the file stdout is appended to; in the other case the inode is off by one.
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &status), 0);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Another stream's numbers: not the journal.
        environment.insert("JOURNAL_STREAM", journal ? QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino)
                                                     : QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino + 1));
        process.setProcessEnvironment(environment);
        // Merging stderr with stdout puts both into the log file, whatever channel each line is
        // written to.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(log, QIODevice::Append);
        // Removed before each run, so both runs write good.mp3 itself and not a dated name beside
        // an existing file.
        QFile::remove(file("good.mp3"));
        process.start(program(), {"--config", file("stations.ini")});
        ASSERT_TRUE(process.waitForStarted(10000));
        ASSERT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(process.exitCode(), 1);
        const QList<QByteArray> lines = readFile(log).split('\n');
        // split() leaves an empty piece after the final line feed, and empty pieces are skipped in
        // the loop below.
        ASSERT_GE(lines.size(), 4) << readFile(log).toStdString();
        int errors = 0, infos = 0;
        for (const QByteArray &line : lines) {
            if (line.isEmpty())
                continue;
            if (!journal) {
                EXPECT_FALSE(line.startsWith('<')) << line.toStdString();
                continue;
            }
            // 3, 4 and 6 are the syslog priorities err, warning and info.
            EXPECT_TRUE(QRegularExpression("^<[346]>").match(QString::fromUtf8(line)).hasMatch()) << line.toStdString();
            // The bool adds 1 for each line that starts with the prefix.
            errors += line.startsWith("<3>[Bad] error: could not connect");
            infos += line.startsWith("<6>[Good] start: ");
        }
        if (journal) {
            EXPECT_EQ(errors, 1) << readFile(log).toStdString();
            EXPECT_EQ(infos, 1) << readFile(log).toStdString();
        }
    }
}

} // namespace

namespace {

// The new options' mistakes end with 2 and one line, before anything runs;
// --shard-from-hostname takes its number from this machine's name.
TEST_F(ClusterProcess, ShardAndListenOptions)
{
    FakeIcyServer server;
    ASSERT_TRUE(server.listen());
    server.setScript(finiteStream(icy::audio(20000, 7)));
    ASSERT_TRUE(writeFile(file("stations.ini"),
                          QStringLiteral("[One]\nurl=%1\nfile=one.mp3\nreconnect=no\n").arg(server.address()).toUtf8()));
    struct Case {
        QStringList arguments;
        QByteArray says;
    };
    // Each case must fail with exit code 2, and stderr must be one line that starts with
    // "plovet-record: " and contains the expected text.
    const QList<Case> cases = {
        {{server.address(), "-o", file("x.mp3"), "--shard", "0/2"}, "--shard shares out the stations of a stations file"},
        {{"--config", file("stations.ini"), "--shard", "2/2"}, "--shard wants K/N with 0 <= K < N"},
        {{"--config", file("stations.ini"), "--shard", "0/2", "--shard-from-hostname", "2"}, "exclude each other"},
        {{"--config", file("stations.ini"), "--shard-from-hostname", "0"}, "--shard-from-hostname wants the number"},
        {{"--config", file("stations.ini"), "--listen", "localhost:x"}, "--listen wants [ADDRESS:]PORT"},
        {{"--config", file("stations.ini"), "--listen", "99999"}, "--listen wants [ADDRESS:]PORT"},
        {{"--check", file("stations.ini"), "--shard", "0/2"}, "--check only checks a stations file"},
    };
    for (const Case &c : cases) {
        Recorder recorder;
        recorder.start(c.arguments);
        EXPECT_EQ(recorder.finish(), 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(recorder.err.startsWith("plovet-record: ")) << recorder.err.toStdString();
        EXPECT_TRUE(recorder.err.contains(c.says)) << recorder.err.toStdString();
        EXPECT_EQ(recorder.err.count('\n'), 1) << recorder.err.toStdString();
    }
    // A port that is taken: said before anything is recorded.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    {
        Recorder recorder;
        recorder.start({"--config", file("stations.ini"), "--listen", QString::number(taken.serverPort())});
        EXPECT_EQ(recorder.finish(), 2);
        EXPECT_TRUE(recorder.err.startsWith("plovet-record: cannot listen on 127.0.0.1 port ")) << recorder.err.toStdString();
    }
    // None of the failing runs connected to the server, so every error was raised before any
    // recording began.
    EXPECT_EQ(server.connections, 0);

    // The host name decides: a trailing number below N is the shard; a shard
    // that holds none of the file's stations waits for a reload or a signal.
    const QString host = QSysInfo::machineHostName();
    // Computed here with the same function the program uses. The three branches below cover a name
    // with no usable number, a shard that holds "One", and a shard that holds nothing.
    const auto shard = ShardFromHostName(host, 1000);
    Recorder recorder;
    recorder.start({"--config", file("stations.ini"), "--shard-from-hostname", "1000", "--json"});
    if (!shard) {
        EXPECT_EQ(recorder.finish(), 2);
        EXPECT_TRUE(recorder.err.contains("does not end in a number below 1000")) << recorder.err.toStdString();
        return;
    }
    if (shard->holds("One")) {
        EXPECT_EQ(recorder.finish(), 0) << recorder.err.toStdString();
        EXPECT_EQ(recorder.started(), QSet<QString>{"One"});
        return;
    }
    // A shard with no stations must keep running for the 1.5 s wait instead of exiting, and it
    // must never connect to the server.
    EXPECT_FALSE(waitUntil([&] { return !recorder.running(); }, 1500)) << "an empty shard stays";
    recorder.signal(SIGTERM);
    EXPECT_EQ(recorder.finish(), 143);
    EXPECT_EQ(server.connections, 0);
}

} // namespace
