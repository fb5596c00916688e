#pragma once
// The recorder's start routine: builds the main window and everything it
// needs, loads it with the command line, shows it (and the tips when the
// user wants them), and ends the program through the closing sequence on a
// close, "&Exit" or SIGTERM/SIGINT/SIGHUP. A recording the scheduler
// started ("-x") is first handed to a window already open on the same lists;
// the program then ends at once.

#include <QStringList>

class QApplication;

namespace plovet {

// Runs the program whose files lie in `programFolder`; `arguments` are the
// command line without the program's name. Returns the exit code.
int RunPlovet(QApplication &app, const QString &programFolder, const QStringList &arguments);

} // namespace plovet
