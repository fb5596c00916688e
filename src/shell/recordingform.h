#pragma once
// What the address view and the recording view show, held in one place:
// the stream address (txtStream), the output path (txtSave), the limit
// ("Stop after"), the station's name (lbStream) and the file being written
// (lbLocation, the file "&Listen!" opens). The settings, the command line
// and the lists read and write it; the window's widgets follow it.
// QtCore only, so its rules are tested without a window.

#include "recordingrequest.h"

#include <QObject>
#include <QString>

namespace plovet {

class RecordingForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString streamAddress READ streamAddress WRITE setStreamAddress NOTIFY streamAddressChanged)
    Q_PROPERTY(QString outputPath READ outputPath WRITE setOutputPath NOTIFY outputPathChanged)
    Q_PROPERTY(plovet::RecordingRequest::Limit limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(QString minutes READ minutes WRITE setMinutes NOTIFY minutesChanged)
    Q_PROPERTY(QString megabytes READ megabytes WRITE setMegabytes NOTIFY megabytesChanged)
    Q_PROPERTY(QString stationName READ stationName WRITE setStationName NOTIFY stationNameChanged)
    Q_PROPERTY(QString currentFile READ currentFile WRITE setCurrentFile NOTIFY currentFileChanged)
public:
    using Limit = RecordingRequest::Limit;

    explicit RecordingForm(QObject *parent = nullptr);

    // What the fields ask for: address, file and limit.
    RecordingRequest request() const;

    QString streamAddress() const { return m_streamAddress; }
    void setStreamAddress(const QString &address);
    QString outputPath() const { return m_outputPath; }
    void setOutputPath(const QString &path);
    // The path given with "-f": it waits here while per-song files show
    // "<Automatically Generated>", and comes back when "-i" turns them off.
    QString outputPathTag() const { return m_outputPathTag; }

    Limit limit() const { return m_limit; }
    void setLimit(Limit limit);
    QString minutes() const { return m_minutes; }   // xMinutes
    void setMinutes(const QString &minutes);
    QString megabytes() const { return m_megabytes; } // xMB
    void setMegabytes(const QString &megabytes);
    // A limit without a number would never fire and only show "(?)": it
    // becomes "Never Stop".
    void dropLimitWithoutNumber();
    // The audio bytes the megabyte limit allows; 0 without that limit.
    qint64 audioByteLimit() const;

    // "[Unknown]" until the response header names the station.
    QString stationName() const { return m_stationName; }
    void setStationName(const QString &name);
    QString currentFile() const { return m_currentFile; }
    void setCurrentFile(const QString &path);

    // What a command line asks for, over the values as loaded, given
    // whether this run makes a new file for each song. "-i" shows the "-f"
    // path (or none); with per-song files the output shows
    // "<Automatically Generated>" and the "-f" path waits in the tag.
    void applyRequest(const RecordingRequest &request, bool makeANewFileForEachSong);

signals:
    void streamAddressChanged(const QString &address);
    void outputPathChanged(const QString &path);
    void limitChanged(plovet::RecordingRequest::Limit limit);
    void minutesChanged(const QString &minutes);
    void megabytesChanged(const QString &megabytes);
    void stationNameChanged(const QString &name);
    void currentFileChanged(const QString &path);

private:
    QString m_streamAddress;
    QString m_outputPath;
    QString m_outputPathTag;
    Limit m_limit = Limit::Never;
    QString m_minutes;
    QString m_megabytes;
    QString m_stationName = QStringLiteral("[Unknown]");
    QString m_currentFile;
};

} // namespace plovet
