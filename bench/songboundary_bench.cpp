// The cost of finding where a song changed, paid once per title change: the
// window a 128 kbit/s station's change is looked for in (the decoder's
// start, a tenth of a second before the previous metadata point, one
// interval of 16000 bytes and the look after the block, as the Recorder
// decodes it), of real MP3 made by ffmpeg. `bench_songboundary MP3_FILE`
// (the decoder module is found as the programs find it, or at
// $PLOVET_DECODER_MODULE).

#include "recorder.h"
#include "songboundary.h"

#include <QFile>
#include <vector>
#include <benchmark/benchmark.h>

static QByteArray g_audio;

static void BM_FindSongBoundary(benchmark::State &state)
{
    using plovet::Recorder;
    constexpr qsizetype perSecond = 16000;
    constexpr qsizetype start = qsizetype(Recorder::DecoderStartSeconds * perSecond);
    constexpr qsizetype point = start + perSecond / 10;
    constexpr qsizetype block = point + 16000;
    constexpr qsizetype window = block + qsizetype(Recorder::BoundaryLookAfterSeconds * perSecond);
    const QByteArray audio = g_audio.mid(100000, window);
    if (!plovet::SongBoundary::find(audio, plovet::AudioFormat::Mpeg, start, point, block)) {
        state.SkipWithError("nothing decoded: is the decoder module there?");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(plovet::SongBoundary::find(audio, plovet::AudioFormat::Mpeg, start, point, block));
}
BENCHMARK(BM_FindSongBoundary)->Unit(benchmark::kMillisecond);

// The same search as a recorder meets it: seconds after the last one, its
// decoder's tables, handle and buffers long gone from the caches (here
// pushed out by walking through 32 MB between searches, not counted).
static void BM_FindSongBoundaryCold(benchmark::State &state)
{
    using plovet::Recorder;
    constexpr qsizetype perSecond = 16000;
    constexpr qsizetype start = qsizetype(Recorder::DecoderStartSeconds * perSecond);
    constexpr qsizetype point = start + perSecond / 10;
    constexpr qsizetype block = point + 16000;
    constexpr qsizetype window = block + qsizetype(Recorder::BoundaryLookAfterSeconds * perSecond);
    const QByteArray audio = g_audio.mid(100000, window);
    std::vector<char> other(32 * 1024 * 1024, 1);
    unsigned sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < other.size(); i += 64)
            sum += other[i]++;
        state.ResumeTiming();
        benchmark::DoNotOptimize(plovet::SongBoundary::find(audio, plovet::AudioFormat::Mpeg, start, point, block));
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FindSongBoundaryCold)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QFile file(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    if (argc < 2 || !file.open(QIODevice::ReadOnly))
        return 2;
    g_audio = file.readAll();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
