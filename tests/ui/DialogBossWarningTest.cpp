// The warning before the first boss (shipped template): when it opens, what it marks, what its
// button does.
#include "ui/DialogBossWarning.h"
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/DialogManager.h"

#include <gtest/gtest.h>

namespace {

// ShouldOpen gets everything it needs as arguments, so the rule is checked here without a world or
// a dialog. The four refusing rows each differ from the opening one in the condition they test.
// Stage 4 is the fifth stage because stages count from zero.
TEST(DialogBossWarningRule, OnlyBeforeTheFifthStageWhilePendingAndAffordable) {
    struct Case {
        int stage;
        bool pending;
        int coins, price;
        bool open;
    };
    const Case cases[] = {
        {4, true, 500, 500, true},   // exactly affordable
        {4, true, 499, 500, false},  // cannot afford it: the match starts normally
        {4, false, 900, 500, false}, // the lesson is done
        {3, true, 900, 500, false},  {5, true, 900, 500, false},
    };
    // All rows share one expectation, so the streamed inputs are what tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(DialogBossWarning::ShouldOpen(c.stage, c.pending, c.coins, c.price), c.open)
            << c.stage << " " << c.pending << " " << c.coins << "/" << c.price;
}

TEST(DialogBossWarningDialog, OpeningMarksTheLessonAndTheButtonLeadsToTheUpgrade) {
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    Preference::Instance().DataGame = DataGame();
    // Starts as false, so the true seen after Show can only have been written by opening the
    // dialog.
    Preference::Instance().DataGame.TutorialInfo.FirstUpgrade = false;
    engine::World world;
    world.NewScene("T");
    auto* root = engine::GameObject::Create("GameController");
    auto* manager = engine::GameObject::Create("DialogManager");
    manager->transform().SetParent(&root->transform());
    auto* canvas = engine::GameObject::Create("DialogCanvas");
    canvas->transform().SetParent(&manager->transform());
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* holder = engine::GameObject::Create("Dialogs");
    holder->transform().SetParent(&canvas->transform(), false);
    holder->AddComponent<engine::RectTransform>()->SetStretched();
    auto* dialogs = manager->AddComponent<DialogManager>();
    dialogs->ParentDialog = holder->GetComponent<engine::RectTransform>();
    // Must be set before the first DialogBossWarning() call, which makes the dialog from this
    // template.
    dialogs->BossWarningPrefab.Path = "Prefabs/UI/Dialogs/DialogBossWarning";
    root->AddComponent<GameController>();
    world.Step(1.0f / 60);

    DialogBossWarning* d = dialogs->DialogBossWarning();
    ASSERT_NE(d, nullptr);
    int taken = 0;
    // The lambda holds a reference to taken, so the counter has to outlive the click below.
    d->GoToUpgrade = [&taken] { ++taken; };
    d->Show();
    world.Step(1.0f / 60);
    EXPECT_TRUE(Preference::Instance().DataGame.TutorialInfo.FirstUpgrade) << "the lesson is pending";
    ASSERT_TRUE(d->ButtonUpgrade);
    // Fires the click event directly, without pointer input. The count is read before another
    // frame runs, so GoToUpgrade has to be called within the click itself.
    d->ButtonUpgrade->OnClick.Invoke();
    EXPECT_EQ(taken, 1);
    // The dialog is given one frame to close before its active state is read.
    world.Step(1.0f / 60);
    EXPECT_FALSE(d->gameObject().ActiveSelf()) << "closed on the way to the upgrade";
    Preference::ResetInstance();
}

} // namespace
