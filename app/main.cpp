// Skyvane: a vertical-scrolling space shooter. Starts the engine and the game.
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/SdlPlatform.h"
#include "engine/World.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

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
    CLI11_PARSE(cli, argc, argv);

    if (frames >= 0) config.Frames = frames;
    if (cli.count("--seed")) config.Seed = seed;
    config.DataDir = dataDir.empty() ? engine::PrefStore::DefaultDataDir() : std::filesystem::path(dataDir);

    engine::InstallSdlPlatform();
    engine::Application app(config);
    return app.Run([&](engine::World& world) {
        // The game starts in "Load"; --scene opens another one directly (galleries, tests).
        const std::string scene = config.StartScene.empty() ? "Load" : config.StartScene;
        if (!world.LoadScene(scene)) {
            engine::Log::Error("{} {}: no such scene", config.StartScene.empty() ? "start scene" : "--scene",
                               scene);
            app.RequestQuit(2);
        }
    });
}
