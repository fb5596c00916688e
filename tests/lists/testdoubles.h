/*
 * Each double keeps its state in public fields that a test sets before driving a view and reads
 * afterwards. Every request is appended, in call order, to a list: `calls` for the recording
 * control, and `opened` and `started` for the shell. A test can then compare the whole list of
 * requests at once.
 */
#pragma once
// Doubles for the main window and the shell services, recording what the
// views asked of them.

#include "recordingcontrol.h"
#include "shellservices.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plovet::test {

class FakeRecordingControl : public RecordingControl {
public:
    // Returned by `isRunning`. Only `stopRecording` clears it; `startRecording` leaves it as the
    // test set it.
    bool running = false;
    QString address;
    QString output;
    // Returned by `stationName` unless a test assigns another name.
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

struct StartedProgram {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

class RecordingShellServices : public ShellServices {
public:
    QStringList opened;
    QList<StartedProgram> started;

    // Always reports success, so a view never takes its failure path; `opened` keeps each request
    // in call order.
    bool openWithDefaultHandler(const QString &fileOrAddress) override
    {
        opened << fileOrAddress;
        return true;
    }
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingFolder) override
    {
        // `startProgram` also always reports success, and keeps the program, arguments and folder
        // together for each call.
        started.append({program, arguments, workingFolder});
        return true;
    }
};

} // namespace plovet::test
