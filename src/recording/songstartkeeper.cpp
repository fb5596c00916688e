/*
 * Holds the bytes of the song playing now, from a frame start, for later replay through readAll.
 * After newSong, append gathers bytes in m_held until FrameAlignedCut finds a frame start; only
 * then is the previous song's audio forgotten and keeping resumes from that frame. Kept bytes go
 * to memory up to MemoryBytes, then all later ones to a temporary file; past MaxBytes everything
 * is dropped until the next forget.
 */
#include "songstartkeeper.h"

#include "audioframes.h"

#include <QDir>

namespace plovet {

void SongStartKeeper::append(const char *data, qsizetype size)
{
    if (size <= 0)
        return;
    if (!m_cutPending) {
        keep(data, size);
        return;
    }
    m_held.append(data, size);
    const auto cut = FrameAlignedCut(m_held);
    // Without a frame start yet, the bytes stay held and the earlier song is still kept.
    if (!cut)
        return;
    // The audio before the frame is the end of the song before.
    forget();
    m_cutPending = false;
    const QByteArray held = std::exchange(m_held, QByteArray());
    keep(held.constData() + *cut, held.size() - *cut);
}

void SongStartKeeper::newSong()
{
    // A change still waiting for its frame is replaced by this one: its
    // few bytes were no song.
    m_cutPending = true;
    m_held.clear();
}

void SongStartKeeper::clear()
{
    forget();
    m_cutPending = false;
    m_held = QByteArray();
}

void SongStartKeeper::forget()
{
    m_memory = QByteArray();
    m_spill.reset();
    m_size = 0;
    m_gaveUp = false;
}

void SongStartKeeper::keep(const char *data, qsizetype size)
{
    if (m_gaveUp || size <= 0)
        return;
    // Example: with 10 bytes left below MaxBytes, a 20-byte block drops all kept audio instead of
    // keeping part of it.
    if (m_size + size > MaxBytes) {
        forget();
        m_gaveUp = true;
        return;
    }
    // Once a spill file exists, bytes never go back to memory, which keeps memory before file in
    // replay order.
    if (!m_spill && m_memory.size() + size <= MemoryBytes) {
        m_memory.append(data, size);
        m_size += size;
        return;
    }
    if (!m_spill) {
        m_spill = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("plovet-song-XXXXXX")));
        if (!m_spill->open()) {
            forget();
            m_gaveUp = true;
            return;
        }
    }
    if (m_spill->write(data, size) != size) {
        forget();
        m_gaveUp = true;
        return;
    }
    m_size += size;
}

bool SongStartKeeper::readAll(const std::function<bool(const char *, qsizetype)> &sink)
{
    if (!m_memory.isEmpty() && !sink(m_memory.constData(), m_memory.size()))
        return false;
    if (!m_spill)
        return true;
    if (!m_spill->flush() || !m_spill->seek(0))
        return false;
    constexpr qint64 Piece = 256 * 1024;
    QByteArray piece;
    bool complete = true;
    while (!m_spill->atEnd()) {
        piece = m_spill->read(Piece);
        if (piece.isEmpty()) {
            complete = false;
            break;
        }
        if (!sink(piece.constData(), piece.size())) {
            complete = false;
            break;
        }
    }
    // Seeking back to the end makes later keep calls append after the replayed bytes instead of
    // overwriting them.
    m_spill->seek(m_spill->size());
    return complete;
}

} // namespace plovet
