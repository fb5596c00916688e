#include "songfilenamer.h"

#include "programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plovet {

QString DefaultSongFolder()
{
    QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (music.isEmpty())
        music = joinPath(QDir::homePath(), QStringLiteral("Music"));
    return joinPath(music, QStringLiteral("Plovet"));
}

QString SongFolderFor(const QString &location)
{
    QString folder = location.trimmed();
    if (folder == QLatin1String("~"))
        return QDir::homePath();
    if (folder.startsWith(QLatin1String("~/")))
        folder = joinPath(QDir::homePath(), folder.mid(2));
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return DefaultSongFolder();
    return QDir::cleanPath(folder);
}

QString SongNameFromTitle(const QString &title)
{
    QString name = title;
    for (const QChar c : {QChar(u'/'), QChar(u'\\'), QChar(u'<'), QChar(u'>'), QChar(u'*'), QChar(u'|'),
                          QChar(u':'), QChar(u'"'), QChar(u'\0')})
        name.remove(c);
    if (name.trimmed().isEmpty())
        return QStringLiteral("Unknown title");
    return name;
}

QString CutToUtf8Bytes(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : text.at(i).unicode();
        const qsizetype units = code > 0xFFFF ? 2 : 1;
        const qsizetype length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        i += units;
    }
    return text.left(i);
}

bool PathTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

SongFileNamer::SongFileNamer(const QString &location, std::function<QDateTime()> clock)
    : m_folder(SongFolderFor(location)), m_clock(std::move(clock))
{
}

bool SongFileNamer::ensureFolder() const
{
    if (!QFileInfo(m_folder).isDir())
        QDir().mkpath(m_folder);
    return QFileInfo(m_folder).isDir();
}

QString SongFileNamer::candidateFor(const QString &name, const QString &extension, int attempt,
                                    const QString &stamp) const
{
    QString suffix;
    if (attempt >= 1)
        suffix += QStringLiteral(" (") + stamp + QLatin1Char(')');
    if (attempt >= 2)
        suffix += QStringLiteral(" (%1)").arg(attempt);
    suffix += QLatin1Char('.') + extension;
    const QString fileName = CutToUtf8Bytes(name, MaxNameBytes - suffix.toUtf8().size()) + suffix;
    return joinPath(m_folder, fileName);
}

QString SongFileNamer::firstFree(const QString &name, const QString &extension) const
{
    // One clock reading for all candidates, so that a minute turning over
    // in the middle cannot mix two stamps.
    const QString stamp = m_clock().toString(QStringLiteral("dd-MM-yyyy @ HH-mm"));
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const QString path = candidateFor(name, extension, attempt, stamp);
        if (!PathTaken(path))
            return path;
    }
    return QString();
}

QString SongFileNamer::nextPath(const QString &title, const QString &extension) const
{
    return firstFree(SongNameFromTitle(title), extension);
}

QString SongFileNamer::fallbackPath(const QString &title, const QString &extension) const
{
    QString safe;
    for (const QChar c : title) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                          || QStringView(u" -_.,()&+!").contains(c);
        if (keep)
            safe += c;
    }
    safe = safe.simplified();
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    if (safe.trimmed().isEmpty())
        safe = QStringLiteral("Song");
    return firstFree(safe, extension);
}

} // namespace plovet
