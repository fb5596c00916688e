/*
 * Gives each test a throwaway tree: a program folder whose name has a blank, plus config, data and
 * run folders. environment() hands these to started programs as XDG_CONFIG_HOME, XDG_DATA_HOME and
 * XDG_RUNTIME_DIR, with Qt set to offscreen. Tests copy built programs in with copyIn and start
 * the agent with startAgent. Recorders the agent launched are found by scanning /proc for
 * processes whose executable is this folder's Plovet copy. The destructor ends those recorders
 * before the QTemporaryDir member removes the tree; an agent process is ended separately with
 * endProcess.
 */
#pragma once
// Runs copies of the built programs in a temporary program folder, with
// the per-user XDG folders redirected, and ends whatever they started.

#include "autostart.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>

namespace plovet::test {

inline QString builtProgram(const QString &name)
{
    return QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath(name);
}

class ProgramFolder {
public:
    ProgramFolder()
    {
        QDir root(m_root.path());
        // A blank in the path, as in many real install folders.
        root.mkpath(QStringLiteral("program folder"));
        root.mkpath(QStringLiteral("config"));
        root.mkpath(QStringLiteral("data"));
        root.mkpath(QStringLiteral("run"));
        // Mode 0700, owner only: the XDG base directory rules require this of the runtime folder,
        // and Qt checks it before using XDG_RUNTIME_DIR.
        QFile::setPermissions(root.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);
    }
    ~ProgramFolder() { endRecorders(); }

    QString path() const { return m_root.filePath(QStringLiteral("program folder")); }
    QString file(const QString &name) const { return QDir(path()).filePath(name); }
    QString agentPath() const { return file(QStringLiteral("PLV Scheduler")); }
    QString tasksFile() const { return file(QStringLiteral("ScheduledTasks.plv")); }
    QString autostartEntry() const
    {
        // Lies under the folder that environment() passes as XDG_CONFIG_HOME and is named after
        // this copy's agent path, which is where the tests expect that agent's entry.
        return m_root.filePath(QStringLiteral("config/autostart/") + agentInstanceName(agentPath())
                               + QStringLiteral(".desktop"));
    }
    QString runtimeFolder() const { return m_root.filePath(QStringLiteral("run")); }

    bool copyIn(const QString &program) const
    {
        // QFile::copy does not overwrite, so copying the same program into one folder twice
        // returns false.
        return QFile::copy(builtProgram(program), file(program));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        return env;
    }

    // Starts the agent; the caller owns the process.
    std::unique_ptr<QProcess> startAgent() const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment());
        process->setWorkingDirectory(m_root.path());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(agentPath(), {});
        process->waitForStarted(10000);
        return process;
    }

    // The recorders that the agent started from this folder, found by the
    // path of their program file, which is unique to this test.
    QList<pid_t> recorderPids() const
    {
        QList<pid_t> pids;
        // canonicalFilePath is empty when Plovet was never copied in, which gives an empty list;
        // otherwise it resolves links in the path, as the /proc exe link target is resolved.
        const QString recorder = QFileInfo(file(QStringLiteral("Plovet"))).canonicalFilePath();
        if (recorder.isEmpty())
            return pids;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &entry : entries) {
            bool isPid = false;
            const pid_t pid = entry.toInt(&isPid);
            if (!isPid)
                continue;
            // For another user's process the link cannot be read, so the target is empty and never
            // matches.
            const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget();
            if (exe == recorder)
                pids.append(pid);
        }
        return pids;
    }

    void endRecorders() const
    {
        for (pid_t pid : recorderPids())
            ::kill(pid, SIGTERM);
        // Gives the recorders 5000 ms to end on SIGTERM; any still found afterwards get SIGKILL.
        waitUntil([this] { return recorderPids().isEmpty(); }, 5000);
        for (pid_t pid : recorderPids())
            ::kill(pid, SIGKILL);
    }

private:
    QTemporaryDir m_root;
};

inline void endProcess(QProcess &process)
{
    // Does nothing for a process that has ended or never started; otherwise kills it, which is
    // SIGKILL on Unix, and waits up to 10 s.
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(10000);
}

} // namespace plovet::test
