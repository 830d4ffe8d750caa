#include "engine/PrefStore.h"
#include "engine/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using engine::PrefStore;
namespace fs = std::filesystem;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    fs::path dir;
    PrefStore store;
    std::string log;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyvane-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        engine::Log::SetCapture(&log);
    }
    void TearDown() override {
        engine::Log::SetCapture(nullptr);
        fs::remove_all(dir);
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(PrefStoreTest, StringsAndIntegersSurviveASave) {
    store.Open(dir);
    store.SetString("Kestralon", "<?xml version=\"1.0\"?>\n<DataGame>é中</DataGame>");
    store.SetInt("reward_id", -7);
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
    PrefStore again;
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
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp")) << "the temporary file is renamed, not left";
    PrefStore again;
    again.Open(dir);
    EXPECT_EQ(again.GetString("a"), "short");
}

TEST_F(PrefStoreTest, FailedWriteKeepsTheOldFileAndTheChange) {
    store.Open(dir);
    store.SetString("k", "old");
    ASSERT_TRUE(store.Save());
    // A directory where the temporary file would go makes the write fail.
    fs::create_directories(dir / "prefs.json.tmp");
    store.SetString("k", "new");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty()) << "the change waits for the next flush";
    EXPECT_NE(Read(dir / "prefs.json").find("old"), std::string::npos);
    fs::remove_all(dir / "prefs.json.tmp");
    EXPECT_TRUE(store.Save());
    EXPECT_NE(Read(dir / "prefs.json").find("new"), std::string::npos);
}

TEST_F(PrefStoreTest, DamagedFileIsMovedAsideNeverOverwritten) {
    const char* damaged[] = {"{\"Kestralon\": \"<DataGa", "[1, 2]", "{\"a\": 1.5}", "{\"a\": true}", ""};
    for (const char* text : damaged) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << text;
        log.clear();
        PrefStore s;
        s.Open(dir);
        EXPECT_FALSE(s.HasKey("Kestralon")) << text;
        ASSERT_FALSE(s.MovedAsidePath().empty()) << text;
        EXPECT_EQ(Read(s.MovedAsidePath()), text) << "kept byte for byte";
        EXPECT_NE(log.find("damaged"), std::string::npos) << log;
        EXPECT_NE(log.find("ERROR"), std::string::npos);
        s.SetString("Kestralon", "fresh");
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(Read(s.MovedAsidePath()), text) << "a save after that does not touch it";
    }
}

TEST_F(PrefStoreTest, TickFlushesAtMostOncePerSecondWhileChanged) {
    store.Open(dir);
    store.Tick(10.0);
    EXPECT_FALSE(fs::exists(dir / "prefs.json")) << "nothing changed: nothing written";
    store.SetInt("a", 1);
    store.Tick(10.0);
    EXPECT_FALSE(store.IsDirty());
    store.SetInt("a", 2);
    store.Tick(10.5);
    EXPECT_TRUE(store.IsDirty()) << "less than a second since the last flush";
    store.Tick(11.0);
    EXPECT_FALSE(store.IsDirty());
}

} // namespace
