#pragma once
// Finds and loads the tags module ("plovet-tags.so") the first time a song
// file is tagged, and keeps it for the process's life. It is looked for
// beside the program, or only at $PLOVET_TAGS_MODULE when that is set
// (tests, benchmarks). A program that links a renderer of its own
// (plovet-record) hands it over at start and no module is looked for.
// Without a renderer song files are written without a tag.

#include "songtagrenderer.h"

#include <QString>
#include <QStringList>

namespace plovet {

class SongTagsModule {
public:
    static QString fileName() { return QStringLiteral("plovet-tags.so"); }
    // Before anything is recorded: the renderer to use instead of the module's.
    static void useLinkedRenderer(const SongTagRenderer &renderer);
    // The renderer; null when the module is missing or does not fit.
    static const SongTagRenderer *renderer();
    // Why renderer() is null: a sentence without a stop; empty when loaded.
    static QString unavailableReason();
    // Where the module is looked for, in order.
    static QStringList candidatePaths();
};

} // namespace plovet
