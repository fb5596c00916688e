#include "autostart.h"

#include "fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace plovet {

Autostart::Autostart(const QString &programPath) : m_programPath(programPath)
{
}

QString Autostart::entryPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/plovet-scheduler.desktop");
}

bool Autostart::isSet() const
{
    return QFileInfo::exists(entryPath());
}

bool Autostart::set()
{
    const QString path = entryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return saveAtomically(path, autostartEntryText(m_programPath)).isEmpty();
}

bool Autostart::remove()
{
    return QFile::remove(entryPath());
}

QString desktopExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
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
