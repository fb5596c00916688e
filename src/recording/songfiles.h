#pragma once
// What a recording decides about its song files besides the bytes: which
// title begins a new file, the file's name, the tag in front of its audio,
// and whether the buffer file stays. The recorder asks at a few moments
// (start, title, open, first audio, stop) and does the file work itself.

#include "audioformat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

namespace plovet {

struct StationInfo;

class SongFiles {
public:
    enum class FileKind { Buffer, Song, Single };

    explicit SongFiles(std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setWriteTags(bool on) { m_writeTags = on; }
    bool writeTags() const { return m_writeTags; }
    void setSkipPartialFirstSong(bool on) { m_skipPartialFirstSong = on; }
    bool skipPartialFirstSong() const { return m_skipPartialFirstSong; }

    // A recording begins: no title and no song file yet.
    void recordingStarted();

    // A changed title arrived while per-song files are on: true when it
    // begins a new song file. With the partial first song skipped, the
    // title found at the start does not: that song began before the
    // recording did, so it stays in the buffer file.
    bool titleStartsSongFile();

    // The path for the next song file in the folder `location` stands for,
    // created when missing; the extension comes from the Content-Type. An
    // empty text when no free name is left or the folder cannot be made.
    QString nextSongPath(const QString &location, const QString &title, const QString &contentType) const;
    // A plain ASCII name in the same folder, for when the title's name
    // cannot be created.
    QString fallbackSongPath(const QString &location, const QString &title, const QString &contentType) const;

    // The file just opened, so that its tag can be made at its first audio
    // (a single-file recording learns the station's name only then).
    void fileOpened(FileKind kind, const QString &title);

    // The bytes to write in front of the first audio of the file opened
    // last: its ID3v2 tag once, and nothing at every later call, for files
    // that take no tag, or with tags off.
    QByteArray takeTag(const StationInfo &station, const QString &streamAddress);

    // At the end of a per-song recording: the buffer file holds only the
    // partial first song and goes. Kept when no song file followed, since it
    // is then the whole recording.
    bool dropBufferFile() const { return m_skipPartialFirstSong && m_songFilesOpened > 0; }
    int songFilesOpened() const { return m_songFilesOpened; }

private:
    std::function<QDateTime()> m_clock;
    bool m_writeTags = false;
    bool m_skipPartialFirstSong = false;
    int m_titlesSeen = 0;
    int m_songFilesOpened = 0;

    bool m_tagPending = false;
    FileKind m_kind = FileKind::Single;
    QString m_title;
    QDateTime m_opened;
};

} // namespace plovet
