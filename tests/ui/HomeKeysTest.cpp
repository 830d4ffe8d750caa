// Keys on the home scene, as the desktop platform hands them over: Escape closes the topmost
// dialog and goes back from the full-screen states as their back buttons do, the arrow keys
// reach only the topmost dialog's buttons, and on the home page itself Escape does nothing.
#include "MainSceneFixture.h"

#include "engine/FindObjects.h"
#include "engine/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "ui/DialogAboutUs.h"
#include "ui/DialogBossWarning.h"
#include "ui/DialogBuyBooster.h"
#include "ui/DialogBuyEnergy.h"
#include "ui/DialogDrone.h"
#include "ui/DialogDropRate.h"
#include "ui/DialogEvolution.h"
#include "ui/DialogInstantEvolution.h"
#include "ui/DialogNoti.h"
#include "ui/DialogOpenChest.h"
#include "ui/DialogRank.h"
#include "ui/DialogRateUs.h"
#include "ui/DialogReplacePlane.h"
#include "ui/DialogSetting.h"
#include "ui/GiftCodeField.h"
#include "ui/Home.h"
#include "ui/SelectStage.h"
#include "ui/StartGame.h"
#include "ui/SwipeMenu.h"
#include "ui/Tab.h"

#include <SDL.h>

namespace {

using mainscene::MainScene;

struct HomeKeys : MainScene {
    engine::SdlPlatform platform; // never started: it only turns SDL events into input

    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        platform.HandleEvent(*world, e);
        e.type = SDL_KEYUP;
        platform.HandleEvent(*world, e);
        Step();
    }
    engine::EventSystem* Events() { return engine::EventSystem::Current(); }
};

TEST_F(HomeKeys, EscapeClosesTheTopmostDialogAndArrowsStayOnIt) {
    Boot();
    struct Case {
        const char* name;
        std::function<Popup*()> make;
        int frames; // until its way out shows
    };
    const Case cases[] = {
        {"setting", [] { return Dialogs()->DialogSetting(); }, 20},
        {"buy energy", [] { return Dialogs()->DialogBuyEnergy(); }, 130}, // the close comes after 2 s
        {"about us", [] { return Dialogs()->DialogAboutUs(); }, 2},
        {"notice", [] { return Dialogs()->DialogNoti(); }, 20},
        {"rate us", [] { return Dialogs()->DialogRateUs(); }, 20},
        {"drop rate", [] { return Dialogs()->DialogDropRate(); }, 20},
        {"buy booster", [] { return Dialogs()->DialogBuyBooster(); }, 20},
        {"ranking", [] { return Dialogs()->DialogRank(); }, 20},
        {"evolution", [] { return Dialogs()->DialogEvolution(); }, 20},
        {"instant evolution", [] { return Dialogs()->DialogInstantEvolution(); }, 20},
        {"replace plane", [] { return Dialogs()->DialogReplacePlane(); }, 20},
        {"drone", [] { return Dialogs()->DialogDrone(); }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Popup* dialog = c.make();
        ASSERT_TRUE(dialog);
        dialog->Show();
        Step(c.frames);
        // Every way the arrows go, the focus stays on this dialog's buttons.
        for (SDL_Keycode k : {SDLK_DOWN, SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_DOWN, SDLK_UP}) {
            Key(k);
            ASSERT_TRUE(Events()->FocusShown());
            ASSERT_NE(Events()->Focused(), nullptr);
            EXPECT_TRUE(Events()->Focused()->transform().IsChildOf(&dialog->transform()))
                << Events()->Focused()->gameObject().Name << " is not on the dialog";
        }
        Key(SDLK_ESCAPE);
        EXPECT_FALSE(Shown(dialog));
        EXPECT_TRUE(Shown(Main()->Home.Get())) << "the home page stays under it";
    }

    // Two dialogs open: Escape closes the upper one only.
    Dialogs()->DialogSetting()->Show();
    Dialogs()->DialogAboutUs()->Show();
    Step(20);
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown(Dialogs()->DialogAboutUs()));
    EXPECT_TRUE(Shown(Dialogs()->DialogSetting()));
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown(Dialogs()->DialogSetting()));
}

TEST_F(HomeKeys, EscapeGoesBackFromTheStartDialogToTheMapToHomeWhereItDoesNothing) {
    Boot();
    MainController* main = Main();
    main->Home->ButtonPlay->Press();
    main->SelectStage->ButtonContinue->Press();
    Step(30);
    ASSERT_TRUE(Shown(main->StartGame.Get()));
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown(main->StartGame.Get()));
    EXPECT_TRUE(Shown(main->SelectStage.Get())) << "back from the start dialog is the map";
    Step(30);
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown(main->SelectStage.Get()));
    EXPECT_TRUE(Shown(main->SwipeMenu.Get())) << "back from the map is home";
    EXPECT_TRUE(Shown(main->Home.Get()));

    Step(30);
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Shown(main->SwipeMenu.Get()));
    EXPECT_EQ(main->SwipeMenu->MinTabIndex, SwipeMenu::HOME_PAGE);
    EXPECT_EQ(Dialogs()->GetNumberActiveDialog(), 0) << "Escape on the home page opens nothing";
}

TEST_F(HomeKeys, EscapeOnASidePageOfTheSwipeMenuTurnsToTheHomePage) {
    Boot();
    MainController* main = Main();
    for (int page : {0, 1, 3, 4}) {
        main->TabOption->Buttons[page]->Press();
        Step(30);
        ASSERT_EQ(main->SwipeMenu->MinTabIndex, page);
        Key(SDLK_ESCAPE);
        Step(30);
        EXPECT_EQ(main->SwipeMenu->MinTabIndex, SwipeMenu::HOME_PAGE) << "page " << page;
        EXPECT_EQ(main->TabOption->Value, MainController::HOME_TAB) << "page " << page;
    }
    // A dialog open over a side page, its close not shown yet: Escape leaves both as they are.
    main->TabOption->Buttons[4]->Press();
    Step(30);
    Dialogs()->DialogBuyEnergy()->Show();
    Step(20);
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Shown(Dialogs()->DialogBuyEnergy()));
    EXPECT_EQ(main->SwipeMenu->MinTabIndex, 4);
}

// The dialogs whose way out by key used to be missing or took two presses.
TEST_F(HomeKeys, EveryDialogHasAKeyWayOutAtTheFirstPress) {
    Boot();
    MainController* main = Main();
    // The daily bonus: Escape before a pick closes it and keeps the day's pick; after a pick,
    // Escape claims.
    Game().IsDailyBonus = true;
    main->Home->InitInfo();
    ASSERT_TRUE(Shown(main->Home->ButtonDailyBonus.Get()));
    main->Home->ButtonDailyBonus->Press();
    DialogDailyBonus* bonus = Dialogs()->DialogDailyBonus();
    ASSERT_NE(bonus, nullptr);
    Step(30);
    ASSERT_TRUE(Shown(bonus));
    Key(SDLK_ESCAPE);
    Step(30);
    EXPECT_FALSE(Shown(bonus));
    EXPECT_TRUE(Game().IsDailyBonus) << "nothing picked, nothing used up";
    EXPECT_TRUE(Shown(main->Home->ButtonDailyBonus.Get())) << "the home button is back";
    main->Home->ButtonDailyBonus->Press();
    Step(30);
    ASSERT_FALSE(bonus->Items.empty());
    bonus->Items[0]->Button->Press();
    Step(30);
    ASSERT_TRUE(Shown(bonus->ButtonClaim.Get()));
    Key(SDLK_ESCAPE);
    Step(30);
    EXPECT_FALSE(Shown(bonus));
    EXPECT_FALSE(bonus->OnClaim()) << "claimed by the Escape already";
    EXPECT_FALSE(Game().IsDailyBonus);

    // A notice: the first Enter presses OK (it does not only show the focus).
    int okays = 0;
    Dialogs()->DialogNoti()->Show("Saved.", "NOTICE", [&okays] { ++okays; });
    Step(20);
    ASSERT_FALSE(Events()->FocusShown());
    Key(SDLK_RETURN);
    EXPECT_EQ(okays, 1);
    Step(30);
    EXPECT_FALSE(Shown(Dialogs()->DialogNoti()));

    // The gift-code field in the settings: one Escape leaves the field and closes the settings.
    DialogSetting* setting = Dialogs()->DialogSetting();
    setting->Show();
    Step(20);
    GiftCodeField* gift = engine::FindObjectOfType<GiftCodeField>(true);
    ASSERT_TRUE(gift && gift->Field);
    gift->Field->Focus();
    ASSERT_TRUE(gift->Field->IsFocused());
    Key(SDLK_ESCAPE);
    Step(30);
    EXPECT_FALSE(gift->Field->IsFocused());
    EXPECT_FALSE(Shown(setting));

    // The boss warning's one button is its way out.
    DialogBossWarning* warning = Dialogs()->DialogBossWarning();
    ASSERT_NE(warning, nullptr);
    warning->Show();
    Step(30);
    Key(SDLK_ESCAPE);
    Step(30);
    EXPECT_FALSE(Shown(warning));
}

} // namespace
