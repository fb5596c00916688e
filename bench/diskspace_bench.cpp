// The cost of the free-space check that follows every batch write of an
// output file (a batch is at least 64000 bytes).

#include "diskspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_CheckFreeSpace(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("recording.mp3");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    plovet::SetMinimumFreeBytes(100LL * 1024 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(plovet::CheckFreeSpace(path));
}
BENCHMARK(BM_CheckFreeSpace);

BENCHMARK_MAIN();
