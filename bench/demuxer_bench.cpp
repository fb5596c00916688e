// How fast the demultiplexer separates a stream in memory: arrivals of
// 1-64 KiB, a metadata interval of 8192 with a title every tenth interval.

#include "icydemuxer.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace plovet;

namespace {

// Takes what the demultiplexer found, as the capture does.
struct Counting {
    explicit Counting(bool copy) : copy(copy) { buffer.reserve(128 * 1024); }
    IcyDemuxer demuxer;
    bool copy;
    QByteArray buffer; // stands for the write buffer of the output file
    qint64 audio = 0;
    qint64 blocks = 0;
    void feed(const char *data, qsizetype size)
    {
        for (const IcyEvent &event : demuxer.feed(data, size)) {
            if (event.kind == IcyEvent::Metadata) {
                ++blocks;
                continue;
            }
            if (event.kind != IcyEvent::Audio)
                continue;
            const QByteArrayView bytes = event.bytes();
            audio += bytes.size();
            if (copy) {
                buffer.append(bytes);
                if (buffer.size() > 64000)
                    buffer.resize(0);
            }
            benchmark::DoNotOptimize(bytes.data());
        }
    }
};

QByteArray makeStream(qsizetype audioBytes)
{
    QByteArray s = "ICY 200 OK\r\nicy-metaint:8192\r\n\r\n";
    s.reserve(audioBytes + audioBytes / 8192 * 64 + 64);
    std::mt19937 random(1);
    QByteArray segment(8192, Qt::Uninitialized);
    const QByteArray title = "StreamTitle='Some Artist - Some Song';StreamUrl='';";
    for (qsizetype i = 0; i * 8192 < audioBytes; ++i) {
        for (char &c : segment)
            c = static_cast<char>(random());
        s += segment;
        if (i % 10 == 0) {
            const int n = static_cast<int>((title.size() + 15) / 16);
            s += char(n);
            s += title + QByteArray(n * 16 - title.size(), '\0');
        } else {
            s += '\0';
        }
    }
    return s;
}

void SeparateStream(benchmark::State &state)
{
    static const QByteArray stream = makeStream(64 * 1024 * 1024);
    std::mt19937 random(2);
    std::vector<qsizetype> arrivals(4096);
    for (auto &a : arrivals)
        a = 1024 + random() % (64 * 1024 - 1024 + 1);
    for (auto _ : state) {
        Counting listener(state.range(0) != 0);
        qsizetype pos = 0;
        size_t i = 0;
        while (pos < stream.size()) {
            const qsizetype n = std::min(arrivals[i++ % arrivals.size()], stream.size() - pos);
            listener.feed(stream.constData() + pos, n);
            pos += n;
        }
        benchmark::DoNotOptimize(listener.audio);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
// Argument 0: separation alone (audio handed on by pointer); 1: with the
// copy into a 64000-byte write buffer, as on the way to the file.
BENCHMARK(SeparateStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
