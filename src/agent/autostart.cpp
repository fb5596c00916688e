/*
 * Manages the per-folder XDG autostart desktop entry of one scheduler program path. The entry's
 * file name comes from agentInstanceName, a hash of the program's folder, and its text from
 * autostartEntryText, which quotes the path through desktopExecArgument. The older shared entry
 * counts as this folder's only while one of its lines equals the Exec line this program would
 * write. set deletes that shared entry after writing its own, and remove tries to delete both.
 */
#include "autostart.h"

#include "fileio.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace plovet {

Autostart::Autostart(const QString &programPath) : m_programPath(programPath)
{
}

QString agentInstanceName(const QString &programPath)
{
    // cleanPath makes different spellings of one folder hash alike, and only the first eight hex
    // digits (four bytes) of the SHA-1 are kept.
    const QString folder = QDir::cleanPath(QFileInfo(programPath).absolutePath());
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("plovet-scheduler-") + QString::fromLatin1(digest.toHex().left(8));
}

static QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/");
}

QString Autostart::entryPath() const
{
    return autostartFolder() + agentInstanceName(m_programPath) + QStringLiteral(".desktop");
}

QString Autostart::sharedEntryPath() const
{
    return autostartFolder() + QStringLiteral("plovet-scheduler.desktop");
}

bool Autostart::sharedEntryIsOurs() const
{
    QFile file(sharedEntryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray exec = "Exec=" + desktopExecArgument(m_programPath).toUtf8();
    // Only the first 64 KiB are read, and a line must equal the Exec line exactly, so a line with
    // trailing spaces or a carriage return does not match.
    return file.read(64 * 1024).split('\n').contains(exec);
}

bool Autostart::isSet() const
{
    return QFileInfo::exists(entryPath()) || sharedEntryIsOurs();
}

bool Autostart::set()
{
    const QString path = entryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A non-empty result from saveAtomically counts as a failed write, and the shared entry is
    // then left as it was.
    if (!saveAtomically(path, autostartEntryText(m_programPath)).isEmpty())
        return false;
    // The shared entry of an earlier version would start this folder's
    // agent a second time.
    if (sharedEntryIsOurs())
        QFile::remove(sharedEntryPath());
    return true;
}

bool Autostart::remove()
{
    // Both files are removed whatever the other's result, because the shared removal runs in its
    // own statement and the entry removal is evaluated first; the result is true when either went.
    const bool shared = sharedEntryIsOurs() && QFile::remove(sharedEntryPath());
    return QFile::remove(entryPath()) || shared;
}

QString desktopExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted so that it still shows as "".
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument) {
        if (reserved.contains(c))
            needsQuotes = true;
    }
    QString quoted;
    if (needsQuotes) {
        quoted += QLatin1Char('"');
        for (QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        quoted += QLatin1Char('"');
    } else {
        quoted = argument;
    }
    // "%" starts a field code, and the key's value is a string whose own
    // escapes apply after the quoting.
    QString value;
    // For example, a\b is quoted in the first pass as "a\\b", and each backslash is doubled here,
    // giving "a\\\\b".
    for (QChar c : quoted) {
        if (c == QLatin1Char('%'))
            value += QStringLiteral("%%");
        else if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

QByteArray autostartEntryText(const QString &programPath)
{
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + QLatin1String(AgentTitle) + QLatin1Char('\n');
    text += QStringLiteral("Comment=Starts the scheduled Plovet recordings\n");
    text += QStringLiteral("Exec=") + desktopExecArgument(programPath) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("NoDisplay=true\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

} // namespace plovet
