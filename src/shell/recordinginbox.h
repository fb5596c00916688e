#pragma once
// A scheduled recording handed to the Plovet window a person has open,
// instead of a second window process recording it.
//
// The window puts an inbox on the session bus under a name made from its
// data folder, so that two installs with lists of their own never take each
// other's recordings. The recorder the scheduler starts ("-x") first offers
// its command line there; only when the window answers that it took the
// recording does that process end, without a window of its own.
//
// The inbox answers a call only after the window has acted on it, in a
// queued step of its own: the answer is the window's, and nothing acts on
// the window inside the bus call.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace plovet {

// How long a recorder waits for the window's answer; after that it records
// by itself.
constexpr int HandOffTimeoutMs = 4000;
// A window that gets to a call later than this after it came refuses it:
// its caller may have stopped waiting and be recording by itself.
constexpr int TakeWithinMs = 2000;

// The bus name of the window whose lists lie in `dataFolder`:
// "org.plovet.Plovet.Window_" and a digest of the folder's path.
QString RecordingInboxName(const QString &dataFolder);

// Whether `arguments` are a recording the scheduler started, as it writes
// them: an http:// or https:// address ("-u"), an output file ("-f"), "-x",
// and nothing but the recorder's switches besides.
bool IsScheduledCommandLine(const QStringList &arguments);

class RecordingInbox : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.plovet.Plovet.RecordingInbox")
public:
    // `take` starts the recording a command line asks for and says whether
    // it did (the window's takeCommandLine).
    explicit RecordingInbox(std::function<bool(const QStringList &)> take, QObject *parent = nullptr);
    ~RecordingInbox() override;

    // Puts the inbox on `bus` for the window of `dataFolder`. A second
    // window of the same folder waits in line for the name and gets it when
    // the first one ends. False without a bus.
    bool open(const QDBusConnection &bus, const QString &dataFolder);
    // Takes the inbox off the bus; a call still waiting is refused.
    void close();

public slots:
    // The bus method "TakeCommandLine" (as → b). A command line that is no
    // scheduled recording, or one that comes while another waits for the
    // window, is refused at once; any other is answered by the window in a
    // queued step.
    Q_SCRIPTABLE bool TakeCommandLine(const QStringList &arguments);

private:
    void takeWaitingCall();
    void answer(bool took);

    std::function<bool(const QStringList &)> m_take;
    std::optional<QDBusConnection> m_bus;
    QString m_name;
    struct WaitingCall {
        QStringList arguments;
        QDBusConnection connection;
        QDBusMessage call;
        QElapsedTimer since;
    };
    std::optional<WaitingCall> m_waiting;
};

// Offers a scheduled recording's command line to the open window of
// `dataFolder` on `bus` and waits at most `timeoutMs` for its answer. True
// only when the window said it took the recording; false without a bus,
// without such a window, when it refused or did not answer in time.
bool HandToRunningWindow(const QDBusConnection &bus, const QString &dataFolder, const QStringList &arguments,
                         int timeoutMs = HandOffTimeoutMs);

} // namespace plovet
