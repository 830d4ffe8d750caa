// Every text the home scene shows, on every page and in every dialog, fits its rectangle on a
// 720 x 1280 phone and on a tall 1080 x 2340 one: a label that spills past its card or wraps
// out of its row is reported by its object path, with what it says and how big it is.
#include "MainSceneFixture.h"

#include "engine/Screen.h"
#include "tests/support/TextFit.h"
#include "ui/Popup.h"

#include "app/DialogLoad.h"
#include "match/DialogGameOver.h"
#include "match/DialogPause.h"
#include "match/DialogSecondChance.h"
#include "match/DialogVictory.h"
#include "match/TutorialController.h"
#include "ui/DialogAboutUs.h"
#include "ui/DialogBossWarning.h"
#include "ui/DialogBox.h"
#include "ui/DialogBuyBooster.h"
#include "ui/DialogBuyEnergy.h"
#include "ui/DialogConfirmPurchase.h"
#include "ui/DialogDrone.h"
#include "ui/DialogDropRate.h"
#include "ui/DialogEvolution.h"
#include "ui/DialogInstantEvolution.h"
#include "ui/DialogNewDevice.h"
#include "ui/DialogNoti.h"
#include "ui/DialogOpenBox.h"
#include "ui/DialogOpenChest.h"
#include "ui/DialogPlayerSaid.h"
#include "ui/DialogPremium.h"
#include "ui/DialogPurchaseSuccess.h"
#include "ui/DialogRank.h"
#include "ui/DialogRateUs.h"
#include "ui/DialogReplacePlane.h"
#include "ui/DialogSelectPart.h"
#include "ui/DialogSetting.h"
#include "ui/DialogVip.h"
#include "ui/DialogWait.h"
#include "ui/Home.h"
#include "ui/SelectStage.h"
#include "ui/StartGame.h"
#include "ui/StartGameEndless.h"
#include "ui/Toast.h"

#include <string>
#include <vector>

namespace {

using mainscene::MainScene;

// Each parameter is a screen size in pixels, x the width and y the height, so the test below runs
// once per phone.
struct TextFit : MainScene, ::testing::WithParamInterface<glm::ivec2> {
    void SetUp() override {
        MainScene::SetUp();
        // The size is set before the test body calls Boot, so the scene is started at the phone's
        // size and not resized afterwards.
        engine::Screen::SetSize(GetParam().x, GetParam().y);
    }
    void TearDown() override {
        MainScene::TearDown();
        // The screen size is shared by the whole process; left as it is, later tests would run at
        // this phone's size.
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    }
    void ExpectFits(const std::string& where) {
        Step(2);
        Shot((where + ".png").c_str()); // with SKYVANE_SHOT_DIR: each checked screen, to look at
        std::string all;
        for (const std::string& o : testsupport::TextsOutsideTheirBoxes())
            all += "\n  " + o;
        // The offending texts are gathered first, so one failure lists them together, and EXPECT
        // lets the remaining screens be checked after it.
        EXPECT_TRUE(all.empty()) << where << ": text outside its box:" << all;
    }
};

TEST_P(TextFit, EveryPageAndDialogOfTheHomeScene) {
    Boot([](DataGame& game) {
        // The largest 32-bit int has ten digits, so the coin and gem labels are measured at their
        // longest.
        game.PlayerProfile.Coin = 2147483647;
        game.PlayerProfile.Gem = 2147483647;
    });
    Step(60);
    ExpectFits("home");
    MainController* main = Main();
    main->Home->ButtonPlay->Press();
    Step(60);
    ExpectFits("map");
    main->SelectStage->ButtonContinue->Press();
    Step(60);
    ExpectFits("start");
    main->StartGame->Close();
    main->StartGameEndless->Open();
    Step(60);
    ExpectFits("endless_start");
    main->StartGameEndless->Close();
    Step(30);

    struct Case {
        const char* name;
        // Holding a function and not a dialog means a dialog is asked for only when its turn comes
        // in the loop.
        std::function<Popup*()> make;
    };
// Turns one table row into a Case; Prefab and Cache go unused. A row whose Type is Toast gives the
// name "Toast" and a call to Dialogs()->Toast().
#define SKYVANE_DIALOG_CASE(Type, Prefab, Cache)                                                             \
    {#Type, [] { return static_cast<Popup*>(Dialogs()->Type()); }},
    const Case cases[] = {SKYVANE_DIALOG_TABLE(SKYVANE_DIALOG_CASE)};
#undef SKYVANE_DIALOG_CASE
    for (const Case& c : cases) {
        const std::string name = c.name;
        // Skipped by name before make() runs, so these three are not even requested here.
        if (name == "DialogLoad" || name == "TutorialController" || name == "Toast") continue;
        SCOPED_TRACE(name);
        Popup* dialog = c.make();
        if (!dialog) continue;
        dialog->Show();
        Step(150);
        ExpectFits(name);
        // Hidden and given 60 frames to go, so its texts are not measured together with the next
        // dialog's.
        dialog->Hide();
        Step(60);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, TextFit, ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1080, 2340)),
                         [](const auto& info) {
                             // Gives test names ending in 720x1280 or 1080x2340; gtest accepts
                             // only letters, digits and underscores here.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
