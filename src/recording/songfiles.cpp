/*
 * Keeps the per-recording counters and the pending tag of the last opened file, and builds paths
 * through a SongFileNamer made for each request. The calls come in order: recordingStarted,
 * titleStartsSongFile for each changed title, nextSongPath or fallbackSongPath, fileOpened, then
 * takeTag at that file's first audio.
 */
#include "songfiles.h"

#include "songfilenamer.h"
#include "songtags.h"
#include "streamcapture.h"

namespace plovet {

namespace {

// The station fields read "[Unknown]" until a header names them; that is
// no name to store.
QString known(const QString &text)
{
    return text == QLatin1String("[Unknown]") ? QString() : text;
}

} // namespace

SongFiles::SongFiles(std::function<QDateTime()> clock) : m_clock(std::move(clock)) {}

void SongFiles::recordingStarted()
{
    m_titlesSeen = 0;
    m_songFilesOpened = 0;
    m_tagPending = false;
}

bool SongFiles::titleStartsSongFile()
{
    ++m_titlesSeen;
    // The count rises for every title, so with skipping on, titles 1, 2 and 3 give false, true,
    // true.
    return !(m_skipPartialFirstSong && m_titlesSeen == 1);
}

QString SongFiles::nextSongPath(const QString &location, const QString &title, const QString &contentType) const
{
    // A new namer per call picks up a changed location; the folder is made before any name is
    // tried.
    const SongFileNamer namer(location, m_clock);
    if (!namer.ensureFolder())
        return QString();
    return namer.nextPath(title, FileExtension(AudioFormatFromContentType(contentType)));
}

QString SongFiles::fallbackSongPath(const QString &location, const QString &title,
                                    const QString &contentType) const
{
    const SongFileNamer namer(location, m_clock);
    if (!namer.ensureFolder())
        return QString();
    return namer.fallbackPath(title, FileExtension(AudioFormatFromContentType(contentType)));
}

void SongFiles::fileOpened(FileKind kind, const QString &title)
{
    m_kind = kind;
    m_title = title;
    // The tag's recorded time is this open time, not the time of the first audio.
    m_opened = m_clock();
    m_tagPending = m_writeTags && kind != FileKind::Buffer;
    if (kind == FileKind::Song)
        ++m_songFilesOpened;
}

QByteArray SongFiles::takeTag(const StationInfo &station, const QString &streamAddress)
{
    if (!m_tagPending)
        return QByteArray();
    // Cleared before the format check, so a file whose format takes no tag still uses up its one
    // call.
    m_tagPending = false;
    if (!TakesId3Tag(AudioFormatFromContentType(station.contentType)))
        return QByteArray();
    SongTagFields fields;
    // Single files leave artist and title empty.
    if (m_kind == FileKind::Song)
        SplitStreamTitle(m_title, fields.artist, fields.title);
    fields.album = known(station.name);
    fields.genre = known(station.genre);
    fields.recorded = m_opened;
    fields.stationUrl = AddressForTag(streamAddress);
    return RenderSongTag(fields);
}

} // namespace plovet
