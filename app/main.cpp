// Skyvane: a vertical-scrolling space shooter. Starts the engine and the game.
#include "app/WallClock.h"
#include "engine/Application.h"
#include "engine/Content.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/RenderDevice.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/SdlPlatform.h"
#include "engine/World.h"
#include "match/Autopilot.h"
#include "match/MatchRunner.h"
#include "services/OnlineSettings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifndef SKYVANE_VERSION
#define SKYVANE_VERSION "0.0.0"
#endif

namespace {
// ---- Command line: parsing, validation and logging set-up ----------------------------------
// Every mistake on the command line is one line on stderr and exit code 2, before anything
// starts (no window, no save touched).
constexpr int OPTION_ERROR = 2;

int OptionError(const std::string& message) {
    std::string line = message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    std::fprintf(stderr, "skyvane: %s (see skyvane --help)\n", line.c_str());
    return OPTION_ERROR;
}

// The parser's own messages ("Could not convert: ...", "1 required INT missing") in the words of
// the game's other option errors: the option first, then what it expected.
std::string OptionParserMessage(const CLI::ParseError& e) {
    std::string text = e.what();
    const auto colon = text.find(": ");
    const std::string option =
        colon != std::string::npos && text.rfind("--", 0) == 0 ? text.substr(0, colon) : "";
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::string extras = colon == std::string::npos ? text : text.substr(colon + 2);
        return extras + ": no such option";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && !option.empty()) {
        if (text.find("missing") != std::string::npos) return option + ": needs a value";
        if (text.find("received") != std::string::npos) return option + ": given more than once";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&e)) {
        // "Could not convert: --play-stage = x"
        const auto at = text.find("--");
        const auto eq = text.find(" = ");
        if (at != std::string::npos && eq != std::string::npos && eq > at)
            return text.substr(at, eq - at) + " " + text.substr(eq + 3) + ": expected a whole number";
    }
    return text;
}

// A whole number from lo to hi, said as the other options say it.
std::function<std::string(const std::string&)> WholeNumberFrom(int lo, int hi) {
    return [lo, hi](const std::string& v) {
        int value = 0;
        auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (v.empty() || error != std::errc() || end != v.data() + v.size() || value < lo || value > hi)
            return "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return std::string();
    };
}

// The whole text is one number that fits T (CLI11 would wrap "-5" into an unsigned seed).
template <class T> bool WholeNumber(const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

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

// The scenes a --scene can open: the documents in the content's Scenes folder.
std::vector<std::string> KnownScenes() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(engine::Content::Root() / "Scenes", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (auto& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

// Stages are authored as Prefabs/Stages/Stage<N>; a stage without one has nothing to play.
bool HasStageTemplate(int stage) {
    return !engine::Content::Find("Prefabs/Stages/Stage" + std::to_string(stage), {".json"}).empty();
}
int LastStageWithTemplate() {
    int last = 0;
    for (int s = MatchRunner::MIN_STAGE; s <= MatchRunner::MAX_STAGE && HasStageTemplate(s); ++s)
        last = s;
    return last;
}
// ---------------------------------------------------------------------------------------------
} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Skyvane: a vertical-scrolling space shooter. The mouse is your finger: hold the button to "
                 "steer the fighter, let go and time slows to a tenth. Arrow keys / WASD or a game "
                 "controller steer too; Escape pauses."};
    engine::AppConfig config;
    int64_t frames = -1;
    uint64_t seed = 0;
    std::string dataDir;
    bool verbose = false;
    cli.set_version_flag("--version", std::string("skyvane ") + SKYVANE_VERSION);
    cli.add_flag("--headless", config.Headless, "Run without a window or sound, at a fixed 1/60 s per frame");
    cli.add_option("--frames", frames, "Frames to run, then quit (headless default: 600)")
        ->check([](const std::string& v) {
            if (!v.empty() && v[0] == '-') return std::string("must be 0 or more");
            return WholeNumber<int64_t>(v) ? std::string() : std::string("expected a whole number of frames");
        });
    cli.add_option("--seed", seed, "Seed of the random source, so a run can be repeated")
        ->check([](const std::string& v) {
            return !v.empty() && v[0] != '-' && WholeNumber<uint64_t>(v)
                       ? std::string()
                       : std::string("expected a whole number from 0 to 18446744073709551615");
        });
    cli.add_option("--data-dir", dataDir,
                   "Where the save (prefs.json) and the log live [env: SKYVANE_DATA_DIR]")
        ->envname("SKYVANE_DATA_DIR");
    cli.add_option("--screenshot", config.Screenshot, "Save the last frame as a PNG file");
    cli.add_option("--scene", config.StartScene, "Open this scene directly (galleries, tests)");
    std::string screen;
    cli.add_option("--screen", screen,
                   "Screen size WxH in pixels: the window's, or the off-screen frame's when headless "
                   "(default: the last window size, or 450x800; 720x1280 headless)")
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
    bool playEndless = false;
    cli.add_flag("--play-endless", playEndless,
                 "Play an endless match straight away on the save of the data directory, print the match "
                 "statistics as JSON when the fighter falls, then quit");
    int partLevel = -1;
    cli.add_option("--part-level", partLevel,
                   "With --play-stage or --play-endless: fly every ship, wing ship and power core at "
                   "this level (the save's levels are kept)")
        ->check(WholeNumberFrom(0, 100));
    int partRank = -1;
    cli.add_option("--part-rank", partRank,
                   "With --play-stage or --play-endless: fly every ship, wing ship and power core at "
                   "this evolution rank, 0 (base), 1 (S) or 2 (SS) (the save's ranks are kept)")
        ->check(WholeNumberFrom(0, 2));
    cli.add_flag("--autopilot", autopilot,
                 "A bot finger plays the match: dodges shots, collects items, lines up under enemies");
    // --- Input scripts and the wall clock (replays, bots, tests) ---
    std::string inputFile, recordFile, clock;
    cli.add_option("--input", inputFile,
                   "Feed the finger from a script: one event a line, 'FRAME down X Y', 'FRAME move X Y', "
                   "'FRAME up' (FRAME from 0 at start-up; X, Y pixels of the 720x1280 frame, y down)");
    cli.add_option("--record", recordFile, "Write the session's finger as an input script (see --input)");
    cli.add_option("--clock", clock,
                   "Set the game's local wall clock at start-up, YYYY-MM-DDTHH:MM:SS; it then runs on with "
                   "the frames");
    // --- end of input scripts ---
    cli.add_flag("--verbose", verbose, "Log everything, debug lines included (also SKYVANE_LOG=debug)");

    // Online services: addresses over online.json in the data directory (empty: no requests).
    std::string gameServer, ipLookup, flagServer;
    cli.add_option("--game-server", gameServer, "Base address of the game server (ranking, gift codes)")
        ->envname("SKYVANE_GAME_SERVER");
    cli.add_option("--ip-lookup", ipLookup, "Base address of the country lookup (its /json/)")
        ->envname("SKYVANE_IP_LOOKUP");
    cli.add_option("--flag-server", flagServer, "Base address of the flag pictures (its /<cc>/flat/64.png)")
        ->envname("SKYVANE_FLAG_SERVER");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return OptionError(OptionParserMessage(e));
    }

    {
        OnlineSettings::Overrides online;
        if (cli.count("--game-server") || !gameServer.empty()) online.GameServer = gameServer;
        if (cli.count("--ip-lookup") || !ipLookup.empty()) online.IpLookup = ipLookup;
        if (cli.count("--flag-server") || !flagServer.empty()) online.FlagServer = flagServer;
        OnlineSettings::SetOverrides(online);
    }

    // Log level: --verbose wins; else SKYVANE_LOG (debug, info, warning, error).
    if (const char* level = std::getenv("SKYVANE_LOG"); level && *level && !verbose) {
        auto parsed = engine::Log::ParseLevel(level);
        if (!parsed)
            return OptionError(std::string("SKYVANE_LOG=") + level +
                               ": expected debug, info, warning or error");
        engine::Log::SetMinLevel(*parsed);
    }
    if (verbose) engine::Log::SetMinLevel(engine::LogLevel::Debug);

    // --- Input scripts and the wall clock ---
    std::optional<engine::InputScript::Result> script;
    if (!inputFile.empty()) {
        script = engine::InputScript::Load(inputFile);
        if (!script->Ok()) return OptionError("--input " + inputFile + ": " + script->Error);
    }
    std::optional<DateTime> clockStart;
    if (!clock.empty()) {
        clockStart = WallClock::Parse(clock);
        if (!clockStart)
            return OptionError("--clock " + clock + ": expected a local date and time YYYY-MM-DDTHH:MM:SS");
    }
    // --- end of input scripts ---

    if (playEndless && cli.count("--play-stage"))
        return OptionError(
            "--play-endless and --play-stage: play either an endless match or a stage, not both");
    if (playEndless && cli.count("--mode"))
        return OptionError("--mode is for --play-stage: an endless match has no mode");
    const bool runMatch = cli.count("--play-stage") > 0 || playEndless;
    for (const char* part : {"--part-level", "--part-rank"})
        if (!runMatch && cli.count(part))
            return OptionError(std::string(part) + " needs --play-stage or --play-endless");
    if (!playEndless && (runMatch || cli.count("--mode"))) {
        std::string problem = MatchRunner::Validate(runMatch ? playStage : MatchRunner::MIN_STAGE, mode);
        if (!runMatch && problem.empty()) problem = "--mode needs --play-stage";
        if (!problem.empty()) return OptionError(problem);
        if (runMatch && !HasStageTemplate(playStage))
            return OptionError("--play-stage " + std::to_string(playStage) +
                               ": that stage is not built yet (stages 1 to " +
                               std::to_string(LastStageWithTemplate()) + " can be played)");
    }
    if (cli.count("--frames") && frames == 0 && !config.Screenshot.empty())
        return OptionError("--frames 0 draws nothing: --screenshot needs at least 1 frame");
    if (!config.StartScene.empty()) {
        auto scenes = KnownScenes();
        if (std::find(scenes.begin(), scenes.end(), config.StartScene) == scenes.end())
            return OptionError("--scene " + config.StartScene +
                               ": no such scene; known scenes: " + Joined(scenes));
    }

    int screenWidth = 0, screenHeight = 0;
    if (!screen.empty() && ParseScreenSize(screen, screenWidth, screenHeight)) {
        config.WindowWidth = screenWidth;
        config.WindowHeight = screenHeight;
        config.WindowSizeGiven = true;
    }

    if (frames >= 0) config.Frames = frames;
    // A match runs until it is over, however many frames that takes.
    else if (runMatch && config.Headless)
        config.Frames = -1;
    if (cli.count("--seed")) config.Seed = seed;
    config.DataDir = dataDir.empty() ? engine::PrefStore::DefaultDataDir() : std::filesystem::path(dataDir);
    // The log goes to the data directory too (the older runs' logs are kept, rotated), once this
    // copy holds the directory: a second copy must not rotate the log the first is writing.
    const std::filesystem::path logFile = config.DataDir / "skyvane.log";
    if (engine::PrefStore::Instance().Lock(config.DataDir) == engine::PrefStore::LockState::IN_USE)
        engine::Log::Warning(
            "{} is in use by another running copy of the game: its log is left alone and this "
            "copy logs to the terminal only",
            config.DataDir.string());
    else if (!engine::Log::OpenFile(logFile))
        engine::Log::Warning("log file {} cannot be written: logging to the terminal only", logFile.string());
    engine::Log::Debug("skyvane {}, content from {}", SKYVANE_VERSION, engine::Content::Root().string());
    // ---- end of the command line -----------------------------------------------------------

    // --- Input scripts: events no frame of this run reaches ---
    const int64_t runFrames = config.Frames
                                  ? *config.Frames
                                  : (config.Headless ? engine::Application::DEFAULT_HEADLESS_FRAMES : -1);
    if (script && runFrames >= 0) {
        if (int past = engine::InputScriptPlayer::CountPast(script->Events, runFrames))
            std::fprintf(stderr, "skyvane: --input %s: %d event(s) at frame %lld or later are ignored\n",
                         inputFile.c_str(), past, static_cast<long long>(runFrames));
    }
    // --- end of input scripts ---

    engine::InstallSdlPlatform();
    engine::Application app(config);
    int exitCode = app.Run([&](engine::World& world) {
        // --- Input scripts and the wall clock ---
        if (clockStart) world.AddSystem(std::make_unique<WallClock>(*clockStart));
        if (script)
            world.AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(script->Events), world));
        if (!recordFile.empty()) {
            auto* recorder = world.AddSystem(std::make_unique<engine::InputRecorder>(recordFile));
            if (!recorder->IsOpen()) {
                engine::Log::Error("--record {}: the file cannot be written", recordFile);
                app.RequestQuit(2);
            }
        }
        // --- end of input scripts ---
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
            options.Endless = playEndless;
            options.Autopilot = autopilot;
            options.PartLevel = partLevel;
            options.PartRank = partRank;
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
    engine::Log::CloseFile();
    return exitCode;
}
