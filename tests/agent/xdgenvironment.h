/*
 * Saves the three XDG variables in the constructor, makes config, data and run folders under one
 * temporary folder and points the variables at them. The destructor puts back each saved value and
 * unsets each variable that was unset before. Code under test sees the temporary folders only
 * while an instance lives.
 */
#pragma once
// Points the per-user XDG folders of this test process at a temporary
// folder for one test, and puts them back afterwards.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace plovet::test {

class XdgEnvironment {
public:
    XdgEnvironment()
    {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME"}) {
            // An unset variable is saved as nullopt, so the destructor unsets it again instead of
            // leaving it set to an empty value.
            m_saved[name] = qEnvironmentVariableIsSet(name)
                                ? std::optional<QByteArray>(qgetenv(name))
                                : std::nullopt;
        }
        QDir(m_root.path()).mkpath(QStringLiteral("config"));
        QDir(m_root.path()).mkpath(QStringLiteral("data"));
        QDir(m_root.path()).mkpath(QStringLiteral("run"));
        // Owner-only access (0700) is the mode the XDG base directory rules ask of
        // XDG_RUNTIME_DIR.
        QFile::setPermissions(runtimeHome(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ExeOwner);
        qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", runtimeHome().toLocal8Bit());
    }
    ~XdgEnvironment()
    {
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    QString configHome() const { return m_root.filePath(QStringLiteral("config")); }
    QString runtimeHome() const { return m_root.filePath(QStringLiteral("run")); }
    // Ends with a slash, so a file name can be appended to it directly.
    QString autostartFolder() const { return configHome() + QStringLiteral("/autostart/"); }

private:
    QTemporaryDir m_root;
    // Keyed by pointer address, not by text; the three distinct literals in the constructor give
    // three keys.
    std::map<const char *, std::optional<QByteArray>> m_saved;
};

} // namespace plovet::test
