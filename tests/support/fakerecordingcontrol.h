#pragma once
// A main-window double for the views of the lists, recording what they
// asked of it. Only for tests that link the lists library.

#include "recordingcontrol.h"

#include <QString>
#include <QStringList>

namespace plovet::test {

class FakeRecordingControl : public RecordingControl {
public:
    bool running = false;
    QString address;
    QString output;
    QString station = QStringLiteral("[Unknown]");
    bool perSong = false;
    QStringList calls; // "start", "stop", "address:<text>", "view:<mode>", "output:<text>"

    bool isRunning() const override { return running; }
    QString streamAddress() const override { return address; }
    void setStreamAddress(const QString &a) override
    {
        address = a;
        calls << QStringLiteral("address:") + a;
    }
    QString outputPath() const override { return output; }
    void setOutputPath(const QString &p) override
    {
        output = p;
        calls << QStringLiteral("output:") + p;
    }
    bool makeANewFileForEachSong() const override { return perSong; }
    void startRecording() override { calls << QStringLiteral("start"); }
    void stopRecording() override
    {
        running = false;
        calls << QStringLiteral("stop");
    }
    void changeViewMode(const QString &mode) override { calls << QStringLiteral("view:") + mode; }
    QString stationName() const override { return station; }
};

} // namespace plovet::test
