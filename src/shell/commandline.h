#pragma once
// What the recorder's command line (a RecordingRequest) does to the values
// the window shows. A pure function from the request and the loaded values
// to the values the window then shows, so every rule can be tested by itself.

#include "recordingrequest.h"

#include <QString>

namespace plovet {

// The values the command line may change, as loaded before it is read.
struct CommandLineState {
    QString streamAddress;       // txtStream
    QString outputPath;          // txtSave
    QString outputPathTag;       // the path given with "-f"
    RecordingRequest::Limit limit = RecordingRequest::Limit::Never;
    QString xMinutes;
    QString xMB;
    bool minimized = false;
    bool makeANewFileForEachSong = false;
    bool startedByScheduler = false;    // "-x"
    bool startedViaCommandline = false; // true: start the recording soon
};

// "-i" turns the per-song preference off for this run and shows the "-f"
// path (or none); with the preference on, the output field shows
// "<Automatically Generated>" and the "-f" path waits in the tag.
CommandLineState ApplyCommandLine(const RecordingRequest &request, CommandLineState state);

} // namespace plovet
