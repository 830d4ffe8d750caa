// The start-up path as the game runs it headless: "Load" from content, the save document,
// the first-start tutorial, later starts, and saving on pause and quit.
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "data/SaveXml.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "match/PlayController.h"
#include "ui/DialogManager.h"
#include "ui/DialogNoti.h"

#include "tests/support/FreshGame.h"
#include "ui/MainController.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Each test boots the whole game in a world of its own and judges it by three things: the active
// scene, the text in the preference store and the captured log.
struct BootTest : ::testing::Test {
    testsupport::FreshGame fresh;

    void SetUp() override {
        // A fixed clock keeps the daily roll-over and the saved times independent of the machine's
        // date.
        GameClock::SetNow(DateTime(2026, 5, 2, 18, 0));
        engine::Log::SetCapture(&log);
        // The advert bridge's page requests are debug lines.
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
    }
    // The log capture, log level and clock are process-wide. The capture also points at a member
    // of this fixture, so it has to be dropped before the fixture is destroyed.
    void TearDown() override {
        engine::Log::SetCapture(nullptr);
        engine::Log::SetMinLevel(engine::LogLevel::Info);
        GameClock::UseSystemClock();
    }

    // Returns the raw text in the store, not the document in memory, so a test sees what was
    // really written.
    static std::string Stored() { return engine::PrefStore::Instance().GetString(Preference::DATA); }
    static std::string SceneName() { return engine::World::Current().ActiveScene().Name(); }
    static void Step(engine::World& world, int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
    // Boots "Load" as the game does and runs `frames` frames.
    static void Boot(engine::World& world, int frames = 400) {
        // A failed ASSERT leaves only this function, not the calling test, which is why the tests
        // check the scene again. The default 400 frames are about 6.7 s of game time.
        ASSERT_TRUE(world.LoadScene("Load"));
        Step(world, frames);
    }

    std::string log;
};

TEST_F(BootTest, FirstStartSavesTheDefaultsAndOpensThePlaySceneForTheTutorial) {
    engine::World world;
    Boot(world);
    ASSERT_TRUE(engine::PrefStore::Instance().HasKey(Preference::DATA)) << log;
    EXPECT_EQ(SceneName(), "Play");
    // Launching alone does not use up the first start; the flag stays set until the tutorial is
    // over and home has opened.
    EXPECT_TRUE(Preference::Instance().DataGame.IsFirstTimeOpen);
    ASSERT_TRUE(GameController::ScreenManager);
    auto* stage = dynamic_cast<PlayController*>(GameController::ScreenManager->CurrentStage.Get());
    ASSERT_NE(stage, nullptr) << "the tutorial match";
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
    EXPECT_NE(log.find("加载完成"), std::string::npos);
    EXPECT_EQ(log.find("Start_mainPag"), std::string::npos) << "the first launch goes straight into play";

    // The fighter falling in the tutorial ends it once the pilot's last line has been read; the
    // home scene's opening saves that.
    stage->GameOver();
    // 12 s of game time, enough for the last line and the change of scene.
    Step(world, 12 * 60);
    EXPECT_EQ(SceneName(), "Main");
    EXPECT_FALSE(Preference::Instance().DataGame.IsFirstTimeOpen);
    auto stored = SaveXml::Read(Stored());
    ASSERT_TRUE(stored.Game);
    EXPECT_FALSE(stored.Game->IsFirstTimeOpen);
}

TEST_F(BootTest, LaterStartOpensMainWhoseOpeningSavesTheDocument) {
    DataGame game;
    game.IsFirstTimeOpen = false;
    game.PlayerProfile.Coin = 777;
    // Written by the same serializer the game uses, so the comparisons below can be made on the
    // whole text.
    const std::string before = SaveXml::Write(game);
    engine::PrefStore::Instance().SetString(Preference::DATA, before);

    engine::World world;
    Boot(world);
    EXPECT_EQ(SceneName(), "Main");
    ASSERT_TRUE(GameController::ScreenManager);
    EXPECT_NE(dynamic_cast<MainController*>(GameController::ScreenManager->CurrentStage.Get()), nullptr);
    EXPECT_NE(log.find("加载完成1"), std::string::npos);
    // The page request's parameters are compact JSON, so the member can be matched without spaces.
    // The line is in the log only because SetUp lowers the level to Debug.
    EXPECT_NE(log.find("\"name\":\"Load_end\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"name\":\"Start_mainPag\""), std::string::npos);
    // The daily roll-over changed the document in memory; the opening wrote it.
    EXPECT_NE(Stored(), before);
    // Equal texts show that the opening left no change in memory unsaved.
    EXPECT_EQ(Stored(), SaveXml::Write(Preference::Instance().DataGame));
    EXPECT_EQ(Preference::Instance().DataGame.PlayerProfile.Coin, 777);
}

TEST_F(BootTest, PauseResumeAndQuitSaveWithTheLastOnlineTime) {
    DataGame game;
    game.IsFirstTimeOpen = false;
    engine::PrefStore::Instance().SetString(Preference::DATA, SaveXml::Write(game));
    engine::World world;
    Boot(world);
    ASSERT_EQ(SceneName(), "Main");

    const DateTime pausedAt(2026, 5, 2, 19, 30);
    GameClock::SetNow(pausedAt);
    // Changed in memory only, so 42 can reach the store only through the save made by the pause.
    Preference::Instance().DataGame.PlayerProfile.Gem = 42;
    world.SendApplicationPause(true);
    auto stored = SaveXml::Read(Stored());
    ASSERT_TRUE(stored.Game);
    EXPECT_EQ(stored.Game->LastOnlineTime, pausedAt.Ticks());
    EXPECT_EQ(stored.Game->PlayerProfile.Gem, 42);

    // Resuming saves without moving the time.
    GameClock::SetNow(DateTime(2026, 5, 2, 20, 0));
    // A new value shows that resuming does save, while the clock, now half an hour on, shows that
    // the time stays at 19:30.
    Preference::Instance().DataGame.PlayerProfile.Gem = 43;
    world.SendApplicationPause(false);
    stored = SaveXml::Read(Stored());
    EXPECT_EQ(stored.Game->PlayerProfile.Gem, 43);
    EXPECT_EQ(stored.Game->LastOnlineTime, pausedAt.Ticks());

    // Quitting stamps the time again, so the stored value moves from 19:30 to 21:15.
    const DateTime quitAt(2026, 5, 2, 21, 15);
    GameClock::SetNow(quitAt);
    world.SendApplicationQuit();
    stored = SaveXml::Read(Stored());
    EXPECT_EQ(stored.Game->LastOnlineTime, quitAt.Ticks());
}

TEST_F(BootTest, UnreadableSaveBootsOnDefaultsAndIsNeverWrittenOver) {
    // Cut off in the middle of an element, so it cannot be parsed; the text must come through the
    // whole run byte for byte.
    const std::string damaged = "<DataGame><PlayerProfile><Coin>12";
    engine::PrefStore::Instance().SetString(Preference::DATA, damaged);
    engine::World world;
    Boot(world);
    EXPECT_EQ(SceneName(), "Play") << "defaults: the tutorial comes first";
    // With a readable save each of these three events writes the document; here none of them may
    // touch it.
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    EXPECT_EQ(Stored(), damaged);
    EXPECT_NE(log.find("cannot be read"), std::string::npos);
}

// Whatever went wrong with the save is told once, at home (never over the tutorial match), with
// the place where the player's old data lies.
TEST_F(BootTest, TheHomeSceneTellsOnceWhatHappenedToTheSave) {
    namespace fs = std::filesystem;
    // Past the tutorial, so a boot that can read this document opens Main, and one that falls back
    // on defaults opens Play.
    DataGame later;
    later.IsFirstTimeOpen = false;
    const nlohmann::json doc = {{Preference::DATA, SaveXml::Write(later)}};
    // One way for a save to go wrong: the contents of prefs.json, whether reading it fails, and a
    // piece of text the notice must contain.
    struct Case {
        const char* name;
        std::string file;
        bool readFails;
        const char* says;
    };
    // The three cases fail at different depths: a value of the wrong kind beside a good document,
    // a good file that cannot be read, and a well-formed file whose document is broken.
    const Case cases[] = {
        {"a bad key", nlohmann::json{{Preference::DATA, SaveXml::Write(later)}, {"reward_id", 1.5}}.dump(),
         false, "prefs.json.unreadable-"},
        {"a read error", doc.dump(), true, "was left as it is"},
        {"a damaged document", nlohmann::json{{Preference::DATA, "<DataGame><Coin>1"}}.dump(), false,
         "Nothing is saved this time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir =
            fs::temp_directory_path() / ("skyvane-boot-notice-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << c.file;
        // The preference instance outlives a world, so each case starts with a new one and not
        // with the previous case's document and notice.
        Preference::ResetInstance();
        auto& store = engine::PrefStore::Instance();
        // The failing reader has to be in place before Open, which reads the file.
        if (c.readFails)
            store.Ops().Read = [](const fs::path&, size_t) {
                engine::PrefStore::FileRead r;
                r.State = engine::PrefStore::FileRead::Status::FAILED;
                r.Reason = "Input/output error";
                return r;
            };
        store.Open(dir);
        {
            // The inner block ends the world before the store is closed and its folder removed.
            engine::World world;
            Boot(world);
            auto* dialogs = GameController::DialogManager.Get();
            ASSERT_NE(dialogs, nullptr);
            // A boot on defaults lands in the tutorial, where the notice must wait; losing the
            // match leads home, where all cases meet again.
            if (SceneName() == "Play") {
                EXPECT_FALSE(dialogs->DialogNoti()->gameObject().ActiveSelf()) << "not over the match";
                auto* stage =
                    dynamic_cast<PlayController*>(GameController::ScreenManager->CurrentStage.Get());
                ASSERT_NE(stage, nullptr);
                stage->GameOver();
                Step(world, 12 * 60); // the pilot's last line, read whole
            }
            ASSERT_EQ(SceneName(), "Main");
            DialogNoti* noti = dialogs->DialogNoti();
            EXPECT_TRUE(noti->gameObject().ActiveSelf());
            const std::string content = noti->TextContent ? noti->TextContent->GetText() : "";
            EXPECT_NE(content.find(c.says), std::string::npos) << content;
            // The player must be told the folder where the old data lies, whatever the cause.
            EXPECT_NE(content.find(dir.string()), std::string::npos) << content;
            // Once: the next opening of the home scene says nothing more.
            noti->Hide();
            GameController::ScreenManager->OpenStage(ScreenManager::GAME_SCENE::MAIN);
            Step(world, 120);
            ASSERT_EQ(SceneName(), "Main");
            EXPECT_FALSE(dialogs->DialogNoti()->gameObject().ActiveSelf());
            // Showing the notice used it up, so nothing is left for a later opening to take.
            EXPECT_FALSE(Preference::Instance().TakeNotice().has_value());
        }
        // The store is shared by the whole process, so it is closed and given its real file
        // operations back before the next case or test uses it.
        store.Close();
        store.SetFileOps(engine::PrefStore::RealFileOps());
        fs::remove_all(dir);
    }
}

// A save that starts failing while the player is at home is told there at once, and the notice
// goes when saving works again.
TEST_F(BootTest, ASaveFailureIsToldOnTheScreenAtOnceAndTakenBackWhenSavingWorks) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("skyvane-boot-failing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    DataGame home;
    home.IsFirstTimeOpen = false;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the store opens it.
    std::ofstream(dir / "prefs.json") << nlohmann::json{{Preference::DATA, SaveXml::Write(home)}}.dump();
    Preference::ResetInstance();
    auto& store = engine::PrefStore::Instance();
    store.Open(dir);
    {
        engine::World world;
        // Gives the store its turn at the end of each frame, so its work goes on while Step runs.
        world.OnFrameEnd = [&store](double now) { store.Tick(now); }; // as the game's run loop does
        Boot(world);
        ASSERT_EQ(SceneName(), "Main");
        DialogNoti* noti = GameController::DialogManager->DialogNoti();
        ASSERT_FALSE(noti->gameObject().ActiveSelf());

        // Writing breaks only after a normal boot, so the notice can come only from a failure that
        // began at home.
        store.Ops().WriteNew = [](const fs::path&, std::string_view) {
            return std::make_error_code(std::errc::no_space_on_device);
        };
        // Changes the document first, so the save has something new to write.
        Preference::Instance().DataGame.PlayerProfile.Coin += 5;
        Preference::Instance().SaveData();
        // 150 frames are 2.5 s, in which the failure has to be noticed and shown without a change
        // of scene.
        Step(world, 150);
        ASSERT_TRUE(noti->gameObject().ActiveSelf()) << "told on the home screen, not at the next return";
        EXPECT_NE(noti->TextContent->GetText().find("could not be saved"), std::string::npos);

        // Only the broken operation is put back. The test asks for no further save, so recovery
        // has to come from the frames that follow.
        store.Ops().WriteNew = engine::PrefStore::RealFileOps().WriteNew;
        Step(world, 150);
        EXPECT_FALSE(store.WriteFailing());
        EXPECT_FALSE(noti->gameObject().ActiveSelf()) << "withdrawn once saving works";
        EXPECT_FALSE(Preference::Instance().TakeNotice().has_value()) << "and not told again later";
    }
    store.Close();
    store.SetFileOps(engine::PrefStore::RealFileOps());
    fs::remove_all(dir);
}

} // namespace
