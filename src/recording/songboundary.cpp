#include "songboundary.h"

#include "audioframes.h"

#include "decodermodule.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace plovet {

namespace {

struct Frame {
    qsizetype offset = 0;
    int length = 0;
    int samples = 0;     // PCM samples per channel it stands for
    int borrowed = 0;    // bytes of audio data taken from the frames before it
    bool clean = true;   // borrows no bits from the frames before it
    qsizetype start = 0; // its first sample in the decoded timeline
    bool decoded = false;
};

// An MP3 frame's main_data_begin: how far back its audio data starts.
int mainDataBegin(const unsigned char *b, int length)
{
    const int layer = (b[1] >> 1) & 3;
    if (layer != 1)
        return 0; // layers I and II have no bit reservoir
    const bool mpeg1 = ((b[1] >> 3) & 3) == 3;
    const int sideInfo = (b[1] & 1) ? 4 : 6; // a CRC follows the header when the bit is 0
    if (length < sideInfo + 2)
        return 0;
    const unsigned char *s = b + sideInfo;
    return mpeg1 ? (s[0] << 1) | (s[1] >> 7) : s[0];
}

int samplesPerFrame(const unsigned char *b, AudioFrameHeader::Kind kind)
{
    if (kind == AudioFrameHeader::Adts)
        return 1024 * ((b[6] & 3) + 1);
    const int layer = (b[1] >> 1) & 3;
    const bool mpeg1 = ((b[1] >> 3) & 3) == 3;
    if (layer == 3)
        return 384;
    if (layer == 2 || mpeg1)
        return 1152;
    return 576;
}

// The chain of whole frames in `audio`: a header counts where the frame
// before it ends, or where the next header confirms it.
void frameChain(QByteArrayView audio, std::vector<Frame> &frames, int &sampleRate)
{
    frames.clear();
    int format = -1;
    qsizetype at = 0;
    while (at + 7 <= audio.size()) {
        const auto header = ParseAudioFrameHeader(audio.sliced(at));
        bool take = false;
        if (header && at + header->length <= audio.size()) {
            const bool chained = !frames.empty() && frames.back().offset + frames.back().length == at
                                 && header->format == format;
            if (chained) {
                take = true;
            } else if (at + header->length + 7 <= audio.size()) {
                const auto next = ParseAudioFrameHeader(audio.sliced(at + header->length));
                take = next && next->format == header->format;
            }
        }
        if (!take) {
            ++at;
            continue;
        }
        const auto *b = reinterpret_cast<const unsigned char *>(audio.data() + at);
        if (frames.empty())
            sampleRate = header->sampleRate;
        Frame f;
        f.offset = at;
        f.length = header->length;
        f.samples = samplesPerFrame(b, header->kind);
        f.borrowed = header->kind == AudioFrameHeader::Adts ? 0 : mainDataBegin(b, header->length);
        f.clean = f.borrowed == 0;
        frames.push_back(f);
        format = header->format;
        at += header->length;
    }
}

// The most audio data an MP3 frame takes from the frames before it: what
// main_data_begin can say (9 bits in MPEG-1, 8 in MPEG-2 and 2.5).
int maxBorrowed(QByteArrayView audio, const Frame &f)
{
    const auto *b = reinterpret_cast<const unsigned char *>(audio.data() + f.offset);
    if (b[0] != 0xff || ((b[1] >> 1) & 3) != 1)
        return 0; // ADTS, or MPEG layers I and II
    return ((b[1] >> 3) & 3) == 3 ? 511 : 255;
}

// The first frame worth decoding for analysing from `sample` on (in the
// timeline of all `frames`, at the decoder's rate): the frame that holds it,
// after at least three frames for the decoder to settle in, and for MP3
// enough frames before it for any bits it may borrow. The frames before
// that are not decoded at all.
size_t firstFrameToDecode(QByteArrayView audio, const std::vector<Frame> &frames, int reduction, qsizetype sample)
{
    size_t target = 0;
    qsizetype at = 0;
    while (target + 1 < frames.size() && at + frames[target].samples / reduction <= sample) {
        at += frames[target].samples / reduction;
        ++target;
    }
    constexpr size_t SettleFrames = 3;
    const int reservoir = maxBorrowed(audio, frames[target]);
    size_t first = target;
    int covered = 0;
    while (first > 0 && (target - first < SettleFrames || covered < reservoir)) {
        --first;
        covered += frames[first].length - 36; // the header and side information are no audio data
    }
    return first;
}

// Places every frame in the decoded timeline: each stands for its own
// length, whatever its decoding gives.
void placeFrames(std::vector<Frame> &frames, int reduction)
{
    qsizetype at = 0;
    for (Frame &f : frames) {
        f.start = at;
        at += f.samples / reduction;
    }
}

// Decodes the frames from `from` to `to`, one at a time, after those
// decoded before. A frame that does not decode keeps its place in the
// timeline (as samples marked not valid).
void decode(QByteArrayView audio, FrameDecoder &decoder, std::vector<Frame> &frames, size_t from, size_t to,
            std::vector<float> &pcm, std::vector<char> &valid)
{
    const int reduction = std::max(1, decoder.reduction());
    for (size_t index = from; index < to; ++index) {
        Frame &f = frames[index];
        const size_t before = pcm.size();
        const size_t length = size_t(f.samples / reduction);
        const int made = decoder.decode(audio.data() + f.offset, f.length, pcm);
        f.decoded = made > 0 && size_t(made) == length;
        pcm.resize(before + length, 0.0f);
        if (!f.decoded)
            std::fill(pcm.begin() + before, pcm.end(), 0.0f);
        // The first frames miss what came before the window: the bits they
        // borrow and the decoder's overlap with the frame before. Their
        // samples count as not known.
        const qsizetype before_window = f.offset - frames.front().offset - 36 * qsizetype(index);
        const bool whole = index >= 3 && (f.borrowed == 0 || f.borrowed <= before_window);
        valid.resize(pcm.size(), f.decoded && whole ? 1 : 0);
    }
}

// The value that this share of `values` lies below (`values` is reordered).
double quantile(std::vector<double> &values, double share)
{
    if (values.empty())
        return 0;
    const auto at = values.begin() + std::min(values.size() - 1, size_t(share * double(values.size())));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

double median(std::vector<double> &values)
{
    return quantile(values, 0.5);
}

// What a search works in, kept for the next change: its buffers, and the
// transform and window of the spectra, which cost a good part of the
// decoding when made anew each time.
struct Workspace {
    std::vector<Frame> frames;
    std::vector<float> pcm;
    std::vector<char> valid;
    std::vector<double> blockEnergy;
    std::vector<char> blockValid;
    std::vector<double> energy;
    std::vector<char> usable;
    std::vector<double> energies;
    std::vector<float> in;
    std::vector<float> window;
    std::vector<float> spectra;
    std::vector<double> flux;
    std::vector<double> fluxes;
    std::unique_ptr<Spectrum> spectrum;
};

// Sums in eight lanes of their own, added up at the end: one running sum
// would have to add in order, and these are the loops a search spends most
// of its own time in.
constexpr int Lanes = 8;

double sumOfSquares(const float *x, int n)
{
    float lane[Lanes] = {};
    int i = 0;
    for (; i + Lanes <= n; i += Lanes)
        for (int l = 0; l < Lanes; ++l)
            lane[l] += x[i + l] * x[i + l];
    double sum = 0;
    for (; i < n; ++i)
        sum += double(x[i]) * x[i];
    for (float v : lane)
        sum += v;
    return sum;
}

// How much of the spectrum `now` is new against `before`: the rise of the
// magnitudes over their total, whatever the loudness.
double spectralFlux(const float *now, const float *before, int bins)
{
    float rise[Lanes] = {}, total[Lanes] = {};
    int b = 0;
    for (; b + Lanes <= bins; b += Lanes)
        for (int l = 0; l < Lanes; ++l) {
            rise[l] += std::max(0.0f, now[b + l] - before[b + l]);
            total[l] += now[b + l] + before[b + l];
        }
    double riseSum = 0, totalSum = 0;
    for (; b < bins; ++b) {
        riseSum += std::max(0.0f, now[b] - before[b]);
        totalSum += now[b] + before[b];
    }
    for (int l = 0; l < Lanes; ++l) {
        riseSum += rise[l];
        totalSum += total[l];
    }
    return totalSum > 0 ? riseSum / totalSum : 0;
}

// How far after the block the new song's sound is looked for before the
// rest of the window is decoded (a title comes at most 0.09 s before it).
constexpr double NewSongReach = 0.15;
// The mean square of a 20 ms frame at -60 dB below full scale: where the
// window is no louder, its loudness is learnt from the audio after it.
constexpr double NearSilence = 1e-6;

// A Hann window of `size` samples.
void hannWindow(std::vector<float> &window, int size)
{
    if (int(window.size()) == size)
        return;
    window.resize(size);
    for (int i = 0; i < size; ++i)
        window[i] = float(0.5 - 0.5 * std::cos(2 * M_PI * i / (size - 1)));
}

} // namespace

std::optional<SongBoundary::Cut> SongBoundary::find(QByteArrayView audio, AudioFormat format, qsizetype earliest,
                                                     qsizetype metadataPoint, qsizetype latest)
{
    if (format != AudioFormat::Mpeg && format != AudioFormat::Aac)
        return std::nullopt;
    AudioDecoders *decoders = DecoderModule::decoders();
    if (!decoders)
        return std::nullopt;
    thread_local Workspace ws;
    std::vector<Frame> &frames = ws.frames;
    int streamRate = 0;
    frameChain(audio, frames, streamRate);
    if (frames.size() < 8 || streamRate <= 0)
        return std::nullopt;
    const auto decoder = decoders->frameDecoder(
        format == AudioFormat::Mpeg ? AudioDecoders::Codec::Mpeg : AudioDecoders::Codec::Aac, streamRate);
    if (!decoder)
        return std::nullopt;
    const int reduction = std::max(1, decoder->reduction());
    // Decoding is most of a search's cost: it starts only as many frames
    // before the earliest cut as the analysis and the decoder need. The
    // analysis looks back four 10 ms steps (a 20 ms frame and the one it
    // is compared with).
    {
        const qsizetype byte = std::clamp<qsizetype>(earliest, 0, audio.size());
        qsizetype sample = 0;
        for (const Frame &f : frames) {
            if (f.offset + f.length > byte) {
                sample += (std::max<qsizetype>(0, byte - f.offset) * (f.samples / reduction)) / std::max(1, f.length);
                break;
            }
            sample += f.samples / reduction;
        }
        const qsizetype lookBack = 4 * std::max(4, streamRate / reduction / 100);
        const size_t first = firstFrameToDecode(audio, frames, reduction, std::max<qsizetype>(0, sample - lookBack));
        if (frames.size() - first >= 8)
            frames.erase(frames.begin(), frames.begin() + qsizetype(first));
    }
    placeFrames(frames, reduction);
    const int sampleRate = streamRate / reduction;

    // Byte offsets to the decoded timeline and back.
    auto sampleAt = [&](qsizetype byte) -> qsizetype {
        auto f = std::upper_bound(frames.begin(), frames.end(), byte,
                                  [](qsizetype b, const Frame &fr) { return b < fr.offset; });
        if (f == frames.begin())
            return 0;
        --f;
        const qsizetype into = std::min<qsizetype>(byte - f->offset, f->length);
        return f->start + into * (f->samples / reduction) / std::max(1, f->length);
    };
    // The frame to cut at for a sample: the nearest frame start, or the
    // nearest clean one within reach.
    auto frameFor = [&](qsizetype sample) -> qsizetype {
        const qsizetype reach = static_cast<qsizetype>(CleanFrameReach * sampleRate);
        const Frame *nearest = nullptr;
        const Frame *nearestClean = nullptr;
        for (size_t i = 1; i < frames.size(); ++i) {
            const Frame &f = frames[i];
            const qsizetype distance = std::abs(f.start - sample);
            if (!nearest || distance < std::abs(nearest->start - sample))
                nearest = &f;
            if (f.clean && distance <= reach && (!nearestClean || distance < std::abs(nearestClean->start - sample)))
                nearestClean = &f;
        }
        return (nearestClean ? nearestClean : nearest)->offset;
    };

    // 20 ms frames every 10 ms. Each frame is two 10 ms blocks.
    const int hop = std::max(4, sampleRate / 100);
    const int size = 2 * hop;
    const qsizetype first = sampleAt(earliest);
    const qsizetype last = sampleAt(latest);

    // The frames up to a little past the block are decoded first: the cut
    // lies before the block, and a title comes at most a tenth of a second
    // before its song, so the new song's first sound is among them. The
    // audio after that only tells the window's loudness, which only a
    // silence needs.
    std::vector<float> &pcm = ws.pcm;
    std::vector<char> &valid = ws.valid;
    pcm.clear();
    valid.clear();
    const size_t expected = size_t(frames.back().start + frames.back().samples / reduction);
    pcm.reserve(expected + 4096);
    valid.reserve(expected + 4096);
    const qsizetype pastBlock = (last / hop + 3) * hop + qsizetype(NewSongReach * sampleRate);
    size_t decodedFrames = 0;
    while (decodedFrames < frames.size() && frames[decodedFrames].start < pastBlock)
        ++decodedFrames;
    decode(audio, *decoder, frames, 0, decodedFrames, pcm, valid);

    // The energy of each 10 ms block, for the silence.
    std::vector<double> &blockEnergy = ws.blockEnergy;
    std::vector<char> &blockValid = ws.blockValid;
    auto measureBlocks = [&] {
        const qsizetype blocks = qsizetype(pcm.size()) / hop;
        const qsizetype known = qsizetype(blockEnergy.size());
        blockEnergy.resize(blocks, 0.0);
        blockValid.resize(blocks, 0);
        for (qsizetype j = known; j < blocks; ++j) {
            blockEnergy[j] = sumOfSquares(pcm.data() + j * hop, hop);
            blockValid[j] = std::memchr(valid.data() + j * hop, 0, size_t(hop)) == nullptr;
        }
    };
    blockEnergy.clear();
    blockValid.clear();
    measureBlocks();
    if (decodedFrames < frames.size()) {
        // Where no 20 ms frame so far is 30 dB below the loudest, and that
        // is no near silence, there is no silence to find: the rest is not
        // decoded.
        double loudest = 0, quietest = -1;
        for (size_t j = 0; j + 1 < blockEnergy.size(); ++j) {
            if (!blockValid[j] || !blockValid[j + 1])
                continue;
            const double e = (blockEnergy[j] + blockEnergy[j + 1]) / size;
            loudest = std::max(loudest, e);
            quietest = quietest < 0 ? e : std::min(quietest, e);
        }
        if (quietest < 0 || quietest < loudest * 1e-3 || loudest < NearSilence) {
            decode(audio, *decoder, frames, decodedFrames, frames.size(), pcm, valid);
            decodedFrames = frames.size();
            measureBlocks();
        }
    }
    const auto decoded = std::count_if(frames.begin(), frames.begin() + qsizetype(decodedFrames),
                                       [](const Frame &f) { return f.decoded; });
    if (sampleRate <= 0 || decoded < MinDecodedShare * double(decodedFrames))
        return std::nullopt;

    const qsizetype blocks = qsizetype(blockEnergy.size());
    const qsizetype count = std::max<qsizetype>(0, blocks - 1);
    std::vector<double> &energy = ws.energy;
    std::vector<char> &usable = ws.usable;
    std::vector<double> &energies = ws.energies;
    energy.assign(count, 0.0);
    usable.assign(count, 0);
    energies.clear();
    for (qsizetype k = 0; k < count; ++k) {
        usable[k] = blockValid[k] && blockValid[k + 1];
        energy[k] = (blockEnergy[k] + blockEnergy[k + 1]) / size;
        if (usable[k])
            energies.push_back(energy[k]);
    }
    // The loudness of the window's sound: the level a fifth of its 20 ms
    // frames reach. The new song fills at least that much of the window
    // (it began before the block and goes on past it), even where the old
    // one ended in a second of silence.
    const double typical = quantile(energies, LoudShare);
    const double silent = typical * 1e-3; // 30 dB below
    // A frame's cut position: where its new content begins.
    auto candidate = [&](qsizetype k, qsizetype at) { return k > 0 && usable[k] && at >= first && at <= last; };

    // A silence: the latest end of at least 40 ms of it before the block.
    constexpr int MinSilentFrames = 3;
    if (typical > 0) {
        int run = 0;
        qsizetype silenceEnd = -1;
        for (qsizetype k = 0; k < count; ++k) {
            const bool quiet = usable[k] && energy[k] < silent;
            if (!quiet && run >= MinSilentFrames && candidate(k, k * hop + hop))
                silenceEnd = k * hop + hop; // the sound starts in the part new to this frame
            run = quiet ? run + 1 : 0;
            if (quiet && run >= MinSilentFrames && k * hop + size >= last && k * hop <= last) {
                silenceEnd = std::max(silenceEnd, last); // silent up to the block
                break;
            }
        }
        if (silenceEnd >= 0)
            return Cut{frameFor(silenceEnd), Found::Silence};
    }

    // The magnitude spectra of the frames where a cut may be (and the two
    // before): the change at a frame's start compares it with the frame
    // that ends there.
    const qsizetype firstFrame = std::clamp<qsizetype>(first / hop - 2, 0, count);
    const qsizetype endFrame = std::clamp<qsizetype>(last / hop + 1, firstFrame, count);
    int fftSize = 1;
    while (fftSize < size)
        fftSize *= 2;
    if (!ws.spectrum || ws.spectrum->size() != fftSize)
        ws.spectrum = decoders->spectrum(fftSize);
    if (!ws.spectrum)
        return std::nullopt;
    Spectrum &spectrum = *ws.spectrum;
    const int bins = fftSize / 2 + 1;
    std::vector<float> &in = ws.in;
    in.assign(size_t(fftSize) + 2, 0.0f);
    const std::vector<float> &window = ws.window;
    hannWindow(ws.window, size);
    std::vector<float> &spectra = ws.spectra;
    spectra.resize(size_t(endFrame - firstFrame) * bins);
    std::vector<double> &flux = ws.flux;
    std::vector<double> &fluxes = ws.fluxes;
    flux.assign(count, 0.0);
    fluxes.clear();
    for (qsizetype k = firstFrame; k < endFrame; ++k) {
        const qsizetype from = k * hop;
        for (int i = 0; i < size; ++i)
            in[i] = pcm[from + i] * window[i];
        std::fill(in.begin() + size, in.end(), 0.0f);
        float *magnitude = spectra.data() + size_t(k - firstFrame) * bins;
        spectrum.magnitudes(in.data(), magnitude);
        if (k - firstFrame < 2 || !usable[k] || !usable[k - 2])
            continue;
        flux[k] = spectralFlux(magnitude, magnitude - 2 * size_t(bins), bins);
        fluxes.push_back(flux[k]);
    }

    // The strongest change of the spectrum, when it stands out.
    const double usualFlux = median(fluxes);
    qsizetype strongest = -1;
    for (qsizetype k = firstFrame; k < endFrame; ++k)
        if (flux[k] > 0 && candidate(k, k * hop) && (strongest < 0 || flux[k] > flux[strongest]))
            strongest = k;
    constexpr double MinFlux = 0.1;
    if (strongest >= 0 && flux[strongest] >= MinFlux && flux[strongest] > 3 * usualFlux)
        return Cut{frameFor(strongest * hop), Found::SpectralChange};

    return Cut{frameFor(sampleAt(metadataPoint)), Found::MetadataPoint};
}

} // namespace plovet
