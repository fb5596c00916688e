/*
 * Reads MPEG audio and ADTS headers and builds three searches on them. confirmedHeader accepts a
 * header only when a second one of the same kind and format begins at the first one's length.
 * searchConfirmedFrame scans the first MaxFrameCutSearch bytes for such a header and reports
 * whether more bytes could change the answer; FrameAlignedCut and FramesConfirmAudio turn that
 * into their own results. AverageFrameBitRate follows a confirmed chain of frames instead.
 */
#include "audioframes.h"

namespace plovet {

namespace {

// The caller must make sure at least 4 bytes can be read at b.
std::optional<AudioFrameHeader> parseMpeg(const unsigned char *b)
{
    // Checks the 11 set bits of the MPEG sync word.
    if (b[0] != 0xff || (b[1] & 0xe0) != 0xe0)
        return std::nullopt;
    const int version = (b[1] >> 3) & 3; // 0: 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
    const int layer = (b[1] >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitRateIndex = b[2] >> 4;
    const int sampleRateIndex = (b[2] >> 2) & 3;
    const int padding = (b[2] >> 1) & 1;
    // Rejects the reserved version and layer, bit rate indexes 0 and 15, and the reserved sample
    // rate, so every table lookup below stays in range.
    if (version == 1 || layer == 0 || bitRateIndex == 0 || bitRateIndex == 15 || sampleRateIndex == 3)
        return std::nullopt;

    static const int bitRates[5][14] = {
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG 1 layer I
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG 1 layer II
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG 1 layer III
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG 2/2.5 layer I
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG 2/2.5 layer II, III
    };
    static const int sampleRates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    AudioFrameHeader h;
    h.kind = AudioFrameHeader::Mpeg;
    h.bitRate = bitRates[table][bitRateIndex - 1];
    h.sampleRate = sampleRates[version][sampleRateIndex];
    // Bit rate and padding are left out of format because they may change from frame to frame
    // within one stream.
    h.format = (version << 4) | (layer << 2) | sampleRateIndex;
    const int bps = h.bitRate * 1000;
    if (layer == 3)
        h.length = (12 * bps / h.sampleRate + padding) * 4;
    else if (layer == 1 && !mpeg1)
        h.length = 72 * bps / h.sampleRate + padding;
    else
        h.length = 144 * bps / h.sampleRate + padding;
    return h;
}

std::optional<AudioFrameHeader> parseAdts(const unsigned char *b)
{
    // The mask checks the 12 sync bits and the two layer bits, which must be 0, and leaves the
    // version and protection bits free.
    if (b[0] != 0xff || (b[1] & 0xf6) != 0xf0)
        return std::nullopt;
    static const int sampleRates[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                        22050, 16000, 12000, 11025, 8000,  7350};
    const int sampleRateIndex = (b[2] >> 2) & 0x0f;
    if (sampleRateIndex >= 13)
        return std::nullopt;
    // The 13-bit frame length spans bytes 3 to 5 and includes the header; a value below 7 cannot
    // even hold the header.
    const int length = ((b[3] & 0x03) << 11) | (b[4] << 3) | (b[5] >> 5);
    if (length < 7)
        return std::nullopt;
    AudioFrameHeader h;
    h.kind = AudioFrameHeader::Adts;
    h.sampleRate = sampleRates[sampleRateIndex];
    h.length = length;
    // Each ADTS frame carries 1024 samples: a 371-byte frame at 44100 Hz gives
    // 371*8*44100/1024/1000 = 127 kbit/s.
    h.bitRate = static_cast<int>(static_cast<qint64>(length) * 8 * h.sampleRate / 1024 / 1000);
    // Packs the version bit, the sample rate index and the two top bits of byte 2; the frame
    // length stays out.
    h.format = 0x100 | (b[1] & 0x08) | (sampleRateIndex << 4) | ((b[2] >> 6) << 8);
    return h;
}

// A header at `at` confirmed by a matching one right after it: the header,
// std::nullopt when there is none, and `needMore` set when `bytes` ends
// before the answer is known.
std::optional<AudioFrameHeader> confirmedHeader(QByteArrayView bytes, qsizetype at, bool &needMore)
{
    needMore = false;
    const auto first = ParseAudioFrameHeader(bytes.sliced(at));
    // When no header parses here, more bytes can help only if a sync byte stands at `at` with
    // fewer than 7 bytes after it; any other non-header is a final no.
    if (!first) {
        // Too short to read the header itself.
        needMore = bytes.size() - at < 7 && static_cast<unsigned char>(bytes[at]) == 0xff;
        return std::nullopt;
    }
    const qsizetype next = at + first->length;
    // The second header must be fully readable (7 bytes) before the first can be confirmed or
    // rejected.
    if (next + 7 > bytes.size()) {
        needMore = true;
        return std::nullopt;
    }
    const auto second = ParseAudioFrameHeader(bytes.sliced(next));
    // Bit rate and length may differ between the two headers; kind and format may not.
    if (!second || second->kind != first->kind || second->format != first->format)
        return std::nullopt;
    return first;
}

} // namespace

std::optional<AudioFrameHeader> ParseAudioFrameHeader(QByteArrayView bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    if (auto mpeg = parseMpeg(b))
        return mpeg;
    // Fewer than 7 bytes cannot hold an ADTS header, so only MPEG is tried then.
    if (bytes.size() >= 7)
        return parseAdts(b);
    return std::nullopt;
}

namespace {

// The first confirmed frame header within the search's reach. `needMore`:
// the bytes end before the answer is known (unless `final`, when a header
// that cannot be confirmed any more is passed over).
struct FrameSearch {
    std::optional<qsizetype> at;
    bool needMore = false;
};

FrameSearch searchConfirmedFrame(QByteArrayView bytes, bool final)
{
    // Only headers that begin before the limit count, though confirming one may read past it.
    const qsizetype end = std::min(bytes.size(), MaxFrameCutSearch);
    for (qsizetype i = 0; i < end; ++i) {
        if (static_cast<unsigned char>(bytes[i]) != 0xff)
            continue;
        bool needMore = false;
        if (confirmedHeader(bytes, i, needMore))
            return {i, false};
        // Stops at the first unsure candidate, so a later header is never chosen over an earlier
        // one that more bytes might still confirm.
        if (needMore && !final)
            return {std::nullopt, true};
    }
    // With no candidate found, more bytes can help only while fewer than MaxFrameCutSearch have
    // arrived.
    return {std::nullopt, !final && bytes.size() < MaxFrameCutSearch};
}

} // namespace

std::optional<qsizetype> FrameAlignedCut(QByteArrayView bytes, bool final)
{
    const FrameSearch found = searchConfirmedFrame(bytes, final);
    if (found.at)
        return found.at;
    if (found.needMore)
        return std::nullopt;
    return 0;
}

FrameCheck FramesConfirmAudio(QByteArrayView bytes)
{
    const FrameSearch found = searchConfirmedFrame(bytes, false);
    if (found.at)
        return FrameCheck::Confirmed;
    return found.needMore ? FrameCheck::NeedMore : FrameCheck::Failed;
}

std::optional<int> AverageFrameBitRate(QByteArrayView bytes)
{
    // Unlike the cut search, this scans all of `bytes` and tries every sync byte until one starts
    // a long enough chain.
    for (qsizetype start = 0; start < bytes.size(); ++start) {
        if (static_cast<unsigned char>(bytes[start]) != 0xff)
            continue;
        bool needMore = false;
        const auto first = confirmedHeader(bytes, start, needMore);
        if (!first)
            continue;
        qint64 sum = 0;
        int frames = 0;
        // Follows up to 32 frames of the first frame's kind and format. It stops at the first
        // mismatch or at the end of `bytes`, and the last frame counted may run past that end.
        for (qsizetype at = start; frames < 32;) {
            const auto h = ParseAudioFrameHeader(bytes.sliced(at));
            if (!h || h->kind != first->kind || h->format != first->format)
                break;
            sum += h->bitRate;
            ++frames;
            at += h->length;
            if (at >= bytes.size())
                break;
        }
        // Returns a rounded average: 128, 128 and 129 give (385+1)/3 = 128. A chain of fewer than
        // 3 frames sends the search on to the next sync byte.
        if (frames >= 3)
            return static_cast<int>((sum + frames / 2) / frames);
    }
    return std::nullopt;
}

} // namespace plovet
