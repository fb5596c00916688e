#pragma once
// The recorder's command line: "-u" address, "-f" output file, "-m" minutes,
// "-s" megabytes, "-v" start minimised, "-i" no per-song files for this run,
// "-x" started by the scheduler (end with the recording, leave the user's
// files alone).
// The walk is a pure function from the tokens and the loaded values to the
// values the window then shows, so every rule can be tested by itself.

#include <QString>
#include <QStringList>

namespace plovet {

// The tokens of the program's arguments. Each argument is one token, so a
// path with blanks stays whole; a single argument that holds blanks (a whole
// command line handed over as one text) is split at every blank, where two
// blanks in a row give an empty token. Only blanks: an empty list.
QStringList CommandLineTokens(const QStringList &arguments);

enum class LimitOption { None, Minutes, Megabytes, Never };

// The values the command line may change, as loaded before it is read.
struct CommandLineState {
    QString streamAddress;       // txtStream
    QString outputPath;          // txtSave
    QString outputPathTag;       // the path given with "-f"
    LimitOption limitOption = LimitOption::Never;
    QString xMinutes;
    QString xMB;
    bool minimized = false;
    bool makeANewFileForEachSong = false;
    bool startedByScheduler = false;    // "-x"
    bool startedViaCommandline = false; // true: start the recording soon
};

// Walks the tokens from first to last; a switch that takes an argument reads
// the next token, which is still examined in its turn. A switch without a
// following token is passed over. Empty tokens: nothing changes.
CommandLineState ApplyCommandLine(const QStringList &tokens, CommandLineState state);

} // namespace plovet
