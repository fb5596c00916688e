/*
 * Exports the inbox object on a session bus connection and queues for a bus name made from the
 * data folder, so that a recorder process can reach it through HandToRunningWindow. An incoming
 * TakeCommandLine call is checked, its reply is delayed, and the call is kept in m_waiting. A
 * queued takeWaitingCall later runs the take function and sends the reply through answer. Only one
 * call waits at a time; close refuses it before it drops the name and the object, and the
 * destructor closes.
 */
#include "recordinginbox.h"

#include "recordingrequest.h"
#include "scheduledtask.h"

#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace plovet {

namespace {

const QString InboxPath = QStringLiteral("/RecordingInbox");
const QString InboxInterface = QStringLiteral("org.plovet.Plovet.RecordingInbox");
const QString TakeMethod = QStringLiteral("TakeCommandLine");

} // namespace

QString RecordingInboxName(const QString &dataFolder)
{
    // The same folder reached through a link or with a trailing slash is
    // the same lists, so the same window.
    QString folder = QFileInfo(dataFolder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist yet; the cleaned absolute path
    // still drops a trailing slash and "." segments.
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(dataFolder).absolutePath());
    // Hex holds only digits and a–f, which a bus name element may hold after "Window_"; 32 of the
    // 64 hex characters are kept.
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("org.plovet.Plovet.Window_") + QString::fromLatin1(digest);
}

bool IsScheduledCommandLine(const QStringList &arguments)
{
    const QStringList tokens = RecordingRequest::tokens(arguments);
    if (tokens.isEmpty())
        return false;
    QStringList unread;
    // Any token fromTokens could not use lands in `unread` and refuses the command line, as does a
    // missing -x, address or output file.
    const RecordingRequest request = RecordingRequest::fromTokens(tokens, &unread);
    return unread.isEmpty() && request.startedByScheduler && request.address && isStreamAddress(*request.address)
           && request.outputFile && isOutputPath(*request.outputFile);
}

RecordingInbox::RecordingInbox(std::function<bool(const QStringList &)> take, QObject *parent)
    : QObject(parent), m_take(std::move(take))
{
}

RecordingInbox::~RecordingInbox()
{
    close();
}

bool RecordingInbox::open(const QDBusConnection &bus, const QString &dataFolder)
{
    // Reopening drops an earlier name and object first and refuses a call still waiting.
    close();
    if (!bus.isConnected())
        return false;
    QDBusConnection connection = bus;
    // Only Q_SCRIPTABLE slots are exported, so TakeCommandLine is the one bus method.
    if (!connection.registerObject(InboxPath, InboxInterface, this, QDBusConnection::ExportScriptableSlots))
        return false;
    // Set before registerService so that the close() on failure also unregisters the object.
    m_bus = connection;
    m_name = RecordingInboxName(dataFolder);
    // A queued request still gets a valid reply, so a second window of the folder opens too and
    // only owns the name later; DontAllowReplacement keeps a newer window from taking it over.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = connection.interface()->registerService(
        m_name, QDBusConnectionInterface::QueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        close();
        return false;
    }
    return true;
}

void RecordingInbox::close()
{
    if (m_waiting)
        answer(false);
    if (!m_bus)
        return;
    m_bus->interface()->unregisterService(m_name);
    m_bus->unregisterObject(InboxPath);
    m_bus.reset();
}

bool RecordingInbox::TakeCommandLine(const QStringList &arguments)
{
    // calledFromDBus is false for a direct C++ call, which has no message to reply to.
    if (!calledFromDBus() || m_waiting || !m_bus || !IsScheduledCommandLine(arguments))
        return false;
    // The answer waits for the window.
    setDelayedReply(true);
    // The connection and message are kept because the reply is sent later, outside this slot.
    m_waiting = WaitingCall{arguments, connection(), message(), {}};
    m_waiting->since.start();
    // Queued, the take runs after this bus dispatch has returned.
    QMetaObject::invokeMethod(this, &RecordingInbox::takeWaitingCall, Qt::QueuedConnection);
    return false; // not sent: the reply is delayed
}

void RecordingInbox::takeWaitingCall()
{
    if (!m_waiting)
        return; // refused when the inbox closed
    // With a busy event loop reaching this after 2500 ms, inTime is false and the call is refused,
    // although the caller's 4000 ms wait has not run out.
    const bool inTime = m_waiting->since.elapsed() <= TakeWithinMs;
    // Copied out: m_take may close the inbox, which clears m_waiting; answer then sends nothing.
    const QStringList arguments = m_waiting->arguments;
    answer(inTime && m_take && m_take(arguments));
}

void RecordingInbox::answer(bool took)
{
    if (!m_waiting)
        return;
    // m_waiting is cleared before the send, so the inbox can take the next call.
    const WaitingCall waiting = *std::exchange(m_waiting, std::nullopt);
    waiting.connection.send(waiting.call.createReply(QVariant(took)));
}

bool HandToRunningWindow(const QDBusConnection &bus, const QString &dataFolder, const QStringList &arguments,
                         int timeoutMs)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(RecordingInboxName(dataFolder), InboxPath, InboxInterface, TakeMethod);
    call << arguments;
    // A window that is not open is not started for this.
    call.setAutoStartService(false);
    // Blocks without running the event loop; a timeout or a missing name comes back as an error
    // message.
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return false;
    const QVariant took = reply.arguments().constFirst();
    // Only a single bool argument that is true counts as taken.
    return took.metaType() == QMetaType::fromType<bool>() && took.toBool();
}

} // namespace plovet
