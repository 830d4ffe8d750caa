// Keys on the home scene, as the desktop platform hands them over: Escape closes the topmost
// dialog and goes back from the full-screen states as their back buttons do, the arrow keys
// reach only the topmost dialog's buttons, and on the home page itself Escape does nothing.
#include "MainSceneFixture.h"

#include "engine/FindObjects.h"
#include "engine/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "ui/BoosterItem.h"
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
#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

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

    struct Box {
        engine::Button* button;
        glm::vec2 min, max;
    };
    std::vector<Box> Boxes() {
        std::vector<Box> out;
        for (engine::Button* b : Events()->ReachableButtons(true)) {
            Box box{b, {}, {}};
            if (engine::EventSystem::ButtonRect(*b, box.min, box.max)) out.push_back(box);
        }
        return out;
    }
    static std::string Describe(const Box& b) {
        std::ostringstream s;
        s << b.button->gameObject().Name << " [" << b.min.x << "," << b.min.y << " - " << b.max.x << ","
          << b.max.y << "]";
        return s.str();
    }
    // The nearest button in a direction: of those whose centre lies ahead of the focused one's,
    // the nearest in its row (Left/Right) or column (Up/Down) by edge gap, then centre offset;
    // but going up or down, buttons out of the column lying wholly before that one come first,
    // as do all buttons when none is in line, ranked by edge gap along plus twice the edge gap
    // across, then centre offset. Ties to the first drawn; the focused button itself when none
    // lies that way.
    static engine::Button* Nearest(const std::vector<Box>& boxes, const Box& from, glm::vec2 dir) {
        const int a = dir.x != 0.0f ? 0 : 1, c = 1 - a;
        const float sign = dir[a];
        auto centre = [](const Box& b, int axis) { return (b.min[axis] + b.max[axis]) / 2; };
        auto nearEdge = [&](const Box& b) { return sign > 0 ? b.min[a] : -b.max[a]; };
        auto farEdge = [&](const Box& b) { return sign > 0 ? b.max[a] : -b.min[a]; };
        struct Rank {
            const Box* box;
            bool inLine;
            float along, across, offset;
        };
        std::vector<Rank> ahead;
        for (const Box& to : boxes) {
            if (to.button == from.button || (centre(to, a) - centre(from, a)) * sign <= 1.0f) continue;
            float across = std::max({0.0f, to.min[c] - from.max[c], from.min[c] - to.max[c]});
            ahead.push_back({&to, across == 0.0f, std::max(0.0f, nearEdge(to) - farEdge(from)), across,
                             std::abs(centre(to, c) - centre(from, c))});
        }
        auto first = [](std::vector<Rank> pool, auto key) { // stable: the first drawn on ties
            std::stable_sort(pool.begin(), pool.end(),
                             [&](const Rank& x, const Rank& y) { return key(x) < key(y); });
            return pool.empty() ? nullptr : pool.front().box->button;
        };
        auto byLine = [](const Rank& r) { return std::pair(r.along, r.offset); };
        auto byAll = [](const Rank& r) { return std::pair(r.along + 2 * r.across, r.offset); };
        std::vector<Rank> inLine, rest;
        for (const Rank& r : ahead)
            (r.inLine ? inLine : rest).push_back(r);
        if (ahead.empty()) return from.button;
        if (inLine.empty()) return first(rest, byAll);
        engine::Button* line = first(inLine, byLine);
        if (a == 0) return line;
        const Box* lineBox = nullptr;
        for (const Rank& r : inLine)
            if (r.box->button == line) lineBox = r.box;
        std::erase_if(rest, [&](const Rank& r) { return farEdge(*r.box) > nearEdge(*lineBox); });
        return rest.empty() ? line : first(rest, byAll);
    }
    // From every button a key can reach, every arrow goes to the nearest button that way.
    void ExpectEveryArrowGoesToTheNearest(const std::string& screen) {
        const std::vector<Box> boxes = Boxes();
        ASSERT_FALSE(boxes.empty()) << screen;
        const std::pair<SDL_Keycode, glm::vec2> arrows[] = {
            {SDLK_UP, {0, 1}}, {SDLK_DOWN, {0, -1}}, {SDLK_LEFT, {-1, 0}}, {SDLK_RIGHT, {1, 0}}};
        for (const Box& from : boxes) {
            for (auto [key, dir] : arrows) {
                ASSERT_TRUE(Events()->Focus(from.button)) << screen << ": " << Describe(from);
                engine::Button* expected = Nearest(boxes, from, dir);
                Key(key);
                engine::Button* got = Events()->Focused();
                if (got == expected) continue;
                std::ostringstream all;
                for (const Box& b : boxes)
                    all << "\n  " << Describe(b);
                ADD_FAILURE() << screen << ": " << SDL_GetKeyName(key) << " from " << Describe(from)
                              << " went to " << (got ? got->gameObject().Name : "nothing")
                              << ", the nearest is " << expected->gameObject().Name
                              << "; buttons:" << all.str();
            }
        }
    }
    std::string FocusName() {
        engine::Button* b = Events()->Focused();
        return b ? b->gameObject().Name : "";
    }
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

TEST_F(HomeKeys, EveryArrowGoesToTheNearestButtonThatWayOnEveryScreen) {
    Boot();
    MainController* main = Main();
    Step(30);
    ExpectEveryArrowGoesToTheNearest("home page");
    ASSERT_TRUE(Events()->Focus(main->Home->ButtonSelectMain.Get()));
    Key(SDLK_DOWN);
    EXPECT_EQ(Events()->Focused(), main->Home->ButtonPlay.Get()) << FocusName();
    Shot("focus_home_play.png");
    for (int page : {0, 1, 3, 4}) {
        main->TabOption->Buttons[page]->Press();
        Step(120); // the page has come to rest
        ExpectEveryArrowGoesToTheNearest("swipe page " + std::to_string(page));
    }
    main->TabOption->Buttons[MainController::HOME_TAB]->Press();
    Step(30);

    main->Home->ButtonPlay->Press();
    Step(30);
    ExpectEveryArrowGoesToTheNearest("map");
    main->SelectStage->ButtonContinue->Press();
    Step(30);
    ASSERT_TRUE(Shown(main->StartGame.Get()));
    ExpectEveryArrowGoesToTheNearest("start dialog");
    // The walks players reported: PLAY lies below the booster row under the modes, and up
    // from the back button in the corner; the boosters at the row's ends do not lead past it.
    StartGame* start = main->StartGame.Get();
    for (engine::Button* mode :
         {start->ButtonNormal.Get(), start->ButtonHard.Get(), start->ButtonHell.Get()}) {
        ASSERT_TRUE(Events()->Focus(mode));
        Key(SDLK_DOWN);
        Key(SDLK_DOWN);
        EXPECT_EQ(Events()->Focused(), start->ButtonPlay.Get())
            << mode->gameObject().Name << " -> " << FocusName();
    }
    ASSERT_FALSE(start->ButtonBoosters.empty());
    for (auto& booster : start->ButtonBoosters) {
        ASSERT_TRUE(Events()->Focus(booster->Button.Get()));
        Key(SDLK_DOWN);
        EXPECT_EQ(Events()->Focused(), start->ButtonPlay.Get()) << FocusName();
    }
    ASSERT_TRUE(Events()->Focus(start->ButtonBack.Get()));
    Key(SDLK_UP);
    EXPECT_EQ(Events()->Focused(), start->ButtonPlay.Get()) << FocusName();
    Shot("focus_start_play.png");
    Key(SDLK_ESCAPE);
    Step(30);
    Key(SDLK_ESCAPE);
    Step(30);

    const std::pair<const char*, std::function<Popup*()>> dialogs[] = {
        {"setting", [] { return Dialogs()->DialogSetting(); }},
        {"about us", [] { return Dialogs()->DialogAboutUs(); }},
        {"notice", [] { return Dialogs()->DialogNoti(); }},
        {"rate us", [] { return Dialogs()->DialogRateUs(); }},
        {"drop rate", [] { return Dialogs()->DialogDropRate(); }},
        {"buy booster", [] { return Dialogs()->DialogBuyBooster(); }},
        {"ranking", [] { return Dialogs()->DialogRank(); }},
        {"evolution", [] { return Dialogs()->DialogEvolution(); }},
        {"instant evolution", [] { return Dialogs()->DialogInstantEvolution(); }},
        {"replace plane", [] { return Dialogs()->DialogReplacePlane(); }},
        {"drone", [] { return Dialogs()->DialogDrone(); }},
        {"boss warning", [] { return Dialogs()->DialogBossWarning(); }},
        {"buy energy", [] { return Dialogs()->DialogBuyEnergy(); }},
    };
    for (const auto& [name, make] : dialogs) {
        Popup* dialog = make();
        ASSERT_TRUE(dialog) << name;
        dialog->Show();
        Step(130);
        ExpectEveryArrowGoesToTheNearest(name);
        Key(SDLK_ESCAPE);
        Step(30);
        EXPECT_FALSE(Shown(dialog)) << name;
    }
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
