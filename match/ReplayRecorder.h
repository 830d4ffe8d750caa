#pragma once
// Records the run into a ReplayFile as it goes: what every input source reports, the length of
// every frame a window steps, and a digest of the game's state every second. The run's start
// (save, seed, clock, options) and its result are filled in by whoever starts and ends the run.
// Replays are kept in the data directory's `replays` folder: the newest KEEP_LAST and the best
// endless run.
#include "app/ReplayFile.h"
#include "engine/System.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Application;
}

class ReplayRecorder : public engine::System {
public:
    static constexpr int KEEP_LAST = 20;
    static constexpr const char* FOLDER = "replays";
    static constexpr const char* EXTENSION = ".skyreplay";

    ReplayRecorder(ReplayFile& file, bool& sawMatch) : _file(file), _sawMatch(sawMatch) {}
    ~ReplayRecorder() override;
    // Hooks the recorder into the world's input and the application's frames.
    void Install(engine::World& world, engine::Application& app);
    void EndFrame(engine::World& world) override;
    // A match was played during the run (a run that only visits screens keeps no replay); also
    // told to the flag given at construction, which outlives the world.
    bool SawMatch() const { return _sawMatch; }
    // Fills in the result the run ended with: the line the match runner printed, or else the
    // match statistics as they stand.
    static void Finish(ReplayFile& file, const std::optional<std::string>& reported);

    // The digest compared between a run and its playback: the random source, the fighter's
    // position and the match's statistics.
    static uint64_t StateHash(uint32_t frame);
    // The match statistics' line as a run without a match runner ends with.
    static std::string RunResult();

    // Writes `file` under `dataDir`/replays with a name that sorts by time, then removes the
    // replays beyond the newest KEEP_LAST except the best endless run. The path written, or empty.
    static std::filesystem::path Keep(const ReplayFile& file, const std::filesystem::path& dataDir,
                                      const std::string& stamp);
    static void Prune(const std::filesystem::path& folder);
    // A bug report: the run's replay so far (its result: the match statistics as they stand) and
    // a copy of the log, as `dataDir`/bugreports/STAMP.skyreplay and STAMP.log. The replay's path,
    // or empty when it could not be written.
    static std::filesystem::path SaveBugReport(ReplayFile file, const std::filesystem::path& dataDir,
                                               const std::string& stamp);
    static constexpr const char* BUG_FOLDER = "bugreports";

private:
    void Flush();

    ReplayFile& _file;
    engine::Application* _app = nullptr;
    ReplayFrame _current;
    std::array<engine::RawInput, 3> _last{};
    float _lastLength = 0;
    uint32_t _frame = 0;
    bool& _sawMatch;
};
