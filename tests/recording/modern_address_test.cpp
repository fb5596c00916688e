// Secure streams, redirections, HTTP refusals and IPv6 literals, against
// real servers on the loopback interface.

#include "fakeicyserver.h"
#include "recorder.h"
#include "scripteddialogs.h"
#include "streamaddress.h"
#include "testutil.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet;
using namespace plovet::test;

namespace {

// Every failure message begins with this text, and Failures appends a "Reason: ..." line to it, so
// the tests can compare whole messages.
const QString UnableToConnect = QStringLiteral("Plovet was unable to connect to this stream!\n\n");

// The ICY header announces a metadata interval of 8192, and the body interleaves the audio with
// the "Secure - Song" title block at that interval. The packets go into the script unchanged and
// are empty by default.
ServerScript streamScript(const QByteArray &audio, std::vector<int> packets = {})
{
    ServerScript s;
    s.header = icy::header(8192);
    s.body = icy::interleave(audio, 8192, {{1, icy::titleBlock("Secure - Song")}});
    s.packets = std::move(packets);
    return s;
}

// The header carries the given status code and the Location verbatim, so an empty location yields
// an empty Location header. The HTML body would land in out.mp3 if the recorder treated the answer
// as a stream, which the empty-output checks would catch.
ServerScript redirectScript(int code, const QString &location)
{
    ServerScript s;
    s.header = "HTTP/1.1 " + QByteArray::number(code) + " Moved\r\nLocation: " + location.toUtf8()
               + "\r\nContent-Type: text/html\r\n\r\n";
    s.body = "<html><body>This stream has moved.</body></html>";
    return s;
}

// The failures the recorder reports, in the words the window shows them.
struct Failures {
    // Each stopped signal becomes one message. NoStream gets a fixed reason. ConnectionFailed and
    // Refused quote the recorder's detail and add a period. Any other reason is recorded as
    // "unexpected stop" with its number, so an equality check shows which reason came instead.
    explicit Failures(Recorder &recorder)
    {
        QObject::connect(&recorder, &Recorder::stopped, &context, [this](Recorder::StopReason reason, const QString &detail) {
            if (reason == Recorder::StopReason::NoStream)
                messages << UnableToConnect + "Reason: There is no stream available on this address.";
            else if (reason == Recorder::StopReason::ConnectionFailed || reason == Recorder::StopReason::Refused)
                messages << UnableToConnect + "Reason: " + detail + ".";
            else
                messages << QStringLiteral("unexpected stop %1").arg(static_cast<int>(reason));
        });
    }
    // Using this object as the receiver ends the connection when the Failures is destroyed. A loop
    // that makes a fresh Failures per case therefore never calls into a dead object's lambda.
    QObject context; // ends the connection with this object
    qsizetype count() const { return messages.size(); }
    void clear() { messages.clear(); }
    QStringList messages;
};

// Each test gets a temporary folder and a recorder writing into it, with scripted answers for any
// dialog the recorder raises.
class ModernAddressTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Starts a recording of `address` into out.mp3 and waits for its end.
    void record(const QString &address)
    {
        recorder.setStreamAddress(address);
        recorder.setOutputPath(dir.filePath("out.mp3"));
        // When the start fails at once there is nothing to wait for. The failure still arrives
        // through stopped, which the tests wait on separately.
        if (recorder.StartGettingStream())
            ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }, 30000));
    }
    QByteArray output() const { return readFile(dir.filePath("out.mp3")); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // This is declared after dir, so the folder exists before the recorder is built with its path.
    Recorder recorder{dir.path(), dialogs};
};

} // namespace

// The cases show the parsing rules. The scheme is matched without regard to case. Https defaults
// to port 443 and everything else to 80. A missing path becomes "/". The brackets are stripped
// from an IPv6 host.
TEST(ParseAddressSchemes, SecureAndIpv6Addresses)
{
    struct Case {
        QString text;
        QString host;
        quint16 port;
        QString path;
        bool secure;
    } cases[] = {
        {"https://radio.example/live", "radio.example", 443, "/live", true},
        {"HTTPS://radio.example:8443/live", "radio.example", 8443, "/live", true},
        {"http://radio.example/live", "radio.example", 80, "/live", false},
        {"radio.example:8000", "radio.example", 8000, "/", false},
        {"http://[::1]:8000/live", "::1", 8000, "/live", false},
        {"https://[2001:db8::7]/x", "2001:db8::7", 443, "/x", true},
        {"[::1]", "::1", 80, "/", false},
    };
    for (const Case &c : cases) {
        StreamAddress a;
        ParseAddress(c.text, a);
        EXPECT_EQ(a.host, c.host) << c.text.toStdString();
        EXPECT_EQ(a.port, c.port) << c.text.toStdString();
        EXPECT_EQ(a.path, c.path) << c.text.toStdString();
        EXPECT_EQ(a.secure, c.secure) << c.text.toStdString();
    }
}

// Audio of 30 × 8192 + 17 bytes ends with a partial metadata interval, and the listed packets
// split the data at uneven points. The output must still equal the audio exactly, with the title
// blocks removed.
TEST_F(ModernAddressTest, SecureStreamIsRecordedByteExact)
{
    FakeIcyServer server;
    ASSERT_TRUE(server.listenTls("trusted"));
    const QByteArray audio = icy::audio(30 * 8192 + 17, 31);
    server.setScript(streamScript(audio, {1, 700, 5000, 16000}));
    recorder.capture().setExtraCaCertificates(trustedTestCertificates());
    ASSERT_TRUE(server.address().startsWith("https://127.0.0.1:"));
    record(server.address("/secure"));
    EXPECT_TRUE(output() == audio);
    EXPECT_EQ(recorder.titles().current, "Secure - Song");
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /secure HTTP/1.0\r\nHost: 127.0.0.1\r\n"));
}

// The reason must carry a numbered code and the certificate library's wording about a self-signed
// certificate. Nothing may be written, and the recorder must have stopped.
TEST_F(ModernAddressTest, UntrustedCertificateIsRefusedWithTheReason)
{
    FakeIcyServer server;
    ASSERT_TRUE(server.listenTls("untrusted"));
    server.setScript(streamScript(icy::audio(8192, 32)));
    recorder.capture().setExtraCaCertificates(trustedTestCertificates()); // not this one
    Failures failed(recorder);
    record(server.address());
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    const QString message = failed.messages[0];
    EXPECT_TRUE(message.startsWith(UnableToConnect + "Reason: (13) ")) << message.toStdString();
    EXPECT_TRUE(message.contains("self-signed", Qt::CaseInsensitive)) << message.toStdString();
    EXPECT_TRUE(message.endsWith("."));
    EXPECT_TRUE(output().isEmpty());
    EXPECT_FALSE(recorder.isRunning());
}

// The first server sends the recorder to plain's /start. Plain's first script answers with a
// relative location, and its second script serves the stream. This is why plain must see exactly
// two requests, in that order, with the relative path resolved against plain's own address.
TEST_F(ModernAddressTest, RedirectionsAreFollowedIntoTheSameFile)
{
    FakeIcyServer plain, secure, first;
    ASSERT_TRUE(plain.listen());
    ASSERT_TRUE(secure.listenTls("trusted"));
    ASSERT_TRUE(first.listen());
    recorder.capture().setExtraCaCertificates(trustedTestCertificates());

    // http -> http on another server and path, relative location in between.
    const QByteArray audio1 = icy::audio(10 * 8192, 33);
    plain.setScripts({redirectScript(302, "/moved/here?x=1"), streamScript(audio1)});
    first.setScript(redirectScript(301, plain.address("/start")));
    record(first.address("/old"));
    EXPECT_TRUE(output() == audio1);
    ASSERT_EQ(plain.requests.size(), 2);
    EXPECT_TRUE(plain.requests[0].startsWith("GET /start HTTP/1.0\r\n"));
    EXPECT_TRUE(plain.requests[1].startsWith("GET /moved/here?x=1 HTTP/1.0\r\n"));

    // http -> https, each of the redirect codes.
    for (const int code : {302, 303, 307, 308}) {
        const QByteArray audio2 = icy::audio(6 * 8192 + code, 34);
        secure.setScript(streamScript(audio2));
        first.setScript(redirectScript(code, secure.address("/tls")));
        dialogs.answers = {Answer::Yes}; // overwrite out.mp3
        record(first.address());
        EXPECT_TRUE(output() == audio2) << code;
    }
}

// A server that always redirects to itself is connected to six times: the original request plus
// five follow-ups. Then the recorder gives up.
TEST_F(ModernAddressTest, RedirectLoopAndUnusableLocationsFail)
{
    FakeIcyServer server;
    ASSERT_TRUE(server.listen());
    server.setScript(redirectScript(302, "/again"));
    Failures failed(recorder);
    record(server.address());
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed.messages[0], UnableToConnect + "Reason: The server redirected more than 5 times.");
    EXPECT_EQ(server.connections, 6);
    EXPECT_TRUE(output().isEmpty());

    // Both an empty location and an ftp address fail the same way, and each leaves out.mp3 empty.
    for (const QString &location : {QString(), QStringLiteral("ftp://files.example/x")}) {
        failed.clear();
        server.setScript(redirectScript(302, location));
        dialogs.answers = {Answer::Yes};
        record(server.address());
        ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
        EXPECT_TRUE(failed.messages[0].startsWith(
            UnableToConnect + "Reason: The server redirected to an address that cannot be used"));
        EXPECT_TRUE(output().isEmpty());
    }
}

// A 404 is only treated as "no stream" when it comes on an ICY status line. The HTTP 404 and the
// other refusals quote the server's code and text. The body carries audio after the HTML, so an
// empty output shows that nothing was recorded past a refusal.
TEST_F(ModernAddressTest, HttpRefusalsQuoteTheServersStatus)
{
    struct Case {
        QByteArray statusLine;
        QString reason;
    } cases[] = {
        {"HTTP/1.0 403 Forbidden", "Reason: The server answered 403 Forbidden."},
        {"HTTP/1.1 503 Service Unavailable", "Reason: The server answered 503 Service Unavailable."},
        {"ICY 401 Service Unavailable", "Reason: The server answered 401 Service Unavailable."},
        {"HTTP/1.0 404 Not Found", "Reason: The server answered 404 Not Found."},
        {"ICY 404 Resource Not Found", "Reason: There is no stream available on this address."},
    };
    FakeIcyServer server;
    ASSERT_TRUE(server.listen());
    for (const Case &c : cases) {
        ServerScript s;
        s.header = c.statusLine + "\r\nContent-Type: text/html\r\n\r\n";
        s.body = "<html>go away</html>" + icy::audio(20000, 35);
        server.setScript(s);
        // A new Failures is made per case, so messages[0] always belongs to this case.
        Failures failed(recorder);
        dialogs.answers = {Answer::Yes};
        record(server.address());
        ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
        const QString message = failed.messages[0];
        EXPECT_EQ(message, UnableToConnect + c.reason);
        EXPECT_TRUE(output().isEmpty()) << c.statusLine.toStdString();
    }
}

// The test is skipped when no IPv6 loopback can be bound. The Host header must carry the address
// without brackets.
TEST_F(ModernAddressTest, Ipv6LiteralConnects)
{
    FakeIcyServer server;
    if (!server.listen(QHostAddress::LocalHostIPv6))
        GTEST_SKIP() << "this machine has no IPv6 loopback";
    const QByteArray audio = icy::audio(5 * 8192, 36);
    server.setScript(streamScript(audio));
    ASSERT_TRUE(server.address().startsWith("http://[::1]:"));
    record(server.address("/v6"));
    EXPECT_TRUE(output() == audio);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /v6 HTTP/1.0\r\nHost: ::1\r\n"));
}

// A plain TCP listener accepts the connection but never starts TLS. With the first time-out set to
// 300, the attempt must end with the timed-out reason well inside waitUntil's wait.
TEST_F(ModernAddressTest, ConnectionThatNeverCompletesTimesOut)
{
    // A server that accepts but never answers the TLS greeting: the attempt
    // must fail with a time-out instead of waiting on.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    recorder.capture().setTimeouts(300, 60000);
    Failures failed(recorder);
    record(QStringLiteral("https://127.0.0.1:%1/").arg(mute.serverPort()));
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed.messages[0], UnableToConnect + "Reason: (5) Connection timed out.");
    EXPECT_FALSE(recorder.isRunning());
}
