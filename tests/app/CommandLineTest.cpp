// The command line as a player meets it: the game itself is run with each argument list.
#include "engine/PrefStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the built game as a child process through the shell and checks what comes back: the exit
// code and the text on stdout and stderr. A fixture gives the tests a scratch folder, and its
// Start sends the two streams to numbered files there, waits for the game and returns them in a
// GameRun. The log tests depend on the order of runs, because starts on one data directory share
// its log files.
struct GameRun {
    // Stays -1 unless the process exited by itself; a real exit code is 0 to 255, so -1 can't be
    // mistaken for one.
    int ExitCode = -1;
    std::string Out, Err;
};

// A file that can't be opened gives an empty string and no error, so a comparison with "" can't
// tell a missing file from an empty one.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CommandLineTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        dir = fs::temp_directory_path() / ("skyvane_cli_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left files here, and the log and save
        // checks need an empty start.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with `args` (shell words) and an optional environment prefix.
    GameRun Start(const std::string& args, int index, const std::string& env = "") const {
        // The index names the two output files, so runs within one test need different numbers,
        // above all when they overlap.
        fs::path out = dir / ("out" + std::to_string(index)), err = dir / ("err" + std::to_string(index));
        // The environment prefix comes before the program, so the variable is set for this one
        // run. The paths are in single quotes, while args goes in as it is and callers must quote
        // their own paths. Input comes from /dev/null, so the game can't wait on the terminal.
        std::string cmd = env + " '" SKYVANE_GAME_EXE "' " + args + " >'" + out.string() + "' 2>'" +
                          err.string() + "' </dev/null";
        int status = std::system(cmd.c_str());
        GameRun r;
        // The status of system() is packed, and the exit code may be taken out only after a normal
        // exit.
        r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = Slurp(out);
        r.Err = Slurp(err);
        return r;
    }
};

TEST_F(CommandLineTest, EveryOptionErrorIsOneLineAndExitCodeTwo) {
    struct Case {
        std::string Args;
        std::string Message; // a part of the one line on stderr
        std::string Env = "";
    };
    const std::vector<Case> cases = {
        {"--frames -1", "--frames: must be 0 or more"},
        {"--frames lots", "--frames"},
        {"--frames 99999999999999999999999", "--frames: expected a whole number of frames"},
        {"--seed x", "--seed"},
        {"--seed -5", "--seed: expected a whole number from 0"},
        {"--no-such-option", "--no-such-option"},
        {"--screen 10", "expected WxH"},
        {"--screen 100x0", "expected WxH"},
        {"--play-stage 0", "the campaign has stages 1 to 50"},
        {"--play-stage 51", "the campaign has stages 1 to 50"},
        {"--play-stage 1 --mode 7", "modes are 0 (normal), 1 (hard) and 2 (hell)"},
        {"--mode 1", "--mode needs --play-stage"},
        {"--play-endless --play-stage 2", "--play-endless and --play-stage: play either"},
        {"--play-endless --mode 1", "--mode is for --play-stage"},
        {"--headless --frames 0 --screenshot x.png", "--screenshot needs at least 1 frame"},
        {"--scene Nowhere", "--scene Nowhere: no such scene; known scenes: "},
        {"--headless", "SKYVANE_LOG=loud: expected debug, info, warning or error", "SKYVANE_LOG=loud"},
        {"--part-level 3", "--part-level needs --play-stage or --play-endless"},
        {"--part-rank 1", "--part-rank needs --play-stage or --play-endless"},
        {"--play-stage 1 --part-level 101", "--part-level: expected a whole number from 0 to 100"},
        {"--play-endless --part-rank S", "--part-rank: expected a whole number from 0 to 2"},
        {"--play-stage x", "--play-stage x: expected a whole number"},
        {"--play-stage 1 --mode 1 --mode 2", "--mode: given more than once"},
        {"stray", "stray: no such option"},
    };
    // Declared after cases, so it is destroyed first: the futures from std::async wait for their
    // threads, which still read cases by reference.
    std::vector<std::future<GameRun>> runs;
    for (size_t i = 0; i < cases.size(); ++i)
        runs.push_back(std::async(std::launch::async, [&, i] {
            // The row number i is captured by value because the loop moves on while the thread
            // runs. It doubles as the output file number, which keeps the parallel games' texts
            // apart though they share one data directory.
            return Start(cases[i].Args + " --data-dir '" + (dir / "data").string() + "'", static_cast<int>(i),
                         cases[i].Env);
        }));
    for (size_t i = 0; i < cases.size(); ++i) {
        // Results are collected in row order, whichever game ends first, so failures are listed in
        // the order of the table.
        GameRun r = runs[i].get();
        const Case& c = cases[i];
        EXPECT_EQ(r.ExitCode, 2) << c.Args << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << c.Args << ": " << r.Err;
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(r.Err.rfind("skyvane: ", 0), 0u) << c.Args << ": " << r.Err;
        // Counting line ends also catches a message without a final newline, which would count 0.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << c.Args << ": one line, got\n" << r.Err;
        EXPECT_LT(r.Err.size(), 300u) << c.Args;
        // The option parser's own wording never reaches the player.
        for (const char* raw : {"Could not convert", "required", "not expected", "not in range"})
            EXPECT_EQ(r.Err.find(raw), std::string::npos) << c.Args << ": " << r.Err;
        EXPECT_EQ(r.Out, "") << c.Args;
    }
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.json")) << "an option error touches no save";
    // The unknown scene's line names the scenes there are.
    GameRun scene = Start("--scene Nowhere", 99);
    for (const char* known : {"Load", "Main", "Play", "UIGallery"})
        EXPECT_NE(scene.Err.find(known), std::string::npos) << known;
}

TEST_F(CommandLineTest, VersionAndHelpPrintToStdoutAndSucceed) {
    GameRun version = Start("--version", 0);
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out.rfind("skyvane ", 0), 0u) << version.Out;
    GameRun help = Start("--help", 1);
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* option : {"--headless", "--frames", "--seed", "--data-dir", "--screenshot", "--scene",
                               "--screen", "--play-stage", "--mode", "--autopilot", "--verbose", "--version"})
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
}

TEST_F(CommandLineTest, DebugLinesOnlyWhenVerboseAndTheLogFileIsRotated) {
    // The three runs share this directory on purpose, since rotation shows only when a later start
    // finds an earlier log.
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    const std::string run = "--headless --frames 5 --seed 3" + data;
    GameRun normal = Start(run, 0);
    ASSERT_EQ(normal.ExitCode, 0) << normal.Err;
    EXPECT_EQ(normal.Err.find("[debug]"), std::string::npos) << normal.Err;
    EXPECT_EQ(normal.Err.find("ShowAd"), std::string::npos) << "the advert bridge's lines are debug lines";
    EXPECT_NE(normal.Err.find("[info] seed 3"), std::string::npos) << normal.Err;
    // Read before the next start, which moves this file to another name.
    const std::string firstLog = Slurp(dir / "data" / "skyvane.log");
    EXPECT_NE(firstLog.find("[info] seed 3"), std::string::npos) << "the log file has the run's lines";

    // The two ways to ask for debug lines, by option and by environment, must have the same
    // effect. They run one after the other, so each start rotates once.
    for (const auto& [index, env, args] : std::vector<std::tuple<int, std::string, std::string>>{
             {1, "", "--verbose " + run}, {2, "SKYVANE_LOG=debug", run}}) {
        GameRun verbose = Start(args, index, env);
        ASSERT_EQ(verbose.ExitCode, 0) << verbose.Err;
        EXPECT_NE(verbose.Err.find("[debug]"), std::string::npos) << env << args;
        EXPECT_NE(verbose.Err.find("ShowAd"), std::string::npos) << env << args;
    }
    // Three runs: the newest log and the two before it.
    EXPECT_EQ(Slurp(dir / "data" / "skyvane.log.2"), firstLog);
    EXPECT_TRUE(fs::exists(dir / "data" / "skyvane.log.1"));
    EXPECT_NE(Slurp(dir / "data" / "skyvane.log").find("[debug]"), std::string::npos);
}

// A second copy on the same data directory leaves the running copy's log alone: it used to
// rotate it at start, so the running copy went on writing into skyvane.log.1, which three more
// starts deleted.
TEST_F(CommandLineTest, ASecondCopyLeavesTheRunningCopysLogAlone) {
    const fs::path data = dir / "data";
    engine::PrefStore running; // holds the data directory as the running copy does
    running.Open(data);
    // Without the write hold on the directory the rest would prove nothing, so the test stops
    // here.
    ASSERT_FALSE(running.IsReadOnly());
    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // game starts. A stream makes no folders, so this relies on Open having made the data
    // directory.
    std::ofstream(data / "skyvane.log") << "[info] the running copy's line\n";
    GameRun second = Start("--headless --frames 3 --seed 1 --data-dir '" + data.string() + "'", 0);
    // A directory in use is no error: the second copy still plays its frames and ends with 0.
    EXPECT_EQ(second.ExitCode, 0) << second.Err;
    EXPECT_EQ(Slurp(data / "skyvane.log"), "[info] the running copy's line\n");
    EXPECT_FALSE(fs::exists(data / "skyvane.log.1"));
    EXPECT_NE(second.Err.find("logs to the terminal only"), std::string::npos) << second.Err;
    EXPECT_NE(second.Err.find("[info] seed 1"), std::string::npos) << "its lines still go somewhere";

    // Must come before the third start, which would otherwise find the directory still held and
    // leave the log alone again.
    running.Close(); // the first copy ends: the next start rotates and logs to the file again
    GameRun third = Start("--headless --frames 3 --seed 2 --data-dir '" + data.string() + "'", 1);
    EXPECT_EQ(third.ExitCode, 0) << third.Err;
    // The same text under the new name shows that the old log was moved and not overwritten.
    EXPECT_EQ(Slurp(data / "skyvane.log.1"), "[info] the running copy's line\n");
    EXPECT_NE(Slurp(data / "skyvane.log").find("[info] seed 2"), std::string::npos);
}

} // namespace
