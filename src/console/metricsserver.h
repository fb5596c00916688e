#pragma once
// The health and metrics endpoint of plovet-record (--listen): a small,
// read-only HTTP server on the event loop. GET or HEAD of /healthz answers
// 200 while the loop runs; /metrics gives the stations' state and counters
// and the process's CPU time and memory in Prometheus's text format.
//
// It is built for a scraper on a trusted network, and stays harmless on an
// untrusted one: a request is at most MaxRequestBytes, a client that takes
// longer than ClientTimeoutMs is dropped, at most MaxClients are served at
// once, every connection closes after its one answer, and nothing a request
// says changes anything.

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace plovet {

class RecordRunner;

// `text` as the value of a label: backslash, double quote and line feed
// escaped as the text format wants them.
QString PrometheusLabelValue(const QString &text);

class MetricsServer : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxRequestBytes = 8192;
    static constexpr int ClientTimeoutMs = 5000;
    static constexpr int MaxClients = 32;

    explicit MetricsServer(const RecordRunner &runner, QObject *parent = nullptr);

    // Why it cannot listen there; empty when it listens.
    QString listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }

    // The /metrics page.
    QByteArray metricsText() const;

private:
    void onNewConnection();
    void onReadable(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &body, bool withBody,
                const QByteArray &contentType = "text/plain; charset=utf-8", const QByteArray &extraHeaders = {});

    const RecordRunner &m_runner;
    QTcpServer m_server;
    int m_clients = 0;
};

} // namespace plovet
