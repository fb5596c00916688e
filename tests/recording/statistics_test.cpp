/*
 * Checks the recording statistics helpers against tables of cases: stored sizes in KB or MB for a
 * locale, rounding to two decimals with halves going to the even neighbour, playing time from
 * bytes and bit rate, the H:MM:SS text, quality classes by bit rate, and the megabyte and minute
 * stop limits read from typed text.
 */
#include "statistics.h"

#include <gtest/gtest.h>

using namespace plovet;

// Below 950000 bytes the size is in KB, from there in MB, with at most two decimals: 949999 / 1024
// = 927.733 gives "927.73 KB", and 950000 / 1048576 = 0.906 gives "0.91 MB".
TEST(Statistics, StoredSize)
{
    const QLocale c(QLocale::C);
    struct Case {
        double bytes;
        QString text;
    } cases[] = {
        {0, "0 KB"},
        {949999, "927.73 KB"},
        {950000, "0.91 MB"},
        {1048576, "1 MB"},
        {1024 * 1.5, "1.5 KB"},
        {3.0 * 1024 * 1024 * 1024, "3072 MB"},
        {5000.0 * 1024 * 1024 * 1024, "5120000 MB"}, // past 4 GiB keeps counting
    };
    for (const Case &cs : cases)
        EXPECT_EQ(FormatStoredSize(cs.bytes, c), cs.text) << cs.bytes;
    // Only the decimal separator follows the locale passed in.
    EXPECT_EQ(FormatStoredSize(949999, QLocale(QLocale::German)), "927,73 KB");
}

TEST(Statistics, RoundingSendsAHalfToTheEvenNeighbour)
{
    EXPECT_DOUBLE_EQ(RoundTwoDecimals(0.125), 0.12);
    EXPECT_DOUBLE_EQ(RoundTwoDecimals(0.135), 0.14);
    EXPECT_DOUBLE_EQ(RoundTwoDecimals(9.995), 10.0);
    EXPECT_DOUBLE_EQ(RoundTwoDecimals(2.344), 2.34);
}

TEST(Statistics, PlayingTimeAndMakeTime)
{
    // Bytes times 8 over the bit rate times 1000: 1048576 * 8 / 128000 = 65.536, rounded to 66; a
    // zero bit rate gives no value.
    EXPECT_EQ(PlayingSeconds(1048576, 128), 66); // 65.536 s
    EXPECT_EQ(PlayingSeconds(16000, 128), 1);
    EXPECT_EQ(PlayingSeconds(8000, 128), 0);     // 0.5 goes to the even 0
    EXPECT_EQ(PlayingSeconds(24000, 128), 2);    // 1.5 goes to 2
    EXPECT_FALSE(PlayingSeconds(1000, 0).has_value());

    struct Case {
        qint64 seconds;
        QString text;
    } cases[] = {{0, "0:00:00"}, {75, "0:01:15"}, {3599, "0:59:59"}, {36000, "10:00:00"}, {3661, "1:01:01"}};
    for (const Case &c : cases)
        EXPECT_EQ(MakeTime(c.seconds), c.text);
}

// Up to 96 is Low, 97 to 160 Average, 161 to 320 High; 0 and anything over 320 have no class.
TEST(Statistics, QualityClasses)
{
    struct Case {
        qint32 bitRate;
        std::optional<Quality> quality;
    } cases[] = {
        {96, Quality::Low},     {97, Quality::Average}, {160, Quality::Average},
        {161, Quality::High},   {320, Quality::High},   {321, std::nullopt},
        {0, std::nullopt},      {24, Quality::Low},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QualityFor(c.bitRate), c.quality) << c.bitRate;
    EXPECT_EQ(QualityTooltip(Quality::Average), "Quality Indicator: Average");
}

TEST(Limits, Megabytes)
{
    // The megabytes are rounded to two decimals before the compare, so 10480518 / 1048576 = 9.995
    // already reaches 10.
    EXPECT_FALSE(MegabyteLimitReached(10480517, "10")); // 9.99498...: rounds to 9.99
    EXPECT_TRUE(MegabyteLimitReached(10480518, "10"));  // 9.995: rounds to 10.00
    EXPECT_TRUE(MegabyteLimitReached(1048576, "1"));
    EXPECT_FALSE(MegabyteLimitReached(1048576, "x"));   // not a number: never
    EXPECT_FALSE(MegabyteLimitReached(1048576, ""));
    EXPECT_TRUE(MegabyteLimitReached(3LL * 1024 * 1024 * 1024, "3000")); // beyond 32 bits
}

TEST(Limits, Minutes)
{
    EXPECT_FALSE(MinuteLimitReached(59, "1"));
    EXPECT_TRUE(MinuteLimitReached(60, "1"));
    EXPECT_FALSE(MinuteLimitReached(29, "0.5"));
    EXPECT_TRUE(MinuteLimitReached(30, "0.5"));
    EXPECT_FALSE(MinuteLimitReached(100000, "abc"));
}
