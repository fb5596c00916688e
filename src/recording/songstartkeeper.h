#pragma once
// While a station plays and nothing is recorded: the audio of the song being
// heard, from the first frame after its title came (or from the connection's
// start for the song named first), so that a recording started now can begin
// with that song's start. The first MemoryBytes stay in memory, the rest goes
// to a temporary file; a song longer than MaxBytes gives its start up (the
// recording then begins at the next frame) and nothing is kept until the
// next title.

#include <QByteArray>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace plovet {

class SongStartKeeper {
public:
    static constexpr qint64 MemoryBytes = 1024 * 1024;
    // About 35 minutes at 128 kbit/s, 17 at 256.
    static constexpr qint64 MaxBytes = 32 * 1024 * 1024;

    SongStartKeeper() = default;
    SongStartKeeper(const SongStartKeeper &) = delete;
    SongStartKeeper &operator=(const SongStartKeeper &) = delete;

    // Audio as it arrives.
    void append(const char *data, qsizetype size);
    // A new title came: its song starts at the first frame of the audio
    // that follows.
    void newSong();
    void clear();

    // The song's start is kept: no change is waiting for its frame and the
    // song has not outgrown MaxBytes.
    bool hasSongStart() const { return !m_cutPending && !m_gaveUp && m_size > 0; }
    // A title came and the audio after it is still short of a frame start:
    // that audio.
    bool isCutPending() const { return m_cutPending; }
    QByteArray pendingAudio() const { return m_held; }
    qint64 size() const { return m_size; }
    bool gaveUp() const { return m_gaveUp; }
    bool spilled() const { return m_spill != nullptr; }

    // Hands the kept audio to `sink` in pieces, from its start; stops when
    // `sink` answers false. False when the temporary file could not be read
    // back or `sink` stopped.
    bool readAll(const std::function<bool(const char *, qsizetype)> &sink);

private:
    void keep(const char *data, qsizetype size);
    void forget();

    QByteArray m_memory;
    std::unique_ptr<QTemporaryFile> m_spill;
    qint64 m_size = 0;
    bool m_gaveUp = false;
    bool m_cutPending = false;
    QByteArray m_held; // after a title, until a frame starts
};

} // namespace plovet
