#include "engine/PrefStore.h"
#include "engine/Log.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using engine::PrefStore;
namespace fs = std::filesystem;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    // Built from the process id and the test name, so that test processes running side by side do
    // not meet. SetUp leaves it missing: a test either creates it through Write or lets Open deal
    // with a missing directory.
    fs::path dir;
    // Destroyed with the fixture, which is after TearDown, so its directory may vanish while it is
    // still open.
    PrefStore store;
    std::string log;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyvane-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so files left by an earlier run are cleared first.
        fs::remove_all(dir);
        engine::Log::SetCapture(&log);
    }
    void TearDown() override {
        // Must come before the members are destroyed: log is declared after store and so goes
        // first, and a message logged while store is destroyed would be written to a dead string.
        engine::Log::SetCapture(nullptr);
        fs::remove_all(dir);
    }
    // A missing file reads as an empty string, the same as an empty one. Binary mode keeps the
    // comparison exact to the byte.
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the caller goes on to open a store.
        std::ofstream(p, std::ios::binary) << text;
    }
    // The names in the data directory.
    std::set<std::string> Names() {
        std::set<std::string> names;
        // Throws when the directory does not exist, and does not go down into subdirectories.
        for (const auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string());
        return names;
    }
    // The one name in the data directory that starts with `prefix`; empty when none or several.
    fs::path Only(const std::string& prefix) {
        fs::path found;
        for (const auto& name : Names()) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (name.rfind(prefix, 0) != 0) continue;
            if (!found.empty()) return {};
            found = dir / name;
        }
        return found;
    }
};

TEST_F(PrefStoreTest, StringsAndIntegersSurviveASave) {
    store.Open(dir);
    // Quotes, a line break and characters outside ASCII all have to come through the JSON escaping
    // unchanged.
    store.SetString("Kestralon", "<?xml version=\"1.0\"?>\n<DataGame>é中</DataGame>");
    store.SetInt("reward_id", -7);
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
    PrefStore again;
    // The first store still holds the directory, so this one is read-only, which is enough for
    // reading the values back.
    again.Open(dir);
    EXPECT_EQ(again.GetString("Kestralon"), "<?xml version=\"1.0\"?>\n<DataGame>é中</DataGame>");
    EXPECT_EQ(again.GetInt("reward_id"), -7);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("missing", 5), 5);
    EXPECT_EQ(again.GetString("reward_id", "x"), "x") << "an integer is not a string";
}

TEST_F(PrefStoreTest, SaveReplacesTheFileWhole) {
    store.Open(dir);
    store.SetString("a", std::string(100000, 'x'));
    ASSERT_TRUE(store.Save());
    store.SetString("a", "short");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Names(), (std::set<std::string>{"prefs.json", "prefs.lock"}))
        << "the temporary file is renamed, not left";
    PrefStore again;
    again.Open(dir);
    EXPECT_EQ(again.GetString("a"), "short");
}

TEST_F(PrefStoreTest, FailedWriteKeepsTheOldFileAndTheChange) {
    // The write of the temporary file or its rename fails; either way the old file stays whole,
    // the change waits in memory and no temporary file is left behind.
    struct Case {
        bool RenameFails;
        std::errc Error;
    };
    const Case cases[] = {{false, std::errc::no_space_on_device},
                          {true, std::errc::read_only_file_system},
                          {true, std::errc::cross_device_link},
                          {true, std::errc::file_exists}};
    store.Open(dir);
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "rename fails " << c.RenameFails << ", " << std::make_error_code(c.Error).message());
        const std::string old = "old" + std::to_string(round), next = "new" + std::to_string(round++);
        store.SetString("k", old);
        ASSERT_TRUE(store.Save());
        const PrefStore::FileOps real = store.Ops();
        const std::error_code ec = std::make_error_code(c.Error);
        if (c.RenameFails)
            store.Ops().Rename = [ec](const fs::path&, const fs::path&) { return ec; };
        else
            store.Ops().WriteNew = [ec](const fs::path&, std::string_view) { return ec; };
        store.SetString("k", next);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.IsDirty()) << "the change waits for the next flush";
        EXPECT_NE(Read(dir / "prefs.json").find(old), std::string::npos);
        EXPECT_EQ(Names(), (std::set<std::string>{"prefs.json", "prefs.lock"}))
            << "no temporary file is left";
        store.Ops() = real;
        EXPECT_TRUE(store.Save());
        EXPECT_NE(Read(dir / "prefs.json").find(next), std::string::npos);
    }
}

TEST_F(PrefStoreTest, DamagedFileIsMovedAsideNeverOverwritten) {
    // In order: text cut off inside a string, valid JSON that is not an object, two objects whose
    // single value is neither a string nor an integer, and an empty file.
    const char* damaged[] = {"{\"Kestralon\": \"<DataGa", "[1, 2]", "{\"a\": 1.5}", "{\"a\": true}", ""};
    for (const char* text : damaged) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << text;
        log.clear();
        // A new store for each text, destroyed at the end of the pass, which frees the directory
        // for the next one.
        PrefStore s;
        s.Open(dir);
        EXPECT_FALSE(s.HasKey("Kestralon")) << text;
        ASSERT_FALSE(s.MovedAsidePath().empty()) << text;
        EXPECT_EQ(Read(s.MovedAsidePath()), text) << "kept byte for byte";
        EXPECT_NE(log.find("damaged"), std::string::npos) << log;
        EXPECT_NE(log.find("ERROR"), std::string::npos);
        s.SetString("Kestralon", "fresh");
        EXPECT_TRUE(s.Save());
        // The path still names the first file set aside, so this shows that the save went
        // elsewhere.
        EXPECT_EQ(Read(s.MovedAsidePath()), text) << "a save after that does not touch it";
    }
}

TEST_F(PrefStoreTest, TickFlushesAtMostOncePerSecondWhileChanged) {
    store.Open(dir);
    // Time is passed in as seconds, so nothing waits. This call finds no change and must not use
    // up the second: the next Tick, also at 10.0, still has to write.
    store.Tick(10.0);
    EXPECT_FALSE(fs::exists(dir / "prefs.json")) << "nothing changed: nothing written";
    store.SetInt("a", 1);
    store.Tick(10.0);
    EXPECT_FALSE(store.IsDirty());
    store.SetInt("a", 2);
    store.Tick(10.5);
    EXPECT_TRUE(store.IsDirty()) << "less than a second since the last flush";
    // Exactly 1.0 after the flush at 10.0 is enough, while 10.5 was too early.
    store.Tick(11.0);
    EXPECT_FALSE(store.IsDirty());
}

// A read error (the disk, a permission, no memory) says nothing about the file: it stays exactly
// where it is, the session runs on what it could read and saves nothing, and the reason is told.
TEST_F(PrefStoreTest, AFileThatCannotBeReadIsLeftUntouchedAndNothingIsSaved) {
    const std::string saved = "{\"Kestralon\": \"<DataGame>progress</DataGame>\"}\n";
    struct Case {
        const char* name;
        std::function<PrefStore::FileRead(const fs::path&, size_t)> read;
        const char* reason;
    };
    // Makes a reader that fails with the given reason. Only the pointer is captured, which is
    // enough because the reasons are string literals and live as long as the program.
    auto fails = [](const char* why) {
        return [why](const fs::path&, size_t) {
            PrefStore::FileRead r;
            r.State = PrefStore::FileRead::Status::FAILED;
            r.Reason = why;
            return r;
        };
    };
    const Case cases[] = {
        {"EIO", fails("Input/output error"), "Input/output error"},
        {"EACCES", fails("Permission denied"), "Permission denied"},
        {"no memory", [](const fs::path&, size_t) -> PrefStore::FileRead { throw std::bad_alloc(); },
         "not enough memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        Write(dir / "prefs.json", saved);
        log.clear();
        PrefStore s;
        // Open does the reading, so the replacement has to be in place before it.
        s.Ops().Read = c.read;
        s.Open(dir);
        EXPECT_TRUE(s.IsReadOnly());
        EXPECT_FALSE(s.HasKey("Kestralon"));
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_EQ(log.find("not valid JSON"), std::string::npos) << "a read error is not damage";
        s.SetString("Kestralon", "fresh");
        EXPECT_FALSE(s.Save());
        // Tick is the other way to a write. At 100.0 the one-second limit cannot be what holds it
        // back, so only the read-only state does.
        s.Tick(100.0);
        EXPECT_EQ(Read(dir / "prefs.json"), saved) << "never written over";
        EXPECT_EQ(Names(), (std::set<std::string>{"prefs.json", "prefs.lock"})) << "nothing moved or added";
        auto problems = s.TakeProblems();
        // Still one notice after the refused Save and Tick: refusing to write adds none of its
        // own.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].What, PrefStore::Problem::Kind::UNREADABLE);
        EXPECT_NE(problems[0].Reason.find(c.reason), std::string::npos);
        // Kept names where the user's data is now, which here is the original place because
        // nothing was moved.
        EXPECT_EQ(problems[0].Kept, dir / "prefs.json");
    }
}

// Oversize and deeply nested files are refused before they are parsed, and kept aside whole.
TEST_F(PrefStoreTest, OversizeOrDeepFilesAreKeptAsideWithoutParsing) {
    // The object and MAX_DEPTH + 1 arrays nest MAX_DEPTH + 2 levels deep, in a text far smaller
    // than the size limit, so depth alone is what refuses it.
    const std::string deep = "{\"a\": " + std::string(PrefStore::MAX_DEPTH + 1, '[');
    // One byte over the limit, the smallest size that must be refused.
    const std::string huge = std::string(PrefStore::MAX_FILE_BYTES + 1, '[');
    const std::string wide = std::string(1 << 20, '['); // under the size cap, far over the depth cap
    for (const std::string* text : {&deep, &huge, &wide}) {
        SCOPED_TRACE(text->size());
        fs::remove_all(dir);
        Write(dir / "prefs.json", *text);
        PrefStore s;
        s.Open(dir);
        // Unlike after a read error, the store stays writable: the bad file is out of the way and
        // prefs.json is free for new saves.
        EXPECT_FALSE(s.IsReadOnly());
        ASSERT_FALSE(s.MovedAsidePath().empty()) << log;
        EXPECT_EQ(fs::file_size(s.MovedAsidePath()), text->size()) << "kept whole, never deleted";
        EXPECT_EQ(Read(s.MovedAsidePath()), *text);
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
        s.SetInt("reward_id", 2);
        EXPECT_TRUE(s.Save());
        auto problems = s.TakeProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].What, PrefStore::Problem::Kind::DAMAGED);
        EXPECT_EQ(problems[0].Kept, s.MovedAsidePath());
    }
    // Nesting within the cap is read (and the nested key dropped as not a string or an integer).
    fs::remove_all(dir);
    // The object and MAX_DEPTH - 1 arrays make exactly MAX_DEPTH levels, the deepest text that
    // must still be parsed.
    Write(dir / "prefs.json", "{\"k\": \"v\", \"n\": " + std::string(PrefStore::MAX_DEPTH - 1, '[') +
                                  std::string(PrefStore::MAX_DEPTH - 1, ']') + "}");
    PrefStore s;
    s.Open(dir);
    EXPECT_EQ(s.GetString("k"), "v");
}

// The writer never makes a file the reader refuses: a store at the cap is saved and read back
// whole, one a byte over it is not written at all (the old file stays, the change stays in
// memory, and the player hears about it).
TEST_F(PrefStoreTest, ASaveTheReaderWouldRefuseIsNeverWritten) {
    const std::string frame = "{\n\t\"big\": \"\",\n\t\"n\": 1\n}\n"; // the file around the value
    const std::string atCap(PrefStore::MAX_FILE_BYTES - frame.size(), 'x');
    {
        PrefStore s;
        s.Open(dir);
        s.SetString("big", atCap);
        s.SetInt("n", 1);
        ASSERT_TRUE(s.Save()) << log;
        EXPECT_EQ(fs::file_size(dir / "prefs.json"), PrefStore::MAX_FILE_BYTES);
    }
    const std::string saved = Read(dir / "prefs.json");
    PrefStore s;
    s.Open(dir);
    EXPECT_EQ(s.GetString("big").size(), atCap.size()) << "read back whole: " << log;
    EXPECT_TRUE(s.TakeProblems().empty());
    s.SetString("big", atCap + "y");
    EXPECT_FALSE(s.Save());
    auto problems = s.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].What, PrefStore::Problem::Kind::WRITE_FAILED);
    EXPECT_NE(log.find("more than"), std::string::npos) << log;
    EXPECT_EQ(s.GetString("big").size(), atCap.size() + 1) << "the change stays in memory";
    EXPECT_TRUE(Read(dir / "prefs.json") == saved) << "the last save that fits is what the next start reads";
}

// When a damaged prefs.json cannot be set aside, saves go to a fallback name; the next start reads
// the newest intact save of either name, and once the damaged file can be moved, prefs.json again.
TEST_F(PrefStoreTest, SavesUnderAFallbackNameAreReadBack) {
    const std::string damaged = "{\"Kestralon\": \"<DataGa";
    Write(dir / "prefs.json", damaged);
    // Refuses only renames that would set the damaged file aside. Other renames, such as the one
    // that puts a finished save in place, go through; an empty error code means success.
    auto refuse = [](const fs::path&, const fs::path& to) {
        return to.filename().string().rfind("prefs.json.unreadable-", 0) == 0
                   ? std::make_error_code(std::errc::device_or_resource_busy)
                   : std::error_code();
    };
    // Plays one run of the program: open, note the stored progress, save new progress. The store
    // is destroyed on return, so the next session can write. The result is what the session found,
    // not what it saved.
    auto session = [&](bool renameWorks, const std::string& progress) {
        PrefStore s;
        if (!renameWorks) {
            // Copied before the member is replaced, and captured by value because this variable
            // ends with the block while the store goes on calling the lambda.
            auto real = s.Ops().Rename;
            s.Ops().Rename = [real, refuse](const fs::path& from, const fs::path& to) {
                if (auto ec = refuse(from, to)) return ec;
                return real(from, to);
            };
        }
        s.Open(dir);
        std::string before = s.GetString("Kestralon");
        s.SetString("Kestralon", progress);
        EXPECT_TRUE(s.Save());
        return before;
    };
    // Each session returns what the one before it saved, so the four calls give an empty string,
    // level 1, level 2 and level 3.
    EXPECT_EQ(session(false, "level 1"), "");
    fs::path fallback = Only("prefs.json.new-");
    ASSERT_FALSE(fallback.empty()) << "saved under a fallback name";
    EXPECT_EQ(Read(dir / "prefs.json"), damaged);
    EXPECT_EQ(session(false, "level 2"), "level 1") << "the fallback is read back";
    // Only gives an empty path when two names match, so this also fails if a second fallback file
    // appears.
    EXPECT_EQ(Only("prefs.json.new-"), fallback) << "and written again, not a new one each session";
    EXPECT_EQ(Read(dir / "prefs.json"), damaged);
    EXPECT_EQ(session(true, "level 3"), "level 2") << "the damaged file could now be moved aside";
    EXPECT_EQ(Read(Only("prefs.json.unreadable-")), damaged);
    // Shows that prefs.json, written by the third session, now wins over the older fallback save.
    EXPECT_EQ(session(true, "level 4"), "level 3") << "prefs.json is the newest save now";
}

TEST_F(PrefStoreTest, TheNewestIntactSaveWins) {
    // Not readable, so the choice falls to the saves under fallback names.
    Write(dir / "prefs.json", "not json");
    Write(dir / "prefs.json.new-20260101-000000", "{\"k\": \"older\"}");
    Write(dir / "prefs.json.new-20260301-000000", "{\"k\": \"newest\"}");
    Write(dir / "prefs.json.new-20260401-000000", "{\"k\": "); // newer but damaged: ignored
    // Files written one after another would have almost equal times, so the two intact ones are
    // set 48 and 24 hours back. The damaged one keeps its fresh time and is the newest of all, yet
    // must not be chosen.
    auto t = fs::file_time_type::clock::now();
    fs::last_write_time(dir / "prefs.json.new-20260101-000000", t - std::chrono::hours(48));
    fs::last_write_time(dir / "prefs.json.new-20260301-000000", t - std::chrono::hours(24));
    store.Open(dir);
    EXPECT_EQ(store.GetString("k"), "newest");
    EXPECT_EQ(Read(dir / "prefs.json.new-20260401-000000"), "{\"k\": ") << "left as it is";
}

// Two copies on one data directory: the second reads the save but never writes, and neither fails.
TEST_F(PrefStoreTest, ASecondStoreOnTheDirectoryRunsReadOnly) {
    store.Open(dir);
    store.SetString("Kestralon", "first");
    ASSERT_TRUE(store.Save());
    // Looks like the half-written file of another process. It is created after the first store's
    // Open, so that Open had no chance to remove it.
    Write(dir / "prefs.json.tmp-1-1", "{\"Kestralon\": \"half");
    PrefStore second;
    // Leaves only the second store's messages to search for its reason.
    log.clear();
    second.Open(dir);
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp-1-1")) << "only the lock's holder tidies up";
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_EQ(second.GetString("Kestralon"), "first") << "it still sees the save";
    EXPECT_NE(log.find("in use"), std::string::npos) << log;
    auto problems = second.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].What, PrefStore::Problem::Kind::IN_USE);
    second.SetString("Kestralon", "second");
    EXPECT_FALSE(second.Save());
    // The refused second store must not hinder the first. The long value makes a partly written
    // file easy to notice for the reader that follows.
    store.SetString("Kestralon", std::string(200000, 'a'));
    EXPECT_TRUE(store.Save());
    PrefStore reader;
    reader.Open(dir);
    EXPECT_EQ(reader.GetString("Kestralon"), std::string(200000, 'a'));
    reader.Close();
    // Once the first lets go, the lock is free.
    store.Close();
    // The second store is still open here but never held the lock, so it does not stand in the
    // way.
    PrefStore third;
    third.Open(dir);
    EXPECT_FALSE(third.IsReadOnly());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp-1-1")) << "a dead writer's temporary file is removed";
    EXPECT_EQ(third.GetString("Kestralon"), std::string(200000, 'a'));
}

// Real processes starting together on one directory, each saving a large value: every one ends
// well (saved, or read-only because another held the lock) and the file is one whole store.
TEST_F(PrefStoreTest, ConcurrentProcessesLeaveOneWholeStore) {
    fs::create_directories(dir);
    constexpr int KIDS = 6;
    std::vector<pid_t> kids;
    for (int k = 0; k < KIDS; ++k) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A failed expectation in a child would not reach the parent's results, so the child
            // reports through its exit code. Leaving by _exit also skips TearDown, which would
            // delete the directory under the other children.
            int failed = 0;
            for (int round = 0; round < 20; ++round) {
                // A new store each round, so every child takes and gives up the lock up to 20
                // times and the processes meet at many different moments.
                PrefStore s;
                s.Open(dir);
                // Length and letter both depend on the child: the first writes 50000 times a, the
                // last 50005 times f. A mix of two writers would show.
                s.SetString("Kestralon", std::string(50000 + k, static_cast<char>('a' + k)));
                if (!s.Save() && !s.IsReadOnly()) failed = 1;
            }
            ::_exit(failed);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child killed by a signal has not exited normally, so a crash counts as a failure too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy failed";
    }
    PrefStore s;
    // All children have ended, so the lock is free, and any notice here would mean that they left
    // a damaged file.
    s.Open(dir);
    EXPECT_TRUE(s.TakeProblems().empty()) << log;
    std::string v = s.GetString("Kestralon");
    // Stops the test on a short or missing value, which also makes v[0] below valid.
    ASSERT_GE(v.size(), 50000u);
    EXPECT_EQ(v, std::string(v.size(), v[0])) << "one writer's whole value";
    for (const auto& name : Names())
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// One unreadable key costs that key only; the original is kept as a copy before anything changes.
TEST_F(PrefStoreTest, ABadKeyIsDroppedAndEveryOtherKeyKept) {
    // Four values that cannot be kept: a fraction, a null, a whole number too large for 32 bits
    // and a list. The good keys stand before and after them, so reading has to go on past a bad
    // one.
    const std::string text =
        "{\"Kestralon\": \"<DataGame/>\", \"reward_id\": 1.5, \"x\": null, \"big\": 99999999999, "
        "\"list\": [1], \"n\": 7}";
    Write(dir / "prefs.json", text);
    store.Open(dir);
    EXPECT_EQ(store.GetString("Kestralon"), "<DataGame/>");
    EXPECT_EQ(store.GetInt("n"), 7);
    for (const char* key : {"reward_id", "x", "big", "list"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        // The quotes are part of the search, since a bare x could match inside some other word.
        EXPECT_NE(log.find(std::string("'") + key + "'"), std::string::npos) << "the log names " << key;
    }
    // Here the path names a copy, and prefs.json itself stays in place until the save.
    ASSERT_FALSE(store.MovedAsidePath().empty());
    EXPECT_EQ(Read(store.MovedAsidePath()), text) << "copied byte for byte";
    EXPECT_EQ(Read(dir / "prefs.json"), text) << "nothing written before a save";
    auto problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].What, PrefStore::Problem::Kind::KEYS_DROPPED);
    // The keys come in alphabetical order, not in the order of the file.
    EXPECT_EQ(problems[0].Keys, (std::vector<std::string>{"big", "list", "reward_id", "x"}));
    // No setter was called, so dropping keys must itself count as a change. Otherwise nothing
    // would be written and the next start would meet the same bad keys.
    ASSERT_TRUE(store.Save()) << "the readable keys are written back at the next flush";
    EXPECT_EQ(Read(store.MovedAsidePath()), text);
    // Frees the lock; otherwise the next store would report the directory as in use and its list
    // of problems would not be empty.
    store.Close();
    PrefStore next;
    next.Open(dir);
    EXPECT_TRUE(next.TakeProblems().empty()) << "the next start finds a whole store";
    EXPECT_EQ(next.GetString("Kestralon"), "<DataGame/>");
    EXPECT_FALSE(Only("prefs.json.unreadable-").empty()) << "and copies nothing aside again";
    next.Close();

    // Without room for the copy the original stays where it is and saves go to a fallback.
    fs::remove_all(dir);
    Write(dir / "prefs.json", text);
    PrefStore s;
    // Without a copy, writing prefs.json would destroy the only record of the dropped values, so
    // the store has to save under another name.
    s.Ops().Copy = [](const fs::path&, const fs::path&) {
        return std::make_error_code(std::errc::no_space_on_device);
    };
    s.Open(dir);
    EXPECT_EQ(s.GetString("Kestralon"), "<DataGame/>");
    s.SetInt("n", 9);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(Read(dir / "prefs.json"), text);
    EXPECT_NE(s.FilePath().filename().string().find("prefs.json.new-"), std::string::npos);
}

// Write failures carry the system's reason and are logged (and told) once each, not every second.
TEST_F(PrefStoreTest, WriteFailuresSayWhyOnce) {
    store.Open(dir);
    // The replacement below holds a reference to this variable, so assigning to it changes the
    // error of later writes.
    std::errc failure = std::errc::read_only_file_system;
    store.Ops().WriteNew = [&failure](const fs::path&, std::string_view) {
        return std::make_error_code(failure);
    };
    auto count = [&](const std::string& what) {
        size_t n = 0;
        // Moves on by one character after each match, so every occurrence is counted.
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            ++n;
        return n;
    };
    store.SetInt("a", 1);
    // The value stays unsaved, so each of the ticks at 100 to 104 tries again. With the Save below
    // that makes six failures but a single log line.
    for (int second = 0; second < 5; ++second)
        store.Tick(100.0 + second);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(count("Read-only file system"), 1u) << log;
    failure = std::errc::no_space_on_device;
    // Ticks at 105 to 109 fail for a new reason, which is logged once more in its own right.
    for (int second = 5; second < 10; ++second)
        store.Tick(100.0 + second);
    EXPECT_EQ(count("No space left on device"), 1u) << log;
    failure = std::errc::permission_denied;
    store.Tick(200.0);
    EXPECT_EQ(count("Permission denied"), 1u) << log;
    EXPECT_EQ(store.TakeProblems().size(), 3u) << "one notice per distinct failure";
    // Also needed because the replacement refers to a local variable of this test, while the store
    // lives on after it.
    store.Ops() = PrefStore::RealFileOps();
    EXPECT_TRUE(store.Save());
    EXPECT_NE(log.find("works again"), std::string::npos);

    // Through the real file system: prefs.json turned into a directory, then the directory gone.
    log.clear();
    fs::remove(dir / "prefs.json");
    // A finished save cannot be renamed over a directory, so the failure comes from the system
    // itself.
    fs::create_directories(dir / "prefs.json");
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(log.find("is a directory"), std::string::npos) << log;
    fs::remove_all(dir);
    // The value 2 is still unsaved after the failure above, so Save has something to write and
    // runs into the missing directory.
    EXPECT_FALSE(store.Save());
    EXPECT_NE(log.find("No such file or directory"), std::string::npos) << log;
}

TEST_F(PrefStoreTest, ADirectoryNamedLikeTheSaveIsReportedAsOne) {
    fs::create_directories(dir / "prefs.json");
    // A file inside shows afterwards that the directory was neither emptied nor moved.
    Write(dir / "prefs.json" / "inside", "x");
    store.Open(dir);
    // Treated like a failed read, not like damage: nothing is set aside and the session cannot
    // save.
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_NE(log.find("is a directory"), std::string::npos) << log;
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Read(dir / "prefs.json" / "inside"), "x");
}

} // namespace
