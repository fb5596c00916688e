#pragma once
// Songs made by ffmpeg for the cut tests: tones of their own pitch (two
// partials and a slow tremolo), back to back, hard cut or each ending in
// 1.5 s of silence, encoded as one stream (MP3 by LAME, or ADTS AAC), and
// where in that stream each song begins.

#include "audioframes.h"
#include "testutil.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <vector>

namespace plovet::test {

struct MadeSongs {
    QByteArray audio;
    std::vector<qsizetype> frames; // each frame's offset
    int samplesPerFrame = 1152;
    int sampleRate = 44100;
    // The decoder's timeline runs this many samples behind the input (the
    // encoder's delay and the decoder's).
    int delay = 0;
    std::vector<double> starts; // seconds into the input

    // Where song `n` starts, in frames of the stream (fractional).
    double startFrame(size_t n) const { return (starts[n] * sampleRate + delay) / samplesPerFrame; }
    // The frame beginning at `offset`, -1 when no frame does.
    qsizetype frameAt(qsizetype offset) const
    {
        const auto f = std::lower_bound(frames.begin(), frames.end(), offset);
        return f != frames.end() && *f == offset ? f - frames.begin() : -1;
    }
    // Seconds between a cut at frame `frame` and the start of song `n`
    // (positive: the cut is late).
    double cutError(qsizetype frame, size_t n) const
    {
        return (frame - startFrame(n)) * samplesPerFrame / double(sampleRate);
    }
};

inline QString ffmpegProgram() { return QStandardPaths::findExecutable(QStringLiteral("ffmpeg")); }

// `lengths` in seconds; `silentEnds`: each song's last 1.5 s are silence.
// `codec` "mp3" or "aac"; `kbits` its bit rate. An empty audio on failure
// (the reason in `error`).
inline MadeSongs makeSongs(const QString &folder, const std::vector<double> &lengths, bool silentEnds, int kbits,
                           const QString &codec, QString *error)
{
    static const int pitches[] = {330, 494, 392, 587, 440, 523, 370, 659, 415, 554};
    MadeSongs made;
    QString expression = QStringLiteral("0");
    double end = 0;
    for (double length : lengths) {
        made.starts.push_back(end);
        end += length;
    }
    for (size_t i = lengths.size(); i-- > 0;) {
        const int f = pitches[i % std::size(pitches)];
        const double songEnd = made.starts[i] + lengths[i];
        const QString tone = QStringLiteral("(0.3*sin(2*PI*%1*t)*(0.8+0.2*sin(2*PI*3*t))+0.15*sin(2*PI*%2*t))")
                                 .arg(f)
                                 .arg(f * 3 / 2);
        const QString song = silentEnds ? QStringLiteral("if(lt(t,%1),%2,0)").arg(songEnd - 1.5).arg(tone) : tone;
        expression = QStringLiteral("if(lt(t,%1),%2,%3)").arg(songEnd).arg(song, expression);
    }
    const bool mp3 = codec == QLatin1String("mp3");
    const QString file = folder + (mp3 ? QStringLiteral("/songs.mp3") : QStringLiteral("/songs.aac"));
    QStringList arguments{"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                          QStringLiteral("aevalsrc=exprs='%1|%1':s=44100:d=%2").arg(expression).arg(end)};
    if (mp3)
        arguments << "-c:a" << "libmp3lame" << "-b:a" << QStringLiteral("%1k").arg(kbits) << "-write_xing" << "0"
                  << "-id3v2_version" << "0" << "-f" << "mp3";
    else
        arguments << "-c:a" << "aac" << "-b:a" << QStringLiteral("%1k").arg(kbits) << "-f" << "adts";
    arguments << file;
    QProcess ffmpeg;
    ffmpeg.start(ffmpegProgram(), arguments);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
        return MadeSongs();
    }
    made.audio = readFile(file);
    for (qsizetype at = 0; at + 7 <= made.audio.size();) {
        const auto header = ParseAudioFrameHeader(QByteArrayView(made.audio).sliced(at));
        if (!header)
            break;
        made.frames.push_back(at);
        at += header->length;
    }
    // LAME starts 576 samples late and the decoder adds 529; FFmpeg's AAC
    // encoder primes with one frame of 1024.
    made.samplesPerFrame = mp3 ? 1152 : 1024;
    made.delay = mp3 ? 576 + 529 : 1024;
    return made;
}

} // namespace plovet::test
