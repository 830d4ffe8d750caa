/*
 * Turns seconds and amounts into display text, using integer division for times and a threshold
 * table for money. FormatHighScore picks between the short form, which passes through Floor2 and
 * ShortDecimal, and the comma-grouped form. Nothing is kept between calls, so they can come in any
 * order.
 */
#include "data/FormatUtil.h"

#include <cmath>
#include <fmt/core.h>

std::string FormatUtil::FormatTime(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    constexpr int64_t DAY = 86400;
    // 90000 seconds is one day with 3600 left over, so it shows "1D 1H"; minutes are dropped.
    if (seconds >= DAY) return fmt::format("{}D {}H", seconds / DAY, seconds % DAY / 3600);
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds % 3600 / 60;
    const int64_t secs = seconds % 60;
    if (hours > 0) return fmt::format("{:02}H {:02}M", hours, minutes);
    if (minutes > 0) return fmt::format("{:02}:{:02}", minutes, secs);
    return fmt::format("00:{:02}", secs);
}

float FormatUtil::Floor2(float f) {
    // Floor goes toward minus infinity, so -1.25 becomes -1.3.
    return std::floor(f * 10.0f) / 10.0f;
}

namespace {
// A float cut to one decimal, written in its shortest form without a trailing ".0".
std::string ShortDecimal(float value) {
    if (value == std::floor(value)) return fmt::format("{:.0f}", value);
    return fmt::format("{}", value);
}
} // namespace

std::string FormatUtil::FormatMoney(int64_t money) {
    struct Unit {
        int64_t Threshold;
        float Divisor;
        const char* Suffix;
    };
    static constexpr Unit UNITS[] = {
        {1'000'000'000'000, 1e12f, "T"},
        {1'000'000'000, 1e9f, "B"},
        {1'000'000, 1e6f, "M"},
        {1'000, 1e3f, "K"},
    };
    // Largest unit first, because the first threshold reached wins; in ascending order a million
    // would show in K. Amounts below 1,000, negatives included, fall through to plain digits.
    for (const Unit& unit : UNITS) {
        if (money >= unit.Threshold) {
            // The amount goes to float before dividing: 1,099,999,999 is 1.1e9 in single
            // precision and so shows "1.1B".
            const float shortValue = static_cast<float>(money) / unit.Divisor;
            return ShortDecimal(Floor2(shortValue)) + unit.Suffix;
        }
    }
    return fmt::format("{}", money);
}

std::string FormatUtil::FormatMoneyDetail(int64_t money) {
    if (money < 0) return "0";
    const std::string digits = fmt::format("{}", money);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 12345 has three left at i = 2,
        // giving "12,345". Testing i > 0 keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string FormatUtil::FormatHighScore(int64_t score) {
    return score > 9999 ? FormatMoney(score) : FormatMoneyDetail(score);
}
