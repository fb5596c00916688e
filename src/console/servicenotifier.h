#pragma once
// Tells the service manager how plovet-record is doing, for systemd units of
// Type=notify: READY=1 once the stations have started, STOPPING=1 when a
// termination signal begins the closing sequence, and, when the unit sets
// WatchdogSec=, WATCHDOG=1 from the event loop at half the watchdog time, so
// that a recorder whose loop hangs is restarted. The messages are plain
// datagrams to the socket named in $NOTIFY_SOCKET (the protocol of
// sd_notify(3)); without that variable the notifier does nothing.

#include <QObject>
#include <QProcessEnvironment>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>

namespace plovet {

class ServiceNotifier : public QObject {
    Q_OBJECT
public:
    // Reads NOTIFY_SOCKET, WATCHDOG_USEC and WATCHDOG_PID from `environment`.
    explicit ServiceNotifier(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                             QObject *parent = nullptr);
    ~ServiceNotifier() override;

    // A service manager listens: the messages are sent.
    bool isActive() const { return m_socket >= 0; }
    // How often WATCHDOG=1 is sent after ready(); 0 without a watchdog for this process.
    int watchdogIntervalMs() const { return m_watchdog.interval(); }

    void ready();
    void stopping();

private:
    void send(const char *message);

    int m_socket = -1;
    sockaddr_un m_address{};
    socklen_t m_addressLength = 0;
    QTimer m_watchdog;
};

} // namespace plovet
