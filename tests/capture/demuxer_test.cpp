#include "fakeicyserver.h"
#include "icydemuxer.h"
#include "icytext.h"

#include <gtest/gtest.h>
#include <random>

using namespace plovet;
namespace icy = plovet::test::icy;

namespace {

// Collects what the demuxer hands on; announces the header's interval as
// the capture does.
struct Collector : IcyDemuxerListener {
    IcyDemuxer demuxer{*this};
    QByteArray header;
    QByteArray audio;
    QList<QByteArray> blocks;
    int noStream = 0;

    void headerReceived(QByteArrayView h) override
    {
        header = h.toByteArray();
        for (const IcyLine &line : ParseIcyLines(h))
            if (line.kind == IcyLine::MetaInterval)
                demuxer.setMetaInterval(line.number);
    }
    void audioReceived(const char *data, qsizetype size) override { audio.append(data, size); }
    void metadataReceived(QByteArrayView block) override { blocks.append(block.toByteArray()); }
    void noStreamReceived() override { ++noStream; }

    void feedInPieces(const QByteArray &bytes, const std::vector<qsizetype> &sizes)
    {
        qsizetype pos = 0;
        size_t i = 0;
        while (pos < bytes.size()) {
            const qsizetype n = std::min(sizes[i++ % sizes.size()], bytes.size() - pos);
            demuxer.feed(bytes.constData() + pos, n);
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
    c.demuxer.feed(bytes);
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
    c.demuxer.feed(icy::header(8192));
    c.demuxer.feed(body.left(body.size() - 1));
    EXPECT_TRUE(c.blocks.isEmpty());
    c.demuxer.feed(body.right(1));
    ASSERT_EQ(c.blocks.size(), 1);
    EXPECT_EQ(c.blocks[0], block.mid(1));
    EXPECT_EQ(StreamTitlesIn(c.blocks[0]), QStringList{"A - B"});
}

TEST(IcyDemuxer, ResponseWithoutMetaIntervalIsAllAudio)
{
    Collector c;
    c.demuxer.setMetaInterval(8192); // left from an earlier connection
    c.demuxer.reset();
    const QByteArray audio = icy::audio(50000, 5);
    c.demuxer.feed(icy::header(0) + audio);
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

TEST(IcyDemuxer, NoStreamAnswer)
{
    Collector c;
    c.demuxer.feed("ICY 404 Resource Not Found\r\n\r\n");
    EXPECT_EQ(c.noStream, 1);
    EXPECT_TRUE(c.audio.isEmpty());
}

TEST(IcyDemuxer, TitleWithAccentsInPlaceIsTaken)
{
    const QByteArray audio = icy::audio(2 * 8192, 7);
    const QByteArray bytes = icy::header(8192)
        + icy::interleave(audio, 8192, {{0, icy::titleBlock("Mot\xc3\xb6rhead - Ace ~ {Live}")}});
    Collector c;
    c.demuxer.feed(bytes);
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

TEST(IcyDemuxer, RealignmentKeepsMemoryFlatWithoutTitles)
{
    // Out of step and no title ever comes: audio keeps flowing instead of
    // piling up in memory.
    QByteArray bytes = icy::header(8192) + icy::audio(8192, 11) + char(2) + QByteArray(32, '\t');
    Collector c;
    c.demuxer.feed(bytes);
    EXPECT_TRUE(c.demuxer.resyncPending());
    const QByteArray more = icy::audio(4 * 1024 * 1024, 12);
    c.feedInPieces(more, {16384});
    EXPECT_GT(c.audio.size(), 8192 + more.size() - 200 * 1024);
}

TEST(IcyDemuxer, FinishSeparatesWhatIsLeft)
{
    const QByteArray audio = icy::audio(8192 + 100, 13);
    const QByteArray body = icy::interleave(audio, 8192, {{0, icy::titleBlock("Title")}});
    Collector c;
    c.demuxer.feed(icy::header(8192));
    c.demuxer.feed(body.left(8192 + 5)); // audio, length byte, part of the block
    c.demuxer.finish();
    EXPECT_TRUE(c.audio == audio.left(8192)); // the partial block is not audio
    EXPECT_FALSE(c.demuxer.headerReceived());
}

TEST(IcyDemuxer, FinishFromACallbackSeparatesTheRestOfTheArrival)
{
    // A title change ends the connection from inside the arrival that brought
    // it: the audio after the block in that same arrival must not be lost.
    struct Ending : Collector {
        void metadataReceived(QByteArrayView block) override
        {
            Collector::metadataReceived(block);
            demuxer.finish();
        }
    } c;
    const QByteArray audio = icy::audio(3 * 8192, 14);
    const QByteArray bytes = icy::header(8192)
        + icy::interleave(audio, 8192, {{0, icy::titleBlock("One")}, {1, icy::titleBlock("Two")}});
    c.demuxer.feed(bytes);
    EXPECT_TRUE(c.audio == audio);
    EXPECT_EQ(c.blocks.size(), 1); // metadata after the end is dropped
}
