#pragma once
// The game's local wall clock set from the command line (--clock YYYY-MM-DDTHH:MM:SS): the
// clock is pinned at that moment when the run starts and then moves on with the frames (1/60 s
// each in a headless run), so energy, premium days and the daily roll-over replay exactly.
#include "data/DateTime.h"
#include "engine/System.h"

#include <optional>
#include <string_view>

class WallClock : public engine::System {
public:
    // "2026-05-02T18:00:00" as a local moment; nullopt unless it is exactly that form and a
    // real date and time of day.
    static std::optional<DateTime> Parse(std::string_view text);

    explicit WallClock(DateTime start);

    void EndFrame(engine::World& world) override;

private:
    DateTime _start;
    double _elapsed = 0; // unscaled seconds since start-up
};
