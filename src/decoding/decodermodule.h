#pragma once
// Finds and loads the decoder module ("plovet-decoders.so") the first time
// something asks for it, and keeps it for the process's life. It is looked
// for beside the program, then where an installation puts it for programs
// in the bin folder (plovet-record), or only at $PLOVET_DECODER_MODULE
// when that names a file (tests, benchmarks, a module of one's own).
// Without it nothing is decoded: song files are cut at the title and
// listening says why.

#include "audiodecoders.h"

#include <QString>
#include <QStringList>

namespace plovet {

class DecoderModule {
public:
    static QString fileName() { return QStringLiteral("plovet-decoders.so"); }
    // The module's decoders; null when it is missing or does not fit.
    static AudioDecoders *decoders();
    // Why decoders() is null: a sentence without a stop; empty when loaded.
    static QString unavailableReason();
    // Where the module is looked for, in order.
    static QStringList candidatePaths();
};

} // namespace plovet
