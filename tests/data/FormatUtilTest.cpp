/*
 * Checks how durations, money and scores become the short texts shown to the player. The cases sit
 * at the edges where the format changes, and they pin down that digits are cut off, not rounded.
 */
#include "data/FormatUtil.h"

#include <gtest/gtest.h>

namespace {

struct TimeCase {
    int64_t Seconds;
    const char* Expected;
};

// Below an hour the text is minutes and seconds, below a day hours and minutes, then days and
// hours. Smaller units are dropped: 3959 s give "01H 05M" and lose 59 s.
TEST(FormatUtilTest, FormatTimeByRange) {
    const TimeCase cases[] = {
        {0, "00:00"},
        {9, "00:09"},
        {59, "00:59"},
        {60, "01:00"},
        {5 * 60 + 9, "05:09"},
        {3599, "59:59"},
        {3600, "01H 00M"},
        {3600 + 5 * 60 + 59, "01H 05M"},
        {86399, "23H 59M"},
        {86400, "1D 0H"},
        {86400 + 5 * 3600 + 59 * 60, "1D 5H"},
        {12 * 86400 + 23 * 3600 + 59 * 60, "12D 23H"},
        // A timer that ran past its end waits at zero instead of showing minus signs.
        {-1, "00:00"},
        {-100000, "00:00"},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(FormatUtil::FormatTime(c.Seconds), c.Expected) << c.Seconds;
}

struct MoneyCase {
    int64_t Money;
    const char* Short;
    const char* Detail;
};

// The short form keeps one decimal, cut and not rounded, and leaves out a zero: 1999 is "1.9K",
// 2000 is "2K". T is the largest unit, so beyond it the number just grows. Negative money differs:
// short keeps "-5", detail shows "0".
TEST(FormatUtilTest, MoneyShortAndDetail) {
    const MoneyCase cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1K", "1,000"},
        {1999, "1.9K", "1,999"},
        {2000, "2K", "2,000"},
        {12345, "12.3K", "12,345"},
        {999999, "999.9K", "999,999"},
        {1500000, "1.5M", "1,500,000"},
        {1234567, "1.2M", "1,234,567"},
        {4100000, "4.1M", "4,100,000"},
        {2500000000, "2.5B", "2,500,000,000"},
        {7000000000000, "7T", "7,000,000,000,000"},
        // Single precision: 1,099,999,999 becomes 1.1e9 as a float before it is divided.
        {1099999999, "1.1B", "1,099,999,999"},
        {INT64_MAX, "9223372T", "9,223,372,036,854,775,807"},
        {-5, "-5", "0"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(FormatUtil::FormatMoney(c.Money), c.Short) << c.Money;
        EXPECT_EQ(FormatUtil::FormatMoneyDetail(c.Money), c.Detail) << c.Money;
    }
}

TEST(FormatUtilTest, HighScoreSwitchesToShortFormAbove9999) {
    EXPECT_EQ(FormatUtil::FormatHighScore(9999), "9,999");
    EXPECT_EQ(FormatUtil::FormatHighScore(10000), "10K");
    EXPECT_EQ(FormatUtil::FormatHighScore(123456789), "123.4M");
    EXPECT_EQ(FormatUtil::FormatHighScore(-3), "0");
}

TEST(FormatUtilTest, Floor2CutsToOneDecimal) {
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(1.999f), 1.9f);
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(2.0f), 2.0f);
    // A true floor moves away from zero for negatives; plain truncation would give 0 here.
    EXPECT_FLOAT_EQ(FormatUtil::Floor2(-0.05f), -0.1f);
}

} // namespace
