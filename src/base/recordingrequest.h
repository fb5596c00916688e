#pragma once
// One recording as the recorder's command line carries it, written by the
// scheduler for a due task and read by the recorder at start-up:
//   "-u" address, "-f" output file, "-m" minutes or "-s" megabytes,
//   "-i" no per-song files for this run, "-v" start minimised,
//   "-x" started by the scheduler.
// A task line keeps the switches after the address and the file in its
// "Options" field, each with one leading blank (" -m 30 -i -v").

#include <QString>
#include <QStringList>
#include <optional>

namespace plovet {

class RecordingRequest {
public:
    // How a recording ends by itself. None: no choice was made at all (a
    // hand-edited settings file can clear all three); it records as Never.
    enum class Limit { None, Never, Minutes, Megabytes };

    std::optional<QString> address;    // "-u"
    std::optional<QString> outputFile; // "-f"
    Limit limit = Limit::Never;        // the later of "-m" and "-s"
    QString minutes;                   // "-m": a number above 0, as written
    QString megabytes;                 // "-s"
    bool ignorePerSongSetting = false; // "-i"
    bool minimized = false;            // "-v"
    bool startedByScheduler = false;   // "-x"

    // Whether this run makes a new file for each song, given the user's
    // preference: "-i" turns it off; nothing turns it on.
    bool makesANewFileForEachSong(bool preference) const { return preference && !ignorePerSongSetting; }

    // "-u" and "-f" when set, then the switches.
    QStringList toArguments() const;
    // The limit ("-m"/"-s" and its value as held, even an empty one), "-i",
    // "-v" and "-x".
    QStringList switches() const;
    // The switches as a task line stores them: " -m 30 -i -v".
    QString optionsText() const;

    // The program's arguments. Each argument is one token, so a path with
    // blanks stays whole; a single argument that holds blanks (a whole
    // command line handed over as one text) is split at every blank, where
    // two blanks in a row give an empty token. Empty when there is no token
    // (no arguments, or only blanks).
    static QStringList tokens(const QStringList &arguments);
    // Reads the tokens of `arguments`; std::nullopt when there are none.
    static std::optional<RecordingRequest> fromArguments(const QStringList &arguments);
    // Walks `tokens` from first to last. A switch that takes a value reads
    // the next token, which is still examined in its turn (so a value spelt
    // as a switch acts as that switch too); a switch without a following
    // token is passed over, and so is a limit whose value is no number
    // above 0. Anything else is passed over and listed in `unread`.
    static RecordingRequest fromTokens(const QStringList &tokens, QStringList *unread = nullptr);
    // Reads a task's Options field: switches only; "-u" and "-f" there are
    // unread, like any other word.
    static RecordingRequest fromOptionsText(const QString &options, QStringList *unread = nullptr);

    bool operator==(const RecordingRequest &) const = default;
};

} // namespace plovet
