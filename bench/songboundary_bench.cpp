// The cost of finding where a song changed, paid once per title change: the
// window a 128 kbit/s station's change is looked for in (one interval of
// 16000 bytes, the pre-roll and the look after the block), of real MP3 made
// by ffmpeg. `bench_songboundary MP3_FILE`.

#include "songboundary.h"

#include <QFile>
#include <benchmark/benchmark.h>

static QByteArray g_audio;

static void BM_FindSongBoundary(benchmark::State &state)
{
    const qsizetype window = 16000 + 16000 * 3 / 10 + 24000;
    const QByteArray audio = g_audio.mid(100000, window);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            plovet::SongBoundary::find(audio, plovet::AudioFormat::Mpeg, 4000, 5600, 21600));
}
BENCHMARK(BM_FindSongBoundary)->Unit(benchmark::kMillisecond);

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
