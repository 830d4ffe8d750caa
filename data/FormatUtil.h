#pragma once
// Short forms of times and amounts for the counters and timers on screen.
#include <cstdint>
#include <string>

class FormatUtil {
public:
    // Seconds left on a timer: "1D 5H" from a day up, "01H 05M" from an hour, "05:09" from a
    // minute, "00:09" below. A timer already past its end shows "00:00".
    static std::string FormatTime(int64_t seconds);
    // 12345 -> "12.3K", 1500000 -> "1.5M", 2000 -> "2K", 999 -> "999" (K, M, B, T), cut down to
    // one decimal. Worked in single precision, as the counters always have been.
    static std::string FormatMoney(int64_t money);
    // 1234567 -> "1,234,567"; a negative amount shows "0".
    static std::string FormatMoneyDetail(int64_t money);
    // The home screen's coin and gem counters: the short form above 9999, else the full number.
    static std::string FormatHighScore(int64_t score);
    // floor(f * 10) / 10
    static float Floor2(float f);
};
