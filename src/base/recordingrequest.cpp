/*
 * Turns a RecordingRequest into the recorder's argument list and back. toArguments and optionsText
 * both build on switches, so the switches come in the same order on a command line and in a task's
 * Options field. Reading goes through walk, which fromTokens and fromOptionsText share; the latter
 * turns the address and file switches off.
 */
#include "recordingrequest.h"

#include "number.h"

namespace plovet {

namespace {

const QString AddressSwitch = QStringLiteral("-u");
const QString FileSwitch = QStringLiteral("-f");
const QString MinutesSwitch = QStringLiteral("-m");
const QString MegabytesSwitch = QStringLiteral("-s");
const QString IgnorePerSongSwitch = QStringLiteral("-i");
const QString MinimizedSwitch = QStringLiteral("-v");
const QString SchedulerSwitch = QStringLiteral("-x");

// One pass over the tokens. A later limit switch overwrites the kind set by an earlier one, so "-m
// 30 -s 5" ends as Megabytes while minutes still holds "30".
RecordingRequest walk(const QStringList &tokens, bool withAddressAndFile, QStringList *unread)
{
    RecordingRequest r;
    bool takenAsValue = false; // the token was read as the value of the one before
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens[i];
        const bool hasValue = i + 1 < tokens.size();
        const QString value = hasValue ? tokens[i + 1] : QString();
        // A token that served as a value is still compared with every switch first, and is only
        // kept out of `unread`: in "-u -v", "-v" becomes the address and also sets minimized.
        const bool wasValue = takenAsValue;
        takenAsValue = false;
        if (withAddressAndFile && (token == AddressSwitch || token == FileSwitch)) {
            if (hasValue) {
                (token == AddressSwitch ? r.address : r.outputFile) = value;
                takenAsValue = true;
            }
        } else if (token == MinutesSwitch || token == MegabytesSwitch) {
            // A limit whose next token is no number above 0 takes no value, so that token is read
            // as an ordinary one: "-m abc" leaves the limit as it was and lists "abc" in unread.
            if (hasValue && isPositiveNumber(value)) {
                const bool minutes = token == MinutesSwitch;
                (minutes ? r.minutes : r.megabytes) = value;
                r.limit = minutes ? RecordingRequest::Limit::Minutes : RecordingRequest::Limit::Megabytes;
                takenAsValue = true;
            }
        } else if (token == IgnorePerSongSwitch) {
            r.ignorePerSongSetting = true;
        } else if (token == MinimizedSwitch) {
            r.minimized = true;
        } else if (token == SchedulerSwitch) {
            r.startedByScheduler = true;
        } else if (!wasValue && unread) {
            unread->append(token);
        }
    }
    return r;
}

} // namespace

QStringList RecordingRequest::toArguments() const
{
    QStringList arguments;
    if (address)
        arguments << AddressSwitch << *address;
    if (outputFile)
        arguments << FileSwitch << *outputFile;
    // The address and the file always come before the switches.
    return arguments + switches();
}

QStringList RecordingRequest::switches() const
{
    QStringList arguments;
    if (limit == Limit::Minutes)
        arguments << MinutesSwitch << minutes;
    else if (limit == Limit::Megabytes)
        arguments << MegabytesSwitch << megabytes;
    if (ignorePerSongSetting)
        arguments << IgnorePerSongSwitch;
    if (minimized)
        arguments << MinimizedSwitch;
    if (startedByScheduler)
        arguments << SchedulerSwitch;
    return arguments;
}

QString RecordingRequest::optionsText() const
{
    QString text;
    // Each argument gets one leading blank, so a request with no switches gives an empty text.
    for (const QString &argument : switches())
        text += QLatin1Char(' ') + argument;
    return text;
}

QStringList RecordingRequest::tokens(const QStringList &arguments)
{
    bool allBlank = true;
    for (const QString &a : arguments) {
        if (!a.trimmed().isEmpty())
            allBlank = false;
    }
    if (allBlank)
        return {};
    // This runs only after the blank test, so a single argument of nothing but blanks returns an
    // empty list and not a list of empty tokens.
    if (arguments.size() == 1 && arguments.first().contains(QLatin1Char(' ')))
        return arguments.first().split(QLatin1Char(' '));
    return arguments;
}

std::optional<RecordingRequest> RecordingRequest::fromArguments(const QStringList &arguments)
{
    const QStringList t = tokens(arguments);
    if (t.isEmpty())
        return std::nullopt;
    return fromTokens(t);
}

RecordingRequest RecordingRequest::fromTokens(const QStringList &tokens, QStringList *unread)
{
    return walk(tokens, true, unread);
}

RecordingRequest RecordingRequest::fromOptionsText(const QString &options, QStringList *unread)
{
    // SkipEmptyParts drops the leading blank that each stored switch carries, and any doubled
    // blanks.
    return walk(options.split(QLatin1Char(' '), Qt::SkipEmptyParts), false, unread);
}

} // namespace plovet
