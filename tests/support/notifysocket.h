#pragma once
// The receiving end of a service manager's notification socket, as systemd
// binds it: a Unix datagram socket, under a file system path or a name in the
// abstract namespace, given to the program as $NOTIFY_SOCKET.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace plovet::test {

class NotifySocket {
public:
    // `name` as in $NOTIFY_SOCKET: "/path" or "@abstract-name".
    explicit NotifySocket(const QByteArray &name) : m_name(name)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof(address.sun_path))
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        if (name.startsWith('@'))
            address.sun_path[0] = '\0';
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()));
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~NotifySocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NotifySocket(const NotifySocket &) = delete;
    NotifySocket &operator=(const NotifySocket &) = delete;

    bool isBound() const { return m_fd >= 0; }
    QString name() const { return QString::fromLocal8Bit(m_name); }

    // Takes every datagram waiting into messages().
    const QList<QByteArray> &receive()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t size = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (size < 0)
                break;
            m_messages << QByteArray(buffer, int(size));
        }
        return m_messages;
    }
    const QList<QByteArray> &messages() const { return m_messages; }

private:
    QByteArray m_name;
    int m_fd = -1;
    QList<QByteArray> m_messages;
};

} // namespace plovet::test
