#include "servicenotifier.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include <sys/socket.h>
#include <unistd.h>

namespace plovet {

namespace {

// The watchdog time in microseconds, when it is meant for this process
// (WATCHDOG_PID, where set, names the process the manager watches).
qint64 watchdogMicroseconds(const QProcessEnvironment &environment)
{
    bool ok = false;
    const qint64 usec = environment.value(QStringLiteral("WATCHDOG_USEC")).toLongLong(&ok);
    if (!ok || usec <= 0)
        return 0;
    const QString pid = environment.value(QStringLiteral("WATCHDOG_PID"));
    if (!pid.isEmpty() && pid.toLongLong() != qint64(::getpid()))
        return 0;
    return usec;
}

} // namespace

ServiceNotifier::ServiceNotifier(const QProcessEnvironment &environment, QObject *parent)
    : QObject(parent)
{
    m_watchdog.setTimerType(Qt::CoarseTimer);
    connect(&m_watchdog, &QTimer::timeout, this, [this] { send("WATCHDOG=1"); });

    // A file system path, or "@name" for a name in the abstract namespace.
    const QByteArray name = environment.value(QStringLiteral("NOTIFY_SOCKET")).toLocal8Bit();
    if (name.size() < 2 || (name[0] != '/' && name[0] != '@')
        || size_t(name.size()) >= sizeof(m_address.sun_path))
        return;
    m_address.sun_family = AF_UNIX;
    std::memcpy(m_address.sun_path, name.constData(), size_t(name.size()));
    if (name[0] == '@')
        m_address.sun_path[0] = '\0';
    // An abstract name is not terminated: its length is the address's length.
    m_addressLength = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()) + (name[0] == '/' ? 1 : 0));

    m_socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return;
    // Half the watchdog time, as sd_watchdog_enabled(3) advises, at least 1 ms.
    const qint64 usec = watchdogMicroseconds(environment);
    if (usec > 0)
        m_watchdog.setInterval(int(std::clamp<qint64>(usec / 2000, 1, std::numeric_limits<int>::max())));
    else
        m_watchdog.setInterval(0);
}

ServiceNotifier::~ServiceNotifier()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

void ServiceNotifier::ready()
{
    send("READY=1");
    if (isActive() && m_watchdog.interval() > 0)
        m_watchdog.start();
}

void ServiceNotifier::stopping()
{
    // The watchdog pings go on: the closing sequence runs on the same loop.
    send("STOPPING=1");
}

void ServiceNotifier::send(const char *message)
{
    if (m_socket < 0)
        return;
    // Never waits: a manager that does not read loses a message, the
    // recording goes on. MSG_NOSIGNAL: a closed socket raises no SIGPIPE.
    const ssize_t sent = ::sendto(m_socket, message, std::strlen(message), MSG_DONTWAIT | MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr *>(&m_address), m_addressLength);
    Q_UNUSED(sent);
}

} // namespace plovet
