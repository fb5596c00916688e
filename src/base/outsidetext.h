#pragma once
// Text that comes from strangers (a station's header and titles, a redirect,
// the station directory, a playlist, a stations file) is cleaned once, where
// it enters: what is left holds no control characters and is of a bounded
// length, so everything downstream may show, print, store and name things
// after it. Showing it as plain text (never as markup) stays the job of
// whoever shows it.

#include <QString>
#include <QStringView>
#include <limits>

namespace plovet {

// The longest name, title, genre or status text kept from outside.
inline constexpr qsizetype MaxOutsideText = 1024;
// The longest address kept from outside (a stream, a home page, a logo).
inline constexpr qsizetype MaxOutsideAddress = 4096;
// For text that is cleaned on its way out and has been capped before.
inline constexpr qsizetype NoLengthCap = std::numeric_limits<qsizetype>::max();

// True for a character that must not reach a screen, a terminal, a tag or a
// file name: the control characters (C0, DEL, C1), the format characters
// (bidirectional overrides and isolates, marks, zero-width characters, the
// byte order mark), line and paragraph separators, and surrogates without
// their other half.
bool IsHiddenCharacter(char32_t c);

// `text` with every control character, line or paragraph separator turned
// into a blank and every other hidden character (format characters, lone
// surrogates) left out, cut to at most `maxLength` UTF-16 units (never
// inside a surrogate pair). Blanks are not trimmed.
QString CleanOutsideText(QStringView text, qsizetype maxLength = MaxOutsideText);

// True when `text` holds no hidden character.
bool IsCleanText(QStringView text);

} // namespace plovet
