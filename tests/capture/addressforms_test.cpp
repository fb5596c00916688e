// What an answer is, read from its type and first bytes; playlists of every
// form stations publish; HLS playlists; the transport stream and ID3 readers.

#include "bodykind.h"
#include "hlsplaylist.h"
#include "hlssegment.h"
#include "id3frames.h"
#include "playlistparser.h"
#include "transportstream.h"

#include <gtest/gtest.h>

using namespace plovet;

namespace {

// Two MPEG-1 layer III frames at 128 kbit/s, 44100 Hz.
QByteArray mpegFrames(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        // Each frame is 417 bytes, which is 144 × 128000 / 44100 (417.96) rounded down: the
        // unpadded length its own header announces. So every next header sits exactly where the
        // previous length points, and the 0x55 filler holds no 0xff byte that could read as a sync
        // word.
        QByteArray frame(417, '\x55');
        frame[0] = '\xff';
        frame[1] = '\xfb';
        // 0x90 puts bit rate index 9 (128 kbit/s) in the top four bits, with sample rate index 0
        // (44100 Hz) and the padding bit clear.
        frame[2] = '\x90';
        frame[3] = '\x64';
        bytes += frame;
    }
    return bytes;
}

} // namespace

TEST(BodyKindTest, TheTypeDecidesAndTheFirstBytesWhereItSaysNothing)
{
    // A long run of one byte that holds no sync word or playlist or page marker. It shows that a
    // specific audio type wins over the bytes, and that without a type such bytes end as Other.
    const QByteArray random(9000, '\x37');
    // Rows with a specific audio, playlist, HTML or other type are decided by the type alone.
    // Empty, text/plain and application/octet-stream fall back to the first bytes, where one MPEG
    // frame stays Undecided and two consecutive frames count as Audio, even behind 100 bytes of
    // leading junk.
    struct Case {
        const char *type;
        QByteArray start;
        // Set only on the two text/plain rows whose whole body is given: a bare address line then
        // reads as a Playlist and a plain message as Other.
        bool complete;
        BodyKind kind;
    } cases[] = {
        {"audio/mpeg", "", false, BodyKind::Audio},
        {"audio/aacp", random, false, BodyKind::Audio},
        {"application/ogg", "", false, BodyKind::Audio},
        {"audio/x-scpls", "", false, BodyKind::Playlist},
        {"application/vnd.apple.mpegurl", "", false, BodyKind::Playlist},
        {"video/x-ms-asf", "<asx>", false, BodyKind::Playlist},
        {"text/html; charset=UTF-8", "", false, BodyKind::WebPage},
        {"application/json", "{}", false, BodyKind::Other},
        {"image/png", "", false, BodyKind::Other},
        // Missing or generic: the first bytes.
        {"", "", false, BodyKind::Undecided},
        {"", mpegFrames(1), false, BodyKind::Undecided},
        {"", mpegFrames(2), false, BodyKind::Audio},
        {"application/octet-stream", QByteArray(100, 'x') + mpegFrames(2), false, BodyKind::Audio},
        {"", "OggS\0\2", false, BodyKind::Audio},
        {"", "ID3\4\0", false, BodyKind::Audio},
        {"text/plain", "#EXTM3U\n#EXT-X-VERSION:3\n", false, BodyKind::Playlist},
        {"text/plain", "\xef\xbb\xbf[playlist]\r\n", false, BodyKind::Playlist},
        {"", "<?xml version=\"1.0\"?><playlist xmlns=\"http://xspf.org/ns/0/\">", false, BodyKind::Playlist},
        {"text/plain", "  <!DOCTYPE html>", false, BodyKind::WebPage},
        {"", "<HTML><body>", false, BodyKind::WebPage},
        {"text/plain", "http://radio.example/stream\n", true, BodyKind::Playlist},
        {"text/plain", "Service unavailable", true, BodyKind::Other},
        {"", random, false, BodyKind::Other},
    };
    // On failure the type and the first 40 bytes name the row, since the rows carry no names.
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyBody(QString::fromLatin1(c.type), c.start, c.complete), c.kind)
            << c.type << " / " << c.start.left(40).toStdString();
}

TEST(PlaylistParserTest, EntriesInOrderWithTheirTitles)
{
    const QUrl base("http://radio.example/lists/listen.pls");
    // In the pls row File2 comes before File1 but is expected second, so entries follow their
    // numbers, each Title paired by number, and the rtsp entry is dropped. In the asx row both
    // refs of one Entry carry its title E1.
    struct Case {
        const char *name;
        QByteArray body;
        QStringList addresses;
        QStringList titles;
        QString playlistTitle;
    } cases[] = {
        {"pls, numbered out of order, relative and non-http entries",
         "[playlist]\nFile2=http://b.example/live\nTitle2=Second\nFile1=relative.mp3\nTitle1=First\n"
         "File3=rtsp://c.example/x\nNumberOfEntries=3\n",
         {"http://radio.example/lists/relative.mp3", "http://b.example/live"}, {"First", "Second"}, ""},
        {"m3u with EXTINF and CR LF", "#EXTM3U\r\n#PLAYLIST:The List\r\n#EXTINF:-1,Radio One\r\nhttp://a.example/1\r\n"
         "http://a.example/2\r\n", {"http://a.example/1", "http://a.example/2"}, {"Radio One", ""}, "The List"},
        {"xspf", "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><title>X Radio</title>"
         "<trackList><track><title>T1</title><location>https://x.example/a</location></track>"
         "<track><location>/b</location></track></trackList></playlist>",
         {"https://x.example/a", "http://radio.example/b"}, {"T1", ""}, "X Radio"},
        {"asx, any letter case", "<ASX version=\"3.0\"><TITLE>A Radio</TITLE><Entry><Title>E1</Title>"
         "<REF HREF=\"http://a.example/1\"/><ref href=\"http://a.example/1b\"/></Entry><entry><ref href=\"http://a.example/2\"/>"
         "</entry></ASX>",
         {"http://a.example/1", "http://a.example/1b", "http://a.example/2"}, {"E1", "E1", ""}, "A Radio"},
    };
    for (const Case &c : cases) {
        const ParsedPlaylist playlist = ParsePlaylist(c.body, base);
        ASSERT_EQ(playlist.kind, ParsedPlaylist::Kind::Entries) << c.name;
        QStringList addresses, titles;
        // An entry without a title adds an empty string, which keeps the two lists index-aligned
        // with the expected ones.
        for (const PlaylistEntry &e : playlist.entries) {
            addresses << e.address;
            titles << e.title;
        }
        EXPECT_EQ(addresses, c.addresses) << c.name;
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(playlist.title, c.playlistTitle) << c.name;
    }
    // A #EXTM3U body carrying EXT-X-TARGETDURATION is reported as Hls rather than split into
    // entries.
    EXPECT_EQ(ParsePlaylist("#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXTINF:6,\na.ts\n", base).kind, ParsedPlaylist::Kind::Hls);
    EXPECT_EQ(ParsePlaylist("<html><body/></html>", base).kind, ParsedPlaylist::Kind::NotAPlaylist);
}

TEST(HlsPlaylistTest, SegmentsKeysAndVariants)
{
    const QUrl base("https://cdn.example/radio/media.m3u8?token=1");
    const auto playlist = ParseHlsPlaylist(
        "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:41\n"
        "#EXTINF:6.006,Artist - Song\nseg41.ts\n"
        "#EXT-X-KEY:METHOD=AES-128,URI=\"key?id=7\",IV=0x000102030405060708090A0B0C0D0E0F\n"
        "#EXTINF:6.0,\nhttps://other.example/seg42.ts\n#EXT-X-DISCONTINUITY\n#EXTINF:5,\nseg43.ts\n",
        base);
    // The result is optional-like: empty when the body is not an HLS playlist.
    ASSERT_TRUE(playlist);
    ASSERT_FALSE(playlist->isMaster);
    const auto &segments = playlist->media.segments;
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(playlist->media.targetDuration, 6);
    // The body has no EXT-X-ENDLIST, so the playlist counts as still running.
    EXPECT_FALSE(playlist->media.ended);
    // Sequence numbers count up from EXT-X-MEDIA-SEQUENCE:41, so the third segment is 43.
    EXPECT_EQ(segments[0].sequence, 41);
    EXPECT_EQ(segments[2].sequence, 43);
    EXPECT_EQ(segments[0].title, "Artist - Song");
    EXPECT_EQ(segments[0].address.toString(), "https://cdn.example/radio/seg41.ts");
    // Segments before any EXT-X-KEY carry the method NONE.
    EXPECT_EQ(segments[0].key.method, "NONE");
    EXPECT_EQ(segments[1].key.method, "AES-128");
    EXPECT_EQ(segments[1].key.address.toString(), "https://cdn.example/radio/key?id=7");
    EXPECT_EQ(segments[1].key.iv.toHex(), "000102030405060708090a0b0c0d0e0f");
    // The key set before the second segment also applies to the third, which has no key line of
    // its own.
    EXPECT_EQ(segments[2].key.method, "AES-128");
    EXPECT_TRUE(segments[2].discontinuity);
    // Without an IV attribute the segment's sequence number serves as the IV: 43 is 0x2b, written
    // big-endian into 16 bytes.
    EXPECT_EQ(SequenceIv(43).toHex(), "0000000000000000000000000000002b");

    const auto master = ParseHlsPlaylist("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1200000,CODECS=\"avc1.4d401f,mp4a.40.2\"\nv.m3u8\n"
                                         "#EXT-X-STREAM-INF:BANDWIDTH=96000,CODECS=\"mp4a.40.2\"\na96.m3u8\n"
                                         "#EXT-X-STREAM-INF:BANDWIDTH=48000,CODECS=\"mp4a.40.5\"\na48.m3u8\n"
                                         "#EXT-X-STREAM-INF:BANDWIDTH=2000000,CODECS=\"avc1.4d401f\"\nvideo.m3u8\n",
                                         base);
    ASSERT_TRUE(master && master->isMaster);
    ASSERT_EQ(master->variants.size(), 4);
    // With 0 the choice falls on the highest-bandwidth variant that lists an audio codec.
    // video.m3u8 at 2000000 is higher but names only avc1.
    EXPECT_EQ(ChooseVariant(master->variants, 0)->address.fileName(), "v.m3u8"); // video only is passed over
    // With 100000 the highest variant not above the limit, 96000, is taken.
    EXPECT_EQ(ChooseVariant(master->variants, 100000)->address.fileName(), "a96.m3u8");
    EXPECT_EQ(ChooseVariant(master->variants, 1000)->address.fileName(), "a48.m3u8"); // all above: the lowest
    // A #EXTM3U holding only an address and no HLS tag is no HLS playlist.
    EXPECT_FALSE(ParseHlsPlaylist("#EXTM3U\nhttp://a.example/x\n", base));
}

TEST(HlsSegmentTest, Id3TitlesAndPackedAudio)
{
    // Builds an ID3v2.4 frame: four-letter id, a four-byte sync-safe size (seven bits per byte, so
    // n = 200 is written 0, 0, 1, 72), then two flag bytes.
    auto frame = [](const char *id, const QByteArray &body) {
        const int n = int(body.size());
        return QByteArray(id) + char(0) + char(0) + char(n >> 7) + char(n & 0x7f) + QByteArray(2, '\0') + body;
    };
    // The first body byte is the ID3 text encoding: 3 for UTF-8, 0 for ISO-8859-1.
    const QByteArray frames = frame("TIT2", QByteArray("\x03Song", 5)) + frame("TPE1", QByteArray(1, '\0') + "Artist")
                              + frame("PRIV", "com.apple.streaming.transportStreamTimestamp\0\0\0\0\0\0\0\0\0");
    // Ten-byte tag header: "ID3", version 4.0, no flags, and a sync-safe size of the frames only.
    // The expected tag length is the whole tag, header included.
    const QByteArray tag = QByteArray("ID3\x04\0\0\0\0", 8) + char(frames.size() >> 7) + char(frames.size() & 0x7f) + frames;
    EXPECT_EQ(Id3TagLength(tag), tag.size());
    // The artist from TPE1 and the title from TIT2 are joined as "Artist - Song", even though TIT2
    // comes first in the tag.
    EXPECT_EQ(Id3SongTitle(tag), "Artist - Song");
    EXPECT_EQ(Id3TagLength("ID3\x04\0\0\x80\0\0\0"), 0); // not sync-safe

    // Packed audio, an ID3 tag followed directly by raw MPEG frames, is split into a title piece
    // and an audio piece with the frames byte for byte.
    const SegmentContent packed = ReadHlsSegment(tag + mpegFrames(3), false);
    EXPECT_TRUE(packed.error.isEmpty());
    EXPECT_EQ(packed.format, SegmentFormat::Mpeg);
    ASSERT_EQ(packed.pieces.size(), 2u);
    EXPECT_EQ(packed.pieces[0].title, "Artist - Song");
    EXPECT_TRUE(packed.pieces[1].audio == mpegFrames(3));
    EXPECT_FALSE(ReadHlsSegment("<html>not audio</html>", false).error.isEmpty());
}

TEST(HlsSegmentTest, Aes128RefusesAWrongKey)
{
    QByteArray out;
    // 32 bytes are a whole number of AES blocks yet still fail with this key; 31 bytes fail as no
    // multiple of the 16-byte block.
    EXPECT_FALSE(DecryptAes128(QByteArray(32, 'x'), QByteArray(16, 'k'), QByteArray(16, '\0'), out));
    EXPECT_FALSE(DecryptAes128(QByteArray(31, 'x'), QByteArray(16, 'k'), QByteArray(16, '\0'), out));
}

namespace {

// Transport stream packets carrying `payload` on `pid`, the first marked as
// a unit start; the last is filled up by an adaptation field.
QByteArray tsPackets(int pid, const QByteArray &payload)
{
    QByteArray out;
    qsizetype at = 0;
    bool first = true;
    // Each packet is 188 bytes: a 4-byte header and 184 bytes of adaptation field plus payload.
    while (at < payload.size()) {
        const qsizetype take = std::min<qsizetype>(184, payload.size() - at);
        QByteArray packet;
        packet += '\x47';
        // 0x40 is the payload unit start flag; the low five bits carry the top of the 13-bit PID.
        packet += char((first ? 0x40 : 0) | ((pid >> 8) & 0x1f));
        packet += char(pid & 0xff);
        if (take == 184) {
            // Payload only, continuity counter 0; the counter never advances in these packets.
            packet += '\x10';
        } else {
            packet += '\x30';
            // The adaptation field length byte counts the bytes after it. For take = 100 it is 83:
            // a flags byte and 82 bytes of 0xff, so 4 + 1 + 83 + 100 = 188. For take = 183 it is 0
            // and only the length byte is added.
            const int stuffing = int(184 - take - 1);
            packet += char(stuffing);
            if (stuffing > 0)
                packet += '\x00' + QByteArray(stuffing - 1, '\xff');
        }
        packet += payload.mid(at, take);
        out += packet;
        at += take;
        first = false;
    }
    return out;
}

QByteArray pes(int streamId, const QByteArray &data)
{
    // The PES length counts the three optional-header bytes plus the data. 0x80 marks the optional
    // header, 0x00 sets no PTS or DTS, and the last 0 says no header data follows.
    const int length = int(data.size() + 3);
    return QByteArray("\0\0\1", 3) + char(streamId) + char(length >> 8) + char(length & 0xff) + QByteArray("\x80\x00\x00", 3) + data;
}

// A section behind its pointer field (the CRC is not checked: zeros).
QByteArray section(int tableId, const QByteArray &body)
{
    // The section length counts everything after it: the five bytes of table id extension,
    // version, section numbers, then the body and the 4-byte CRC.
    const int length = int(body.size() + 5 + 4);
    // 0x00 0x01 is table id extension 1, 0xc1 is version 0 with current_next set, and both section
    // numbers are 0.
    return QByteArray(1, '\0') + char(tableId) + char(0xb0 | (length >> 8)) + char(length & 0xff)
           + QByteArray("\x00\x01\xc1\x00\x00", 5) + body + QByteArray(4, '\0');
}

QByteArray adtsFrames(int count, char fill)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        // 200 is split over the 13-bit ADTS length: 0 in byte 3's low bits, 200 >> 3 = 25 in byte
        // 4, and 200 & 7 = 0 in byte 5's top bits. 0x1f and 0xfc set buffer fullness 0x7ff and one
        // raw data block.
        const int length = 200;
        QByteArray frame(length, fill);
        frame[0] = '\xff';
        frame[1] = '\xf1';
        frame[2] = '\x50'; // AAC LC, 44100 Hz
        frame[3] = char(0x80 | ((length >> 11) & 3));
        frame[4] = char((length >> 3) & 0xff);
        frame[5] = char(((length & 7) << 5) | 0x1f);
        frame[6] = '\xfc';
        bytes += frame;
    }
    return bytes;
}

} // namespace

TEST(TransportStreamTest, AudioPayloadsUnchangedAndTimedId3InItsPlace)
{
    auto frame = [](const char *id, const QByteArray &text) {
        const QByteArray body = '\x03' + text;
        // The size goes into one plain byte, which stays sync-safe only while a body is under 128
        // bytes, as both here are.
        return QByteArray(id) + char(0) + char(0) + char(0) + char(body.size()) + QByteArray(2, '\0') + body;
    };
    const QByteArray frames = frame("TPE1", "Artist") + frame("TIT2", "Timed");
    const QByteArray id3 = QByteArray("ID3\x04\0\0\0\0\0", 9) + char(frames.size()) + frames;
    const QByteArray first = adtsFrames(3, '\x11');
    const QByteArray second = adtsFrames(4, '\x22');
    // PAT naming the PMT on 0x1000; the PMT naming ADTS on 0x101 and ID3
    // metadata on 0x102.
    const QByteArray pat = tsPackets(0, section(0x00, QByteArray("\x00\x01\xf0\x00", 4)));
    // The PMT body gives PCR PID 0x101 and no program info. Then come stream type 0x0f (ADTS AAC)
    // on 0x101 and 0x15 (ID3 metadata) on 0x102, each with an empty descriptor loop.
    const QByteArray pmt = tsPackets(0x1000, section(0x02, QByteArray("\xe1\x01\xf0\x00", 4)
                                                             + QByteArray("\x0f\xe1\x01\xf0\x00", 5)
                                                             + QByteArray("\x15\xe1\x02\xf0\x00", 5)));
    // Stream id 0xc0 is an audio stream and 0xbd private stream 1; the ID3 PES sits between the
    // two audio PES so that order can be checked.
    const QByteArray ts = pat + pmt + tsPackets(0x101, pes(0xc0, first)) + tsPackets(0x102, pes(0xbd, id3))
                          + tsPackets(0x101, pes(0xc0, second));
    const TransportContent content = ReadTransportStream(ts);
    EXPECT_EQ(content.audio, TransportContent::Audio::Adts);
    ASSERT_EQ(content.pieces.size(), 3u);
    EXPECT_TRUE(content.pieces[0].bytes == first);
    EXPECT_EQ(content.pieces[1].kind, TransportPiece::Id3);
    EXPECT_TRUE(content.pieces[2].bytes == second);

    // The segment reader recognises the transport stream itself and turns the ID3 piece into a
    // title.
    const SegmentContent segment = ReadHlsSegment(ts, false);
    ASSERT_TRUE(segment.error.isEmpty()) << segment.error.toStdString();
    ASSERT_EQ(segment.pieces.size(), 3u);
    EXPECT_EQ(segment.pieces[1].title, "Artist - Timed");

    // AC-3 could only be recorded by converting it: refused.
    const QByteArray ac3Pmt = tsPackets(0x1000, section(0x02, QByteArray("\xe1\x01\xf0\x00", 4)
                                                                 + QByteArray("\x81\xe1\x01\xf0\x00", 5)));
    // A PAT and PMT with no audio packets at all already decide that the audio is unsupported.
    EXPECT_EQ(ReadTransportStream(pat + ac3Pmt).audio, TransportContent::Audio::Unsupported);
    EXPECT_FALSE(ReadHlsSegment(pat + ac3Pmt, false).error.isEmpty());
}
