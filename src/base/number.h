#pragma once
// What counts as a number where the user types one (limits, command line,
// settings): plain whole and decimal numbers with an optional sign and a
// "." or the locale's decimal separator, blanks around allowed.

#include <QString>
#include <optional>

namespace plovet {

std::optional<double> parseNumber(const QString &text);

// The length of the number at the start of `text` (an optional sign, then
// digits with an optional decimal part, or a decimal part alone; "," counts
// as the separator only when `commaToo`); 0 when it starts with none.
qsizetype leadingNumberLength(QStringView text, bool commaToo);

// A number that is greater than 0, as the limits require.
bool isPositiveNumber(const QString &text);

} // namespace plovet
