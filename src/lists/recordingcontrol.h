#pragma once
// What the station and playlist views need of the recorder's main window:
// its address and output fields, its start and cancel buttons and its views.
// The main window implements it; tests use a small double.

#include <QString>

namespace plovet {

class RecordingControl {
public:
    virtual ~RecordingControl() = default;

    virtual bool isRunning() const = 0;
    virtual QString streamAddress() const = 0;          // txtStream
    virtual void setStreamAddress(const QString &address) = 0;
    virtual QString outputPath() const = 0;             // txtSave
    virtual void setOutputPath(const QString &path) = 0;
    virtual bool makeANewFileForEachSong() const = 0;   // the per-song preference
    virtual void startRecording() = 0;                  // as a click on "&Get Stream!"
    virtual void stopRecording() = 0;                   // as a click on "&Cancel"
    virtual void changeViewMode(const QString &mode) = 0; // "GetStream", "GetStream2", ...
    // The station label of the recording view (lbStream): the station's
    // name from the response header, "[Unknown]" until the header named it.
    virtual QString stationName() const { return QStringLiteral("[Unknown]"); }
};

} // namespace plovet
