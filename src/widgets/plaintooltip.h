#pragma once
// Text from outside (a server, a list file) as a tooltip: a tooltip takes
// text that looks like markup for markup, which could load local files, so
// such text is given escaped and shown exactly as it is.

#include <QString>

namespace plovet {

QString PlainToolTip(const QString &text);

} // namespace plovet
