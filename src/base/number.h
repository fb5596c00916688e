#pragma once
// What counts as a number where the user types one (limits, command line,
// settings): plain whole and decimal numbers with an optional sign and a
// "." or the locale's decimal separator, blanks around allowed.

#include <QString>
#include <optional>

namespace plovet {

std::optional<double> parseNumber(const QString &text);

// A number that is greater than 0, as the limits require.
bool isPositiveNumber(const QString &text);

} // namespace plovet
