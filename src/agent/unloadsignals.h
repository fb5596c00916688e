#pragma once
// Turns SIGTERM, SIGINT and SIGHUP (logout, shutdown, kill) into a Qt signal
// on the event loop. The handler only writes a byte into a socket pair; a
// QSocketNotifier reads it on the main thread.

#include <QObject>

class QSocketNotifier;

namespace plovet {

class UnloadSignals : public QObject {
    Q_OBJECT
public:
    explicit UnloadSignals(QObject *parent = nullptr);
    ~UnloadSignals() override;

    // Installs the handlers; false when the socket pair or a handler could
    // not be set up. Only one object may be installed at a time.
    bool install();

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
    bool m_installed = false;
};

} // namespace plovet
