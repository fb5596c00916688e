#include "playlist.h"

#include "fileio.h"
#include "outsidetext.h"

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

PlaylistFile readPlaylistFile(const QString &path)
{
    PlaylistFile result;
    const FileRead file = readRegularFile(path, MaxPlaylistSize);
    if (file.status == FileRead::Status::TooLarge)
        result.status = PlaylistFile::TooLarge;
    if (!file.ok())
        return result;
    result.status = PlaylistFile::Read;
    result.entries = playlistEntries(file.bytes, playlistKindFor(path));
    return result;
}

} // namespace plovet
