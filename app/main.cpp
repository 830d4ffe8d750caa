// Skyvane: a vertical-scrolling space shooter. Starts the engine and the game.
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/RenderDevice.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/SdlPlatform.h"
#include "engine/World.h"
#include "match/Autopilot.h"
#include "match/MatchRunner.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

namespace {
// "WxH" in pixels; false unless both are whole numbers from 1 to the largest texture side.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    char x = 0, rest = 0;
    int w = 0, h = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}
} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Skyvane: a vertical-scrolling space shooter. The mouse is your finger: hold the button to "
                 "steer the fighter, let go and time slows to a tenth."};
    engine::AppConfig config;
    int64_t frames = -1;
    uint64_t seed = 0;
    std::string dataDir;
    cli.add_flag("--headless", config.Headless, "Run without a window or sound, at a fixed 1/60 s per frame");
    cli.add_option("--frames", frames, "Frames to run, then quit (headless default: 600)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "Seed of the random source, so a run can be repeated");
    cli.add_option("--data-dir", dataDir, "Where the save (prefs.json) lives [env: SKYVANE_DATA_DIR]")
        ->envname("SKYVANE_DATA_DIR");
    cli.add_option("--screenshot", config.Screenshot, "Save the last frame as a PNG file");
    cli.add_option("--scene", config.StartScene, "Open this scene directly (galleries, tests)");
    std::string screen;
    cli.add_option("--screen", screen,
                   "Screen size WxH in pixels: the window's, or the off-screen frame's when headless "
                   "(default 450x800 windowed, 720x1280 headless)")
        ->check([](const std::string& v) {
            int w, h;
            return ParseScreenSize(v, w, h) ? std::string() : std::string("expected WxH, e.g. 1080x2340");
        });
    int playStage = 0, mode = 0;
    bool autopilot = false;
    cli.add_option("--play-stage", playStage,
                   "Play this campaign stage (1 to 50) straight away on the save of the data directory, "
                   "print the match statistics as JSON when it ends, then quit");
    cli.add_option("--mode", mode, "With --play-stage: 0 normal, 1 hard, 2 hell (default 0)");
    int partLevel = -1;
    cli.add_option("--part-level", partLevel,
                   "With --play-stage: fly the ship, wing ship and power core at this level (the save's "
                   "levels are kept)")
        ->check(CLI::Range(0, 100));
    cli.add_flag("--autopilot", autopilot,
                 "A bot finger plays the match: dodges shots, collects items, lines up under enemies");
    CLI11_PARSE(cli, argc, argv);

    const bool runMatch = cli.count("--play-stage") > 0;
    if (runMatch || cli.count("--mode")) {
        std::string problem = MatchRunner::Validate(runMatch ? playStage : MatchRunner::MIN_STAGE, mode);
        if (!runMatch && problem.empty()) problem = "--mode needs --play-stage";
        if (!problem.empty()) {
            std::fprintf(stderr, "skyvane: %s\n", problem.c_str());
            return 2;
        }
    }

    int screenWidth = 0, screenHeight = 0;
    if (!screen.empty() && ParseScreenSize(screen, screenWidth, screenHeight)) {
        config.WindowWidth = screenWidth;
        config.WindowHeight = screenHeight;
    }

    if (frames >= 0) config.Frames = frames;
    // A match runs until it is over, however many frames that takes.
    else if (runMatch && config.Headless)
        config.Frames = -1;
    if (cli.count("--seed")) config.Seed = seed;
    config.DataDir = dataDir.empty() ? engine::PrefStore::DefaultDataDir() : std::filesystem::path(dataDir);

    engine::InstallSdlPlatform();
    engine::Application app(config);
    return app.Run([&](engine::World& world) {
        // Headless frames are drawn off-screen: give that frame the size asked for.
        if (screenWidth > 0) {
            auto* render = world.GetSystem<engine::RenderSystem>();
            if (render && render->Device() && render->Device()->IsOffscreen()) {
                render->Device()->ResizeOffscreen(screenWidth, screenHeight);
                engine::Screen::SetSize(screenWidth, screenHeight);
            }
        }
        if (runMatch) {
            MatchRunner::Options options;
            options.Stage = playStage;
            options.Mode = mode;
            options.Autopilot = autopilot;
            options.PartLevel = partLevel;
            options.Headless = config.Headless;
            auto* runner = world.AddSystem(std::make_unique<MatchRunner>(options));
            runner->Boot(world);
        }
        if (autopilot) world.AddSystem(std::make_unique<Autopilot>());
        // The game starts in "Load"; --scene opens another one directly (galleries, tests).
        const std::string scene = config.StartScene.empty() ? "Load" : config.StartScene;
        if (!world.LoadScene(scene)) {
            engine::Log::Error("{} {}: no such scene", config.StartScene.empty() ? "start scene" : "--scene",
                               scene);
            app.RequestQuit(2);
        }
    });
}
