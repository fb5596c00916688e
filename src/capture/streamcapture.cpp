/*
 * Runs one recording of a station from an address the user typed. StartStream clears the playlist
 * queue and calls openAddress, which opens a StreamSocket; once it is connected the ICY request is
 * sent. Every byte that arrives passes through m_demuxer into IcyEvents that handle() dispatches:
 * the header (status, redirects, station details), audio and metadata. The body is held in m_held
 * until ClassifyBody decides what it is. Audio goes to the listener. A playlist is parsed and its
 * entries queued in m_entries, which tryNextEntry tries in order until audio has arrived. An HLS
 * playlist is handed to an HlsCapture. m_connection is raised whenever the current connection is
 * abandoned; code that saved the number earlier compares it and stops acting on events of a
 * dropped connection.
 */
#include "streamcapture.h"

#include "audioframes.h"
#include "hlscapture.h"
#include "icytext.h"
#include "streamsocket.h"

#include <QAbstractSocket>

namespace plovet {

StreamCapture::StreamCapture(QObject *parent) : QObject(parent) {}

StreamCapture::~StreamCapture()
{
    delete m_hls;
    if (m_socket) {
        // With signals blocked, the socket's closing while it is deleted reaches none of this
        // object's slots.
        m_socket->blockSignals(true);
        delete m_socket;
    }
}

void StreamCapture::setTimeouts(int connectMs, int stallMs)
{
    m_connectTimeoutMs = connectMs;
    m_stallTimeoutMs = stallMs;
}

int StreamCapture::state() const
{
    // An HLS capture fetches over connections of its own and has no socket here; it counts as
    // connected.
    if (m_hls)
        return StreamSocket::Connected;
    return m_socket ? m_socket->state() : StreamSocket::Closed;
}

bool StreamCapture::isHls() const
{
    return m_hls != nullptr;
}

StreamCapture::StartResult StreamCapture::StartStream(const QString &addressText, Continuation continuation)
{
    const int current = state();
    // A start while connecting returns AlreadyConnecting and leaves the attempt under way
    // untouched.
    if (current == StreamSocket::Connecting || current == StreamSocket::ResolvingHost)
        return StartResult::AlreadyConnecting;
    // A line break would end the request line early and start a header of
    // the address's choosing.
    if (addressText.contains(QLatin1Char('\r')) || addressText.contains(QLatin1Char('\n')))
        return StartResult::InvalidAddress;
    dropHls();
    // m_hlsResume is the HLS sequence to resume after; only a new stream starts over from -1, so a
    // continued stream skips segments already recorded.
    if (continuation == Continuation::NewStream)
        m_hlsResume = -1;
    m_entries.clear();
    m_playlistDepth = 0;
    m_playlistName.clear();
    openAddress(addressText);
    return StartResult::Started;
}

void StreamCapture::openAddress(const QString &address)
{
    ParseAddress(address, m_address);
    dropSocket();
    dropHls();
    // Events still queued for the old connection are dropped by the number checks in handle() and
    // onDataArrived.
    ++m_connection;
    m_demuxer.reset();
    m_audioBytes = 0;
    m_redirects = 0;
    m_refusedStatus = 0;
    m_station = StationInfo(); // nothing of an earlier station carries over
    m_sniffing = false;
    m_sniffed.clear();
    m_body = Body::Sniffing;
    m_held.clear();
    m_contentLength = -1;
    m_phase = Phase::Connecting;
    connectSocket();
}

// The attempt at the current address failed before any audio: the next
// address a playlist named is tried. False when none is left (the failure
// is then told).
bool StreamCapture::tryNextEntry()
{
    // Once any audio has been delivered, a failure ends the recording rather than moving on;
    // openAddress sets m_audioBytes back to 0 for each address.
    if (m_entries.isEmpty() || m_audioBytes > 0)
        return false;
    const PlaylistEntry entry = m_entries.takeFirst();
    openAddress(entry.address);
    // Set after openAddress, which does not clear it; handleHeader uses it when the station sends
    // no name.
    m_playlistName = entry.title;
    return true;
}

void StreamCapture::dropHls()
{
    if (!m_hls)
        return;
    HlsCapture *hls = m_hls;
    m_hls = nullptr;
    // The highest sequence seen is kept.
    m_hlsResume = std::max(m_hlsResume, hls->lastSequence());
    hls->stop();
    // deleteLater, because this can run from inside a signal of the HLS capture itself (failed
    // leads to tryNextEntry, openAddress and here).
    hls->deleteLater();
}

StreamSocket *StreamCapture::connectSocket()
{
    auto *socket = new StreamSocket(this);
    m_socket = socket;
    socket->setTimeouts(m_connectTimeoutMs, m_stallTimeoutMs);
    socket->setExtraCaCertificates(m_extraCaCertificates);
    connect(socket, &StreamSocket::dataArrived, this, &StreamCapture::onDataArrived);
    connect(socket, &StreamSocket::errorOccurred, this, &StreamCapture::onSocketError);
    connect(socket, &StreamSocket::closedByPeer, this, &StreamCapture::onClosedByPeer);
    connect(socket, &StreamSocket::stateChanged, this, &StreamCapture::onSocketStateChanged);
    // Success and failure arrive later through stateChanged and errorOccurred.
    socket->connectTo(m_address.host, m_address.port, m_address.secure);
    return socket;
}

void StreamCapture::dropSocket()
{
    if (!m_socket)
        return;
    StreamSocket *socket = m_socket;
    m_socket = nullptr;
    socket->blockSignals(true);
    socket->close();
    socket->deleteLater();
}

QUrl StreamCapture::currentUrl() const
{
    QUrl url;
    url.setScheme(m_address.secure ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_address.host);
    url.setPort(m_address.port);
    return url.resolved(QUrl(m_address.path));
}

void StreamCapture::followRedirect(const QString &location)
{
    m_demuxer.reset(); // nothing of a redirecting response is audio
    m_refusedStatus = 0;
    // m_redirects is reset only by openAddress, so the count runs across a whole chain; the
    // redirect after the MaxRedirects-th fails.
    if (++m_redirects > MaxRedirects) {
        if (!tryNextEntry())
            emit refused(tr("The server redirected more than %1 times").arg(MaxRedirects));
        return;
    }
    // A relative Location is taken from the address that answered.
    const QUrl target = currentUrl().resolved(QUrl(location));
    const QString scheme = target.scheme().toLower();
    if (location.isEmpty() || !target.isValid() || target.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        if (!tryNextEntry())
            emit refused(tr("The server redirected to an address that cannot be used (%1)").arg(location));
        return;
    }

    // The same recording goes on from the new address.
    dropSocket();
    ++m_connection;
    m_address.secure = scheme == QLatin1String("https");
    m_address.host = target.host();
    // The scheme's port applies when the target names none.
    m_address.port = static_cast<quint16>(target.port(m_address.secure ? 443 : 80));
    m_address.path = target.path(QUrl::FullyEncoded);
    if (m_address.path.isEmpty())
        m_address.path = QStringLiteral("/");
    // The query goes into the request line with the path.
    if (target.hasQuery())
        m_address.path += QLatin1Char('?') + target.query(QUrl::FullyEncoded);
    m_body = Body::Sniffing;
    m_held.clear();
    m_contentLength = -1;
    m_phase = Phase::Connecting;
    connectSocket();
}

void StreamCapture::onSocketStateChanged()
{
    // Signals still queued from a socket already dropped are ignored.
    if (!m_socket || sender() != m_socket)
        return;
    // The request goes out once, on the first Connected seen while still connecting.
    if (m_phase == Phase::Connecting && m_socket->state() == StreamSocket::Connected) {
        m_phase = Phase::Requesting;
        m_socket->send(BuildIcyRequest(m_address.path, m_address.host));
    }
}

void StreamCapture::onSocketError(int number, const QString &description)
{
    if (!m_socket || sender() != m_socket)
        return;
    // A body read to its end closes the connection: what it was is decided
    // now.
    if (m_phase == Phase::Streaming && m_body != Body::Audio && number == QAbstractSocket::RemoteHostClosedError) {
        onClosedByPeer();
        return;
    }
    if (tryNextEntry())
        return;
    emit connectionError(number, description);
}

void StreamCapture::onClosedByPeer()
{
    if (!m_socket || sender() != m_socket)
        return;
    // A server that kept the connection open and stopped sending is told
    // apart from one that closed it.
    const QString silence = m_socket->silence();
    // An empty silence text means the server closed the connection itself.
    const auto ended = [this, &silence] {
        if (silence.isEmpty())
            emit closedByServer();
        else
            emit wentSilent(silence);
    };
    if (m_phase == Phase::Streaming && m_body == Body::Sniffing && !m_held.isEmpty()) {
        // Bytes still undecided at the close are classified as complete. The end is reported only
        // when they turned out to be audio that reached the listener; a playlist or refusal is
        // handled inside decideBody.
        decideBody(true);
        if (m_body == Body::Audio && m_audioBytes > 0)
            ended();
        return;
    }
    if (m_phase == Phase::Streaming && m_body == Body::Playlist) {
        // A playlist without Content-Length is read until the server closes it.
        playlistArrived();
        return;
    }
    if (tryNextEntry())
        return;
    ended();
}

void StreamCapture::EndStream()
{
    // Nothing open: nothing to end (a second stop changes nothing).
    if (m_phase == Phase::Idle && !m_socket && !m_hls)
        return;
    // A fresh number makes any loop holding the old one stop. If handling the rest starts another
    // connection (a redirect, the next entry), the number changes again, handle() returns false
    // and ending stops here.
    const quint64 connection = ++m_connection;
    // What is left is separated and handed on: first the bytes that arrived
    // and were not read yet, then what the demultiplexer holds. (A listener
    // never ends the stream from inside a call; it asks after returning.)
    if (m_socket && m_phase == Phase::Streaming) {
        const QByteArray unread = m_socket->readRest();
        if (!unread.isEmpty() && !handle(m_demuxer.feed(unread), connection))
            return;
    }
    // finish hands over what the demultiplexer still held back.
    const std::vector<IcyEvent> rest = m_demuxer.finish();
    if (!handle(rest, connection))
        return;
    // Audio still being looked at is audio once the stream ends.
    if (m_body == Body::Sniffing && !m_held.isEmpty()
        && ClassifyBody(m_station.contentType, m_held, true) == BodyKind::Audio) {
        const QByteArray held = std::exchange(m_held, QByteArray());
        m_body = Body::Audio;
        deliverAudio(held);
    }
    // What arrived of the HLS segment being fetched goes to the recording.
    if (m_hls)
        m_hls->finish();
    dropHls();
    m_entries.clear();
    m_held.clear();
    m_address.host.clear();
    m_address.path.clear();
    // With Idle and no socket or HLS capture, a second EndStream returns at once.
    m_phase = Phase::Idle;
    m_sniffing = false;
    m_sniffed.clear();
    dropSocket();
    emit connectionEnded();
}

void StreamCapture::onDataArrived()
{
    if (!m_socket || sender() != m_socket)
        return;
    const quint64 connection = m_connection;
    // Read until the socket is empty: bytes already buffered bring no new
    // arrival signal.
    for (;;) {
        // The number is checked every round, because handling events may drop the socket or open
        // another connection.
        if (!m_socket || connection != m_connection)
            return;
        const QByteArray bytes = m_socket->readAll();
        if (bytes.isEmpty())
            return;
        // A copy of the events: acting on them may reset the demultiplexer.
        const std::vector<IcyEvent> events = m_demuxer.feed(bytes);
        if (!handle(events, connection))
            return;
    }
}

bool StreamCapture::handle(const std::vector<IcyEvent> &events, quint64 connection)
{
    for (const IcyEvent &event : events) {
        // An earlier event may have moved to another connection; the rest of the list belongs to
        // the abandoned one.
        if (connection != m_connection)
            return false;
        switch (event.kind) {
        case IcyEvent::Header:
            if (!handleHeader(event.bytes()))
                return false;
            break;
        case IcyEvent::Audio:
            handAudio(event.bytes());
            break;
        case IcyEvent::Metadata:
            handleMetadata(event.bytes());
            if (m_listener)
                m_listener->blockReceived();
            break;
        case IcyEvent::NoStream:
            if (!tryNextEntry())
                emit noStream();
            // No stream here: the rest of the events are not acted on.
            return false;
        case IcyEvent::NoMetadata:
            emit warning(tr("the station announces metadata but sends none"));
            break;
        case IcyEvent::OutOfStep:
            emit warning(tr("the station's metadata is out of step; the bytes are recorded as audio"));
            break;
        }
    }
    // False tells the caller that the connection changed while handling.
    return connection == m_connection;
}

bool StreamCapture::handleHeader(QByteArrayView header)
{
    const quint64 connection = m_connection;
    // A header whose first line is neither an HTTP nor an ICY status is taken as a success.
    if (const auto status = ParseStatusLine(header)) {
        const int code = status->code;
        if (code == 301 || code == 302 || code == 303 || code == 307 || code == 308) {
            followRedirect(HeaderField(header, "Location"));
            // The rest of the events belong to the redirecting response.
            return false;
        }
        if (code >= 400) {
            m_demuxer.reset(); // nothing of a refusal is audio
            // The number moves on so the rest of the refused response is dropped; tryNextEntry
            // then opens the next address, if any.
            ++m_connection;
            const QString reason = tr("The server answered %1 %2").arg(code).arg(status->text).trimmed();
            if (!tryNextEntry()) {
                // The status is kept only when no entry is left to try.
                m_refusedStatus = code;
                emit refused(reason);
            }
            return false;
        }
    }
    m_phase = Phase::Streaming;
    m_station.contentType = HeaderField(header, "Content-Type");
    bool lengthRead = false;
    // A missing or unreadable Content-Length leaves -1, meaning the length is unknown.
    m_contentLength = HeaderField(header, "Content-Length").toLongLong(&lengthRead);
    if (!lengthRead)
        m_contentLength = -1;
    applyLines(header, false);
    // "[Unknown]" is the name when the header gave none; the title of the playlist entry being
    // tried is used instead.
    if (m_station.name == QLatin1String("[Unknown]") && !m_playlistName.isEmpty()) {
        m_station.name = m_playlistName;
        emit stationChanged();
    }
    // The type alone may tell what the body is; otherwise its first bytes do.
    m_body = Body::Sniffing;
    m_held.clear();
    // The body may turn out a web page or a playlist: the capture itself
    // then left this connection.
    decideBody(false);
    // decideBody may have moved to another connection (a playlist, a refusal). A body still
    // undecided returns true so the events that follow are held.
    if (connection != m_connection || m_body != Body::Audio)
        return connection == m_connection;
    if (m_station.bitRate == 0) {
        // ice-audio-info is read only when no bit rate line gave one. A rate found here stops the
        // frame sniffing that decideBody started.
        if (const auto rate = BitRateFromAudioInfo(HeaderField(header, "ice-audio-info"))) {
            m_station.bitRate = *rate;
            m_sniffing = false;
            emit stationChanged();
        }
    }
    coalesceReads();
    return true;
}

void StreamCapture::handAudio(QByteArrayView audio)
{
    if (audio.isEmpty())
        return;
    // A body not yet known to be audio is held rather than recorded.
    if (m_body != Body::Audio) {
        takeBody(audio);
        return;
    }
    deliverAudio(audio);
}

// The body before it is known to be audio: held (at most BodySniffSize
// while looked at; a playlist up to MaxFetchedPlaylistSize).
void StreamCapture::takeBody(QByteArrayView bytes)
{
    m_held.append(bytes);
    if (m_body == Body::Sniffing) {
        decideBody(false);
        return;
    }
    if (m_held.size() > MaxFetchedPlaylistSize) {
        refuseBody(tr("The playlist is larger than %1 bytes").arg(MaxFetchedPlaylistSize));
        return;
    }
    // E.g. Content-Length 300: the playlist is parsed as soon as 300 bytes are held, without
    // waiting for the close.
    if (m_contentLength >= 0 && m_held.size() >= m_contentLength)
        playlistArrived();
}

void StreamCapture::decideBody(bool complete)
{
    const quint64 connection = m_connection;
    // complete is true only when the connection has closed, so nothing more can arrive.
    switch (ClassifyBody(m_station.contentType, m_held, complete)) {
    case BodyKind::Undecided:
        return;
    case BodyKind::Audio: {
        m_body = Body::Audio;
        // The bit rate is to be read from the first frames of the audio.
        if (m_station.bitRate == 0)
            m_sniffing = true; // read it from the first frames
        coalesceReads();
        // m_held is emptied before delivery, and the held bytes are recorded first.
        const QByteArray held = std::exchange(m_held, QByteArray());
        if (!held.isEmpty())
            deliverAudio(held);
        return;
    }
    case BodyKind::Playlist:
        m_body = Body::Playlist;
        // Otherwise the playlist keeps arriving through takeBody or ends at the close.
        if (complete || (m_contentLength >= 0 && m_held.size() >= m_contentLength))
            playlistArrived();
        else if (m_held.size() > MaxFetchedPlaylistSize)
            refuseBody(tr("The playlist is larger than %1 bytes").arg(MaxFetchedPlaylistSize));
        return;
    case BodyKind::WebPage:
    case BodyKind::Other:
        // The reason is worded from a classification of the held bytes as if they were complete.
        refuseBody(NotAStreamReason(ClassifyBody(m_station.contentType, m_held, true), m_station.contentType));
        break;
    }
    Q_UNUSED(connection);
}

void StreamCapture::refuseBody(const QString &reason)
{
    m_held.clear();
    dropSocket();
    // Queued events of this connection are dropped.
    ++m_connection;
    m_demuxer.reset();
    if (!tryNextEntry())
        emit notAStream(reason);
}

// The whole playlist is here: HLS is recorded from it; the addresses of
// any other playlist are tried in order, before those still waiting.
void StreamCapture::playlistArrived()
{
    const QByteArray body = std::exchange(m_held, QByteArray());
    // The playlist's own address is the base for its relative entries.
    const QUrl base = currentUrl();
    dropSocket();
    ++m_connection;
    m_demuxer.reset();
    const ParsedPlaylist playlist = ParsePlaylist(body, base);
    if (playlist.kind == ParsedPlaylist::Kind::Hls) {
        // The HLS capture gets the body whole.
        startHls(body);
        return;
    }
    if (playlist.kind == ParsedPlaylist::Kind::NotAPlaylist || playlist.entries.isEmpty()) {
        if (!tryNextEntry())
            emit notAStream(tr("The playlist names no stream"));
        return;
    }
    // m_playlistDepth counts playlists followed since StartStream; the playlist past
    // MaxPlaylistDepth is refused.
    if (++m_playlistDepth > MaxPlaylistDepth) {
        if (!tryNextEntry())
            emit notAStream(tr("The playlist names playlists more than %1 deep").arg(MaxPlaylistDepth));
        return;
    }
    QList<PlaylistEntry> entries = playlist.entries;
    // The playlist's own title names the station; else each entry's.
    for (PlaylistEntry &entry : entries) {
        // A playlist title replaces the title of each of its entries.
        if (!playlist.title.isEmpty())
            entry.title = playlist.title;
    }
    // New entries go before those still waiting: queue [C] and a playlist naming [A, B] give [A,
    // B, C].
    m_entries = entries + m_entries;
    tryNextEntry();
}

void StreamCapture::startHls(const QByteArray &playlist)
{
    const QUrl address = currentUrl();
    auto *hls = new HlsCapture(this);
    // Each handler compares its capture with m_hls, so signals from a capture already dropped are
    // ignored.
    m_hls = hls;
    m_phase = Phase::Streaming;
    m_body = Body::Audio;
    hls->setListener(&m_hlsListener);
    hls->setMaxBandwidth(m_hlsMaxBandwidth);
    hls->setStallTimeout(m_stallTimeoutMs);
    hls->setExtraCaCertificates(m_extraCaCertificates);
    hls->setResumeAfter(m_hlsResume);
    connect(hls, &HlsCapture::failed, this, [this, hls](int status, int networkError, const QString &reason) {
        if (hls != m_hls || tryNextEntry())
            return;
        // A positive status is an HTTP refusal; otherwise the network error is reported.
        if (status > 0) {
            m_refusedStatus = status;
            emit refused(reason);
        } else {
            emit connectionError(networkError, reason);
        }
    });
    connect(hls, &HlsCapture::notRecordable, this, [this, hls](const QString &reason) {
        if (hls == m_hls && !tryNextEntry())
            emit notAStream(reason);
    });
    connect(hls, &HlsCapture::ended, this, [this, hls] {
        if (hls == m_hls && !tryNextEntry())
            emit closedByServer();
    });
    connect(hls, &HlsCapture::formatChanged, this, [this, hls] {
        if (hls != m_hls)
            return;
        m_station.contentType = hls->contentType();
        m_station.bitRate = hls->bitRate();
        emit stationChanged();
    });
    connect(hls, &HlsCapture::warning, this, &StreamCapture::warning);
    hls->start(address, playlist);
}

void StreamCapture::HlsListener::audioReceived(const char *data, qsizetype size)
{
    // HLS audio counts too, so tryNextEntry gives up once HLS audio has arrived.
    m_capture.m_audioBytes += size;
    if (m_capture.m_listener)
        m_capture.m_listener->audioReceived(data, size);
}

void StreamCapture::HlsListener::titleReceived(const QString &title)
{
    if (m_capture.m_listener)
        m_capture.m_listener->titleReceived(title);
}

void StreamCapture::deliverAudio(QByteArrayView audio)
{
    if (audio.isEmpty())
        return;
    m_audioBytes += audio.size();
    if (m_sniffing)
        sniffBitRate(audio);
    if (m_listener)
        m_listener->audioReceived(audio.data(), audio.size());
}

void StreamCapture::sniffBitRate(QByteArrayView audio)
{
    // Only the first BitRateSniffSize bytes of audio are collected in all.
    m_sniffed.append(audio.first(std::min(audio.size(), BitRateSniffSize - m_sniffed.size())));
    // Enough frames to average a variable rate, or all that will be looked at.
    const bool full = m_sniffed.size() >= BitRateSniffSize;
    // Below 8 KiB there are too few frames to average.
    if (!full && m_sniffed.size() < 8 * 1024)
        return;
    const auto rate = AverageFrameBitRate(m_sniffed);
    // With no rate yet the sniffing goes on; once BitRateSniffSize bytes are held it stops with or
    // without one.
    if (!rate && !full)
        return;
    m_sniffing = false;
    m_sniffed.clear();
    if (rate && *rate > 0) {
        m_station.bitRate = *rate;
        coalesceReads();
        emit stationChanged();
    }
}

// Once the stream's pace is known, the socket wakes the program about once a
// second instead of once a packet.
void StreamCapture::coalesceReads()
{
    if (m_socket && m_station.bitRate > 0 && m_phase == Phase::Streaming)
        m_socket->setReadThreshold(int(std::min<qint64>(qint64(m_station.bitRate) * 1000 / 8, StreamSocket::MaxReadThreshold)));
}

void StreamCapture::handleMetadata(QByteArrayView block)
{
    // A block without CR LF is read as key='value'; pairs; one with CR LF is read as header-like
    // lines.
    if (block.indexOf(QByteArrayView("\r\n")) < 0) {
        for (const QString &title : StreamTitlesIn(block)) {
            if (m_listener)
                m_listener->titleReceived(title);
        }
        return;
    }
    applyLines(block, true);
}

void StreamCapture::applyLines(QByteArrayView text, bool inMetadata)
{
    bool changed = false;
    for (const IcyLine &line : ParseIcyLines(text)) {
        switch (line.kind) {
        case IcyLine::Url:
            m_station.homePage = line.text;
            changed = true;
            break;
        case IcyLine::BitRate:
            m_station.bitRate = line.number;
            changed = true;
            break;
        case IcyLine::Name:
            if (inMetadata) {
                // In metadata a name line is a song title. Station changes gathered so far are
                // announced first, so they come before the title.
                if (changed)
                    emit stationChanged();
                changed = false;
                if (m_listener)
                    m_listener->titleReceived(line.text);
            } else {
                m_station.name = line.text;
                // The tooltip takes the home page read so far, so only a Url line before the Name
                // line is used.
                m_station.nameTooltip = m_station.homePage;
                changed = true;
            }
            break;
        case IcyLine::Genre:
            m_station.genre = line.text;
            changed = true;
            break;
        case IcyLine::MetaInterval:
            break; // the demultiplexer reads it from the header itself
        }
    }
    // One stationChanged at most is emitted for the lines after the last title.
    if (changed)
        emit stationChanged();
}

} // namespace plovet
