#include "commandline.h"

#include "number.h"
#include "recorder.h"

namespace plovet {

QStringList CommandLineTokens(const QStringList &arguments)
{
    bool allBlank = true;
    for (const QString &a : arguments) {
        if (!a.trimmed().isEmpty())
            allBlank = false;
    }
    if (allBlank)
        return {};
    if (arguments.size() == 1 && arguments.first().contains(QLatin1Char(' ')))
        return arguments.first().split(QLatin1Char(' '));
    return arguments;
}

CommandLineState ApplyCommandLine(const QStringList &tokens, CommandLineState state)
{
    if (tokens.isEmpty())
        return state;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens[i];
        const bool hasArgument = i + 1 < tokens.size();
        const QString argument = hasArgument ? tokens[i + 1] : QString();
        if (token == QLatin1String("-u")) {
            if (hasArgument)
                state.streamAddress = argument;
        } else if (token == QLatin1String("-f")) {
            if (hasArgument) {
                state.outputPath = argument;
                state.outputPathTag = argument;
            }
        } else if (token == QLatin1String("-m")) {
            if (hasArgument && isPositiveNumber(argument)) {
                state.xMinutes = argument;
                state.limitOption = LimitOption::Minutes;
            }
        } else if (token == QLatin1String("-s")) {
            if (hasArgument && isPositiveNumber(argument)) {
                state.xMB = argument;
                state.limitOption = LimitOption::Megabytes;
            }
        } else if (token == QLatin1String("-v")) {
            state.minimized = true;
        } else if (token == QLatin1String("-x")) {
            state.startedByScheduler = true;
        } else if (token == QLatin1String("-i")) {
            // Unchecking the per-song box empties the output field; the
            // "-f" path then comes back from the tag.
            if (state.makeANewFileForEachSong) {
                state.makeANewFileForEachSong = false;
                state.outputPath.clear();
            }
            state.outputPath = state.outputPathTag;
        }
    }
    if (state.makeANewFileForEachSong)
        state.outputPath = Recorder::automaticallyGenerated();
    state.startedViaCommandline = true;
    return state;
}

} // namespace plovet
