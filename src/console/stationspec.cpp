/*
 * Turns the command line and a stations file into StationSpec records. ParseRecordCommandLine
 * parses the options with QCommandLineParser. It returns an ArgumentError, an InformationRequest
 * for help, version or a --check summary, or a request with one station from a URL or the stations
 * of --config reduced to the shard. ReadStationsFile reads the INI file once into memory and
 * checks its section headers itself. It then lets QSettings parse a temporary copy and checks
 * every key of each section, stopping at the first bad station. DailyWindow::occurrenceAt finds
 * the occurrence of a daily window that contains a given moment.
 */
#include "stationspec.h"

#include "fileio.h"
#include "number.h"
#include "outsidetext.h"
#include "timedfilename.h"

#include <cmath>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>
#include <QHash>
#include <QHostAddress>
#include <QSysInfo>
#include <QUrl>

namespace plovet {

QDateTime DailyWindow::occurrenceAt(const QDateTime &now) const
{
    // The length in milliseconds: for=90 gives 5400000.
    const qint64 length = qint64(minutes * 60000.0);
    // Today's occurrence, or yesterday's when it passes midnight.
    for (int daysBack = 0; daysBack <= 1; ++daysBack) {
        // daysBack 1 finds a window still running from yesterday: at=23:00 for=120 asked at 00:30
        // returns yesterday's 23:00, since 00:30 is before 01:00.
        QDateTime start(now.date().addDays(-daysBack), at);
        // A time the clocks skipped: the window opens at the first minute
        // after it that exists.
        for (int minutes = 1; !start.isValid() && minutes <= 180; ++minutes)
            start = QDateTime(now.date().addDays(-daysBack), QTime(at.hour(), at.minute()).addSecs(minutes * 60));
        // Half-open: the window holds its start but not its end, so with at=00:00 for=1440
        // midnight already belongs to the new day's occurrence.
        if (start <= now && now < start.addMSecs(length))
            return start;
    }
    // Outside every occurrence the result is an invalid time, which tick takes as waiting.
    return {};
}

namespace {

std::optional<double> positiveNumber(const QString &text)
{
    const auto value = parseNumber(text);
    // !(value > 0) also refuses NaN; values above 1e9 are refused as well.
    if (!value || !(*value > 0) || *value > 1e9)
        return std::nullopt;
    return value;
}

// Zero included: "give up at the first failure after a reconnection".
std::optional<double> nonNegativeNumber(const QString &text)
{
    const auto value = parseNumber(text);
    // NaN fails !(value >= 0); the upper bound here is 1e6.
    if (!value || !(*value >= 0) || *value > 1e6)
        return std::nullopt;
    return value;
}

QString programName()
{
    // The fixed name shown in the help's usage line and in the version text.
    return QStringLiteral("plovet-record");
}

// "PORT", "ADDRESS:PORT" or "[IPv6]:PORT"; only a port means the loopback
// address, so that nothing is served to the network unasked.
bool ParseListenAddress(const QString &text, QString &address, quint16 &port)
{
    // Used when the text has no colon, so a bare port listens on loopback only.
    QString host = QStringLiteral("127.0.0.1");
    QString portText = text.trimmed();
    // Split at the last colon: "[::1]:9100" gives "[::1]" and "9100", while an unbracketed "::1"
    // gives ":" and "1" and fails as an address.
    const qsizetype colon = portText.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        host = portText.left(colon);
        portText = portText.mid(colon + 1);
        // The brackets are removed so QHostAddress gets the bare IPv6 address.
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
            host = host.mid(1, host.size() - 2);
    }
    bool ok = false;
    const uint number = portText.toUInt(&ok);
    if (!ok || number < 1 || number > 65535 || QHostAddress(host).isNull())
        return false;
    address = host;
    port = quint16(number);
    return true;
}

} // namespace

ParsedCommandLine ParseRecordCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Records an internet radio stream (SHOUTcast/Icecast, a playlist link or HLS) to audio files,\n"
        "without a window.\n"
        "Exit status: 0 finished, 1 could not connect, 2 bad arguments, 3 could not write,\n"
        "130/143 ended by SIGINT/SIGTERM after closing the files."));
    // Help and version are plain options, so their text comes back as an InformationRequest for
    // the caller to print.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("plovet::StationSpec", "Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QCoreApplication::translate("plovet::StationSpec", "Show the version and exit."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QCoreApplication::translate("plovet::StationSpec", "Record into FILE (an existing file is kept; the "
                                                   "recording then goes to a dated name beside it)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption perSong(QStringLiteral("per-song"),
                                     QCoreApplication::translate("plovet::StationSpec", "Record a new file for each song into DIR."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption minutes(QStringLiteral("minutes"),
                                     QCoreApplication::translate("plovet::StationSpec", "Stop after N minutes."), QStringLiteral("N"));
    const QCommandLineOption megabytes(QStringLiteral("megabytes"),
                                       QCoreApplication::translate("plovet::StationSpec", "Stop after N megabytes of audio."), QStringLiteral("N"));
    const QCommandLineOption noTags(QStringLiteral("no-tags"), QCoreApplication::translate("plovet::StationSpec", "Write no tags into the files."));
    const QCommandLineOption noReconnect(QStringLiteral("no-reconnect"),
                                         QCoreApplication::translate("plovet::StationSpec", "Do not reconnect when the stream breaks."));
    const QCommandLineOption giveUp(QStringLiteral("give-up"),
                                    QCoreApplication::translate("plovet::StationSpec", "Give up reconnecting after N minutes without audio "
                                                   "(default 10)."),
                                    QStringLiteral("N"));
    const QCommandLineOption hlsBandwidth(QStringLiteral("hls-bandwidth"),
                                          QCoreApplication::translate("plovet::StationSpec", "Of an HLS stream's variants, record the one with the "
                                                         "highest bandwidth up to N kbit/s (default: the highest)."),
                                          QStringLiteral("N"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   QCoreApplication::translate("plovet::StationSpec", "Print nothing but errors."));
    const QCommandLineOption json(QStringLiteral("json"), QCoreApplication::translate("plovet::StationSpec", "Print one JSON object per event."));
    const QCommandLineOption config(QStringLiteral("config"),
                                    QCoreApplication::translate("plovet::StationSpec", "Record every station listed in FILE (see the manual)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QCoreApplication::translate("plovet::StationSpec", "Only check the stations file FILE: exit 0 when it is "
                                                  "good, 2 with one line per mistake."),
                                   QStringLiteral("FILE"));
    parser.addOptions({help, version, output, perSong, minutes, megabytes, noTags, noReconnect, giveUp,
                       quiet, json, config, check, hlsBandwidth});
    parser.addPositionalArgument(QStringLiteral("URL"), QCoreApplication::translate("plovet::StationSpec", "The stream's address."),
                                 QStringLiteral("URL"));

    // For servers: shares of a stations file, health and metrics.
    const QCommandLineOption shard(QStringLiteral("shard"),
                                   QCoreApplication::translate("plovet::StationSpec", "Record only the stations of FILE's share K of N "
                                                  "(0 <= K < N), for N processes over one stations file."),
                                   QStringLiteral("K/N"));
    const QCommandLineOption shardFromHostName(QStringLiteral("shard-from-hostname"),
                                               QCoreApplication::translate("plovet::StationSpec", "As --shard K/N, K being the number that ends "
                                                              "the host name (plovet-record-2: 2)."),
                                               QStringLiteral("N"));
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QCoreApplication::translate("plovet::StationSpec", "Serve /healthz and /metrics (Prometheus) over HTTP on "
                                                   "[ADDRESS:]PORT (127.0.0.1 when only a port is given)."),
                                    QStringLiteral("ADDRESS:PORT"));
    parser.addOptions({shard, shardFromHostName, listen});

    // QCommandLineParser takes the first item as the program's name, so the name is put in front
    // of the arguments, which hold only what follows it.
    if (!parser.parse(QStringList{programName()} + arguments))
        return ArgumentError{parser.errorText()};
    if (parser.isSet(help)) {
        // The usage line names the program as it is installed, not the path it was started by.
        QString text = parser.helpText();
        // The path the program was started by is replaced: "Usage: /opt/bin/x [options] URL"
        // becomes "Usage: plovet-record [options] URL"; 7 is the length of "Usage: ".
        const qsizetype end = text.indexOf(QLatin1String(" [options]"));
        if (text.startsWith(QLatin1String("Usage: ")) && end > 0)
            text.replace(7, end - 7, programName());
        return InformationRequest{text};
    }
    if (parser.isSet(version))
        return InformationRequest{programName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
                                  + QLatin1Char('\n')};
    // QCommandLineParser keeps each repetition of an option, so a second value is refused here
    // rather than one of them being picked quietly.
    for (const QCommandLineOption *single :
         {&output, &perSong, &minutes, &megabytes, &giveUp, &config, &check, &hlsBandwidth}) {
        if (parser.values(*single).size() > 1)
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--%1 is given more than once.").arg(single->names().constLast())};
    }
    for (const QCommandLineOption *single : {&shard, &shardFromHostName, &listen}) {
        if (parser.values(*single).size() > 1)
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--%1 is given more than once.").arg(single->names().constLast())};
    }
    // The two output forms cannot be mixed; without either, the form is chosen automatically.
    if (parser.isSet(quiet) && parser.isSet(json))
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--quiet and --json exclude each other.")};

    RecordRequest request;
    request.form = parser.isSet(json) ? OutputForm::Json
                   : parser.isSet(quiet) ? OutputForm::Quiet
                                         : OutputForm::Automatic;
    const QStringList positional = parser.positionalArguments();
    // --listen is checked before any other mode, so a bad address is reported even when the rest
    // is also wrong.
    if (parser.isSet(listen)) {
        if (!ParseListenAddress(parser.value(listen), request.listenAddress, request.listenPort))
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--listen wants [ADDRESS:]PORT, such as 9100 or 0.0.0.0:9100, "
                                                "not \"%1\".")
                                     .arg(parser.value(listen))};
    }
    // Sharing needs a stations file; with --check, the later check refuses the shard options with
    // their own message.
    if ((parser.isSet(shard) || parser.isSet(shardFromHostName)) && !parser.isSet(config) && !parser.isSet(check))
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--%1 shares out the stations of a stations file; give --config FILE.")
                                 .arg(parser.isSet(shard) ? QStringLiteral("shard") : QStringLiteral("shard-from-hostname"))};
    if (parser.isSet(shard) && parser.isSet(shardFromHostName))
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--shard and --shard-from-hostname exclude each other.")};
    // The parsed shard is stored in the request as part of the check; nullopt means the text was
    // not K/N in range.
    if (parser.isSet(shard) && !(request.shard = ParseShard(parser.value(shard))))
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--shard wants K/N with 0 <= K < N <= %1, such as 0/3, not \"%2\".")
                                 .arg(MaxShards)
                                 .arg(parser.value(shard))};
    if (parser.isSet(shardFromHostName)) {
        bool ok = false;
        const int count = parser.value(shardFromHostName).toInt(&ok);
        if (!ok || count < 1 || count > MaxShards)
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--shard-from-hostname wants the number of shards, 1 to %1, not \"%2\".")
                                     .arg(MaxShards)
                                     .arg(parser.value(shardFromHostName))};
        // The host name is read once, here: with count 3 on a host named "plovet-record-2.svc" the
        // shard is 2/3.
        const QString host = QSysInfo::machineHostName();
        if (!(request.shard = ShardFromHostName(host, count)))
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--shard-from-hostname %1: the host name \"%2\" does not end in a "
                                                "number below %1.")
                                     .arg(count)
                                     .arg(host)};
    }

    if (parser.isSet(check)) {
        // --check only reads and checks the file, so every option that would record or serve is
        // refused with it.
        if (parser.isSet(listen) || parser.isSet(shard) || parser.isSet(shardFromHostName))
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--check only checks a stations file; --listen, --shard and "
                                                "--shard-from-hostname cannot be given with it.")};
        for (const QCommandLineOption *other :
             {&output, &perSong, &minutes, &megabytes, &noTags, &noReconnect, &giveUp, &quiet, &json, &config,
              &hlsBandwidth}) {
            if (parser.isSet(*other))
                return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--check only checks a stations file; --%1 cannot be given "
                                                    "with it.")
                                         .arg(other->names().constLast())};
        }
        if (!positional.isEmpty())
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--check takes no URL.")};
        // No settings are asked for, so the file's shard= is checked for form but not used.
        const auto stations = ReadStationsFile(parser.value(check));
        if (const auto *error = std::get_if<ArgumentError>(&stations))
            return *error;
        // The count is of every station in the file, not of one shard's.
        return InformationRequest{QCoreApplication::translate("plovet::StationSpec", "%1: %2 station(s), no mistakes found.\n")
                                      .arg(QFileInfo(parser.value(check)).fileName())
                                      .arg(std::get<QList<StationSpec>>(stations).size())};
    }

    if (parser.isSet(config)) {
        for (const QCommandLineOption *other :
             {&output, &perSong, &minutes, &megabytes, &noTags, &noReconnect, &giveUp, &hlsBandwidth}) {
            // A station's settings come only from the file; each recording option is refused by
            // name.
            if (parser.isSet(*other))
                return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--config takes the stations' settings from its file; "
                                                    "--%1 cannot be given with it.")
                                         .arg(other->names().constLast())};
        }
        if (!positional.isEmpty())
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--config takes no URL.")};
        StationsFileSettings settings;
        auto stations = ReadStationsFile(parser.value(config), &settings);
        if (auto *error = std::get_if<ArgumentError>(&stations))
            return *error;
        // The stations file's path is stored absolute, from the current folder.
        request.stationsFile = QDir::current().absoluteFilePath(parser.value(config));
        // The command line's shard wins over the file's.
        request.shardOnCommandLine = request.shard.has_value();
        if (!request.shard)
            request.shard = settings.shard;
        // Every station is checked before the filter, so a mistake in a station that another shard
        // records still stops this process.
        request.stations = StationsOfShard(std::get<QList<StationSpec>>(stations), request.shard);
        return request;
    }

    // Without --config exactly one URL is wanted.
    if (positional.isEmpty())
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "No stream address given (plovet-record --help shows the usage).")};
    if (positional.size() > 1)
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "One stream address only; \"%1\" is one too many.").arg(positional.at(1))};
    StationSpec station;
    station.address = positional.first().trimmed();
    if (station.address.isEmpty())
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "The stream address is empty.")};
    // Equal means both or neither were given: exactly one output is required.
    if (parser.isSet(output) == parser.isSet(perSong))
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "Give one output: -o FILE or --per-song DIR.")};
    station.file = parser.value(output);
    station.perSongFolder = parser.value(perSong);
    // An option given with an empty value is refused, as is an address of only spaces above.
    if (parser.isSet(output) && station.file.isEmpty())
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "The output file name is empty.")};
    if (parser.isSet(perSong) && station.perSongFolder.isEmpty())
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "The per-song folder name is empty.")};
    // A relative path on the command line means what it means in the shell
    // that gave it: from the current folder, for the songs and the buffer alike.
    const auto fromCurrentFolder = [](const QString &p) {
        // An empty path stays empty, so the output that was not chosen remains unset.
        return p.isEmpty() ? p : QDir::cleanPath(QDir::current().absoluteFilePath(p));
    };
    station.file = fromCurrentFolder(station.file);
    station.perSongFolder = fromCurrentFolder(station.perSongFolder);
    // The value is stored in the station as part of the check; nullopt, from text that is no
    // number or not above 0, stops parsing.
    if (parser.isSet(minutes) && !(station.minutes = positiveNumber(parser.value(minutes))))
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--minutes wants a number greater than 0, not \"%1\".")
                                 .arg(parser.value(minutes))};
    if (parser.isSet(megabytes) && !(station.megabytes = positiveNumber(parser.value(megabytes))))
        return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--megabytes wants a number greater than 0, not \"%1\".")
                                 .arg(parser.value(megabytes))};
    if (parser.isSet(hlsBandwidth)) {
        const auto kbps = positiveNumber(parser.value(hlsBandwidth));
        if (!kbps)
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--hls-bandwidth wants kbit/s, a number greater than 0, not \"%1\".")
                                     .arg(parser.value(hlsBandwidth))};
        // Without --hls-bandwidth the spec's own hlsMaxKbps is left as it is.
        station.hlsMaxKbps = *kbps;
    }
    station.tags = !parser.isSet(noTags);
    station.reconnect = !parser.isSet(noReconnect);
    // Zero minutes is allowed here, unlike the other limits.
    if (parser.isSet(giveUp)) {
        const auto giveUpMinutes = nonNegativeNumber(parser.value(giveUp));
        if (!giveUpMinutes)
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--give-up wants a number of minutes, 0 or more, not \"%1\".")
                                     .arg(parser.value(giveUp))};
        // A give-up time only matters while reconnecting, so the two options cannot go together.
        if (!station.reconnect)
            return ArgumentError{QCoreApplication::translate("plovet::StationSpec", "--give-up and --no-reconnect exclude each other.")};
        station.giveUpMinutes = *giveUpMinutes;
    }
    request.stations = {station};
    return request;
}

namespace {

std::optional<bool> yesNo(const QString &text)
{
    // Case and surrounding spaces do not matter; any other word, including an empty value, gives
    // nullopt.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("no") || t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

} // namespace

namespace {

// An http:// or https:// address with a host: anything else (a typo, a
// "file:" or "ftp:" address, a path) would only fail at run time.
bool isStreamUrl(const QString &text)
{
    // StrictMode refuses addresses that the tolerant parse would quietly change.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty() && !text.contains(QLatin1Char(' '));
}

// Why the folder of `file` cannot be made; empty when it exists or can be
// made (it is made at the start, as a per-song folder is).
QString folderProblem(const QString &file)
{
    // The folder that would hold `file`; if it already is a folder there is nothing to make.
    QFileInfo folder(QFileInfo(file).absolutePath());
    if (folder.isDir())
        return {};
    // The nearest part of the path that exists decides.
    QString existing = folder.absoluteFilePath();
    // Climbs to the nearest existing ancestor, stopping at the root: for /srv/a/b/x.mp3 with only
    // /srv present, /srv decides.
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath())
        existing = QFileInfo(existing).absolutePath();
    const QFileInfo found(existing);
    // Nothing can be made beneath a path that exists but is a file.
    if (!found.isDir())
        return QCoreApplication::translate("plovet::StationSpec", "the folder %1 cannot be made: %2 is not a folder.").arg(folder.absoluteFilePath(), existing);
    if (!found.isWritable())
        return QCoreApplication::translate("plovet::StationSpec", "the folder %1 cannot be made: %2 is not writable.").arg(folder.absoluteFilePath(), existing);
    return {};
}

// The section headers as written, with their line numbers: QSettings
// merges a section written twice and reads [General] as the top level, so
// both are found here.
QList<std::pair<QString, int>> sectionHeaders(const QByteArray &bytes)
{
    QList<std::pair<QString, int>> headers;
    int number = 0;
    // Lines are counted from 1 by splitting on '\n'; a trailing '\r' goes with trimmed().
    for (const QByteArray &raw : bytes.split('\n')) {
        ++number;
        const QString line = QString::fromUtf8(raw).trimmed();
        // Only lines that start with '[' and end with ']' count, so a commented-out header such as
        // ";[x]" is not one.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            headers.append({line.mid(1, line.size() - 2).trimmed(), number});
    }
    return headers;
}

// Whether a [General] section holds other keys than the file's own
// (shard=): then it was meant as a station.
bool stationKeysInGeneral(const QByteArray &bytes)
{
    // Keys before any header are not looked at: only a written [General] header switches inGeneral
    // on, and any other header switches it off.
    bool inGeneral = false;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inGeneral = line.mid(1, line.size() - 2).trimmed().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
            continue;
        }
        // Blank lines and lines starting with ';' or '#' are skipped.
        if (!inGeneral || line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the key before the first '=' counts: "shard = 0/3" is the file's own key, and any
        // other key makes this section a station.
        if (line.section(QLatin1Char('='), 0, 0).trimmed() != QLatin1String("shard"))
            return true;
    }
    return false;
}

} // namespace

namespace {

// The keys of a station's archive: dated names, parts and old files.
const QSet<QString> ArchiveKeys = {QStringLiteral("utc"), QStringLiteral("split-every"), QStringLiteral("keep-days")};

// Reads the archive keys of `section` (utc=, split-every=, keep-days=) and
// checks the fields of its file=: what is wrong, or an empty text.
QString archiveProblem(StationSpec &s, QSettings &ini, const QString &section)
{
    ini.beginGroup(section);
    // Asked separately so that "utc=" with an empty value is still checked, and refused by yesNo.
    const bool hasUtc = ini.contains(QStringLiteral("utc"));
    const QString utc = ini.value(QStringLiteral("utc")).toString();
    const QString splitEvery = ini.value(QStringLiteral("split-every")).toString().trimmed();
    const QString keepDays = ini.value(QStringLiteral("keep-days")).toString().trimmed();
    ini.endGroup();

    // File names with time fields are checked here and the spec is marked to fill them for each
    // recording.
    if (HasTimeFields(s.file)) {
        if (const QString trouble = TimeFieldProblem(s.file); !trouble.isEmpty())
            return QCoreApplication::translate("plovet::StationSpec", "file=: %1").arg(trouble);
        s.timeFields = true;
    }
    if (hasUtc) {
        const auto on = yesNo(utc);
        if (!on)
            return QCoreApplication::translate("plovet::StationSpec", "utc= wants yes or no.");
        s.utc = *on;
    }
    if (!splitEvery.isEmpty()) {
        bool ok = false;
        s.splitMinutes = splitEvery.toInt(&ok);
        // Any whole number from 1 to 1440 minutes is accepted; text that is no whole number is
        // refused.
        if (!ok || s.splitMinutes < 1 || s.splitMinutes > 24 * 60)
            return QCoreApplication::translate("plovet::StationSpec", "split-every= wants whole minutes, 1 to 1440.");
        // Splitting needs a file= name; with per-song= it is refused.
        if (s.file.isEmpty())
            return QCoreApplication::translate("plovet::StationSpec", "split-every= cuts one file= into parts; per-song= makes a file per song already.");
    }
    if (!keepDays.isEmpty()) {
        bool ok = false;
        s.keepDays = keepDays.toInt(&ok);
        // Days must be a whole number from 1 to 100000.
        if (!ok || s.keepDays < 1 || s.keepDays > 100000)
            return QCoreApplication::translate("plovet::StationSpec", "keep-days= wants whole days, 1 or more.");
        if (s.file.isEmpty())
            return QCoreApplication::translate("plovet::StationSpec", "keep-days= deletes the files of a file= name; per-song= files have no such name.");
    }
    return {};
}

} // namespace

QList<StationSpec> StationsOfShard(const QList<StationSpec> &stations, const std::optional<Shard> &shard)
{
    // With no shard every station is recorded.
    if (!shard)
        return stations;
    QList<StationSpec> mine;
    for (const StationSpec &station : stations) {
        // Hashed on the cleaned section name, so every process that shares the file picks its
        // stations the same way, whatever their order.
        if (shard->holds(station.name))
            mine.append(station);
    }
    return mine;
}

std::variant<QList<StationSpec>, ArgumentError> ReadStationsFile(const QString &path, StationsFileSettings *settings)
{
    // Messages name the file without its folder.
    const QString fileName = QFileInfo(path).fileName();
    // Messages read "stations.ini: [name]: what", or without the section part when `where` is
    // empty.
    const auto fail = [&](const QString &where, const QString &what) {
        return ArgumentError{where.isEmpty() ? QStringLiteral("%1: %2").arg(fileName, what)
                                             : QStringLiteral("%1: [%2]: %3").arg(fileName, where, what)};
    };
    const QFileInfo info(path);
    // Read once, whole and bounded: a pipe or a device never blocks, a huge
    // file is refused before it is read, and what is parsed is what was read.
    const FileRead file = readRegularFile(path, MaxStationsFileSize);
    if (file.status == FileRead::Status::TooLarge)
        return fail(QString(), QCoreApplication::translate("plovet::StationSpec", "the stations file %1 is larger than %2 KiB.")
                                   .arg(path)
                                   .arg(MaxStationsFileSize / 1024));
    if (!file.ok())
        return fail(QString(), QCoreApplication::translate("plovet::StationSpec", "cannot read the stations file %1.").arg(path));
    // QSettings reads the INI format from a file only: the bytes read are
    // handed to it in a private copy.
    QTemporaryFile copy;
    // A short write or a failed flush counts as unreadable, so QSettings never parses a partial
    // copy.
    if (!copy.open() || copy.write(file.bytes) != file.bytes.size() || !copy.flush())
        return fail(QString(), QCoreApplication::translate("plovet::StationSpec", "cannot read the stations file %1.").arg(path));
    // Closed but not removed: QTemporaryFile deletes the file when `copy` is destroyed on return,
    // so the copy stays on disk while QSettings reads it.
    copy.close();

    // Sections written twice and a [General] section, one line each.
    QStringList problems;
    // `seen` collects every line of each header name, and `order` keeps each name's first
    // appearance so problems come out in file order.
    QHash<QString, QList<int>> seen;
    QStringList order;
    for (const auto &[name, number] : sectionHeaders(file.bytes)) {
        if (!seen.contains(name))
            order.append(name);
        seen[name].append(number);
    }
    bool generalWritten = false;
    for (const QString &name : order) {
        const QList<int> &lines = seen[name];
        const bool general = name.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
        generalWritten = generalWritten || general;
        // A [General] with station keys is one problem; a repeated [General] is then not reported
        // as written twice as well.
        if (general && stationKeysInGeneral(file.bytes)) {
            problems << fail(name, QCoreApplication::translate("plovet::StationSpec", "a station cannot be named [General]: that name holds the "
                                                  "file's top-level keys; rename the section."))
                            .message;
        } else if (lines.size() > 1) {
            QStringList numbers;
            for (int n : lines)
                numbers << QString::number(n);
            problems << fail(name, QCoreApplication::translate("plovet::StationSpec", "the section is written more than once (lines %1); each "
                                                  "station needs a name of its own.")
                                       .arg(numbers.join(QStringLiteral(", "))))
                            .message;
        }
    }
    // All header problems are reported together, one per line; every later check stops at the
    // first problem it finds.
    if (!problems.isEmpty())
        return ArgumentError{problems.join(QLatin1Char('\n'))};

    QSettings ini(copy.fileName(), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return fail(QString(), QCoreApplication::translate("plovet::StationSpec", "the file is not in the INI format."));
    // The [general] section holds the file's own keys (QSettings reads it as
    // the top level); a station's keys there mean a station named so.
    static const QSet<QString> generalKeys = {QStringLiteral("shard")};
    // QSettings reads [General] and keys before any header as the top level. Only shard= may stand
    // there; any other key is reported as a station named General if that header was written, and
    // otherwise as a key outside a section.
    for (const QString &key : ini.childKeys()) {
        if (generalKeys.contains(key))
            continue;
        if (generalWritten)
            return fail(QStringLiteral("General"),
                        QCoreApplication::translate("plovet::StationSpec", "a station cannot be named [General]: that name holds the file's top-level "
                                       "keys; rename the section."));
        return fail(QString(), QCoreApplication::translate("plovet::StationSpec", "\"%1\" stands outside a [station] section.").arg(key));
    }
    if (ini.contains(QStringLiteral("shard"))) {
        // An invalid shard= stops the read even when the command line gives a shard of its own.
        const auto shard = ParseShard(ini.value(QStringLiteral("shard")).toString());
        if (!shard)
            return fail(QStringLiteral("general"), QCoreApplication::translate("plovet::StationSpec", "shard= wants K/N with 0 <= K < N <= %1, such as 0/3.")
                                                       .arg(MaxShards));
        // Callers that pass no settings only get shard= checked.
        if (settings)
            settings->shard = shard;
    }
    const QStringList sections = ini.childGroups();
    if (sections.isEmpty())
        return fail(QString(), QCoreApplication::translate("plovet::StationSpec", "no station is listed."));

    // Relative file= and per-song= paths are taken from the stations file's own folder, not from
    // the current one.
    const QDir base = info.absoluteDir();
    const auto absolute = [&](const QString &p) { return QDir::cleanPath(base.absoluteFilePath(p)); };
    static const QSet<QString> known = {
        QStringLiteral("url"),     QStringLiteral("file"), QStringLiteral("per-song"),
        QStringLiteral("minutes"), QStringLiteral("megabytes"), QStringLiteral("at"),
        QStringLiteral("for"),     QStringLiteral("tags"), QStringLiteral("reconnect"),
        QStringLiteral("give-up"), QStringLiteral("stall"), QStringLiteral("min-song"),
        QStringLiteral("cut-adjust")};

    QList<StationSpec> stations;
    QSet<QString> outputs;
    for (const QString &section : sections) {
        ini.beginGroup(section);
        // A value with a comma reads as a list unless it is quoted: join it back.
        const auto text = [&](const QString &key) {
            const QVariant v = ini.value(key);
            return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                        : v.toString();
        };
        // A header such as [a/b] reaches QSettings as group "a" with a subgroup "b"; that is
        // caught here.
        if (!ini.childGroups().isEmpty()) {
            ini.endGroup();
            // The name as written, not the part before the "/".
            QString whole = section;
            // The name reported is the first raw header that begins with the group's name and a
            // '/'.
            for (const auto &header : sectionHeaders(file.bytes)) {
                if (header.first.startsWith(section + QLatin1Char('/'))) {
                    whole = header.first;
                    break;
                }
            }
            return fail(whole, QCoreApplication::translate("plovet::StationSpec", "a station name must not contain \"/\"."));
        }
        StationSpec s;
        // The cleaned, trimmed section name is the station's name, and the one the shard hash
        // uses.
        s.name = CleanOutsideText(section).trimmed();
        // Any key outside `known` and the archive keys stops the read, so a misspelt key is never
        // silently ignored.
        for (const QString &key : ini.childKeys()) {
            if (!known.contains(key) && !ArchiveKeys.contains(key)) {
                ini.endGroup();
                return fail(section, QCoreApplication::translate("plovet::StationSpec", "unknown key \"%1\".").arg(key));
            }
        }
        // The address is cleaned and cut to MaxOutsideAddress before it is checked.
        s.address = CleanOutsideText(text(QStringLiteral("url")), MaxOutsideAddress).trimmed();
        const QString file = text(QStringLiteral("file")).trimmed();
        const QString folder = text(QStringLiteral("per-song")).trimmed();
        const QString minutes = text(QStringLiteral("minutes"));
        const QString megabytes = text(QStringLiteral("megabytes"));
        const QString at = text(QStringLiteral("at")).trimmed();
        const QString forMinutes = text(QStringLiteral("for"));
        // Asked with contains so that an empty "tags=" is still checked and refused.
        const bool hasTags = ini.contains(QStringLiteral("tags"));
        const bool hasReconnect = ini.contains(QStringLiteral("reconnect"));
        const QString tags = text(QStringLiteral("tags"));
        const QString reconnect = text(QStringLiteral("reconnect"));
        const QString giveUp = text(QStringLiteral("give-up")).trimmed();
        const QString stall = text(QStringLiteral("stall")).trimmed();
        const QString minSong = text(QStringLiteral("min-song")).trimmed();
        const QString cutAdjust = text(QStringLiteral("cut-adjust")).trimmed();
        ini.endGroup();

        if (s.address.isEmpty())
            return fail(section, QCoreApplication::translate("plovet::StationSpec", "url= is missing."));
        if (!isStreamUrl(s.address))
            return fail(section, QCoreApplication::translate("plovet::StationSpec", "url= wants an http:// or https:// address, not \"%1\".").arg(s.address));
        // Exactly one of the two outputs is required: both or neither is a mistake.
        if (file.isEmpty() == folder.isEmpty())
            return fail(section, QCoreApplication::translate("plovet::StationSpec", "give one of file= and per-song=."));
        if (!file.isEmpty())
            s.file = absolute(file);
        else
            s.perSongFolder = absolute(folder);
        // Outputs are compared as cleaned absolute paths, so "./a.mp3" and "a.mp3" in the same
        // file collide.
        const QString out = s.file.isEmpty() ? s.perSongFolder : s.file;
        if (outputs.contains(out))
            return fail(section, QCoreApplication::translate("plovet::StationSpec", "%1 is already the output of another station.").arg(out));
        outputs.insert(out);
        // A missing folder is made at the start; one that cannot be made is
        // told now.
        const QString folderTrouble = folderProblem(s.file.isEmpty() ? s.perSongFolder + QStringLiteral("/x") : s.file);
        if (!folderTrouble.isEmpty())
            return fail(section, folderTrouble);
        // A missing folder is made at the start, in the same way for every station.
        s.makeFolder = true;
        // Reads utc=, split-every= and keep-days= and checks the time fields of file=; these need
        // s.file, so they come after the output is set.
        if (const QString trouble = archiveProblem(s, ini, section); !trouble.isEmpty())
            return fail(section, trouble);
        if (!minutes.isEmpty() && !(s.minutes = positiveNumber(minutes)))
            return fail(section, QCoreApplication::translate("plovet::StationSpec", "minutes= wants a number greater than 0."));
        if (!megabytes.isEmpty() && !(s.megabytes = positiveNumber(megabytes)))
            return fail(section, QCoreApplication::translate("plovet::StationSpec", "megabytes= wants a number greater than 0."));
        // A window needs both at= and for=; one without the other is refused.
        if (at.isEmpty() != forMinutes.isEmpty())
            return fail(section, QCoreApplication::translate("plovet::StationSpec", "a time window needs both at= and for=."));
        if (!at.isEmpty()) {
            DailyWindow window;
            // "H:mm" takes 7:30 and 23:00 but not 7:5.
            window.at = QTime::fromString(at, QStringLiteral("H:mm"));
            if (!window.at.isValid())
                return fail(section, QCoreApplication::translate("plovet::StationSpec", "at= wants a time of day such as 23:00."));
            const auto length = positiveNumber(forMinutes);
            // At most a whole day: for=1440 covers the day, and more is refused.
            if (!length || *length > 24 * 60)
                return fail(section, QCoreApplication::translate("plovet::StationSpec", "for= wants minutes, more than 0 and at most 1440."));
            window.minutes = *length;
            s.window = window;
        }
        if (hasTags) {
            const auto on = yesNo(tags);
            if (!on)
                return fail(section, QCoreApplication::translate("plovet::StationSpec", "tags= wants yes or no."));
            s.tags = *on;
        }
        if (hasReconnect) {
            const auto on = yesNo(reconnect);
            if (!on)
                return fail(section, QCoreApplication::translate("plovet::StationSpec", "reconnect= wants yes or no."));
            s.reconnect = *on;
        }
        if (!giveUp.isEmpty()) {
            const auto giveUpMinutes = nonNegativeNumber(giveUp);
            if (!giveUpMinutes)
                return fail(section, QCoreApplication::translate("plovet::StationSpec", "give-up= wants a number of minutes, 0 or more."));
            s.giveUpMinutes = *giveUpMinutes;
        }
        if (!stall.isEmpty()) {
            const auto seconds = positiveNumber(stall);
            // Stall seconds must lie in (0, 3600].
            if (!seconds || *seconds > 3600)
                return fail(section, QCoreApplication::translate("plovet::StationSpec", "stall= wants seconds, more than 0 and at most 3600."));
            s.stallSeconds = *seconds;
        }
        if (!minSong.isEmpty()) {
            const auto seconds = nonNegativeNumber(minSong);
            // Zero is allowed here: min-song=0 keeps songs of any length.
            if (!seconds || *seconds > 3600)
                return fail(section, QCoreApplication::translate("plovet::StationSpec", "min-song= wants seconds, 0 or more and at most 3600."));
            s.minSongSeconds = *seconds;
        }
        if (!cutAdjust.isEmpty()) {
            const auto seconds = parseNumber(cutAdjust);
            // Negative values are allowed; !(|x| <= 30) also refuses NaN.
            if (!seconds || !(std::abs(*seconds) <= 30))
                return fail(section, QCoreApplication::translate("plovet::StationSpec", "cut-adjust= wants seconds, from -30 to 30."));
            s.cutAdjustSeconds = *seconds;
        }
        // Only a station that passed every check is added; the first failure returns without any
        // station.
        stations.append(s);
    }
    return stations;
}

} // namespace plovet
