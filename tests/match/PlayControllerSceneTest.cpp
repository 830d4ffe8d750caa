// The shipped "Play" scene opened on its own, as `skyvane --scene Play` does: the match sets
// itself up from the saved selection and answers a finger like the real game.
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "combat/Boundary.h"
#include "combat/CameraController.h"
#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "combat/PowerCore.h"
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "engine/Camera.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/LevelController.h"
#include "match/PlayController.h"
#include "tests/support/FreshGame.h"

#include <gtest/gtest.h>

namespace {

constexpr float DT = 1.0f / 60;

struct PlayScene : ::testing::Test {
    testsupport::FreshGame fresh;
    engine::World world;
    engine::InputInjector* finger = nullptr;
    std::string log;

    void SetUp() override {
        Preference::Instance().DataGame = DataGame();
        engine::Random::InitState(5);
        engine::Physics2D::Install(world);
        finger = &engine::InputSystem::Ensure(world).Injector();
        engine::Log::SetCapture(&log); // the pilot's talk and the advert bridge's lines
    }
    void TearDown() override {
        engine::Log::SetCapture(nullptr);
        GameClock::UseSystemClock();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(DT);
    }
    void Open() {
        ASSERT_TRUE(world.LoadScene("Play"));
        Step(2);
    }
    static glm::vec2 Screen(float x, float y) { return {360.0f + 100.0f * x, 640.0f + 100.0f * y}; }
};

TEST_F(PlayScene, OpensTheTutorialMatchWithTheFullGroup) {
    Open();
    PlayController* match = PlayController::Instance();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);
    Player* player = match->Player.Get();
    ASSERT_NE(player, nullptr);
    MainFighter* fighter = player->MainFighter.Get();
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(player->TinyL && player->TinyR && player->PowerCore);
    EXPECT_EQ(fighter->GetCurrentBooster(), 3); // the tutorial's start
    ASSERT_NE(match->PlacedLevel(), nullptr);
    EXPECT_TRUE(match->LevelController) << "the tutorial stage's spawner";
    EXPECT_GT(DataManager::Instance().MatchData.TotalEnemy, 0);
    ASSERT_TRUE(match->CameraController);
    EXPECT_NEAR(match->CameraController->Width, 7.2f, 1e-3f);
    EXPECT_EQ(match->Warnings.size(), 3u);
    // The fighter knows the visible field, so enemies on screen can be hit.
    PlayerMoving* moving = fighter->PlayerMoving.Get();
    ASSERT_NE(moving, nullptr);
    EXPECT_LT(moving->RealBorders.MinX, moving->Borders.MinX + 1e-4f);
    EXPECT_GT(moving->RealBorders.MaxY, moving->Borders.MaxY - 1e-4f);
}

TEST_F(PlayScene, ACampaignStageIsPlacedFromTheSavedStage) {
    Preference::Instance().DataGame.IsFirstTimeOpen = false;
    Preference::Instance().DataGame.CurrentStage = 1;
    Open();
    PlayController* match = PlayController::Instance();
    ASSERT_NE(match, nullptr);
    ASSERT_NE(match->PlacedLevel(), nullptr);
    EXPECT_EQ(match->PlacedLevel()->Name.rfind("Stage2", 0), 0u) << match->PlacedLevel()->Name;
}

TEST_F(PlayScene, TheFingerSteersAndLiftingItSlowsTheMatch) {
    Preference::Instance().DataGame.IsFirstTimeOpen = false;
    Preference::Instance().DataGame.ModeControl = 0;
    Open();
    Step(40); // the fighter's entry
    MainFighter* fighter = PlayController::Instance()->Player->MainFighter.Get();
    ASSERT_NE(fighter, nullptr);
    finger->Press(Screen(1, -2));
    Step(40);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NEAR(fighter->transform().Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(fighter->transform().Position().y, -1.0f, 0.05f);
    finger->Release();
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
}

// The first start as the game runs it: "Load" opens "Play" for the tutorial through the scene
// flow, which announces the scene to the match; the tutorial cannot be lost, and its end takes
// the player home with the tutorial done.
TEST_F(PlayScene, TheFirstStartTutorialRunsThroughTheShellAndEndsAtHome) {
    GameClock::SetNow(DateTime(2026, 5, 2, 18, 0));
    ASSERT_TRUE(world.LoadScene("Load"));
    Step(400);
    ASSERT_EQ(world.ActiveScene().Name(), "Play");
    ASSERT_TRUE(GameController::ScreenManager);
    auto* match = dynamic_cast<PlayController*>(GameController::ScreenManager->CurrentStage.Get());
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match, GameController::ScreenManager->PlayController.Get());
    ASSERT_TRUE(match->Player && match->Player->MainFighter) << "the match was opened by the scene flow";
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);

    match->GameOver(); // the fighter falls
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::GAMEOVER);
    Step(static_cast<int>(12.0f / DT)); // the last line types out and is read whole first
    EXPECT_EQ(world.ActiveScene().Name(), "Main");
    EXPECT_FALSE(Preference::Instance().DataGame.IsFirstTimeOpen);
}

} // namespace
