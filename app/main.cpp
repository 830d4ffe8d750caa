// Skyvane: a vertical-scrolling space shooter. Starts the engine and the game.
#include "app/GameController.h"
#include "app/ReplayFile.h"
#include "app/WallClock.h"
#include "data/DateTime.h"
#include "data/GameClock.h"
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
#include "match/ReplayPlayer.h"
#include "match/ReplayRecorder.h"
#include "services/OnlineSettings.h"
#include "ui/DialogManager.h"
#include "ui/Toast.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef SKYVANE_VERSION
// The build can define the version itself; this fallback lets a build without one compile, and
// --version then prints "skyvane 0.0.0".
#define SKYVANE_VERSION "0.0.0"
#endif

namespace {
// ---- Command line: parsing, validation and logging set-up ----------------------------------
// Every mistake on the command line is one line on stderr and exit code 2, before anything
// starts (no window, no save touched).
constexpr int OPTION_ERROR = 2;

// Turns the message's line breaks into spaces and trims the spaces left at the end, so a
// multi-line CLI11 or script error still prints as one line. It returns the exit code, which lets
// main write "return OptionError(...)".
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
    // from_chars stops at the first character it cannot use, so the end pointer has to be checked:
    // "12a" stops at the "a" and fails. A number too large for T, such as twenty nines for a
    // 64-bit type, comes back as an error instead of wrapping.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "WxH" in pixels; false unless both are whole numbers from 1 to the largest texture side.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    char x = 0, rest = 0;
    int w = 0, h = 0;
    // The last %c is there to catch trailing text: "450x800" fills three fields and passes,
    // "450x800p" fills four and "450" only one, so both fail. The outputs are written only after
    // all the checks, so a refused text leaves the caller's values alone.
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
    // With the error code overload a missing folder gives an empty list instead of an exception,
    // and --scene then refuses whatever name it was given.
    for (auto& entry : std::filesystem::directory_iterator(engine::Content::Root() / "Scenes", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the list in the error message stable.
    std::sort(names.begin(), names.end());
    return names;
}

// Puts the separator before each item but the first: "Load" and "Main" give "Load, Main".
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

// ---- Replays ---------------------------------------------------------------------------------
// A run plays back headless with exit code 3 when its state or result differs from the recording.
constexpr int REPLAY_DESYNC = 3;

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ClockText(const DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return text;
}

// A file name's time stamp: the local time now, sorting by time.
std::string StampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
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
    std::string replayPath;
    cli.add_option("--replay", replayPath,
                   "Play a replay file back (headless: print the match statistics as JSON; exit code 3 when "
                   "the playback differs from the recording)");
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

    // --- Replays: the file says how the run starts ---
    std::optional<ReplayFile> playback;
    if (!replayPath.empty()) {
        for (const char* option :
             {"--play-stage", "--play-endless", "--mode", "--part-level", "--part-rank", "--autopilot",
              "--input", "--record", "--clock", "--seed", "--frames", "--scene", "--screen"})
            if (cli.count(option))
                return OptionError(std::string("--replay and ") + option +
                                   ": a replay starts the run as it was recorded");
        std::string why;
        playback = ReplayFile::Load(replayPath, why);
        if (!playback) {
            std::fprintf(stderr, "skyvane: --replay %s: %s\n", replayPath.c_str(), why.c_str());
            return OPTION_ERROR;
        }
        clockStart = WallClock::Parse(playback->Clock);
        if (!clockStart) {
            std::fprintf(stderr, "skyvane: --replay %s: the recorded clock is not a date and time\n",
                         replayPath.c_str());
            return OPTION_ERROR;
        }
        // A playback talks to no server, whatever the environment names.
        OnlineSettings::Overrides offline;
        offline.GameServer = offline.IpLookup = offline.FlagServer = std::string();
        OnlineSettings::SetOverrides(offline);
        playEndless = playback->Endless;
        playStage = playback->Stage;
        mode = playback->Mode;
        partLevel = playback->PartLevel;
        partRank = playback->PartRank;
        config.Seed = playback->Seed;
        config.Frames = playback->FrameCount;
        config.WindowWidth = playback->ScreenWidth;
        config.WindowHeight = playback->ScreenHeight;
        config.WindowSizeGiven = true;
    }
    // --- end of replays ---

    if (playEndless && cli.count("--play-stage"))
        return OptionError(
            "--play-endless and --play-stage: play either an endless match or a stage, not both");
    if (playEndless && cli.count("--mode"))
        return OptionError("--mode is for --play-stage: an endless match has no mode");
    const bool runMatch = cli.count("--play-stage") > 0 || playEndless || (playback && playStage > 0);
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
    if (playback) {
        screenWidth = playback->ScreenWidth;
        screenHeight = playback->ScreenHeight;
    } else if (!screen.empty() && ParseScreenSize(screen, screenWidth, screenHeight)) {
        config.WindowWidth = screenWidth;
        config.WindowHeight = screenHeight;
        config.WindowSizeGiven = true;
    }

    if (playback)
        config.Frames = playback->FrameCount; // exactly the frames it was recorded over
    else if (frames >= 0)
        config.Frames = frames;
    // A match runs until it is over, however many frames that takes.
    else if (runMatch && config.Headless)
        config.Frames = -1;
    if (cli.count("--seed")) config.Seed = seed;
    // The seed is chosen here (not by the application) so the replay knows it.
    if (!config.Seed)
        config.Seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    config.DataDir = dataDir.empty() ? engine::PrefStore::DefaultDataDir() : std::filesystem::path(dataDir);
    // A replay plays on a data directory of its own holding the recorded save: the player's save
    // is never read or written, nothing is paid and no request goes out.
    std::filesystem::path playbackDir;
    if (playback) {
        playbackDir = std::filesystem::temp_directory_path() /
                      ("skyvane-replay-" + std::to_string(static_cast<long long>(getpid())));
        std::error_code ec;
        std::filesystem::remove_all(playbackDir, ec);
        std::filesystem::create_directories(playbackDir, ec);
        if (!playback->Save.empty()) {
            std::ofstream out(playbackDir / engine::PrefStore::FILE_NAME, std::ios::binary);
            out << playback->Save;
            if (!out.flush()) {
                std::fprintf(stderr, "skyvane: --replay %s: %s cannot be written\n", replayPath.c_str(),
                             playbackDir.string().c_str());
                return 1;
            }
        }
        config.DataDir = playbackDir;
    }
    // Every other run records itself; a run in which a match was played keeps its replay.
    ReplayFile record;
    bool recordSawMatch = false;
    std::optional<std::string> reported;
    std::optional<uint32_t> desync;
    if (!playback) {
        record.BuildVersion = SKYVANE_VERSION;
        record.Seed = *config.Seed;
        record.Clock = ClockText(clockStart ? *clockStart : GameClock::Now());
        // Headless, the clock moves with the frames from there, so the playback sees the same
        // moments; a window's clock stays the real one (a replay plays it from the same start).
        if (!clockStart && config.Headless) clockStart = WallClock::Parse(record.Clock);
        record.Stage = runMatch && !playEndless ? playStage : 0;
        record.Mode = runMatch && !playEndless ? mode : 0;
        record.Endless = playEndless;
        record.PartLevel = partLevel;
        record.PartRank = partRank;
        record.Autopilot = autopilot;
        record.Save = ReadWhole(config.DataDir / engine::PrefStore::FILE_NAME);
    }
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
        // --- Replays: first, so the state digests are taken at the same point of every frame ---
        if (playback)
            world.AddSystem(std::make_unique<ReplayPlayer>(*playback, desync))->Install(world, app);
        else
            world.AddSystem(std::make_unique<ReplayRecorder>(record, recordSawMatch))->Install(world, app);
        // F9: the run so far as a bug report, named in a notice.
        if (!playback)
            world.OnReportKey = [&record, &config] {
                const auto saved = ReplayRecorder::SaveBugReport(record, config.DataDir, StampNow());
                std::string notice = saved.empty() ? "The bug report could not be written"
                                                   : "Bug report saved: " + saved.string();
                if (saved.empty())
                    engine::Log::Error("the bug report cannot be written to {}",
                                       (config.DataDir / ReplayRecorder::BUG_FOLDER).string());
                else
                    engine::Log::Info("bug report saved: {} (and its log beside it)", saved.string());
                if (DialogManager* dialogs = GameController::DialogManager.Get())
                    if (::Toast* toast = dialogs->Toast()) toast->Show(notice);
            };
        // --- end of replays ---
        // --- Input scripts and the wall clock ---
        if (clockStart) world.AddSystem(std::make_unique<WallClock>(*clockStart));
        if (script && !playback)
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
            options.OnReport = [&reported](const std::string& line) { reported = line; };
            auto* runner = world.AddSystem(std::make_unique<MatchRunner>(options));
            runner->Boot(world);
        }
        // The screen the run's positions are in (a replay plays on the same).
        record.ScreenWidth = engine::Screen::Width();
        record.ScreenHeight = engine::Screen::Height();
        // A replay's recorded finger already holds what the autopilot did.
        if (autopilot && !playback) world.AddSystem(std::make_unique<Autopilot>());
        // The game starts in "Load"; --scene opens another one directly (galleries, tests).
        const std::string scene = config.StartScene.empty() ? "Load" : config.StartScene;
        if (!world.LoadScene(scene)) {
            engine::Log::Error("{} {}: no such scene", config.StartScene.empty() ? "start scene" : "--scene",
                               scene);
            app.RequestQuit(2);
        }
    });
    // --- Replays ---
    if (playback) {
        const std::string result = reported ? *reported : ReplayRecorder::RunResult();
        if (!reported) std::printf("%s\n", result.c_str());
        std::fflush(stdout);
        std::error_code ec;
        engine::Log::CloseFile();
        std::filesystem::remove_all(playbackDir, ec);
        if (desync) {
            std::fprintf(stderr, "skyvane: replay desync: the state first differs at second %u (frame %u)\n",
                         *desync, *desync * ReplayFile::HASH_EVERY - 1);
            return REPLAY_DESYNC;
        }
        if (result != playback->Result) {
            std::fprintf(stderr, "skyvane: replay desync: the result differs from the recorded one %s\n",
                         playback->Result.c_str());
            return REPLAY_DESYNC;
        }
        return exitCode;
    }
    if (recordSawMatch) {
        ReplayRecorder::Finish(record, reported);
        const auto kept = ReplayRecorder::Keep(record, config.DataDir, StampNow());
        if (kept.empty())
            engine::Log::Warning("the replay of this run cannot be written to {}",
                                 (config.DataDir / ReplayRecorder::FOLDER).string());
        else
            engine::Log::Info("replay kept as {}", kept.string());
    }
    // --- end of replays ---
    engine::Log::CloseFile();
    return exitCode;
}
