#pragma once
// A PulseAudio sound server started by the test on a private socket, with
// one null sink that throws the sound away at the device's pace. The
// program's sound system finds it through PULSE_SERVER; it is set up once
// per process, so a program that uses this uses it for all its tests.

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
                                "-L", "module-null-sink sink_name=null"});
        if (!m_sound.waitForStarted())
            return "pulseaudio did not start";
        if (!waitUntil([&] { return QFileInfo::exists(socket); }, 10000))
            return "the sound server did not start";
        qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
        return QString();
    }

    ~NullSink()
    {
        m_sound.terminate();
        m_sound.waitForFinished(5000);
        qunsetenv("PULSE_SERVER");
    }

private:
    QTemporaryDir m_dir;
    QProcess m_sound;
};

} // namespace plovet::test
