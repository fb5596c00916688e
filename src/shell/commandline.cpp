/*
 * Lays a RecordingRequest over the loaded values: an address, file or limit text the request gives
 * replaces the loaded one, anything it leaves out keeps its value.
 */
#include "commandline.h"

#include "recorder.h"

namespace plovet {

CommandLineState ApplyCommandLine(const RecordingRequest &request, CommandLineState state)
{
    if (request.address)
        state.streamAddress = *request.address;
    if (request.outputFile) {
        state.outputPath = *request.outputFile;
        // Kept in the tag too, so the path survives when the per-song rule below replaces
        // outputPath.
        state.outputPathTag = *request.outputFile;
    }
    if (!request.minutes.isEmpty())
        state.xMinutes = request.minutes;
    if (!request.megabytes.isEmpty())
        state.xMB = request.megabytes;
    // Only Minutes or Megabytes replace the loaded limit; any other limit in the request leaves
    // it.
    if (request.limit == RecordingRequest::Limit::Minutes || request.limit == RecordingRequest::Limit::Megabytes)
        state.limit = request.limit;
    state.minimized = request.minimized;
    state.startedByScheduler = request.startedByScheduler;
    // Runs before the per-song check so that, with the preference off, the field keeps the tag's
    // path: the "-f" path, or the loaded tag without "-f".
    if (request.ignorePerSongSetting) {
        state.makeANewFileForEachSong = false;
        state.outputPath = state.outputPathTag;
    }
    if (state.makeANewFileForEachSong)
        state.outputPath = Recorder::automaticallyGenerated();
    state.startedViaCommandline = true;
    return state;
}

} // namespace plovet
