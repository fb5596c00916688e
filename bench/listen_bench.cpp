// Records one stream for a number of seconds, with or without listening,
// and prints the CPU time it took: `bench_listen ADDRESS OUTPUT_FILE
// SECONDS [--listen [PERIOD_MS | device]]`. The listening side plays into
// a null output that reads the PCM at a sound device's pace (what the clock
// asks for, every PERIOD_MS, 20 unless told) and throws it away, so that
// the figure is the decoding and the queue, not a sound server; or, with
// "device", into the real output (the sound module) and whatever sound
// server PULSE_SERVER names.

#include "audiooutput.h"
#include "decodermodule.h"
#include "dialogs.h"
#include "listener.h"
#include "soundoutput.h"
#include "recorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIODevice>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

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

class NullOutput : public plovet::AudioOutput {
public:
    explicit NullOutput(int periodMs)
    {
        m_timer.setInterval(periodMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        // As a device does: what the time since the start asks for, however
        // late the timer fires.
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 due = m_clock.elapsed() * m_rate / 1000 * 2 * m_channels;
            const qint64 want = due - read - (due - read) % (2 * m_channels);
            if (want <= 0)
                return;
            QByteArray buffer(want, Qt::Uninitialized);
            read += m_source->read(buffer.data(), want);
        });
    }
    QString unavailableReason() override { return QString(); }
    QString start(int rate, int channels, QIODevice *source) override
    {
        m_rate = rate;
        m_channels = channels;
        m_source = source;
        m_clock.start();
        m_timer.start();
        return QString();
    }
    void stop() override { m_timer.stop(); }
    void setVolume(double) override {}
    qint64 read = 0;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    QIODevice *m_source = nullptr;
    int m_rate = 44100;
    int m_channels = 2;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
           + usage.ru_stime.tv_usec / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_listen ADDRESS OUTPUT_FILE SECONDS [--listen [PERIOD_MS]]\n");
        return 2;
    }
    const bool listen = argc > 4 && QByteArray(argv[4]) == "--listen";
    YesDialogs dialogs;
    plovet::Recorder recorder(QFileInfo(QString::fromLocal8Bit(argv[2])).absolutePath(), dialogs);
    recorder.setStreamAddress(QString::fromLocal8Bit(argv[1]));
    recorder.setOutputPath(QString::fromLocal8Bit(argv[2]));
    const bool device = argc > 5 && QByteArray(argv[5]) == "device";
    const int periodMs = argc > 5 && !device ? std::max(1, QByteArray(argv[5]).toInt()) : 20;
    NullOutput *null = nullptr;
    std::unique_ptr<plovet::AudioOutput> output;
    if (device) {
        output = std::make_unique<plovet::SoundOutput>();
    } else {
        auto nullOutput = std::make_unique<NullOutput>(periodMs);
        null = nullOutput.get();
        output = std::move(nullOutput);
    }
    plovet::Listener listener(std::move(output));
    listener.follow(recorder);
    QObject::connect(&recorder, &plovet::Recorder::stopped, &app,
                     [&](plovet::Recorder::StopReason, const QString &detail) {
                         std::fprintf(stderr, "stopped early: %s\n", qPrintable(detail));
                         app.exit(1);
                     });
    // The programs' start (loading Qt and FFmpeg) is the same either way
    // and not at the station's pace: counted apart.
    double startup = 0;
    double moduleLoad = 0;
    QTimer::singleShot(0, &app, [&] {
        if (listen) {
            // The decoder module is loaded once per process, when play is
            // first pressed: counted apart, like the program's start.
            const double before = cpuSeconds();
            if (!plovet::DecoderModule::decoders())
                std::fprintf(stderr, "no decoder module: %s\n", qPrintable(plovet::DecoderModule::unavailableReason()));
            moduleLoad = cpuSeconds() - before;
        }
        startup = cpuSeconds();
        if (!recorder.StartGettingStream())
            app.exit(1);
        if (listen) {
            if (const QString reason = listener.start(); !reason.isEmpty()) {
                std::fprintf(stderr, "cannot listen: %s\n", qPrintable(reason));
                app.exit(1);
            }
        }
    });
    QTimer::singleShot(QByteArray(argv[3]).toInt() * 1000, &app, [&] {
        recorder.StopGettingStream(false);
        app.quit();
    });
    const int rc = app.exec();
    std::printf("%s cpu %.3f s period %d ms startup %.3f s module %.3f s audio %lld bytes pcm played %lld bytes gaps %d dropped %lld\n",
                !listen ? "recording-only" : device ? "listening-device" : "listening", cpuSeconds() - startup,
                listen && !device ? periodMs : 0, startup - moduleLoad, moduleLoad, static_cast<long long>(recorder.totalAudioBytes()),
                static_cast<long long>(null ? null->read : listener.queue().audioBytesRead()),
                listener.queue().gaps(), static_cast<long long>(listener.queue().droppedBytes()));
    return rc;
}
