// Records one stream headless and prints throughput, CPU time and peak
// resident memory: `bench_record ADDRESS OUTPUT_FILE [MODE [SECONDS]]`.
// MODE "per-song" writes a file per song into the folder OUTPUT_FILE names
// (cut where each song changed); "per-song-at-title" cuts at the titles
// without holding audio back or decoding (the cost before the boundary
// search). SECONDS: stop after so long instead of at the stream's end.

#include "dialogs.h"
#include "decodermodule.h"
#include "recorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {
struct YesDialogs : plovet::Dialogs {
    plovet::Answer message(const QString &, plovet::MessageIcon, plovet::MessageButtons,
                           const QString &) override
    {
        return plovet::Answer::Yes;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
};
// The resident size now, from /proc/self/statm.
long residentKB()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
// User and system time of this process so far.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_record ADDRESS OUTPUT_FILE [per-song|per-song-at-title [SECONDS]]\n");
        return 2;
    }
    const QByteArray mode = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    const int stopAfterSeconds = argc > 4 ? QByteArray(argv[4]).toInt() : 0;
    YesDialogs dialogs;
    const QString output = QString::fromLocal8Bit(argv[2]);
    plovet::Recorder recorder(QFileInfo(output).absolutePath(), dialogs);
    recorder.setStreamAddress(QString::fromLocal8Bit(argv[1]));
    if (mode.startsWith("per-song")) {
        recorder.setMakeANewFileForEachSong(true);
        recorder.setLocationForOutputFiles(output);
        recorder.setOutputPath(plovet::Recorder::automaticallyGenerated());
        recorder.setFindSongBoundaries(mode == "per-song");
    } else {
        recorder.setOutputPath(output);
    }
    if (stopAfterSeconds > 0) {
        QTimer::singleShot(stopAfterSeconds * 1000, &app, [&] {
            recorder.StopGettingStream(false);
            app.quit();
        });
    }
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&recorder, &plovet::Recorder::stopped, &app,
                     [&](plovet::Recorder::StopReason reason, const QString &detail) {
                         if (reason == plovet::Recorder::StopReason::ServerClosed) {
                             app.quit();
                             return;
                         }
                         std::fprintf(stderr, "stopped (%d) %s\n", static_cast<int>(reason), qPrintable(detail));
                         app.exit(1);
                     });
    double cpuAtStart = 0;
    QTimer::singleShot(0, &app, [&] {
        std::printf("idle RSS %ld KB\n", residentKB());
        if (mode == "per-song") {
            // Loading the decoder module happens once per process, at the
            // first song change: counted apart, like the program's start.
            const double before = cpuSeconds();
            const bool loaded = plovet::DecoderModule::decoders() != nullptr;
            std::printf("decoder module %s, cpu %.3f s\n", loaded ? "loaded" : "MISSING", cpuSeconds() - before);
        }
        cpuAtStart = cpuSeconds();
        if (!recorder.StartGettingStream())
            app.exit(1);
    });
    const int rc = app.exec();
    const double seconds = clock.elapsed() / 1000.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = cpuSeconds();
    const double gb = recorder.totalAudioBytes() / 1e9;
    std::printf("audio bytes %lld  wall %.2f s  throughput %.0f MB/s  cpu %.2f s (%.2f s per GB)  peak RSS %ld KB\n",
                static_cast<long long>(recorder.totalAudioBytes()), seconds,
                recorder.totalAudioBytes() / 1e6 / seconds, cpu, gb > 0 ? cpu / gb : 0.0,
                usage.ru_maxrss);
    // Without the program's start: what the recording itself cost.
    std::printf("recording cpu %.3f s\n", cpu - cpuAtStart);
    return rc;
}
