#pragma once
// What the console recorder is asked to record: the stations from the
// command line or a stations file, checked before anything starts.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include <variant>

namespace plovet {

// A daily time window: from `at` for `minutes` minutes (it may pass
// midnight).
struct DailyWindow {
    QTime at;
    double minutes = 0;

    // The start of the window occurrence that holds `now`, or an invalid
    // date-time when `now` lies outside every occurrence.
    QDateTime occurrenceAt(const QDateTime &now) const;
};

struct StationSpec {
    QString name;          // the section name; empty on the command line
    QString address;
    QString file;          // one output file ...
    QString perSongFolder; // ... or a new file per song in this folder
    std::optional<double> minutes;
    std::optional<double> megabytes;
    bool tags = true;
    bool reconnect = true;
    // How long a broken stream is tried again before the recording ends.
    double giveUpMinutes = 10;
    // Seconds without a byte after which a connection counts as dropped.
    double stallSeconds = 20;
    // Per song: a song shorter than this stays in the current file.
    double minSongSeconds = 2;
    // Per song: seconds the cuts move by, for titles that come early
    // (positive) or late (negative).
    double cutAdjustSeconds = 0;
    std::optional<DailyWindow> window;
    // The output file's folder is made when it does not exist (a stations
    // file's station; on the command line a missing folder is an error).
    bool makeFolder = false;

    bool hasLimit() const { return minutes || megabytes || window; }
};

enum class OutputForm { Automatic, Quiet, Json };

struct RecordRequest {
    QList<StationSpec> stations;
    OutputForm form = OutputForm::Automatic;
};

// Asked for --help, --version or --check of a good file: the text to
// print; the program ends with 0.
struct InformationRequest {
    QString text;
};

// What is wrong, one line each (a stations file may have several); the
// program ends with 2.
struct ArgumentError {
    QString message;
};

using ParsedCommandLine = std::variant<RecordRequest, InformationRequest, ArgumentError>;

// `arguments` without the program name.
ParsedCommandLine ParseRecordCommandLine(const QStringList &arguments);

// A stations file larger than this is refused unread.
inline constexpr qint64 MaxStationsFileSize = 1024 * 1024;

// Reads a stations file (format in the README, "On a server") of at most
// MaxStationsFileSize bytes; relative paths in it are taken from the file's
// own folder, station names and addresses are cleaned (CleanOutsideText).
// An error names the file and the station. Checked before anything runs: a
// section written twice, a section named [General], an address that is not
// http(s), an output folder that cannot be made (a missing one is made at
// the start).
std::variant<QList<StationSpec>, ArgumentError> ReadStationsFile(const QString &path);

} // namespace plovet
