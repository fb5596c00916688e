#pragma once
// A PulseAudio sound server started by the test on a private socket, with
// one null sink that throws the sound away at the device's pace. The
// program's sound output finds it through PULSE_SERVER, read each time a
// stream starts. What reaches the sink can be recorded from its monitor.

#include "testutil.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace plovet::test {

class NullSink {
public:
    // Empty when the server runs, else why not.
    QString start()
    {
        const QString program = QStandardPaths::findExecutable("pulseaudio");
        if (program.isEmpty())
            return "pulseaudio is not installed (scripts/install-deps --tests)";
        if (!m_dir.isValid())
            return "no temporary folder";
        const QString socket = m_dir.filePath("native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_RUNTIME_DIR", m_dir.path());
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        m_sound.setProcessEnvironment(env);
        m_sound.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_sound.start(program, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                "--disable-shm=yes", "--log-level=error",
                                "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1",
                                "-L", "module-null-sink sink_name=null rate=44100 format=s16le channels=2"});
        if (!m_sound.waitForStarted())
            return "pulseaudio did not start";
        if (!waitUntil([&] { return QFileInfo::exists(socket); }, 10000))
            return "the sound server did not start";
        m_address = "unix:" + socket;
        qputenv("PULSE_SERVER", m_address.toUtf8());
        return QString();
    }

    QString address() const { return m_address; }
    qint64 pid() const { return m_sound.processId(); }

    // Records what the sink plays (its monitor) into `file`, as raw PCM of
    // this format, until stopRecording(). The sink renders no further ahead
    // than the recording's latency allows: a long one leaves it to the
    // streams played, as when nothing records.
    QString startRecording(const QString &file, int sampleRate, int channels, int latencyMs = 100)
    {
        const QString program = QStandardPaths::findExecutable("parec");
        if (program.isEmpty())
            return "parec is not installed (scripts/install-deps --tests)";
        m_monitor.setStandardOutputFile(file);
        m_monitor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_monitor.start(program, {"--server=" + m_address, "--device=null.monitor", "--raw", "--format=s16le",
                                  QStringLiteral("--rate=%1").arg(sampleRate),
                                  QStringLiteral("--channels=%1").arg(channels),
                                  QStringLiteral("--latency-msec=%1").arg(latencyMs)});
        if (!m_monitor.waitForStarted())
            return "parec did not start";
        return QString();
    }

    // What `pactl list sink-inputs` says about the streams playing.
    QString streams() const
    {
        QProcess pactl;
        pactl.start("pactl", {"--server=" + m_address, "list", "sink-inputs"});
        if (!pactl.waitForFinished(10000))
            return QString();
        return QString::fromUtf8(pactl.readAllStandardOutput());
    }

    void stopRecording()
    {
        m_monitor.terminate();
        m_monitor.waitForFinished(5000);
    }

    ~NullSink()
    {
        stopRecording();
        m_sound.terminate();
        m_sound.waitForFinished(5000);
        qunsetenv("PULSE_SERVER");
    }

private:
    QTemporaryDir m_dir;
    QProcess m_sound;
    QProcess m_monitor;
    QString m_address;
};

} // namespace plovet::test
