#pragma once
// What one HLS segment holds, as bytes to record: the audio of an MPEG-TS
// segment taken out of its packets unchanged (AAC as ADTS frames, MP3 as
// MPEG frames; transportstream.h), a packed audio segment without its ID3 tag, a fragment of
// fragmented MP4 as it is. Song titles in ID3 tags (timed metadata in the
// transport stream, or the tag in front of packed audio) come out in their
// place among the audio.

#include <QByteArray>
#include <QString>
#include <vector>

namespace plovet {

enum class SegmentFormat { Unknown, Aac, Mpeg, Mp4 };

struct SegmentPiece {
    enum Kind { Audio, Title };
    Kind kind = Audio;
    QByteArray audio;
    QString title;
};

struct SegmentContent {
    SegmentFormat format = SegmentFormat::Unknown;
    std::vector<SegmentPiece> pieces;
    QString error; // why the segment cannot be recorded (no stop at the end)
};

// `fragmentedMp4`: the playlist names an initialisation section (EXT-X-MAP).
SegmentContent ReadHlsSegment(const QByteArray &bytes, bool fragmentedMp4);

// AES-128 in CBC mode with PKCS#7 padding, as EXT-X-KEY METHOD=AES-128
// encrypts whole segments. False when the key or the length is wrong, or
// when OpenSSL's libcrypto (loaded on the first call) is not there.
bool DecryptAes128(const QByteArray &bytes, const QByteArray &key, const QByteArray &iv, QByteArray &out);

// The IV of a segment whose key names none: its media sequence number,
// big-endian in 16 bytes.
QByteArray SequenceIv(qint64 sequence);

// The content type the recording takes for the format.
QString ContentTypeOf(SegmentFormat format);

} // namespace plovet
