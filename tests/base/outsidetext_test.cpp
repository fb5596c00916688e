// The one cleaner for text from outside: which characters go, which become
// blanks, and where a long text is cut.

#include "outsidetext.h"

#include <gtest/gtest.h>

using namespace plovet;

namespace {

// Builds a QString from a UTF-32 literal, leaving out its final zero (N - 1), so NUL and
// characters beyond the first plane can be written inline.
template <size_t N>
QString u32(const char32_t (&text)[N])
{
    return QString::fromUcs4(text, qsizetype(N - 1));
}

TEST(OutsideText, ControlCharactersBecomeBlanksFormatCharactersVanish)
{
    struct Case {
        const char *name;
        QString in;
        QString out;
    };
    // Each control character, including tab, CR, LF, NUL, DEL and C1, becomes one blank, so CR LF
    // gives two blanks. Line and paragraph separators become blanks, while other format characters
    // and lone surrogates are removed.
    const Case cases[] = {
        {"plain text stays", u32(U"Miles Davis - So What"), u32(U"Miles Davis - So What")},
        {"markup is text, not a control", u32(U"<img src=\"/dev/zero\">"), u32(U"<img src=\"/dev/zero\">")},
        {"tab and line breaks", u32(U"a\tb\r\nc"), u32(U"a b  c")},
        {"NUL", u32(U"a\0b"), u32(U"a b")},
        {"OSC title and clear screen", u32(U"\x1b]0;owned\x07\x1b[2J"), u32(U" ]0;owned  [2J")},
        {"DEL", u32(U"a\x7f" U"b"), u32(U"a b")},
        {"C1 controls", u32(U"a\x9b" U"31m\x85" U"b"), u32(U"a 31m b")},
        {"right-to-left override", u32(U"A\u202egpj.exe"), u32(U"Agpj.exe")},
        {"isolates and marks", u32(U"\u2066x\u2069\u200e\u200f"), u32(U"x")},
        {"zero-width and byte order mark", u32(U"\u200by\ufeff"), u32(U"y")},
        {"line and paragraph separators", u32(U"1\u2028" U"2\u2029"), u32(U"1 2 ")},
        {"a lone surrogate", QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b"), u32(U"ab")},
        {"a surrogate pair stays", u32(U"\U0001F3B5 Jazz"), u32(U"\U0001F3B5 Jazz")},
        {"a format character beyond the first plane", u32(U"t\U000E0001"), u32(U"t")},
        {"letters of other scripts stay", u32(U"\u0401\u0436\u0438\u043a \u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627"),
         u32(U"\u0401\u0436\u0438\u043a \u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString clean = CleanOutsideText(c.in);
        EXPECT_EQ(clean, c.out);
        EXPECT_TRUE(IsCleanText(clean));
        // Clean input passes IsCleanText, and any input that the cleaner would change fails it.
        EXPECT_EQ(IsCleanText(c.in), c.in == c.out);
    }
}

TEST(OutsideText, LongTextIsCutNeverInsideASurrogatePair)
{
    const QString long64k(64 * 1024, QLatin1Char('x'));
    // The default cap is MaxOutsideText, and NoLengthCap keeps all 65536 characters.
    EXPECT_EQ(CleanOutsideText(long64k).size(), MaxOutsideText);
    EXPECT_EQ(CleanOutsideText(long64k, MaxOutsideAddress).size(), MaxOutsideAddress);
    EXPECT_EQ(CleanOutsideText(long64k, NoLengthCap).size(), long64k.size());
    // The cut counts what is kept: removed characters take no room.
    const QString hidden = QString(2000, QChar(0x202e)) + QStringLiteral("abc");
    // The 2000 removed override characters use none of the cap of 3.
    EXPECT_EQ(CleanOutsideText(hidden, 3), QStringLiteral("abc"));
    // A pair that would end past the cap is left out whole.
    const QString pairs = u32(U"a\U0001F3B5\U0001F3B5");
    // "a" plus two pairs takes 5 UTF-16 units. With a cap of 4 the second pair would end at 5, so
    // it is dropped whole rather than split.
    EXPECT_EQ(CleanOutsideText(pairs, 4), u32(U"a\U0001F3B5"));
    EXPECT_EQ(CleanOutsideText(pairs, 5), pairs);
}

} // namespace
