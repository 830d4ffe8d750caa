// Replays: a run keeps one, `--replay` plays it back to the same statistics, a changed input is
// found at the second it changed, and damaged or hostile files are refused with one line.
#include "app/ReplayFile.h"
#include "match/ReplayRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

// Checks replays from both ends: as a player uses them, by running the game to record and play
// back, and as bytes, by calling ReplayFile and ReplayRecorder directly. The fixture runs the game
// in a scratch folder and lists the replays kept in its data directory. For the format tests,
// Sample builds a small replay, Body unpacks its encoding and Packed wraps a body in a fresh
// header. A test can thus spoil one value while the sizes and checksum around it still agree.
struct GameRun {
    int ExitCode = -1;
    std::string Out, Err;
};

// Binary mode reads the bytes unchanged; a missing file gives an empty string.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReplayTest : public ::testing::Test {
protected:
    fs::path dir;
    // Numbers the output files, so a later Start in the same test doesn't overwrite an earlier
    // one's text.
    int runs = 0;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyvane_replay_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The data folder is made here as well, because some tests write into it or call
        // ReplayRecorder on it without running the game first.
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    GameRun Start(const std::string& args) {
        const int index = runs++;
        fs::path out = dir / ("out" + std::to_string(index)), err = dir / ("err" + std::to_string(index));
        std::string cmd =
            "'" SKYVANE_GAME_EXE "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
        int status = std::system(cmd.c_str());
        GameRun r;
        // -1 stands for a process that did not exit normally, which no expected code matches.
        r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = Slurp(out);
        r.Err = Slurp(err);
        return r;
    }
    std::string Data() const { return "--data-dir '" + (dir / "data").string() + "'"; }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> files;
        std::error_code ec;
        // With an error code, a missing folder gives an empty list and not an exception. Directory
        // order is unspecified, so callers that care must sort.
        for (auto& e : fs::directory_iterator(dir / "data" / ReplayRecorder::FOLDER, ec))
            files.push_back(e.path());
        return files;
    }
    // The single replay the last run kept.
    fs::path OnlyReplay() const {
        auto files = Kept();
        EXPECT_EQ(files.size(), 1u);
        // EXPECT_EQ doesn't stop the test, so an empty list must not reach front().
        return files.empty() ? fs::path() : files.front();
    }
};

// A first start: the finger goes down during the tutorial, slides, rests, slides back, lifts.
constexpr const char* FIRST_START = "200 down 360 1000\n"
                                    "210 move 300 1000\n"
                                    "230 move 160 1000\n"
                                    "900 move 300 1000\n"
                                    "920 move 560 1000\n"
                                    "960 up\n";

TEST_F(ReplayTest, AnAutopilotStagePlaysBackToTheSameStatistics) {
    // Seed and clock are fixed so that the recording itself is the same at each run of the test.
    GameRun rec =
        Start("--headless --play-stage 1 --autopilot --seed 5 --clock 2026-05-02T18:00:00 " + Data());
    ASSERT_EQ(rec.ExitCode, 0) << rec.Err;
    ASSERT_NE(rec.Out.find("\"Finished\":true"), std::string::npos) << rec.Out;
    const fs::path file = OnlyReplay();
    std::string why;
    auto replay = ReplayFile::Load(file, why);
    ASSERT_TRUE(replay) << why;
    EXPECT_EQ(replay->Stage, 1);
    EXPECT_EQ(replay->Seed, 5u);
    // The game prints the result as a line, while the replay stores it without the line end.
    EXPECT_EQ(replay->Result + "\n", rec.Out);
    EXPECT_FALSE(replay->Hashes.empty());

    // Taken after the recording and before the playback, which is given the same data directory so
    // that any write to the save would show.
    const std::string save = Slurp(dir / "data" / "prefs.json");
    GameRun play = Start("--headless --replay '" + file.string() + "' " + Data());
    EXPECT_EQ(play.ExitCode, 0) << play.Err;
    EXPECT_EQ(play.Out, rec.Out);
    // The playback never touches the player's save and keeps no replay of itself.
    EXPECT_EQ(Slurp(dir / "data" / "prefs.json"), save);
    EXPECT_EQ(Kept().size(), 1u);
}

TEST_F(ReplayTest, AScriptedFirstStartPlaysBackAndAChangedInputIsFoundAtItsSecond) {
    // The temporary stream closes here, so the script is complete before the game reads it.
    std::ofstream(dir / "first.txt") << FIRST_START;
    GameRun rec =
        Start("--headless --frames 1500 --seed 9 --input '" + (dir / "first.txt").string() + "' " + Data());
    ASSERT_EQ(rec.ExitCode, 0) << rec.Err;
    const fs::path file = OnlyReplay();
    GameRun play = Start("--headless --replay '" + file.string() + "'");
    EXPECT_EQ(play.ExitCode, 0) << play.Err;
    std::string why;
    auto replay = ReplayFile::Load(file, why);
    ASSERT_TRUE(replay) << why;
    // The playback is compared with the result stored in the file, which ties the statistics to
    // the replay and not just to one run's output.
    EXPECT_EQ(play.Out, replay->Result + "\n");

    // The finger's last slide (frame 920) stops a unit short: the fighter, which stands where the
    // finger is, rests elsewhere, and the first digest after it (frame 959, the 16th second)
    // differs.
    bool changed = false;
    // Both the source and its contacts can be absent in a frame, so they are tested before the
    // finger is touched.
    for (ReplayFrame& f : replay->Frames)
        if (f.Frame == 920 && f.Sources[1] && !f.Sources[1]->Contacts.empty()) {
            // Only the input changes. The digests in Hashes still describe the recorded run, and
            // that difference is what the playback has to find.
            f.Sources[1]->Contacts[0].Position.x -= 100.0f;
            changed = true;
        }
    // Without this, a recording that lacks frame 920 would be played back unchanged and the test
    // would fail further on for an unclear reason.
    ASSERT_TRUE(changed) << "no injected finger at frame 920";
    // Write encodes the file anew with a matching checksum, so it loads and the fault shows up as
    // a desync, not as a damaged file.
    ASSERT_TRUE(replay->Write(dir / "changed.skyreplay"));
    GameRun desync = Start("--headless --replay '" + (dir / "changed.skyreplay").string() + "'");
    // A desync has its own exit code, 3, apart from the 2 of a file that can't be read.
    EXPECT_EQ(desync.ExitCode, 3) << desync.Err;
    // Seconds count from 1 and frames from 0, so second 16 closes at frame 16 * 60 - 1 = 959. The
    // digest before it, at frame 899, comes ahead of the change at 920 and still agrees.
    EXPECT_NE(desync.Err.find("replay desync: the state first differs at second 16 (frame 959)"),
              std::string::npos)
        << desync.Err;
}

// ---- The file itself ----

ReplayFile Sample() {
    ReplayFile f;
    // The lengths of the version, clock and save texts are built into the offsets in
    // BadFilesAreRefusedWithOneLine; changing one here means changing the sums there.
    f.BuildVersion = "1.2.3";
    f.Seed = 42;
    f.Clock = "2026-05-02T18:00:00";
    f.Stage = 3;
    f.Mode = 1;
    f.Save = "{\"k\":\"v\"}";
    f.FrameCount = 240;
    ReplayFrame a;
    a.Frame = 10;
    engine::RawInput in;
    in.Contacts.push_back({7002, {100.0f, 200.0f}, false});
    in.MouseButtons = 1;
    // Source 0 is left unset, so the round trip also covers a frame that has input from one source
    // only.
    a.Sources[1] = in;
    ReplayFrame b;
    b.Frame = 30;
    // The first frame has no Length and this one has, so both forms of the optional value are
    // encoded.
    b.Length = 0.02f;
    // A source that is present but has no input is not the same as an absent one, and the format
    // has to keep the two apart.
    b.Sources[1] = engine::RawInput{};
    f.Frames = {a, b};
    // Four digests for 240 frames, one for each 60.
    f.Hashes = {1, 2, 3, 4};
    f.Result = "{\"Score\":10}";
    f.Score = 10;
    return f;
}

// A body the reader would take apart as it stands, packed under a well-formed header.
std::string Packed(const std::string& body, uint32_t version = ReplayFile::VERSION) {
    // compressBound gives the largest size the packed data can take; compress then sets size to
    // the bytes really used and the string is cut to that.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
             static_cast<uLong>(body.size()));
    out.resize(size);
    // Lowest byte first, whatever the machine's own order: 2 becomes 02 00 00 00.
    auto u32 = [](uint32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i)
            s[i] = static_cast<char>(v >> (8 * i));
        return s;
    };
    // The checksum covers the body before packing, so it is checked against the unpacked bytes.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    // The header is 8 + 4 * 4 = 24 bytes: the magic, then the version at 8, the packed size at 12,
    // the body size at 16 and the checksum at 20.
    return std::string(ReplayFile::MAGIC, 8) + u32(version) + u32(static_cast<uint32_t>(out.size())) +
           u32(static_cast<uint32_t>(body.size())) + u32(crc) + out;
}

// The unpacked body of a good file.
std::string Body(const ReplayFile& f) {
    const std::string bytes = f.Encode();
    // Room for 1 MiB, far more than Sample needs. uncompress takes this as the limit and sets it
    // to the true length.
    uLongf size = 1 << 20;
    std::string body(size, '\0');
    uncompress(reinterpret_cast<Bytef*>(body.data()), &size,
               reinterpret_cast<const Bytef*>(bytes.data() + 24), static_cast<uLong>(bytes.size() - 24));
    body.resize(size);
    return body;
}

// Overwrites four bytes in place, lowest first, so nothing after them moves. The caller must make
// sure that at + 4 lies within the string.
void PutU32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>(v >> (8 * i));
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    const ReplayFile f = Sample();
    std::string why;
    auto back = ReplayFile::Decode(f.Encode(), why);
    ASSERT_TRUE(back) << why;
    // Comparing the two encodings covers all that Encode writes in one step. The checks below also
    // catch a value that Encode itself would drop.
    EXPECT_EQ(back->Encode(), f.Encode());
    ASSERT_EQ(back->Frames.size(), 2u);
    EXPECT_EQ(back->Frames[0].Sources[1]->Contacts[0].Position.x, 100.0f);
    EXPECT_FALSE(back->Frames[0].Sources[0]);
    EXPECT_EQ(*back->Frames[1].Length, 0.02f);
    EXPECT_EQ(back->Save, f.Save);
    EXPECT_EQ(back->Result, f.Result);
}

TEST(ReplayFileTest, BadFilesAreRefusedWithOneLine) {
    const std::string good = Sample().Encode();
    const std::string body = Body(Sample());
    // Where the body's counts lie: after the texts and the fixed fields.
    const size_t frameCountAt = 4 + 5 + 8 + 4 + 19 + 4 * 2 + 1 + 4 * 2 + 1 + 4 * 2 + 4 + 9;
    const size_t recordsAt = frameCountAt + 8;
    // Packed computes sizes and checksum for the changed body, so the reader gets past those
    // checks and has to refuse the count itself.
    auto withBody = [&](size_t at, uint32_t v) {
        std::string b = body;
        PutU32(b, at, v);
        return Packed(b);
    };
    std::string garbled = good;
    // Flips four bits of one byte and keeps the file's length, so no size check can notice it.
    garbled[good.size() / 2] ^= 0x55;
    std::string hugeClaim = good;
    // Offset 16 is the unpacked size in the header. The claim of almost 4 GB has to be refused by
    // its number, not by trying to make room for it.
    PutU32(hugeClaim, 16, 0xFFFFFFF0u);
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {"empty", "", "not a replay file"},
        {"another file", "PNG\x89 not a replay at all, just text", "not a replay file"},
        {"cut in the header", good.substr(0, 12), "ends inside its header"},
        {"cut in the body", good.substr(0, good.size() - 5), "ends too early"},
        {"bytes after the end", good + "x", "bytes after its end"},
        {"garbled", garbled, ""},
        {"a later version", Packed(body, 2), "replay format 2, this game reads format 1"},
        {"a body larger than any replay", hugeClaim, "more than a replay holds"},
        {"a body that ends early", Packed(body.substr(0, body.size() - 3)), "ends too early"},
        {"a checksum that does not match",
         [&] {
             std::string b = good;
             // Changes one bit of the stored checksum and leaves the body whole, so the comparison
             // alone can fail.
             b[20] ^= 1;
             return b;
         }(),
         "checksum"},
        {"billions of frames", withBody(frameCountAt, 0xFFFFFFFFu), "frames, more than"},
        {"more input records than bytes", withBody(recordsAt, 2000000), "input frames, more than it holds"},
        {"a save of 4 GB", withBody(4 + 5 + 8 + 4 + 19 + 4 * 2 + 1 + 4 * 2 + 1 + 4 * 2, 0xFFFFFFF0u),
         "the save is"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto f = ReplayFile::Decode(c.Bytes, why);
        EXPECT_FALSE(f) << c.Name;
        EXPECT_FALSE(why.empty()) << c.Name;
        // The reason is printed as part of the game's single error line, so it must not break the
        // line.
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.Name;
        EXPECT_NE(why.find(c.Message), std::string::npos) << c.Name << ": " << why;
    }
}

TEST_F(ReplayTest, ABadFileOnTheCommandLineIsOneLineAndExitCodeTwo) {
    // Nine bytes: the 8-byte magic and one more, so the file is recognised as a replay but stops
    // inside the 24-byte header.
    std::ofstream(dir / "bad.skyreplay") << "SKYVREPL\x01";
    GameRun r = Start("--headless --replay '" + (dir / "bad.skyreplay").string() + "' " + Data());
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_EQ(r.Err, "skyvane: --replay " + (dir / "bad.skyreplay").string() +
                         ": the replay ends inside its header\n");
    // The test makes no file x; the complaint has to be about the two options given together.
    GameRun mixed = Start("--headless --replay x --play-stage 1");
    EXPECT_EQ(mixed.ExitCode, 2);
    EXPECT_NE(mixed.Err.find("--replay and --play-stage"), std::string::npos) << mixed.Err;
}

TEST_F(ReplayTest, TheNewestTwentyAndTheBestEndlessRunAreKept) {
    ReplayFile f = Sample();
    const fs::path data = dir / "data";
    // An endless run with a high score first, then 24 stage runs, then a weaker endless run.
    f.Stage = 0;
    // Stage, Endless and Score go into the file name, so the one sample is changed between calls
    // to stand for different runs.
    f.Endless = true;
    f.Score = 9000;
    // Keep returns the path it wrote, and an empty path means that nothing was kept.
    ASSERT_FALSE(ReplayRecorder::Keep(f, data, "20260101-000000").empty());
    f.Endless = false;
    f.Stage = 2;
    for (int i = 0; i < 24; ++i) {
        char stamp[32];
        // The padded number makes the order of names the order of time: i = 5 gives
        // 20260102-000005.
        std::snprintf(stamp, sizeof stamp, "20260102-%06d", i);
        f.Score = i;
        ASSERT_FALSE(ReplayRecorder::Keep(f, data, stamp).empty());
    }
    f.Stage = 0;
    f.Endless = true;
    f.Score = 50;
    ASSERT_FALSE(ReplayRecorder::Keep(f, data, "20260103-000000").empty());
    std::vector<std::string> names;
    for (auto& p : Kept())
        names.push_back(p.filename().string());
    std::sort(names.begin(), names.end());
    // Of the 26 replays, the newest 20 are the last endless run and stage runs 5 to 23. The
    // endless run with 9000 points is older than all of them and stays as one extra, which makes
    // 21.
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names.front(), "20260101-000000-endless-9000.skyreplay"); // the best endless run stays
    EXPECT_EQ(names[1], "20260102-000005-stage2-5.skyreplay");          // the oldest five stage runs went
    EXPECT_EQ(names.back(), "20260103-000000-endless-50.skyreplay");
}

TEST_F(ReplayTest, ABugReportIsTheReplaySoFarAndTheLog) {
    const fs::path data = dir / "data";
    std::ofstream(data / "skyvane.log") << "[info] seed 42\n";
    ReplayFile f = Sample();
    // A run still being played has no result yet. The unfinished one expected below must therefore
    // come from SaveBugReport.
    f.Result.clear();
    const fs::path saved = ReplayRecorder::SaveBugReport(f, data, "20260102-030405");
    ASSERT_EQ(saved, data / ReplayRecorder::BUG_FOLDER / "20260102-030405.skyreplay");
    std::string why;
    auto back = ReplayFile::Load(saved, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->Frames.size(), f.Frames.size());
    EXPECT_NE(back->Result.find("\"Finished\":false"), std::string::npos) << back->Result;
    // The log is copied under the same stamp as the replay, so the two files of one report can be
    // matched by name.
    EXPECT_EQ(Slurp(data / ReplayRecorder::BUG_FOLDER / "20260102-030405.log"), "[info] seed 42\n");
}

} // namespace
