#pragma once
// The header pages of an Ogg stream, kept while it is recorded. An Ogg
// stream (Vorbis, Opus) names its codec's set-up only in the first pages of
// each logical stream (the server sends them on connecting and again at
// every new song); a listener who starts in the middle needs them before
// any audio can be decoded. This follows the stream page by page (it reads
// the 27-byte page headers and skips the bodies) and keeps the pages from
// the last beginning of a stream up to its first page of audio.

#include <QByteArray>

namespace plovet {

class OggHeaders {
public:
    // Header pages kept beyond this are dropped: not a stream of ours.
    static constexpr qsizetype MaxKept = 256 * 1024;

    void take(const char *data, qsizetype size);
    // The header pages of the current logical stream, complete or not.
    QByteArray headers() const { return m_kept; }
    void clear();

private:
    void pageHeaderRead();

    QByteArray m_header;     // the page header being read (27 bytes + segment table)
    qsizetype m_bodyLeft = 0; // bytes of the current page's body still to come
    bool m_keeping = false;  // the current page is kept
    bool m_inHeaders = false; // the current logical stream has shown no audio page yet
    QByteArray m_kept;
};

} // namespace plovet
