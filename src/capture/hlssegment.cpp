/*
 * Turns the bytes of a fetched HLS segment into SegmentContent: runs of audio bytes and song
 * titles in the order they occur, with a format or an error. ReadHlsSegment chooses how to read
 * the segment. A fragmented MP4 segment is passed on whole, bytes that start like a transport
 * stream go to ReadTransportStream, and anything else is read as packed audio behind ID3 tags.
 * DecryptAes128 and SequenceIv serve encrypted segments; libcrypto is loaded on demand and its
 * functions are resolved once per process.
 */
#include "hlssegment.h"

#include "audioframes.h"
#include "id3frames.h"

#include "transportstream.h"

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <QCoreApplication>
#include <QLibrary>
#include <memory>
#include <mutex>

namespace plovet {

namespace {

void appendAudio(SegmentContent &content, const uint8_t *data, int size)
{
    if (size <= 0)
        return;
    // Audio that follows audio extends the last piece, so a title always splits two runs of audio.
    if (content.pieces.empty() || content.pieces.back().kind != SegmentPiece::Audio)
        content.pieces.push_back({SegmentPiece::Audio, {}, {}});
    content.pieces.back().audio.append(reinterpret_cast<const char *>(data), size);
}

void appendTitle(SegmentContent &content, QByteArrayView tag)
{
    const QString title = Id3SongTitle(tag);
    // A tag without a title adds no piece.
    if (!title.isEmpty())
        content.pieces.push_back({SegmentPiece::Title, {}, title});
}

// MPEG-TS: the audio elementary stream's PES payloads as they are (ADTS or
// MPEG frames back to back), and the timed ID3 packets read for titles.
SegmentContent readTransportStream(const QByteArray &bytes)
{
    SegmentContent content;
    const TransportContent ts = ReadTransportStream(bytes);
    switch (ts.audio) {
    case TransportContent::Audio::None:
        content.error = QCoreApplication::translate("plovet::HlsCapture", "A segment of the stream holds no audio");
        return content;
    case TransportContent::Audio::Unsupported:
        // The stream type is written as two hex digits, 15 giving "0f".
        content.error = QCoreApplication::translate("plovet::HlsCapture", "The stream's audio (MPEG-TS stream type 0x%1) cannot be recorded without converting it")
                            .arg(ts.streamType, 2, 16, QLatin1Char('0'));
        return content;
    case TransportContent::Audio::Adts:
        content.format = SegmentFormat::Aac;
        break;
    case TransportContent::Audio::Mpeg:
        content.format = SegmentFormat::Mpeg;
        break;
    }
    // Pieces keep stream order, so each title sits where its ID3 packet was among the audio.
    for (const TransportPiece &piece : ts.pieces) {
        if (piece.kind == TransportPiece::Id3)
            appendTitle(content, piece.bytes);
        else
            appendAudio(content, reinterpret_cast<const uint8_t *>(piece.bytes.constData()), int(piece.bytes.size()));
    }
    return content;
}

// Packed audio: ID3 tags in front of ADTS or MPEG frames.
SegmentContent readPackedAudio(const QByteArray &bytes)
{
    SegmentContent content;
    qsizetype at = 0;
    // ID3 tags may follow one another; a tag that claims more bytes than remain is cut to what is
    // there, and `at` then stops at the end of the data.
    while (const qsizetype tag = Id3TagLength(QByteArrayView(bytes).sliced(at))) {
        appendTitle(content, QByteArrayView(bytes).sliced(at, std::min(tag, bytes.size() - at)));
        at = std::min(bytes.size(), at + tag);
    }
    const QByteArrayView audio = QByteArrayView(bytes).sliced(at);
    // Only the first frame header after the tags decides the format; the rest is appended without
    // further checks.
    const auto header = ParseAudioFrameHeader(audio);
    if (!header) {
        content.error = QCoreApplication::translate("plovet::HlsCapture", "A segment of the stream is not audio");
        return content;
    }
    content.format = header->kind == AudioFrameHeader::Adts ? SegmentFormat::Aac : SegmentFormat::Mpeg;
    appendAudio(content, reinterpret_cast<const uint8_t *>(audio.data()), int(audio.size()));
    return content;
}

} // namespace

SegmentContent ReadHlsSegment(const QByteArray &bytes, bool fragmentedMp4)
{
    if (fragmentedMp4) {
        SegmentContent content;
        content.format = SegmentFormat::Mp4;
        // The fragment is not parsed: it becomes one audio piece as it is.
        appendAudio(content, reinterpret_cast<const uint8_t *>(bytes.constData()), int(bytes.size()));
        return content;
    }
    // A transport stream packet is 188 bytes and begins with the sync byte 0x47.
    if (bytes.size() >= 188 && bytes[0] == 0x47)
        return readTransportStream(bytes);
    return readPackedAudio(bytes);
}

namespace {

// OpenSSL's libcrypto, loaded the first time a segment is decrypted: most
// recordings never need it, and linked it would be mapped (and its
// relocations paid) in every process from the start. Qt's own TLS loads
// it the same way when a secure connection is first made.
struct Crypto {
    // Typed from OpenSSL's own declarations, so each call is checked against its headers. They
    // stay null until resolved, and loaded() holds only when all six were found.
    decltype(&EVP_CIPHER_CTX_new) newContext = nullptr;
    decltype(&EVP_CIPHER_CTX_free) freeContext = nullptr;
    decltype(&EVP_aes_128_cbc) aes128Cbc = nullptr;
    decltype(&EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;
    bool loaded() const
    {
        return newContext && freeContext && aes128Cbc && decryptInit && decryptUpdate && decryptFinal;
    }
};

const Crypto &crypto()
{
    static std::once_flag once;
    static Crypto c;
    // Never unloaded: Qt's TLS may share it.
    static QLibrary *library = nullptr;
    // call_once runs the load once even with callers on several threads; a failed load is not
    // tried again, so later calls get the same unloaded set.
    std::call_once(once, [] {
        // The version number comes from the OpenSSL headers, so the library found is the one they
        // declare.
        library = new QLibrary(QStringLiteral("crypto"), QString::number(OPENSSL_SHLIB_VERSION));
        c.newContext = reinterpret_cast<decltype(c.newContext)>(library->resolve("EVP_CIPHER_CTX_new"));
        c.freeContext = reinterpret_cast<decltype(c.freeContext)>(library->resolve("EVP_CIPHER_CTX_free"));
        c.aes128Cbc = reinterpret_cast<decltype(c.aes128Cbc)>(library->resolve("EVP_aes_128_cbc"));
        c.decryptInit = reinterpret_cast<decltype(c.decryptInit)>(library->resolve("EVP_DecryptInit_ex"));
        c.decryptUpdate = reinterpret_cast<decltype(c.decryptUpdate)>(library->resolve("EVP_DecryptUpdate"));
        c.decryptFinal = reinterpret_cast<decltype(c.decryptFinal)>(library->resolve("EVP_DecryptFinal_ex"));
    });
    return c;
}

} // namespace

bool DecryptAes128(const QByteArray &bytes, const QByteArray &key, const QByteArray &iv, QByteArray &out)
{
    // CBC needs a whole, nonzero number of 16-byte blocks; bad input fails before libcrypto is
    // loaded.
    if (key.size() != 16 || iv.size() != 16 || bytes.isEmpty() || bytes.size() % 16 != 0)
        return false;
    const Crypto &c = crypto();
    if (!c.loaded())
        return false;
    // Frees the context on every return path below.
    struct CipherFree {
        const Crypto &c;
        void operator()(EVP_CIPHER_CTX *context) const { c.freeContext(context); }
    };
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> context(c.newContext(), CipherFree{c});
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    if (!context || c.decryptInit(context.get(), c.aes128Cbc(), nullptr, k, v) != 1)
        return false;
    // Decryption may write up to one block more than its input before the final step trims it.
    out.resize(bytes.size() + 16);
    int written = 0;
    int last = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    // The padding is checked and taken off by the final step.
    if (c.decryptUpdate(context.get(), o, &written, reinterpret_cast<const unsigned char *>(bytes.constData()),
                        int(bytes.size()))
            != 1
        || c.decryptFinal(context.get(), o + written, &last) != 1) {
        // Nothing half-decrypted is left in `out`, a bad padding included.
        out.clear();
        return false;
    }
    // A 32-byte input whose last block is all padding gives 16 bytes.
    out.resize(written + last);
    return true;
}

QByteArray SequenceIv(qint64 sequence)
{
    QByteArray iv(16, '\0');
    // Sequence 258 gives fourteen zero bytes then 0x01 0x02; bytes 0 to 7 always stay zero.
    for (int i = 0; i < 8; ++i)
        iv[15 - i] = char((quint64(sequence) >> (8 * i)) & 0xff);
    return iv;
}

QString ContentTypeOf(SegmentFormat format)
{
    switch (format) {
    case SegmentFormat::Aac:
        return QStringLiteral("audio/aac");
    case SegmentFormat::Mpeg:
        return QStringLiteral("audio/mpeg");
    case SegmentFormat::Mp4:
        return QStringLiteral("audio/mp4");
    case SegmentFormat::Unknown:
        break;
    }
    // Unknown has no content type: an empty string.
    return QString();
}

} // namespace plovet
