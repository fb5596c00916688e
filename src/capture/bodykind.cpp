/*
 * Classifies an HTTP body by its Content-Type first, and by its opening bytes only when the type
 * is missing or generic. The byte tests look for playlist and page signatures in a lowered,
 * trimmed copy, then for audio signatures and MPEG/ADTS frame chains in the raw bytes, and last
 * for a bare list of addresses. Undecided comes back only while more bytes could still change the
 * answer.
 */
#include "bodykind.h"

#include "audioframes.h"

#include <QCoreApplication>

namespace plovet {

namespace {

QString baseType(const QString &contentType)
{
    // Drops parameters and folds case: "Audio/MPEG; charset=x" becomes "audio/mpeg".
    return contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

bool oneOf(const QString &type, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (type == QLatin1String(name))
            return true;
    }
    return false;
}

BodyKind kindFromType(const QString &type)
{
    // This test comes before the audio/ prefix test because several playlist types begin with
    // "audio/".
    if (oneOf(type, {"audio/x-scpls", "audio/scpls", "application/pls+xml", "audio/x-mpegurl", "audio/mpegurl",
                     "application/x-mpegurl", "application/vnd.apple.mpegurl", "application/vnd.apple.mpegurl.audio",
                     "application/xspf+xml", "video/x-ms-asf", "video/x-ms-asx", "audio/x-ms-asx", "video/x-ms-wax",
                     "audio/x-ms-wax", "video/x-ms-wvx"}))
        return BodyKind::Playlist;
    if (type.startsWith(QLatin1String("audio/")) || oneOf(type, {"application/ogg", "video/mp2t", "video/mp4"}))
        return BodyKind::Audio;
    if (oneOf(type, {"text/html", "application/xhtml+xml"}))
        return BodyKind::WebPage;
    return BodyKind::Undecided;
}

// Types that say nothing about the body: the first bytes decide.
bool isGeneric(const QString &type)
{
    return type.isEmpty()
        || oneOf(type, {"text/plain", "application/octet-stream", "binary/octet-stream", "application/unknown",
                        "application/x-unknown", "unknown/unknown", "text/xml", "application/xml"});
}

QByteArray lowerStart(QByteArrayView start)
{
    // Only the first 512 bytes are lowered for the text tests; the audio tests below read `start`
    // itself.
    QByteArray text = start.first(std::min<qsizetype>(start.size(), 512)).toByteArray().toLower();
    // A byte-order mark and blank lines may come before a playlist or a page.
    if (text.startsWith("\xef\xbb\xbf"))
        text.remove(0, 3);
    return text.trimmed();
}

BodyKind kindFromBytes(QByteArrayView start, bool complete)
{
    const QByteArray text = lowerStart(start);
    if (text.startsWith("#extm3u") || text.startsWith("[playlist]") || text.startsWith("<asx")
        || text.startsWith("<playlist"))
        return BodyKind::Playlist;
    if (text.startsWith("<!doctype html") || text.startsWith("<html"))
        return BodyKind::WebPage;
    if (text.startsWith("<?xml")) {
        // The root element tells an XSPF playlist from other XML (a page in
        // XHTML, a feed).
        if (text.contains("<playlist") || text.contains("<asx"))
            return BodyKind::Playlist;
        if (text.contains("<html"))
            return BodyKind::WebPage;
        // Short XML whose root element has not shown yet waits for more bytes, up to 512 bytes or
        // the end of the body.
        return text.size() < 512 && !complete ? BodyKind::Undecided : BodyKind::Other;
    }
    // These checks are case-sensitive and run on the raw bytes: Ogg, ID3-tagged audio and FLAC.
    if (start.startsWith("OggS") || start.startsWith("ID3") || start.startsWith("fLaC"))
        return BodyKind::Audio;
    switch (FramesConfirmAudio(start)) {
    case FrameCheck::Confirmed:
        return BodyKind::Audio;
    case FrameCheck::NeedMore:
        // Waits while an unconfirmed frame may still be completed, up to BodySniffSize bytes;
        // after that the address-list test decides.
        if (!complete && start.size() < BodySniffSize)
            return BodyKind::Undecided;
        break;
    case FrameCheck::Failed:
        break;
    }
    // A plain list of addresses is an .m3u without its header line.
    if (text.startsWith("http://") || text.startsWith("https://"))
        return BodyKind::Playlist;
    return BodyKind::Other;
}

} // namespace

BodyKind ClassifyBody(const QString &contentType, QByteArrayView start, bool complete)
{
    const QString type = baseType(contentType);
    if (!isGeneric(type)) {
        const BodyKind declared = kindFromType(type);
        // A declared playlist or audio type is taken at its word; other
        // declared types (JSON, images, documents) are not audio.
        return declared == BodyKind::Undecided ? BodyKind::Other : declared;
    }
    // With complete set, an empty body still goes through the byte tests and ends as Other.
    if (start.isEmpty() && !complete)
        return BodyKind::Undecided;
    return kindFromBytes(start, complete);
}

QString NotAStreamReason(BodyKind kind, const QString &contentType)
{
    if (kind == BodyKind::WebPage)
        return QCoreApplication::translate("plovet::StreamCapture", "The address is a web page, not a stream");
    const QString type = contentType.trimmed();
    // Only WebPage gets its own words; any other kind is reported as not an audio stream, with the
    // type when one was given.
    return type.isEmpty()
               ? QCoreApplication::translate("plovet::StreamCapture", "The address is not an audio stream")
               : QCoreApplication::translate("plovet::StreamCapture",
                                             "The address is not an audio stream (Content-Type %1)")
                     .arg(type);
}

} // namespace plovet
