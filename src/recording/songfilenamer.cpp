/*
 * Turns a stream title and a preferences folder text into a path for a new song file.
 * SongFolderFor resolves the folder, SongNameFromTitle or fallbackPath's ASCII filter gives the
 * name part, and firstFree passes it to FreeFileName with the namer's clock for dated names and
 * MaxNameBytes as the limit. The callers run ensureFolder first, since names are only checked
 * against what exists on disk.
 */
#include "songfilenamer.h"

#include "outputfile.h"
#include "outsidetext.h"
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plovet {

QString DefaultSongFolder()
{
    QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // Without a known music folder, ~/Music is assumed before "Plovet" is added.
    if (music.isEmpty())
        music = joinPath(QDir::homePath(), QStringLiteral("Music"));
    return joinPath(music, QStringLiteral("Plovet"));
}

QString SongFolderFor(const QString &location)
{
    QString folder = location.trimmed();
    // A bare "~" returns the home folder as it is, without cleanPath.
    if (folder == QLatin1String("~"))
        return QDir::homePath();
    if (folder.startsWith(QLatin1String("~/")))
        folder = joinPath(QDir::homePath(), folder.mid(2));
    // Example: "music/x" and "" both give DefaultSongFolder(); "~/Songs/../Rec" becomes the home
    // folder's "Rec" after cleanPath below.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return DefaultSongFolder();
    return QDir::cleanPath(folder);
}

QString SongNameFromTitle(const QString &title)
{
    // Hidden characters would make the name look like another (a
    // right-to-left override turns "gpj.exe" into "exe.jpg").
    QString name = CleanOutsideText(QString(title).remove(QChar(u'\0')), NoLengthCap);
    for (const QChar c : {QChar(u'/'), QChar(u'\\'), QChar(u'<'), QChar(u'>'), QChar(u'*'), QChar(u'|'),
                          QChar(u':'), QChar(u'"')})
        name.remove(c);
    // A leading "-" reads as an option to a command given the name, a
    // leading "." hides the file.
    qsizetype start = 0;
    // Example: " .-Live" loses its first three characters and gives "Live"; trailing blanks stay.
    while (start < name.size() && (name[start] == u'.' || name[start] == u'-' || name[start].isSpace()))
        ++start;
    name.remove(0, start);
    if (name.trimmed().isEmpty())
        return QCoreApplication::translate("plovet::SongFileNamer", "Unknown title");
    return name;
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

QString SongFileNamer::firstFree(const QString &name, const QString &extension) const
{
    return FreeFileName(joinPath(m_folder, name + QLatin1Char('.') + extension), m_clock(), PathTaken,
                        MaxNameBytes);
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
    // Example: "Été: Ölü" keeps only "t l"; ". -x" loses its dot, blank and dash and gives "x".
    while (safe.startsWith(QLatin1Char('.')) || safe.startsWith(QLatin1Char('-')) || safe.startsWith(QLatin1Char(' ')))
        safe.remove(0, 1);
    if (safe.trimmed().isEmpty())
        safe = QStringLiteral("Song");
    return firstFree(safe, extension);
}

} // namespace plovet
