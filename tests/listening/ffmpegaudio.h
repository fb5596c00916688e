#pragma once
// Real MP3 and AAC streams, made by ffmpeg: a tone of the given seconds,
// stereo, without a tag or an info frame (as a station sends it).

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace plovet::test {

enum class Encoding { Mp3, Aac };

inline QByteArray ffmpegStream(Encoding encoding, int seconds, int sampleRate)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(encoding == Encoding::Mp3 ? "tone.mp3" : "tone.aac");
    QStringList args{"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                     QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(sampleRate).arg(seconds),
                     "-ac", "2"};
    if (encoding == Encoding::Mp3)
        args << "-c:a" << "libmp3lame" << "-b:a" << "128k" << "-write_xing" << "0" << "-id3v2_version" << "0"
             << "-f" << "mp3";
    else
        args << "-c:a" << "aac" << "-b:a" << "96k" << "-f" << "adts";
    args << out;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace plovet::test
