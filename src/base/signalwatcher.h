#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread, so
// that the program ends through its normal closing sequence. The handler only
// writes a byte into a pipe; a socket notifier reads it in the event loop.

#include <QObject>

class QSocketNotifier;

namespace plovet {

class SignalWatcher : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; only one watcher may exist at a time.
    explicit SignalWatcher(QObject *parent = nullptr);
    ~SignalWatcher() override;

    bool isActive() const { return m_notifier != nullptr; }
    // SIGHUP asks to read the configuration again (reloadRequested) instead
    // of ending the program.
    void setReloadOnHangUp(bool on) { m_reloadOnHangUp = on; }

signals:
    void terminationRequested(int signalNumber);
    void reloadRequested();

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
    bool m_reloadOnHangUp = false;
};

} // namespace plovet
