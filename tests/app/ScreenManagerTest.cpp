/*
 * Checks the order in which a scene change closes the old stage, runs its callback and opens the
 * new one. Scenes come from a temporary folder, and the stage in each writes its open and close
 * calls to the shared Events() list, which the tests compare as a whole. Changes run over several
 * frames, so a test requests one, steps the world and then looks. Opening a scene during setup
 * leaves entries in the list, so the tests clear it before the part they examine.
 */
#include "ShellTestSupport.h"

#include "engine/Time.h"

using namespace shelltest;
using Scene = ScreenManager::GAME_SCENE;

// The scene files name the component type as text, so it has to be registered before
// "RecordingStage" can be created from them.
SKYVANE_REGISTER_COMPONENT(RecordingStage);

namespace {

// `content` is built with the fixture object, before SetUp runs, so the content root already
// points at the temporary folder when the world takes its first step. "Load" is left out of the
// scenes, and the failed-load test depends on that.
struct ScreenManagerTest : ShellFixture {
    TempContent content{{{"Main", StageScene("Main")}, {"Play", StageScene("Play")}}};
};

} // namespace

TEST_F(ScreenManagerTest, ChangeClosesOldStageThenCallsBackThenOpensNewOneAfterASecond) {
    Open(Scene::MAIN);
    ASSERT_EQ(Events(), (std::vector<std::string>{"open:Main"}));
    Events().clear();

    engine::Time::SetTimeScale(0.1f); // a change always runs at full speed
    screens->OpenStage(Scene::PLAY, [] { Events().push_back("callback"); });
    EXPECT_TRUE(ScreenManager::IsLoadScreen);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Events().empty()) << "the old stage is closed at the end of the frame, not at once";

    // One frame closes the old stage and moves GameScene and Back on, although the new scene has
    // not been opened yet.
    Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"close:Main"}));
    EXPECT_EQ(screens->GameScene, Scene::PLAY);
    EXPECT_EQ(screens->Back, Scene::MAIN);

    // The loading screen stays up for one second of game time after the load.
    Step(55);
    // 1 + 55 frames are about 0.93 s, still short of the second. The 10 frames that follow make
    // 1.1 s, and the callback and the opening must both have come by then.
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_TRUE(ScreenManager::IsLoadScreen);
    Step(10);
    EXPECT_EQ(Events(), (std::vector<std::string>{"close:Main", "callback", "open:Play"}));
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
    ASSERT_TRUE(screens->CurrentStage);
    EXPECT_EQ(static_cast<RecordingStage*>(screens->CurrentStage.Get())->Label, "Play");
    EXPECT_EQ(engine::World::Current().ActiveScene().Name(), "Play");
}

TEST_F(ScreenManagerTest, NewerChangeAbandonsTheRunningOne) {
    Open(Scene::MAIN);
    // Overtaken before its load, and after its load while it waits out its second.
    for (int framesBefore : {0, 1, 30}) {
        SCOPED_TRACE(framesBefore);
        Events().clear();
        screens->OpenStage(Scene::PLAY, [] { Events().push_back("callback:first"); });
        Step(framesBefore);
        screens->OpenStage(Scene::MAIN, [] { Events().push_back("callback:second"); });
        // Two seconds are enough for the second change and would also let the first one finish if
        // it were still running. A "callback:first" entry would then show up in the list.
        Step(120);
        std::vector<std::string> expected = {"close:Main", "callback:second", "open:Main"};
        // After the first load, the abandoned scene is the one being closed.
        if (framesBefore == 30) expected = {"close:Main", "close:Play", "callback:second", "open:Main"};
        EXPECT_EQ(Events(), expected);
        EXPECT_EQ(screens->GameScene, Scene::MAIN);
        EXPECT_FALSE(ScreenManager::IsLoadScreen);
        EXPECT_EQ(engine::World::Current().ActiveScene().Name(), "Main");
    }
}

TEST_F(ScreenManagerTest, SceneThatCannotLoadLeavesTheOpenSceneRunning) {
    Open(Scene::MAIN);
    Events().clear();
    std::string log;
    engine::Log::SetCapture(&log);
    Open(Scene::LOAD); // this content has no "Load" scene
    engine::Log::SetCapture(nullptr);
    // The stage has already been closed when the load fails, so it is opened again. Without that
    // second call the old scene would stay up with a closed stage.
    EXPECT_EQ(Events(), (std::vector<std::string>{"close:Main", "open:Main"}));
    EXPECT_EQ(screens->GameScene, Scene::MAIN);
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
    EXPECT_NE(log.find("'Load' could not be opened"), std::string::npos) << log;
}
