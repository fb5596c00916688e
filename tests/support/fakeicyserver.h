#pragma once
// A SHOUTcast-like server on 127.0.0.1 for tests: serves a chosen response
// header and body in chosen packet sizes, one script per connection, and
// records the requests it received.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QHostAddress>
#include <QSslCertificate>
#include <QTcpServer>
#include <functional>
#include <memory>
#include <map>
#include <vector>

class QTcpSocket;
class QTimer;

namespace plovet::test {

// Building the bytes a server sends.
namespace icy {
// "ICY 200 OK" and the icy- lines; metaInterval 0 leaves out "icy-metaint:".
QByteArray header(int metaInterval, const QString &name = QStringLiteral("Test Radio"),
                  const QString &genre = QStringLiteral("Jazz"),
                  const QString &url = QStringLiteral("http://radio.example/"), int bitRate = 128,
                  const QByteArray &statusLine = "ICY 200 OK");
// A length byte and a zero-padded block holding StreamTitle='title';.
QByteArray titleBlock(const QByteArray &title);
// The block as mpd builds it: the fields, 15 blanks, and the length in
// 16-byte units rounded down, so that blanks pad the last unit.
QByteArray blankPaddedTitleBlock(const QByteArray &title);
// Pseudo-random audio bytes, the same for the same seed.
QByteArray audio(qsizetype size, quint32 seed = 1);
// Audio with a block after every `metaInterval` bytes: `blocks` gives the
// block (length byte included) after interval n (counted from 0); every
// other interval gets a zero length byte.
QByteArray interleave(const QByteArray &audio, int metaInterval,
                      const std::map<int, QByteArray> &blocks = {});
} // namespace icy

// The certificate that TLS tests trust (tests/support/tls/trusted.crt).
QList<QSslCertificate> trustedTestCertificates();

struct ServerScript {
    QByteArray header;        // sent first (may be empty)
    QByteArray body;          // sent after the header
    std::vector<int> packets; // packet sizes, used in turn; empty: one write
    int pauseMs = 0;          // pause between packets
    bool waitForRequest = true;
    bool closeWhenDone = true;
    // Endless streaming: after `body`, keeps sending freshly generated audio
    // interleaved at `endlessMetaInterval` (0: no metadata) in packets of
    // `endlessPacket` bytes every `pauseMs`, until `endlessAudioLimit` audio
    // bytes (-1: until stopped). What was sent is kept in `sentAudio` of the
    // server when `keepSentAudio` is true.
    bool endless = false;
    int endlessMetaInterval = 0;
    int endlessPacket = 16384;
    qint64 endlessAudioLimit = -1;
    // Live: serves the server's broadcast (setBroadcast), which advances
    // with the clock. The connection joins at "now" minus the broadcast's
    // burst and then gets the audio up to "now" every `pauseMs`, with a
    // block after every `endlessMetaInterval` audio bytes that names the
    // song playing there when it changed (else a zero length byte). With
    // `randomPackets` each send is a random 1..20000 bytes.
    bool live = false;
    bool randomPackets = false;
    // Live blocks padded with blanks, as mpd pads them (else zero bytes, as
    // icecast does).
    bool blankPadding = false;
    // Closes the connection (cleanly) this long after it was accepted; -1
    // never.
    int dropAfterMs = -1;
};

// An endless stream: the header with `metaInterval` (0: no metadata), then
// `packet` audio bytes every `pauseMs` until `audioLimit` audio bytes (-1:
// until stopped).
ServerScript endlessScript(int metaInterval, int packet, int pauseMs, qint64 audioLimit = -1);

class FakeIcyServer : public QObject {
    Q_OBJECT
public:
    explicit FakeIcyServer(QObject *parent = nullptr);
    ~FakeIcyServer() override;

    // `port` 0: any free port. A server that comes up late listens on a
    // port chosen before (unusedPort) that refused connections until then.
    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    static quint16 unusedPort();
    // Serves over TLS with the certificate and key of tests/support/tls
    // ("trusted" or "untrusted").
    bool listenTls(const QString &certificateName, const QHostAddress &address = QHostAddress::LocalHost);
    quint16 port() const { return m_server ? m_server->serverPort() : 0; }
    // "http://127.0.0.1:PORT/path" ("https://" when serving TLS; IPv6 in brackets).
    QString address(const QString &path = QStringLiteral("/")) const;

    // Connection n gets scripts[n]; connections past the end get the last.
    void setScripts(const QList<ServerScript> &scripts) { m_scripts = scripts; }
    void setScript(const ServerScript &script) { m_scripts = {script}; }
    // A fault timetable, in place of the scripts: a connection accepted `t`
    // ms after this call gets the first script whose end time is later than
    // `t` (the last one after all of them).
    void setTimetable(const QList<std::pair<qint64, ServerScript>> &timetable);

    // The live broadcast: `audio` plays at `bytesPerSecond` from now on;
    // `titles` maps the audio offset where a song starts to its title.
    void setBroadcast(const QByteArray &audio, const std::map<qint64, QByteArray> &titles,
                      int bytesPerSecond, qint64 burst);
    // Audio offset where each live connection joined.
    QList<qint64> liveJoins;

    // Stops every endless stream (and closes its connection).
    void stopStreaming();

    QList<QByteArray> requests;      // what each connection sent before the reply
    int connections = 0;
    qint64 endlessAudioSent = 0;     // audio bytes of the endless part sent
    bool keepSentAudio = true;
    QByteArray sentAudio;            // the endless part's audio, when kept

private:
    struct Client;
    void onNewConnection();
    void startReply(Client *client);
    void sendNext(Client *client);
    void sendLive(Client *client);
    QByteArray m_broadcast;
    std::map<qint64, QByteArray> m_broadcastTitles;
    int m_broadcastRate = 0;
    qint64 m_broadcastBurst = 0;
    qint64 m_broadcastStartMs = 0;

    bool start(std::unique_ptr<QTcpServer> server, const QHostAddress &address, quint16 port);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QList<ServerScript> m_scripts;
    QList<std::pair<qint64, ServerScript>> m_timetable;
    qint64 m_timetableStartMs = 0;
    std::vector<std::unique_ptr<Client>> m_clients;
};

} // namespace plovet::test
