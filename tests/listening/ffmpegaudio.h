#pragma once
// Real MP3, AAC, Ogg Vorbis and Ogg Opus streams, made by ffmpeg: a tone of
// the given seconds, stereo, without a tag or an info frame (as a station
// sends it).

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace plovet::test {

enum class Encoding { Mp3, Aac, Vorbis, Opus };

inline QByteArray ffmpegStream(Encoding encoding, int seconds, int sampleRate, int frequency = 440)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(encoding == Encoding::Mp3 ? "tone.mp3"
                                     : encoding == Encoding::Aac ? "tone.aac"
                                                                 : "tone.ogg");
    QStringList args{"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                     QStringLiteral("sine=frequency=%3:sample_rate=%1:duration=%2")
                         .arg(sampleRate)
                         .arg(seconds)
                         .arg(frequency),
                     "-ac", "2"};
    if (encoding == Encoding::Mp3)
        args << "-c:a" << "libmp3lame" << "-b:a" << "128k" << "-write_xing" << "0" << "-id3v2_version" << "0"
             << "-f" << "mp3";
    else if (encoding == Encoding::Aac)
        args << "-c:a" << "aac" << "-b:a" << "96k" << "-f" << "adts";
    // Ogg pages of at most a fifth of a second, as a station's encoder
    // sends them (ffmpeg's own default is a second).
    else if (encoding == Encoding::Vorbis)
        args << "-c:a" << "libvorbis" << "-b:a" << "96k" << "-page_duration" << "200000" << "-f" << "ogg";
    else
        args << "-c:a" << "libopus" << "-b:a" << "96k" << "-page_duration" << "200000" << "-f" << "ogg";
    args << out;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// White noise as a 128 kbit/s MP3 stream: no two pieces of its PCM are
// alike, so a piece heard can be found in the whole without doubt.
inline QByteArray ffmpegNoiseMp3(int seconds, int sampleRate)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("noise.mp3");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                            QStringLiteral("anoisesrc=color=white:amplitude=0.3:seed=7:sample_rate=%1:duration=%2")
                                .arg(sampleRate)
                                .arg(seconds),
                            "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-id3v2_version",
                            "0", "-f", "mp3", out});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace plovet::test
