#pragma once
// What the console recorder is asked to record: the stations from the
// command line or a stations file, checked before anything starts.

#include "shard.h"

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
    bool operator==(const DailyWindow &) const = default;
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
    // An HLS stream's variant: the highest bandwidth up to this (kbit/s);
    // 0: the highest there is.
    double hlsMaxKbps = 0;
    // Per song: seconds the cuts move by, for titles that come early
    // (positive) or late (negative).
    double cutAdjustSeconds = 0;
    std::optional<DailyWindow> window;
    // The output file's folder is made when it does not exist (a stations
    // file's station; on the command line a missing folder is an error).
    bool makeFolder = false;
    // file= holds date and time fields (timedfilename.h), filled in when a
    // file is started: in UTC with `utc`, else in local time.
    bool timeFields = false;
    bool utc = false;
    // A new file at every boundary of this many minutes of the clock (0: one
    // file for the whole recording).
    int splitMinutes = 0;
    // The station's recordings older than this many days are deleted (0: all
    // are kept).
    int keepDays = 0;

    bool hasLimit() const { return minutes || megabytes || window; }
    // Whether a station read again from its file asks for anything else.
    bool operator==(const StationSpec &) const = default;
};

enum class OutputForm { Automatic, Quiet, Json };

struct RecordRequest {
    QList<StationSpec> stations;
    OutputForm form = OutputForm::Automatic;
    // The stations file (--config), read again on SIGHUP; empty for a URL.
    QString stationsFile;
    // Which of the file's stations this process records (--shard,
    // --shard-from-hostname, shard= in the file); all when not given.
    std::optional<Shard> shard;
    bool shardOnCommandLine = false; // else from the file: read again with it
    // The health and metrics address (--listen), "ADDRESS:PORT"; empty: off.
    QString listenAddress;
    quint16 listenPort = 0;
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
// The file's own keys, in its [general] section: `shard=K/N`.
struct StationsFileSettings {
    std::optional<Shard> shard;
};
std::variant<QList<StationSpec>, ArgumentError> ReadStationsFile(const QString &path,
                                                                 StationsFileSettings *settings = nullptr);

// The stations of `stations` that fall to `shard` (all without one).
QList<StationSpec> StationsOfShard(const QList<StationSpec> &stations, const std::optional<Shard> &shard);

} // namespace plovet
