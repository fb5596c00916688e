#pragma once
// Finds and loads the sound module ("plovet-sound.so") the first time
// listening starts, and keeps it for the process's life. It is looked for
// beside the program, or only at $PLOVET_SOUND_MODULE when that is set
// (tests, benchmarks). Without it nothing can be listened to, and the play
// button says why.

#include "soundsystem.h"

#include <QString>
#include <QStringList>

namespace plovet {

class SoundModule {
public:
    static QString fileName() { return QStringLiteral("plovet-sound.so"); }
    // The module's sound system; null when it is missing or does not fit.
    static SoundSystem *system();
    // Why system() is null: a sentence without a stop; empty when loaded.
    static QString unavailableReason();
    // Where the module is looked for, in order.
    static QStringList candidatePaths();
};

} // namespace plovet
