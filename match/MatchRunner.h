#pragma once
// Plays one campaign stage (--play-stage N --mode M) or an endless match (--play-endless)
// straight from the command line: boots the game as usual, and where the loading screen would go
// on to the home screen it opens the match instead, on the save of the data directory with its
// ship selection and boosters. When the match is over (an endless one: when the fighter falls)
// it prints the match statistics as one JSON line and ends the run.
#include "engine/System.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class MatchData;
class Part;
class Profile;

class MatchRunner : public engine::System {
public:
    static constexpr int MIN_STAGE = 1;
    static constexpr int MAX_STAGE = 50;
    static constexpr int MAX_MODE = 2;
    // Game seconds after the end of the match before the run stops: the end sequences pay the
    // final coins 1.5 s (victory) or 2 s (defeat) after the match is decided.
    static constexpr float SETTLE_TIME = 2.5f;
    // Seconds of play after which a match that has not ended is given up.
    static constexpr float MAX_MATCH_TIME = 1200.0f;

    struct Options {
        int Stage = 1; // 1-based
        int Mode = 0;
        bool Endless = false; // an endless match instead of Stage and Mode
        bool Autopilot = false;
        bool Headless = true;
        // When 0 or more: the level every ship, wing ship and power core plays at (the save's
        // own levels are put back when the run ends).
        int PartLevel = -1;
        // When 0 or more: the evolution rank they play at (0 base, 1 S, 2 SS), put back likewise.
        int PartRank = -1;
        // Told the statistics' line when it is printed (a replay keeps it as its result).
        std::function<void(const std::string&)> OnReport;
        // Print the statistics line on stdout when the match ends (benchmarks playing many
        // matches leave it off).
        bool PrintResult = true;
    };

    // Empty when the numbers are fine, else the message for the player.
    static std::string Validate(int stage, int mode);
    // MatchData as one JSON object, fields by their names (plus "Finished").
    static std::string ToJson(const MatchData& match, bool finished);

    explicit MatchRunner(Options options);
    ~MatchRunner() override;

    // Call once the world exists, before the first scene opens.
    void Boot(engine::World& world);

    void BeginFrame(engine::World& world) override;
    void EndFrame(engine::World& world) override;

    // Printed the statistics (at the end of the match or when the run stopped first).
    void Report();
    bool Launched() const { return _launched; }

    // Gives every ship, wing ship and power core of `profile` the level and rank the options ask
    // for, not only the chosen ones (a ship item picked up in the match flies that ship's own
    // level), remembering their own; RestoreSave (at the latest when the runner goes) puts them
    // back.
    void OverrideFlownParts(Profile& profile);
    bool Finished() const { return _finished; }

    void RestoreSave();

private:
    void Launch(engine::World& world);

    Options _options;
    bool _launched = false;
    bool _finished = false;
    bool _reported = false;
    bool _sawMatch = false;
    bool _over = false;
    std::chrono::steady_clock::time_point _matchStart;
    // Heap allocations during play (the --verbose summary): the first frames fill the pools.
    static constexpr long long WARM_UP_FRAMES = 600;
    struct AllocationTally {
        long long AtStart = -1, AfterWarmUp = -1, Frames = 0;
    };
    AllocationTally _allocations;
    void CountAllocations();
    void ReportAllocations();
    float _settle = 0;
    // What the run changes on the save for itself and puts back before it ends.
    bool _savedFirstTime = false;
    int _savedStage = 0;
    struct SavedPart {
        Part* Record;
        int Level;
        int Rank;
    };
    std::vector<SavedPart> _savedParts;
    bool _touchedSave = false;
};
