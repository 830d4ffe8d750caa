// The desktop's leaderboard screen: opened by PlayServiceController through the local
// play-games service, listing the best scores kept per leaderboard (SKYVANE_SHOT_DIR keeps the picture).
#include "ui/DialogLeaderboard.h"
#include "app/GameController.h"
#include "data/Preference.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/LocalSocialPlatform.h"
#include "engine/PrefStore.h"
#include "engine/RenderDevice.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/PlayServiceController.h"
#include "ui/DialogManager.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(DialogLeaderboard, OpenLeaderBoardSignsInOnceAndListsTheKeptScores) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("skyvane_boards_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Screen::SetSize(720, 1280);
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    Preference::Instance().DataGame = DataGame();
    auto local = std::make_unique<engine::LocalSocialPlatform>(dir);
    // Ownership passes to Social on the next line, so this plain pointer is kept for the checks
    // and is good only while the platform stays active.
    engine::LocalSocialPlatform* social = local.get();
    engine::Social::SetActive(std::move(local));

    engine::World world;
    // Draws into a picture of the same size as the screen set above, so no window is needed.
    world.AddSystem(std::make_unique<engine::RenderSystem>(engine::RenderDevice::CreateOffscreen(720, 1280)));
    world.NewScene("T");
    auto* root = engine::GameObject::Create("GameController");
    auto* managerObject = engine::GameObject::Create("DialogManager");
    managerObject->transform().SetParent(&root->transform());
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->transform().SetParent(&managerObject->transform());
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Dialogs need a parent rectangle; here it is the canvas built above instead of one from a
    // scene.
    managerObject->AddComponent<DialogManager>()->ParentDialog =
        canvas->GetComponent<engine::RectTransform>();
    auto* playObject = engine::GameObject::Create("PlayServiceController");
    playObject->transform().SetParent(&root->transform());
    PlayServiceController* play = playObject->AddComponent<PlayServiceController>();
    // Added last, so the dialog manager and the play service already exist beneath it.
    root->AddComponent<GameController>();
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(social->IsAuthenticated()) << "never signed in: not asked at start";

    play->PostLevel(23);
    // The lower score goes first, so the list shows 5250 ahead of 4100 only if it is sorted by
    // value and not by the order of posting.
    play->PostScore(4100);
    play->PostScore(5250);
    play->OpenLeaderBoard();
    // Signing in and showing the board both happen within the one call, before any further frame
    // is stepped.
    EXPECT_TRUE(Preference::Instance().DataGame.IsLoginGG);
    EXPECT_EQ(social->ScreensShown(), 1);
    // A third of a second of frames for the dialog to appear and fill in before it is looked up.
    for (int i = 0; i < 20; ++i)
        world.Step(1.0f / 60.0f);
    DialogLeaderboard* dialog = engine::FindObjectOfType<DialogLeaderboard>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->gameObject().ActiveSelf());
    EXPECT_EQ(dialog->TextBoards->GetText(), "LEVEL\n1. 23\n\nSCORE\n1. 5250   2. 4100");
    EXPECT_FALSE(dialog->TextEmpty->gameObject().ActiveSelf());

    // Without the variable the picture goes into the test's own directory and is deleted with it
    // at the end.
    const char* shots = std::getenv("SKYVANE_SHOT_DIR");
    EXPECT_TRUE(world.GetSystem<engine::RenderSystem>()->Device()->SavePng(
        (std::filesystem::path(shots ? shots : dir.string()) / "dialog_leaderboard.png").string()));
    // Takes the platform out of its process-wide place before its directory is deleted, so later
    // tests do not find it. The social pointer must not be used after this.
    engine::Social::SetActive(nullptr);
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    std::filesystem::remove_all(dir);
}

} // namespace
