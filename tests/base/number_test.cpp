// What counts as a number where the user types one.

#include "number.h"

#include <gtest/gtest.h>

using namespace plovet;

// Accepted: an optional sign, digits and at most one point or comma, with digits on either side of
// it optional, and blanks around the whole. An exponent, hex, inner blanks, non-ASCII digits, inf
// and nan all give nullopt.
TEST(NumberTest, PlainNumbersOnly)
{
    struct Case {
        const char16_t *text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {u"1", 1},       {u" 2.5 ", 2.5}, {u"+3", 3},     {u"-4", -4},       {u"1,5", 1.5},
        {u".5", 0.5},    {u",5", 0.5},    {u"5.", 5},     {u"5,", 5},        {u"007", 7},
        {u"", {}},       {u"  ", {}},     {u"abc", {}},   {u"1e3", {}},      {u"1.2.3", {}},
        {u"--1", {}},    {u"+", {}},      {u".", {}},     {u"1 2", {}},      {u"0x10", {}},
        {u"\u0663", {}}, {u"1a", {}},     {u"- 1", {}},   {u"inf", {}},      {u"nan", {}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(parseNumber(text), c.value) << text.toStdString();
    }
}

// Counts the characters at the start that form a number. A comma counts only with commaToo, so
// "1,5" gives 1 or 3, and a sign or point with no digit after it gives 0.
TEST(NumberTest, LeadingNumberLength)
{
    struct Case {
        const char16_t *text;
        bool commaToo;
        qsizetype length;
    };
    const Case cases[] = {
        {u"1abc", false, 1}, {u"2.5x", false, 3}, {u"1,5", false, 1}, {u"1,5", true, 3},
        {u".5s", false, 2},  {u"-3 ", false, 2},  {u"abc", false, 0}, {u". 5", false, 0},
        {u"+", false, 0},    {u"", false, 0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(leadingNumberLength(text, c.commaToo), c.length) << text.toStdString();
    }
}
