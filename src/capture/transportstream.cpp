/*
 * Turns one MPEG transport stream segment into an ordered list of audio and ID3 pieces, and names
 * the audio kind it found. A Reader walks the bytes packet by packet: the PAT yields the PMT's
 * PID, and the PMT picks one audio PID and one ID3 PID. Payloads of those two PIDs are gathered
 * per PID into PES packets. Each is handed on at the next unit start, once its declared length is
 * reached, or at the end of the bytes. A fresh Reader serves each call, so nothing carries over
 * from one segment to the next.
 */
#include "transportstream.h"

#include <map>

namespace plovet {

namespace {

constexpr int PatPid = 0;

int u8(QByteArrayView b, qsizetype i)
{
    return static_cast<unsigned char>(b[i]);
}

// The section a PSI packet's payload begins (after its pointer field).
QByteArrayView sectionIn(QByteArrayView payload)
{
    if (payload.isEmpty())
        return {};
    // The first payload byte is the pointer field, the count of bytes to skip; with 0 the section
    // starts at 1.
    const qsizetype start = 1 + u8(payload, 0);
    if (start + 3 > payload.size())
        return {};
    // The 12-bit section length counts bytes after the 3-byte header: 0xB0 0x0D gives 3 + 13 = 16.
    const qsizetype length = 3 + (((u8(payload, start + 1) & 0x0f) << 8) | u8(payload, start + 2));
    if (start + length > payload.size())
        return {};
    return payload.sliced(start, length);
}

// The payload of a complete PES packet (after its header).
QByteArrayView pesPayload(QByteArrayView pes)
{
    if (pes.size() < 9 || u8(pes, 0) != 0 || u8(pes, 1) != 0 || u8(pes, 2) != 1)
        return {};
    // Nine fixed header bytes plus the header-data length at byte 8; with 5 the payload starts at
    // 14.
    const qsizetype start = 9 + u8(pes, 8);
    if (start > pes.size())
        return {};
    qsizetype end = pes.size();
    const qsizetype declared = (u8(pes, 4) << 8) | u8(pes, 5);
    // The declared length counts bytes after the first 6; 0 leaves the packet's end to the bytes
    // gathered.
    if (declared > 0)
        end = std::min(end, 6 + declared);
    return start <= end ? pes.sliced(start, end - start) : QByteArrayView();
}

class Reader {
public:
    TransportContent read(QByteArrayView bytes)
    {
        qsizetype at = 0;
        while (at + TransportPacketSize <= bytes.size()) {
            if (u8(bytes, at) != 0x47) {
                ++at; // out of step: look for the next sync byte
                continue;
            }
            packet(bytes.sliced(at, TransportPacketSize));
            at += TransportPacketSize;
        }
        // PES packets still open when the bytes end are handed on as they stand.
        flush(m_audioPid);
        flush(m_id3Pid);
        return std::move(m_content);
    }

private:
    void packet(QByteArrayView p)
    {
        const bool unitStart = u8(p, 1) & 0x40;
        const int pid = ((u8(p, 1) & 0x1f) << 8) | u8(p, 2);
        // Bit 1 means a payload follows and bit 2 an adaptation field; a value of 3 means both.
        const int adaptation = (u8(p, 3) >> 4) & 3;
        if (!(adaptation & 1))
            return; // no payload
        qsizetype offset = 4;
        // The adaptation field is its length byte plus that many bytes.
        if (adaptation & 2)
            offset += 1 + u8(p, 4);
        if (offset >= p.size())
            return;
        const QByteArrayView payload = p.sliced(offset);
        if (pid == PatPid) {
            if (unitStart)
                readPat(sectionIn(payload));
        } else if (pid == m_pmtPid) {
            if (unitStart)
                readPmt(sectionIn(payload));
        } else if (pid == m_audioPid || pid == m_id3Pid) {
            if (unitStart)
                flush(pid);
            QByteArray &pes = m_pes[pid];
            if (!unitStart && pes.isEmpty())
                return; // the rest of a packet begun before this segment
            pes.append(payload);
            // A packet whose length is known is handed on once complete, so
            // that a title comes where it stands among the audio.
            if (pes.size() >= 6) {
                const qsizetype declared = (u8(pes, 4) << 8) | u8(pes, 5);
                if (declared > 0 && pes.size() >= 6 + declared)
                    flush(pid);
            }
        }
    }

    void readPat(QByteArrayView s)
    {
        if (s.size() < 12 || u8(s, 0) != 0x00)
            return;
        // Program entries are 4 bytes each from byte 8 and stop before the 4-byte CRC; program 0
        // is skipped.
        for (qsizetype i = 8; i + 4 <= s.size() - 4; i += 4) {
            const int program = (u8(s, i) << 8) | u8(s, i + 1);
            if (program != 0) {
                m_pmtPid = ((u8(s, i + 2) & 0x1f) << 8) | u8(s, i + 3);
                return;
            }
        }
    }

    void readPmt(QByteArrayView s)
    {
        // Once an audio PID is chosen, later PMTs change nothing.
        if (s.size() < 16 || u8(s, 0) != 0x02 || m_audioPid >= 0)
            return;
        const qsizetype programInfo = ((u8(s, 10) & 0x0f) << 8) | u8(s, 11);
        // Stream entries follow the 12-byte header and the program info.
        qsizetype i = 12 + programInfo;
        const qsizetype end = s.size() - 4; // before the CRC
        while (i + 5 <= end) {
            const int type = u8(s, i);
            const int pid = ((u8(s, i + 1) & 0x1f) << 8) | u8(s, i + 2);
            const qsizetype info = ((u8(s, i + 3) & 0x0f) << 8) | u8(s, i + 4);
            if (type == 0x15 && m_id3Pid < 0) {
                m_id3Pid = pid;
            } else if (m_audioPid < 0 && m_content.audio == TransportContent::Audio::None) {
                switch (type) {
                case 0x0f: // AAC in ADTS
                    m_audioPid = pid;
                    m_content.audio = TransportContent::Audio::Adts;
                    break;
                case 0x03: // MPEG-1 audio
                case 0x04: // MPEG-2 audio
                    m_audioPid = pid;
                    m_content.audio = TransportContent::Audio::Mpeg;
                    break;
                case 0x11: // AAC in LATM
                case 0x81: // AC-3
                case 0x87: // E-AC-3
                case 0xcf: // SAMPLE-AES AAC
                case 0xc1: // SAMPLE-AES AC-3
                    m_unsupportedType = type;
                    break;
                default:
                    break;
                }
                if (m_content.audio != TransportContent::Audio::None)
                    m_content.streamType = type;
            }
            // Each entry is 5 bytes plus its descriptors.
            i += 5 + info;
        }
        if (m_audioPid < 0 && m_unsupportedType > 0) {
            m_content.audio = TransportContent::Audio::Unsupported;
            m_content.streamType = m_unsupportedType;
        }
    }

    void flush(int pid)
    {
        if (pid < 0)
            return;
        // Emptying the buffer lets the next unit start fresh.
        QByteArray pes = std::exchange(m_pes[pid], QByteArray());
        const QByteArrayView payload = pesPayload(pes);
        if (payload.isEmpty())
            return;
        const auto kind = pid == m_audioPid ? TransportPiece::Audio : TransportPiece::Id3;
        // Consecutive audio joins one piece, while each ID3 tag keeps its own, so a title stays at
        // its place among the audio.
        if (kind == TransportPiece::Audio && !m_content.pieces.empty() && m_content.pieces.back().kind == kind)
            m_content.pieces.back().bytes.append(payload);
        else
            m_content.pieces.push_back({kind, payload.toByteArray()});
    }

    int m_pmtPid = -1;
    int m_audioPid = -1;
    int m_id3Pid = -1;
    int m_unsupportedType = 0;
    std::map<int, QByteArray> m_pes;
    TransportContent m_content;
};

} // namespace

TransportContent ReadTransportStream(QByteArrayView bytes)
{
    return Reader().read(bytes);
}

} // namespace plovet
