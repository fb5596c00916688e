#pragma once
// The countries of ISO 3166-1 by their two-letter codes, with names in the
// user's language (Qt names countries in English only).

#include <QString>

namespace plovet {

struct CountryName {
    const char *code;    // "DE"
    const char *english; // "Germany": the source text of its translation
};

extern const CountryName CountryNames[];
extern const int CountryNameCount;

// The country's name in the language of the catalogue in use; empty for a
// code ISO 3166-1 does not know.
QString LocalizedCountryName(const QString &code);

} // namespace plovet
