#pragma once
// One agent per name (each program folder has its own): a lock file in the
// per-user runtime folder (or the data folder where there is none). A lock
// left by an agent that was killed is taken over by the next one.

#include <QLockFile>
#include <QString>
#include <memory>

namespace plovet {

class SingleInstance {
public:
    explicit SingleInstance(const QString &name);
    ~SingleInstance();

    // True when this process now holds the lock; false when another running
    // copy does.
    bool tryAcquire();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace plovet
