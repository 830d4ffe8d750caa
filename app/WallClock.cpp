/*
 * Drives GameClock from frame time instead of real time: the constructor sets it to the start
 * moment, and EndFrame sets it again after adding the frame's unscaled delta.
 */
#include "app/WallClock.h"

#include "data/GameClock.h"
#include "engine/Time.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

std::optional<DateTime> WallClock::Parse(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS, digits where digits belong.
    static constexpr std::string_view SHAPE = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != SHAPE.size()) return std::nullopt;
    for (size_t i = 0; i < SHAPE.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (SHAPE[i] == 'd' ? !digit : text[i] != SHAPE[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t len) { return std::atoi(std::string(text.substr(at, len)).c_str()); };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // The month is tested before DaysInMonth is asked, so that call only sees 1 to 12; 2026-02-29
    // fails here because that February has 28 days.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

WallClock::WallClock(DateTime start) : _start(start) {
    GameClock::SetNow(start);
}

void WallClock::EndFrame(engine::World&) {
    _elapsed += static_cast<double>(engine::Time::unscaledDeltaTime());
    // Rounding the running total, not each frame's share, keeps rounding errors from piling up.
    const auto ticks = static_cast<int64_t>(std::llround(_elapsed * TimeSpan::TICKS_PER_SECOND));
    GameClock::SetNow(DateTime::FromTicks(_start.Ticks() + ticks));
}
