/*
 * Turns the bytes of a .pls or .m3u playlist into stream addresses and matching titles. `lines`
 * normalises line ends for both readers. `playlistEntries` and `playlistTitles` pick out the same
 * lines, so their lists line up index by index. `readPlaylistFile` reads the file with a size cap
 * and runs both readers over the same bytes.
 */
#include "playlist.h"

#include "fileio.h"
#include "outsidetext.h"

#include <QHash>

namespace plovet {

PlaylistKind playlistKindFor(const QString &fileName)
{
    return fileName.endsWith(QStringLiteral(".pls"), Qt::CaseSensitive) ? PlaylistKind::Pls
                                                                        : PlaylistKind::M3u;
}

namespace {

bool startsWithNoCase(const QString &line, QLatin1StringView prefix)
{
    return line.startsWith(prefix, Qt::CaseInsensitive);
}

QStringList lines(const QByteArray &content)
{
    // Both readers split the text here: CR LF is replaced first so it becomes one break rather
    // than two, then any lone CR becomes LF. A file without line ends gives one line.
    QString text = QString::fromUtf8(content);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

} // namespace

QStringList playlistEntries(const QByteArray &content, PlaylistKind kind)
{
    QStringList entries;
    for (const QString &line : lines(content)) {
        if (kind == PlaylistKind::Pls) {
            // Only lines starting with "file" in any case count. "File1=", "FILE12 =" and
            // "Filename" all match; "[playlist]" and "Title1=" do not.
            if (!startsWithNoCase(line, QLatin1StringView("file")))
                continue;
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            entries.append(CleanOutsideText(equals < 0 ? QStringView(line) : QStringView(line).sliced(equals + 1),
                                            MaxOutsideAddress));
        } else if (startsWithNoCase(line, QLatin1StringView("http://"))
                   || startsWithNoCase(line, QLatin1StringView("https://"))) {
            entries.append(CleanOutsideText(line, MaxOutsideAddress));
        }
    }
    return entries;
}

QStringList playlistTitles(const QByteArray &content, PlaylistKind kind)
{
    const QStringList all = lines(content);
    QStringList titles;
    if (kind == PlaylistKind::Pls) {
        // "TitleN=" may come before or after its "FileN=".
        QHash<QString, QString> byNumber;
        for (const QString &line : all) {
            if (!startsWithNoCase(line, QLatin1StringView("title")))
                continue;
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // Requiring "=" after the fifth character keeps "Title=" and lines without "=" out of
            // the map.
            if (equals > 5)
                byNumber.insert(line.mid(5, equals - 5).trimmed(), line.mid(equals + 1));
        }
        for (const QString &line : all) {
            if (!startsWithNoCase(line, QLatin1StringView("file")))
                continue;
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            const QString number = equals < 0 ? QString() : line.mid(4, equals - 4).trimmed();
            titles.append(CleanOutsideText(byNumber.value(number)).trimmed());
        }
        return titles;
    }
    QString title;
    for (const QString &line : all) {
        if (startsWithNoCase(line, QLatin1StringView("#extinf:"))) {
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            // An "#EXTINF:" line sets the title for the next address line only. Its duration part
            // before the first comma is dropped.
            title = comma < 0 ? QString() : line.mid(comma + 1);
        } else if (startsWithNoCase(line, QLatin1StringView("http://"))
                   || startsWithNoCase(line, QLatin1StringView("https://"))) {
            titles.append(CleanOutsideText(title).trimmed());
            // The title is cleared so that an address with no "#EXTINF:" of its own gets an empty
            // title, not the previous one.
            title.clear();
        }
    }
    return titles;
}

PlaylistFile readPlaylistFile(const QString &path)
{
    PlaylistFile result;
    const FileRead file = readRegularFile(path, MaxPlaylistSize);
    // TooLarge is set before the ok() check so it survives the early return. Every other failure
    // keeps the default Unreadable.
    if (file.status == FileRead::Status::TooLarge)
        result.status = PlaylistFile::TooLarge;
    if (!file.ok())
        return result;
    result.status = PlaylistFile::Read;
    result.entries = playlistEntries(file.bytes, playlistKindFor(path));
    result.titles = playlistTitles(file.bytes, playlistKindFor(path));
    return result;
}

} // namespace plovet
