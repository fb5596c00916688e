/*
 * Serves health and Prometheus metrics over plain HTTP/1.1 from the runner's station jobs.
 * onNewConnection admits up to MaxClients sockets, each with a single-shot timeout; onReadable
 * gathers the request in a socket property until a blank line ends the header, then parses the
 * request line and routes /healthz and /metrics. answer() writes one reply with Connection: close
 * and marks the socket answered so later bytes are drained. metricsText builds the text from each
 * job's state, counters and session, plus process figures.
 */
#include "metricsserver.h"

#include "recordrunner.h"

#include <QDateTime>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

namespace plovet {

namespace {

// The time the process started, as seconds since the epoch: taken when the
// first metrics server is made, which is at the program's start.
double processStartSeconds()
{
    // The static local is set on the first call only; the constructor calls this, so the value is
    // the time the server was made, not the first scrape.
    static const double start = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    return start;
}

double cpuSeconds()
{
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    // Sums user and system CPU time; each timeval becomes seconds, e.g. 2 s and 500000 µs give
    // 2.5.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Resident memory from /proc/self/statm (its second field, in pages).
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The line holds page counts separated by spaces; e.g. a second field of 1200 with 4096-byte
    // pages gives 1200 × 4096 = 4915200 bytes.
    const QList<QByteArray> fields = statm.readLine(256).split(' ');
    if (fields.size() < 2)
        return 0;
    return fields.at(1).trimmed().toLongLong() * qint64(::sysconf(_SC_PAGESIZE));
}

QByteArray number(double value)
{
    // Fifteen significant digits in the shorter of fixed or exponent form, so fractional seconds
    // keep millisecond detail.
    return QByteArray::number(value, 'g', 15);
}

} // namespace

QString PrometheusLabelValue(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('"'))
            escaped += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else
            escaped += c;
    }
    return escaped;
}

MetricsServer::MetricsServer(const RecordRunner &runner, QObject *parent)
    : QObject(parent), m_runner(runner)
{
    processStartSeconds();
    connect(&m_server, &QTcpServer::newConnection, this, &MetricsServer::onNewConnection);
}

QString MetricsServer::listen(const QHostAddress &address, quint16 port)
{
    if (m_server.listen(address, port))
        return {};
    return m_server.errorString();
}

void MetricsServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Connections over the cap are dropped at once; the count drops again when an admitted
        // socket is destroyed, so each one counts until it is deleted.
        if (m_clients >= MaxClients) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_clients;
        connect(socket, &QObject::destroyed, this, [this] { --m_clients; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // A client that sends slowly, or reads slowly, is dropped.
        auto *timeout = new QTimer(socket);
        // The timer is the socket's child, so it goes with the socket; traffic never restarts it,
        // so the whole exchange must finish within ClientTimeoutMs.
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        timeout->start(ClientTimeoutMs);
    }
}

void MetricsServer::onReadable(QTcpSocket *socket)
{
    // Later bytes are read and discarded so they do not pile up in the socket's buffer.
    if (socket->property("answered").toBool()) {
        socket->readAll(); // what follows the request is not read
        return;
    }
    // The request is kept only up to its limit; the header's end must come
    // within it.
    QByteArray request = socket->property("request").toByteArray();
    // Reads at most one byte past MaxRequestBytes in total, so a header that never ends within the
    // limit shows up as a size above it.
    request += socket->read(MaxRequestBytes + 1 - request.size());
    socket->setProperty("request", request);
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0) {
        if (request.size() > MaxRequestBytes)
            answer(socket, "431 Request Header Fields Too Large", "the request is too large\n", true);
        return;
    }
    // The request line is everything before the first CRLF; it must be exactly method, target and
    // an HTTP/1.x version separated by single spaces.
    const QByteArray line = request.left(request.indexOf("\r\n"));
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || !parts.at(2).startsWith("HTTP/1.")) {
        answer(socket, "400 Bad Request", "bad request\n", true);
        return;
    }
    const QByteArray &method = parts.at(0);
    // HEAD gets the same status and headers, including the body's Content-Length, but no body.
    const bool head = method == "HEAD";
    if (method != "GET" && !head) {
        answer(socket, "405 Method Not Allowed", "only GET and HEAD\n", true, "text/plain; charset=utf-8",
               "Allow: GET, HEAD\r\n");
        return;
    }
    QByteArray path = parts.at(1);
    // The query string is ignored, so /metrics?x=1 is served as /metrics.
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    if (path == "/healthz")
        answer(socket, "200 OK", "ok\n", !head);
    else if (path == "/metrics")
        answer(socket, "200 OK", metricsText(), !head, "text/plain; version=0.0.4; charset=utf-8");
    else
        answer(socket, "404 Not Found", "not found; try /healthz or /metrics\n", !head);
}

void MetricsServer::answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &body, bool withBody,
                           const QByteArray &contentType, const QByteArray &extraHeaders)
{
    // Clearing the kept request and setting the flag means any later readyRead only drains, never
    // parses again.
    socket->setProperty("answered", true);
    socket->setProperty("request", QVariant());
    QByteArray reply = "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType
                       + "\r\nContent-Length: " + QByteArray::number(body.size())
                       + "\r\nCache-Control: no-store\r\nConnection: close\r\n" + extraHeaders + "\r\n";
    if (withBody)
        reply += body;
    socket->write(reply);
    // The reply is queued first; disconnectFromHost closes once it is written, and the
    // disconnected signal then deletes the socket.
    socket->disconnectFromHost();
}

QByteArray MetricsServer::metricsText() const
{
    QByteArray text;
    const auto family = [&text](const char *name, const char *type, const char *help) {
        text += QByteArray("# HELP ") + name + ' ' + help + "\n# TYPE " + name + ' ' + type + '\n';
    };
    const auto label = [](const QString &value) { return PrometheusLabelValue(value).toUtf8(); };
    const auto &jobs = m_runner.jobs();

    family("plovet_stations", "gauge", "Stations this process records.");
    text += "plovet_stations " + QByteArray::number(qint64(jobs.size())) + '\n';

    family("plovet_station_state", "gauge", "1 for the state the station is in, 0 for the others.");
    // Every station gets one sample per known state name, 1 for its current state and 0 for every
    // other, so exactly one of its samples is 1.
    for (const auto &job : jobs) {
        const QString state = job->state();
        for (const QString &name : StationJob::stateNames())
            text += "plovet_station_state{station=\"" + label(job->spec().name) + "\",state=\"" + name.toUtf8()
                    + "\"} " + (name == state ? "1" : "0") + '\n';
    }
    family("plovet_station_audio_bytes_total", "counter", "Audio bytes the station's recordings wrote.");
    for (const auto &job : jobs)
        text += "plovet_station_audio_bytes_total{station=\"" + label(job->spec().name) + "\"} "
                + QByteArray::number(job->audioBytesTotal()) + '\n';
    family("plovet_station_reconnects_total", "counter",
           "Broken streams connected again and failed first connections tried again.");
    for (const auto &job : jobs)
        text += "plovet_station_reconnects_total{station=\"" + label(job->spec().name) + "\"} "
                + QByteArray::number(job->reconnects()) + '\n';
    family("plovet_station_title_changes_total", "counter", "Titles the station announced.");
    for (const auto &job : jobs)
        text += "plovet_station_title_changes_total{station=\"" + label(job->spec().name) + "\"} "
                + QByteArray::number(job->titleChanges()) + '\n';
    family("plovet_station_last_audio_age_seconds", "gauge",
           "Seconds since the station's audio last arrived (stations that had audio).");
    for (const auto &job : jobs) {
        const qint64 ms = job->session().msSinceAudio();
        // Stations that never had audio (msSinceAudio returns -1) are left out rather than given a
        // value.
        if (ms >= 0)
            text += "plovet_station_last_audio_age_seconds{station=\"" + label(job->spec().name) + "\"} "
                    + number(double(ms) / 1000.0) + '\n';
    }
    family("plovet_station_file_info", "gauge", "The file the station writes (or wrote last).");
    for (const auto &job : jobs) {
        const QString file = job->session().currentFile();
        if (!file.isEmpty())
            text += "plovet_station_file_info{station=\"" + label(job->spec().name) + "\",file=\"" + label(file)
                    + "\"} 1\n";
    }
    family("process_cpu_seconds_total", "counter", "User and system CPU time spent in seconds.");
    text += "process_cpu_seconds_total " + number(cpuSeconds()) + '\n';
    family("process_resident_memory_bytes", "gauge", "Resident memory size in bytes.");
    text += "process_resident_memory_bytes " + QByteArray::number(residentBytes()) + '\n';
    family("process_start_time_seconds", "gauge", "Start time of the process since unix epoch in seconds.");
    text += "process_start_time_seconds " + number(processStartSeconds()) + '\n';
    return text;
}

} // namespace plovet
