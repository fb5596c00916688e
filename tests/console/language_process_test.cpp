// plovet-record in the user's language: its lines for people are German or
// French, its --json events and its exit statuses the same in every
// language.

#include "fakeicyserver.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet::test;

namespace {

QString program()
{
    // If PLOVET_PROGRAM_DIR is unset, QDir of an empty path is the current folder, so the program
    // is then looked for there and SetUp's executable check fails with that path.
    return QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("plovet-record");
}

// run writes both fields into the child's environment: locale goes into LC_ALL and LANG, and
// language into LANGUAGE. LC_ALL outranks every other locale variable, so a setting inherited from
// the machine cannot win.
struct Language {
    const char *locale; // LC_ALL and LANG
    const char *language; // LANGUAGE
};

const Language German{"de_DE.UTF-8", "de"};
const Language French{"fr_FR.UTF-8", "fr"};
// Plain is the C locale with an empty LANGUAGE. Both tests run it first, so in the JSON test its
// output is outputs[0], the reference the translated runs are compared with.
const Language Plain{"C", ""};

// Holds one finished run. status stays -1 when run gave up after a minute, and becomes -2 when the
// child crashed or died of a signal, so neither can be mistaken for an exit code.
struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

class LanguageProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFileInfo(program()).isExecutable()) << program().toStdString();
        ASSERT_TRUE(server.listen());
    }

    // Runs to the end under `language` (the server lives in this process:
    // no blocking wait).
    Outcome run(const Language &language, const QStringList &arguments)
    {
        QProcess process;
        // Starts from the whole system environment and overrides only the three locale variables,
        // so everything else the program needs is still passed down.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", language.locale);
        environment.insert("LANG", language.locale);
        environment.insert("LANGUAGE", language.language);
        process.setProcessEnvironment(environment);
        process.start(program(), arguments);
        // EXPECT and not ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void, and run returns an Outcome.
        EXPECT_TRUE(process.waitForStarted(10000));
        Outcome r;
        // On timeout the child is killed and awaited before returning, so QProcess is not
        // destroyed while it still runs. The Outcome keeps status -1 and empty output, which fails
        // the callers' status and output checks.
        if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
            process.kill();
            waitUntil([&] { return process.state() == QProcess::NotRunning; });
            return r;
        }
        r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        // Both streams are read only once the child has ended, so each holds everything it wrote
        // during the run.
        r.out = process.readAllStandardOutput();
        r.err = process.readAllStandardError();
        return r;
    }

    // A finished stream: a title after the first interval, then the close.
    void serveFiniteStream()
    {
        ServerScript script;
        script.header = icy::header(4000, "Test Radio");
        // 60000 bytes of audio are 60000 / 1024 = 58.59375 KiB. That is the "58.59 KB" the stop
        // lines expect, printed with a decimal comma in German and French.
        script.body = icy::interleave(icy::audio(60000, 5), 4000, {{0, icy::titleBlock("Artist - Song A")}});
        script.packets = {3000};
        script.pauseMs = 2;
        server.setScript(script);
    }

    // The QTemporaryDir removes itself with the fixture, and gtest makes a new fixture for each
    // test, so each test starts in an empty folder.
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    FakeIcyServer server;
};

// The events without their moment, which differs from run to run.
QByteArray withoutTimes(const QByteArray &json)
{
    QByteArray events;
    // trimmed() drops the final newline first; without it, split would leave an empty last line
    // that parses to an empty object and fails the "time" check.
    for (const QByteArray &line : json.trimmed().split('\n')) {
        // A line that is not a JSON object parses to an empty object, so the check on the next
        // line fails and names that line.
        QJsonObject object = QJsonDocument::fromJson(line).object();
        EXPECT_TRUE(object.contains("time")) << line.toStdString();
        object.remove("time");
        // Re-serialising through QJsonObject writes the keys in its sorted order, so the
        // comparison does not depend on the order the program wrote them in.
        events += QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    }
    return events;
}

TEST_F(LanguageProcess, JsonEventsAndStatusesAreTheSameInEveryLanguage)
{
    QTcpServer closed;
    // Listening on an ephemeral local port and closing it again leaves a port where, very likely,
    // nothing listens, so connecting there is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();

    struct Case {
        const char *what;
        QStringList arguments;
        int status;
    } cases[] = {
        {"a finished recording", {server.address(), "-o", file("json.mp3"), "--json", "--no-reconnect"}, 0},
        {"a refused connection", {refused, "-o", file("json.mp3"), "--json", "--give-up", "0"}, 1},
        {"an existing file kept", {server.address(), "-o", file("kept.mp3"), "--json", "--no-reconnect"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> outputs;
        // Plain comes first so that outputs[0] is always the reference for the two comparisons
        // after the loop.
        for (const Language &language : {Plain, German, French}) {
            SCOPED_TRACE(language.locale);
            serveFiniteStream();
            // Removes the previous language's recording. Otherwise the "finished recording" case
            // would meet an existing file, keep it and print the kept-file events instead.
            QFile::remove(file("json.mp3"));
            // The file that is there already, and the dated name beside it.
            for (const QString &name : QDir(dir.path()).entryList({"kept*"}, QDir::Files))
                QFile::remove(file(name));
            // kept.mp3 is made again, empty, before every run, so the "existing file kept" case
            // meets the same situation in each language. For the other two cases it is unused.
            QFile kept(file("kept.mp3"));
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.close();

            const Outcome r = run(language, c.arguments);
            EXPECT_EQ(r.status, c.status) << r.err.toStdString();
            // An ASSERT here ends the whole test, not only this case, since an empty output leaves
            // nothing to compare.
            ASSERT_FALSE(r.out.isEmpty());
            outputs << withoutTimes(r.out);
        }
        // Compared as std::string so that on failure gtest prints both texts in full.
        EXPECT_EQ(outputs[1].toStdString(), outputs[0].toStdString()) << "German";
        EXPECT_EQ(outputs[2].toStdString(), outputs[0].toStdString()) << "French";
    }
}

TEST_F(LanguageProcess, TheLinesForPeopleAreInTheUsersLanguage)
{
    struct Case {
        Language language;
        // Each expected stop line ends at "in " and is checked with startsWith, so the rest of the
        // line is not compared.
        QByteArray stop;       // the end of a finished recording
        QByteArray noAddress;  // a command line without an address
    } cases[] = {
        {Plain, "stop: the server ended the stream; 58.59 KB of audio in ",
         "plovet-record: No stream address given (plovet-record --help shows the usage)."},
        {German, "stop: Der Server hat den Stream beendet; 58,59 KB Audio in ",
         "plovet-record: Keine Stream-Adresse angegeben (plovet-record --help zeigt die Verwendung)."},
        {French, "stop: le serveur a mis fin au flux; 58,59 Ko de son dans ",
         "plovet-record: Aucune adresse de flux donnée (plovet-record --help montre l’utilisation)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language.locale);
        serveFiniteStream();
        // Removed so the run writes lines.mp3 itself and does not keep an earlier file and record
        // beside it, which would change the printed lines.
        QFile::remove(file("lines.mp3"));
        const Outcome r = run(c.language, {server.address(), "-o", file("lines.mp3"), "--no-reconnect"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        // A finished recording prints four lines here: start, station, title and stop, so index 1
        // is the station line and index 3 the stop line.
        ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
        // The kinds of event stay as they are: scripts read them.
        EXPECT_EQ(lines[1], "station: Test Radio");
        EXPECT_TRUE(lines[3].startsWith(c.stop)) << lines[3].toStdString();

        // An empty argument list must end with status 2 and a single translated line on standard
        // error, whatever the language.
        const Outcome bad = run(c.language, {});
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.err.trimmed(), c.noAddress) << bad.err.toStdString();
    }
}

} // namespace
