// Whole bot matches as the command line plays them (`skyvane --headless --play-stage N
// --autopilot --seed 7`), their statistics compared with the figures kept beside this file in
// MatchFigures/. A change that should not touch how a match plays (drawing, loading, the sound
// device, a faster lookup) must leave every figure as it was; a change that legitimately alters
// the order of events moves some, and the kept figures are then written anew, on purpose:
//
//   cd build/test && SKYVANE_WRITE_MATCH_FIGURES=1 ./skyvane_tests --gtest_filter='MatchFigures*'
//
// (then review `git diff tests/match/MatchFigures` and say in the commit which figures moved
// and why).
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Application.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/SdlPlatform.h"
#include "engine/World.h"
#include "match/Autopilot.h"
#include "match/MatchRunner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uint64_t SEED = 7;

fs::path FiguresFile(int stage) {
    // The content folder lies in the source tree, next to the tests.
    return engine::Content::Root().parent_path() / "tests" / "match" / "MatchFigures" /
           ("stage" + std::to_string(stage) + ".json");
}

// The JSON line the run printed, or an empty object.
nlohmann::json PlayStage(int stage) {
    const fs::path dir = fs::temp_directory_path() /
                         ("skyvane-figures-" + std::to_string(::getpid()) + "-" + std::to_string(stage));
    fs::remove_all(dir);
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    DataManager::Instance().ResetSession();
    const engine::LogLevel logLevel = engine::Log::MinLevel();
    engine::Log::SetMinLevel(engine::LogLevel::Warning);

    engine::AppConfig config;
    config.Headless = true;
    config.Seed = SEED;
    config.Frames = -1; // until the match is over, as the command line runs it
    config.DataDir = dir;
    engine::InstallSdlPlatform();
    engine::Application app(config);
    testing::internal::CaptureStdout();
    int rc = app.Run([&](engine::World& world) {
        MatchRunner::Options options;
        options.Stage = stage;
        options.Autopilot = true;
        world.AddSystem(std::make_unique<MatchRunner>(options))->Boot(world);
        world.AddSystem(std::make_unique<Autopilot>());
        world.LoadScene("Load");
    });
    std::string out = testing::internal::GetCapturedStdout();
    engine::Log::SetMinLevel(logLevel);
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    DataManager::Instance().ResetSession();
    fs::remove_all(dir);
    EXPECT_EQ(rc, 0);
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') last = line;
    return last.empty() ? nlohmann::json::object() : nlohmann::json::parse(last, nullptr, false);
}

class MatchFigures : public testing::TestWithParam<int> {};

TEST_P(MatchFigures, ABotMatchPlaysAsTheKeptFiguresSay) {
    const int stage = GetParam();
    nlohmann::json played = PlayStage(stage);
    ASSERT_TRUE(played.is_object() && played.contains("Finished")) << "the run printed no statistics";
    EXPECT_TRUE(played["Finished"].get<bool>()) << "the match came to its end";

    const fs::path file = FiguresFile(stage);
    if (std::getenv("SKYVANE_WRITE_MATCH_FIGURES")) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << played.dump(2) << "\n";
        GTEST_SKIP() << "figures written to " << file.string();
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << file.string() << " is missing; write it with SKYVANE_WRITE_MATCH_FIGURES=1";
    nlohmann::json kept = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(kept.is_object()) << file.string() << " is not a JSON object";
    for (auto& [field, value] : kept.items())
        EXPECT_EQ(played.value(field, nlohmann::json()), value) << "stage " << stage << ": " << field;
    EXPECT_EQ(played.size(), kept.size()) << "the statistics have other fields than the kept ones";
}

INSTANTIATE_TEST_SUITE_P(Stages, MatchFigures, testing::Values(1, 5, 10),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

} // namespace
