#include "fakeicyserver.h"
#include "icydemuxer.h"
#include "icytext.h"

#include <gtest/gtest.h>
#include <random>

using namespace plovet;
namespace icy = plovet::test::icy;

namespace {

// Collects what the demuxer finds, as the capture does.
struct Collector {
    IcyDemuxer demuxer;
    QByteArray header;
    QByteArray audio;
    QList<QByteArray> blocks;
    int noStream = 0;
    QList<IcyEvent::Kind> warnings;
    QList<IcyEvent::Kind> kinds; // every event, in order

    void take(const std::vector<IcyEvent> &events)
    {
        for (const IcyEvent &e : events) {
            kinds.append(e.kind);
            switch (e.kind) {
            case IcyEvent::Header:
                header = e.bytes().toByteArray();
                break;
            case IcyEvent::Audio:
                audio.append(e.bytes());
                break;
            case IcyEvent::Metadata:
                blocks.append(e.bytes().toByteArray());
                break;
            case IcyEvent::NoStream:
                ++noStream;
                break;
            case IcyEvent::NoMetadata:
            case IcyEvent::OutOfStep:
                warnings.append(e.kind);
                break;
            }
        }
    }
    void feed(QByteArrayView bytes) { take(demuxer.feed(bytes)); }
    void finish() { take(demuxer.finish()); }

    void feedInPieces(const QByteArray &bytes, const std::vector<qsizetype> &sizes)
    {
        qsizetype pos = 0;
        size_t i = 0;
        while (pos < bytes.size()) {
            const qsizetype n = std::min(sizes[i++ % sizes.size()], bytes.size() - pos);
            take(demuxer.feed(bytes.constData() + pos, n));
            pos += n;
        }
    }
};

struct Stream {
    QByteArray bytes;
    QByteArray audio;
    QList<QByteArray> blocks;
};

Stream makeStream(int metaInterval, qsizetype audioSize, quint32 seed)
{
    Stream s;
    s.audio = icy::audio(audioSize, seed);
    std::map<int, QByteArray> blocks;
    const int intervals = static_cast<int>(audioSize / metaInterval);
    for (int i = 0; i < intervals; i += 3) {
        blocks[i] = icy::titleBlock("Artist " + QByteArray::number(i) + " - Song");
        s.blocks.append(blocks[i].mid(1));
    }
    s.bytes = icy::header(metaInterval) + icy::interleave(s.audio, metaInterval, blocks);
    return s;
}

} // namespace

TEST(IcyDemuxer, AudioIsByteExactForAnyPacketisation)
{
    for (const int metaInterval : {8192, 16000}) {
        const Stream s = makeStream(metaInterval, metaInterval * 20 + 777, 42);
        const qsizetype headerSize = icy::header(metaInterval).size();
        std::vector<std::vector<qsizetype>> packetisations = {
            {1},                                  // one byte at a time
            {s.bytes.size()},                     // all in one arrival
            {headerSize + metaInterval},          // ends on the length byte
            {headerSize + metaInterval + 1},      // ends right after it
            {headerSize + metaInterval + 5, 7},   // ends inside a block
            {headerSize - 2, 3, 1},               // header cut before CR LF CR LF
        };
        std::mt19937 random(1);
        for (int seed = 0; seed < 40; ++seed) {
            std::vector<qsizetype> sizes;
            for (int i = 0; i < 64; ++i)
                sizes.push_back(1 + random() % (seed % 2 ? 70000 : 300));
            packetisations.push_back(sizes);
        }
        for (const auto &sizes : packetisations) {
            Collector c;
            c.feedInPieces(s.bytes, sizes);
            ASSERT_EQ(c.audio.size(), s.audio.size()) << metaInterval << " first piece " << sizes[0];
            ASSERT_TRUE(c.audio == s.audio) << metaInterval << " first piece " << sizes[0];
            ASSERT_EQ(c.blocks, s.blocks);
            ASSERT_EQ(c.header, icy::header(metaInterval));
        }
    }
}

TEST(IcyDemuxer, TakesEveryCompleteIntervalAtOnce)
{
    // Three intervals in one arrival, together with the header: all of the
    // audio is handed on at once, nothing waits for later arrivals.
    const QByteArray audio = icy::audio(3 * 8192, 3);
    const QByteArray bytes = icy::header(8192) + icy::interleave(audio, 8192, {{0, icy::titleBlock("A - B")}});
    Collector c;
    c.feed(bytes);
    EXPECT_TRUE(c.audio == audio);
    EXPECT_EQ(c.blocks.size(), 1);
}

TEST(IcyDemuxer, BlockIsHandedOnOnlyWhenComplete)
{
    const QByteArray audio = icy::audio(8192, 4);
    const QByteArray block = icy::titleBlock("A - B"); // length byte and 48 bytes
    ASSERT_EQ(block.size(), 1 + 48);
    const QByteArray body = audio + block;
    Collector c;
    c.feed(icy::header(8192));
    c.feed(body.left(body.size() - 1));
    EXPECT_TRUE(c.blocks.isEmpty());
    c.feed(body.right(1));
    ASSERT_EQ(c.blocks.size(), 1);
    EXPECT_EQ(c.blocks[0], block.mid(1));
    EXPECT_EQ(StreamTitlesIn(c.blocks[0]), QStringList{"A - B"});
}

TEST(IcyDemuxer, ResponseWithoutMetaIntervalIsAllAudio)
{
    Collector c;
    c.feed(icy::header(8192) + icy::audio(100, 1)); // an earlier connection
    c.demuxer.reset();
    c.audio.clear();
    const QByteArray audio = icy::audio(50000, 5);
    c.feed(icy::header(0) + audio);
    EXPECT_TRUE(c.audio == audio);
}

TEST(IcyDemuxer, HeaderThatNeverEndsBecomesAudioAfter64KiB)
{
    Collector c;
    QByteArray junk = "ICY 200 OK\nicy-name:LF only\n\n" + icy::audio(200000, 6);
    junk.replace("\r\n\r\n", "xxxx");
    c.feedInPieces(junk, {1000});
    EXPECT_TRUE(c.header.isEmpty());
    EXPECT_TRUE(c.audio == junk);
}

TEST(IcyDemuxer, NoStreamAnswerOnlyAsTheStatusLine)
{
    Collector c;
    c.feed("ICY 404 Resource Not Found\r\n\r\n");
    EXPECT_EQ(c.noStream, 1);
    EXPECT_TRUE(c.audio.isEmpty());

    // Cut after "ICY": still the status line once the rest arrives.
    Collector split;
    split.feed("ICY");
    split.feed(" 404 Resource Not Found\r\n\r\n");
    EXPECT_EQ(split.noStream, 1);

    // "ICY 404" in a header line of a working stream is just text.
    Collector working;
    const QByteArray audio = icy::audio(3 * 8192, 15);
    QByteArray header = icy::header(8192);
    header.insert(header.indexOf("\r\n") + 2, "icy-description:Best of ICY 404 live\r\n");
    working.feed(header + icy::interleave(audio, 8192));
    EXPECT_EQ(working.noStream, 0);
    EXPECT_TRUE(working.audio == audio);
}

TEST(IcyDemuxer, HeaderNamesInAnyLetterCase)
{
    const QByteArray audio = icy::audio(4 * 8192, 16);
    const QByteArray bytes = "ICY 200 OK\r\nIcy-MetaInt:8192\r\n\r\n"
                             + icy::interleave(audio, 8192, {{1, icy::titleBlock("A - B")}});
    Collector c;
    c.feed(bytes);
    EXPECT_EQ(c.demuxer.metaInterval(), 8192);
    EXPECT_TRUE(c.audio == audio);
    EXPECT_EQ(c.blocks.size(), 1);
}

TEST(IcyDemuxer, TitleWithAccentsInPlaceIsTaken)
{
    const QByteArray audio = icy::audio(2 * 8192, 7);
    const QByteArray bytes = icy::header(8192)
        + icy::interleave(audio, 8192, {{0, icy::titleBlock("Mot\xc3\xb6rhead - Ace ~ {Live}")}});
    Collector c;
    c.feed(bytes);
    EXPECT_TRUE(c.audio == audio);
    ASSERT_EQ(c.blocks.size(), 1);
    EXPECT_EQ(StreamTitlesIn(c.blocks[0]), QStringList{"Mot\u00f6rhead - Ace ~ {Live}"});
    EXPECT_FALSE(c.demuxer.resyncPending());
}

TEST(IcyDemuxer, RealignsOnTheNextTitleAfterADamagedBlock)
{
    // A damaged block (a tab, not a title) makes the stream look out of step:
    // it is dropped, and the separation goes on from the next "StreamTitle".
    const QByteArray a1 = icy::audio(8192, 8), a2 = icy::audio(8192, 9), a3 = icy::audio(8192, 10);
    QByteArray damaged(32, '\t');
    const QByteArray bytes = icy::header(8192) + a1 + char(2) + damaged + a2
                             + icy::titleBlock("Back - In Step") + a3 + char(0);
    Collector c;
    c.feedInPieces(bytes, {1500});
    EXPECT_TRUE(c.audio == a1 + a2 + a3);
    ASSERT_EQ(c.blocks.size(), 1);
    EXPECT_EQ(StreamTitlesIn(c.blocks[0]), QStringList{"Back - In Step"});
}

TEST(IcyDemuxer, BlocksInTheirPlaceAreBlocksWhateverTheyHold)
{
    // A block that stands where a block belongs is taken out of the audio
    // even when it does not read as plain text; no later "StreamTitle" is
    // needed, and neither it nor any later length byte reaches the audio.
    const QByteArray junk = QByteArray("\x01\x9c\xfe\x7f\t", 5) + QByteArray(27, '\x80');
    const QByteArray cases[] = {
        "StreamUrl='http://x/~y';",
        "StreamTitle='A';StreamUrl='http://x/~y';",
        "StreamUrl='{|}';StreamTitle='B';",
        junk,
    };
    for (const QByteArray &text : cases) {
        const int n = static_cast<int>((text.size() + 15) / 16);
        const QByteArray block = char(n) + text + QByteArray(n * 16 - text.size(), '\0');
        const QByteArray audio = icy::audio(40 * 8192, 17);
        std::map<int, QByteArray> blocks;
        for (int i = 0; i < 40; i += 4)
            blocks[i] = block;
        Collector c;
        c.feedInPieces(icy::header(8192) + icy::interleave(audio, 8192, blocks), {3000, 9000, 1});
        c.finish();
        ASSERT_EQ(c.audio.size(), audio.size()) << text.toStdString();
        EXPECT_TRUE(c.audio == audio) << text.toStdString();
    }
}

TEST(IcyDemuxer, MemoryStaysBoundedWhateverTheIntervalAndDamage)
{
    // A server announcing a huge interval and then sending damage: what the
    // demultiplexer holds stays under its constant limit.
    for (const int metaInterval : {8192, 1000000, 300000000}) {
        Collector c;
        const qsizetype first = std::min(metaInterval, 1000000);
        c.feed(icy::header(metaInterval) + icy::audio(first, 18));
        if (first == metaInterval)
            c.feed(QByteArray(1, char(2)) + QByteArray(32, '\t')); // a damaged block
        std::mt19937 random(3);
        for (int i = 0; i < 400; ++i) {
            QByteArray junk = icy::audio(1 + random() % 30000, 100 + i);
            c.feed(junk);
            ASSERT_LE(c.demuxer.heldBytes(), IcyDemuxer::HeldLimit) << metaInterval << " arrival " << i;
        }
    }
}

TEST(IcyDemuxer, FinishSeparatesWhatIsLeft)
{
    const QByteArray audio = icy::audio(8192 + 100, 13);
    const QByteArray body = icy::interleave(audio, 8192, {{0, icy::titleBlock("Title")}});
    Collector c;
    c.feed(icy::header(8192));
    c.feed(body.left(8192 + 5)); // audio, length byte, part of the block
    c.finish();
    EXPECT_TRUE(c.audio == audio.left(8192)); // the partial block is not audio
    EXPECT_FALSE(c.demuxer.headerReceived());
}

TEST(IcyDemuxer, EventsComeInStreamOrder)
{
    // One arrival with audio, a title and more audio: the title stands
    // between the audio before its block and the audio after it, so that
    // the caller can split exactly there.
    const QByteArray audio = icy::audio(3 * 8192, 14);
    const QByteArray bytes = icy::header(8192)
        + icy::interleave(audio, 8192, {{0, icy::titleBlock("One")}, {1, icy::titleBlock("Two")}});
    Collector c;
    c.feed(bytes);
    EXPECT_TRUE(c.audio == audio);
    using K = IcyEvent;
    EXPECT_EQ(c.kinds, (QList<IcyEvent::Kind>{K::Header, K::Audio, K::Metadata, K::Audio, K::Metadata, K::Audio}));
}

// The property: whatever arrives and whatever the blocks hold, unless a
// realignment search was given up and reported, the audio handed on is a
// subsequence of the stream's audio and holds no length byte
// or block byte, and the memory held stays under a constant. (A length byte
// that lies about its block is covered by RealignsAfterALengthByteThatLies.) Audio bytes here
// are 128..255 and every length byte and block byte is below 128, so a
// byte that is not audio cannot hide in the output.
TEST(IcyDemuxer, PropertyAudioIsASubsequenceWithoutLengthOrBlockBytes)
{
    std::mt19937 random(2024);
    for (int run = 0; run < 300; ++run) {
        const int metaInterval = std::vector<int>{64, 100, 1000, 8192}[random() % 4];
        const int intervals = 20 + static_cast<int>(random() % 60);
        QByteArray stream = icy::header(metaInterval);
        QByteArray audio;
        bool onlyReadable = true; // no damage at all: the audio must be exact
        for (int i = 0; i < intervals; ++i) {
            QByteArray segment = icy::audio(metaInterval, run * 1000 + i);
            for (char &b : segment)
                b = static_cast<char>(static_cast<unsigned char>(b) | 0x80);
            audio += segment;
            stream += segment;
            const int kind = static_cast<int>(random() % 10);
            QByteArray text;
            if (kind < 5) {
                stream += '\0';
                continue;
            } else if (kind < 7) {
                text = "StreamTitle='Song " + QByteArray::number(i) + "';";
            } else if (kind == 7) {
                text = "StreamUrl='http://x/~" + QByteArray::number(i) + "';";
            } else {
                // Junk of a random length: bytes 1..127, or a block that
                // starts like a title and ends in junk.
                text.resize(1 + random() % 60);
                for (char &b : text)
                    b = static_cast<char>(1 + random() % 127);
                if (kind == 9)
                    text.prepend("StreamTitle='");
                onlyReadable = false;
            }
            const int n = static_cast<int>((text.size() + 15) / 16);
            stream += char(n);
            stream += text + QByteArray(n * 16 - text.size(), '\0');
        }
        Collector c;
        qsizetype pos = 0;
        while (pos < stream.size()) {
            const qsizetype n = std::min<qsizetype>(1 + random() % (random() % 2 ? 50 : 20000), stream.size() - pos);
            c.feed(QByteArrayView(stream.constData() + pos, n));
            ASSERT_LE(c.demuxer.heldBytes(), IcyDemuxer::HeldLimit);
            pos += n;
        }
        c.finish();
        // A realignment search given up hands its window on as audio,
        // blocks and all, and says so: the property holds for the rest.
        if (!c.warnings.isEmpty()) {
            ASSERT_FALSE(onlyReadable) << "run " << run;
            continue;
        }
        for (const char b : c.audio)
            ASSERT_GE(static_cast<unsigned char>(b), 128) << "run " << run << ": a length or block byte in the audio";
        qsizetype j = 0;
        for (const char b : c.audio) {
            while (j < audio.size() && audio[j] != b)
                ++j;
            ASSERT_LT(j, audio.size()) << "run " << run << ": audio out of order";
            ++j;
        }
        if (onlyReadable)
            ASSERT_TRUE(c.audio == audio) << "run " << run;
    }
}

TEST(IcyDemuxer, RealignsAfterALengthByteThatLies)
{
    // A length byte that claims 48 bytes for a 16-byte block puts the stream
    // out of step; the audio in doubt is dropped and the separation is exact
    // again from the next title on.
    auto high = [](QByteArray bytes) {
        for (char &b : bytes)
            b = static_cast<char>(static_cast<unsigned char>(b) | 0x80);
        return bytes;
    };
    QList<QByteArray> a;
    for (int i = 0; i < 6; ++i)
        a.append(high(icy::audio(8192, 40 + i)));
    const QByteArray lying = QByteArray(1, char(3)) + "StreamTitle='x';";
    const QByteArray bytes = icy::header(8192) + a[0] + lying + a[1] + char(0) + a[2] + char(0) + a[3]
                             + icy::titleBlock("Back - In Step") + a[4] + char(0) + a[5] + char(0);
    Collector c;
    c.feedInPieces(bytes, {1000, 7});
    EXPECT_TRUE(c.audio.startsWith(a[0]));
    EXPECT_TRUE(c.audio.endsWith(a[4] + a[5]));
    for (const char b : c.audio)
        ASSERT_GE(static_cast<unsigned char>(b), 128);
    ASSERT_FALSE(c.blocks.isEmpty());
    EXPECT_EQ(StreamTitlesIn(c.blocks.last()), QStringList{"Back - In Step"});
}

// What real servers send, each row a stream fed in uneven pieces. After
// every feed the demultiplexer holds less than its limit; a stream in step
// loses no audio byte and no title.
TEST(IcyDemuxer, WhatServersSendTable)
{
    struct Row {
        const char *name;
        int metaInterval;
        QByteArray audio;           // the audio the server means
        QByteArray body;            // what it sends after the header
        bool inStep;                // audio out must equal audio in
        QStringList titles;         // the titles that must be read, in order
        QList<IcyEvent::Kind> warnings;
    };
    auto blockOf = [](const QByteArray &text, char pad) {
        const int n = static_cast<int>((text.size() + 15) / 16);
        return char(n) + text + QByteArray(n * 16 - text.size(), pad);
    };
    // Audio without zero bytes, so that no boundary of a stream without
    // blocks can read as an empty block.
    auto nonZero = [](QByteArray bytes) {
        for (char &b : bytes)
            if (b == 0)
                b = 1;
        return bytes;
    };
    std::vector<Row> rows;
    {
        // Two doubtful blocks, then a server repeating "\0StreamTitle".
        Row r{"\\0StreamTitle flood", 8192, {}, {}, false, {}, {IcyEvent::NoMetadata}};
        const QByteArray a = icy::audio(2 * 8192, 60);
        r.body = a.left(8192) + char(2) + QByteArray(32, '\x7f') + a.mid(8192) + char(2) + QByteArray(32, '\x7f');
        QByteArray flood;
        while (flood.size() < 8 * 1024 * 1024)
            flood += QByteArray("\0StreamTitle", 12);
        r.body += flood;
        rows.push_back(r);
    }
    {
        // A title holding a TAB, sent on every interval.
        Row r{"TAB title on every interval", 16000, icy::audio(131 * 16000, 61), {}, true, {}, {}};
        std::map<int, QByteArray> blocks;
        for (int i = 0; i < 131; ++i)
            blocks[i] = blockOf("StreamTitle='Artist\tName - Song';", '\0');
        r.body = icy::interleave(r.audio, 16000, blocks);
        r.titles = QStringList{"Artist Name - Song"};
        rows.push_back(r);
    }
    {
        // A relay announcing an interval and sending no blocks.
        Row r{"metaint without blocks", 16000, nonZero(icy::audio(1000000, 62)), {}, true, {}, {IcyEvent::NoMetadata}};
        r.body = r.audio;
        rows.push_back(r);
    }
    {
        // A long interval and one doubtful block in its place.
        Row r{"metaint 100000 with a doubtful block", 100000, icy::audio(6 * 100000, 63), {}, true, {}, {}};
        r.body = icy::interleave(r.audio, 100000,
                                 {{0, icy::titleBlock("One")},
                                  {2, char(2) + QByteArray("\x01\x9c\xfe\x7f\t", 5) + QByteArray(27, '\x80')},
                                  {4, icy::titleBlock("Two")}});
        r.titles = QStringList{"One", "Two"};
        rows.push_back(r);
    }
    {
        // mpd pads its blocks with blanks after StreamUrl='';.
        Row r{"mpd's blank padding", 8192, icy::audio(12 * 8192, 64), {}, true, {}, {}};
        // The block exactly as mpd builds it: the fields, then blanks to
        // fill the last 16 bytes (the length rounds down).
        auto mpdBlock = [](const QByteArray &title) {
            QByteArray text = "StreamTitle='" + title + "';StreamUrl='';" + QByteArray(15, ' ');
            const int n = static_cast<int>(text.size() / 16);
            return char(n) + text.left(n * 16);
        };
        r.body = icy::interleave(r.audio, 8192,
                                 {{0, mpdBlock("Artist - First")}, {5, mpdBlock("Artist - Second Song")}});
        r.titles = QStringList{"Artist - First", "Artist - Second Song"};
        rows.push_back(r);
    }

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Collector c;
        c.feed(icy::header(row.metaInterval));
        std::mt19937 random(7);
        qsizetype pos = 0;
        while (pos < row.body.size()) {
            const qsizetype n = std::min<qsizetype>(1 + random() % 40000, row.body.size() - pos);
            c.feed(QByteArrayView(row.body.constData() + pos, n));
            ASSERT_LE(c.demuxer.heldBytes(), IcyDemuxer::HeldLimit) << "at " << pos;
            pos += n;
        }
        c.finish();
        if (row.inStep) {
            ASSERT_EQ(c.audio.size(), row.audio.size());
            EXPECT_TRUE(c.audio == row.audio);
        }
        QStringList titles;
        for (const QByteArray &block : c.blocks)
            for (const QString &title : StreamTitlesIn(block))
                if (titles.isEmpty() || titles.last() != title)
                    titles.append(title);
        EXPECT_EQ(titles, row.titles);
        EXPECT_EQ(c.warnings, row.warnings);
    }
}
