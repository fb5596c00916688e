#include "oggheaders.h"

#include <QtEndian>

namespace plovet {

namespace {
constexpr qsizetype FixedHeader = 27;
}

void OggHeaders::clear()
{
    m_header.clear();
    m_bodyLeft = 0;
    m_keeping = false;
    m_inHeaders = false;
    m_kept.clear();
}

void OggHeaders::take(const char *data, qsizetype size)
{
    while (size > 0) {
        if (m_bodyLeft > 0) {
            const qsizetype n = std::min(size, m_bodyLeft);
            if (m_keeping)
                m_kept.append(data, n);
            m_bodyLeft -= n;
            data += n;
            size -= n;
            continue;
        }
        // A page header: "OggS" first; anything else is skipped up to the
        // next "OggS" (a stream joined in the middle, damaged bytes).
        if (m_header.size() < 4) {
            const char pattern[] = "OggS";
            m_header.append(*data);
            ++data;
            --size;
            if (m_header.back() != pattern[m_header.size() - 1])
                m_header = m_header.back() == 'O' ? QByteArray("O") : QByteArray();
            continue;
        }
        const qsizetype want = m_header.size() < FixedHeader
                                   ? FixedHeader
                                   : FixedHeader + static_cast<unsigned char>(m_header[FixedHeader - 1]);
        const qsizetype n = std::min(size, want - m_header.size());
        m_header.append(data, n);
        data += n;
        size -= n;
        if (m_header.size() >= FixedHeader
            && m_header.size() == FixedHeader + static_cast<unsigned char>(m_header[FixedHeader - 1]))
            pageHeaderRead();
    }
}

void OggHeaders::pageHeaderRead()
{
    const auto *h = reinterpret_cast<const unsigned char *>(m_header.constData());
    if (h[4] != 0) {
        // Not a page of version 0: "OggS" by chance in other bytes.
        m_header.clear();
        return;
    }
    const bool beginsStream = (h[5] & 0x02) != 0;
    const auto granule = qFromLittleEndian<qint64>(h + 6);
    const int segments = h[26];
    qsizetype body = 0;
    for (int i = 0; i < segments; ++i)
        body += h[FixedHeader + i];
    if (beginsStream) {
        m_kept.clear();
        m_inHeaders = true;
    }
    // Header pages carry granule position 0; the first page with audio
    // ends them.
    if (m_inHeaders && granule != 0)
        m_inHeaders = false;
    m_keeping = m_inHeaders && m_kept.size() + m_header.size() + body <= MaxKept;
    if (m_keeping)
        m_kept.append(m_header);
    m_bodyLeft = body;
    m_header.clear();
}

} // namespace plovet
