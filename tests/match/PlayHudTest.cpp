/*
 * Checks the match HUD piece by piece on objects built in code: the health and booster gauge, the
 * quest banners, the pause button with its dialog, and the bars around the play area. The enemy
 * field fixture supplies the scene and the running match, Hud puts a canvas on top, and QuestHud
 * adds a UIPlay with three banner slots. Tests feed the HUD through the shared Preference and
 * DataManager singletons, so quests and match flags are set before the HUD opens. Animations move
 * forward through Step, which is why waits are written as seconds divided by DT.
 */
#include "../combat/EnemyFieldFixture.h"

#include "app/GameController.h"
#include "data/FormatUtil.h"
#include "data/QuestRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/DialogPause.h"
#include "match/QuestInGame.h"
#include "match/UIHPBar.h"
#include "match/UIPlay.h"
#include "ui/DialogManager.h"

namespace {

using enemytest::DT;

struct Hud : enemytest::EnemyField {
    engine::GameObject* canvas = nullptr;

    void SetUp() override {
        enemytest::EnemyField::SetUp();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    // Without a parent the object goes under the canvas, so SetUp must have run first.
    engine::GameObject* Ui(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetParent(&(parent ? parent : canvas)->transform(), false);
        g->AddComponent<engine::RectTransform>();
        return g;
    }
    // Pips are added in index order and start hidden; Shown and Alpha rely on that order. Gauge(0)
    // gives a bar with a health image and no pips.
    UIHPBar* Gauge(int pips) {
        auto* g = Ui("Gauge");
        auto* bar = g->AddComponent<UIHPBar>();
        for (int i = 0; i < pips; ++i) {
            auto* pip = Ui("Pip" + std::to_string(i), g);
            bar->ImagePower.emplace_back(pip->AddComponent<engine::Image>());
            pip->SetActive(false);
        }
        auto* hp = Ui("Hp", g);
        bar->ImageHp = hp->AddComponent<engine::Image>();
        return bar;
    }
    static std::vector<bool> Shown(UIHPBar* bar) {
        std::vector<bool> out;
        for (auto& pip : bar->ImagePower)
            out.push_back(pip->gameObject().ActiveSelf());
        return out;
    }
    static float Alpha(UIHPBar* bar, int i) { return bar->ImagePower[i]->Color.a; }
};

TEST_F(Hud, BoosterPipsShowTheCountAndTheNewOneBlinks) {
    UIHPBar* bar = Gauge(6);
    Step();
    bar->SetBoostNum(2);
    // Lets any blink from the first call run out, so that pip 1 is back at full alpha when it is
    // compared with the blinking pip 2.
    Step(40);
    bar->SetBoostNum(3);
    EXPECT_EQ(Shown(bar), (std::vector<bool>{true, true, true, false, false, false}));
    // A few frames in, the fade is under way. Checked at once or after the end, the alpha would be
    // 1 and prove nothing.
    Step(3);
    EXPECT_LT(Alpha(bar, 2), 1.0f) << "the third pip blinks";
    EXPECT_FLOAT_EQ(Alpha(bar, 1), 1.0f) << "the others stay white";
    Step(static_cast<int>(0.7f / DT));
    EXPECT_NEAR(Alpha(bar, 2), 1.0f, 1e-3f) << "six fades there and back end where they began";

    bar->SetBoostNum(2);
    Step(3);
    EXPECT_EQ(Shown(bar), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_FLOAT_EQ(Alpha(bar, 1), 1.0f) << "losing a pip blinks nothing";

    // The count is held to the pips that exist: 0 hides them all, and 9 on a gauge of six shows
    // six.
    bar->SetBoostNum(0);
    EXPECT_EQ(bar->ShownPips(), 0);
    bar->SetBoostNum(9);
    EXPECT_EQ(bar->ShownPips(), 6) << "more than the pips shows them all";
}

TEST_F(Hud, HealthFillMovesOverAFifthOfASecondEvenInSlowMotion) {
    UIHPBar* bar = Gauge(0);
    Step();
    // At this scale 0.25 s of frames is just 0.025 s of game time, so a fill that has arrived by
    // then must run on unscaled time. 40 percent becomes a fill of 0.4.
    engine::Time::SetTimeScale(0.1f);
    bar->SetHPPercent(40);
    Step(static_cast<int>(0.25f / DT));
    EXPECT_NEAR(bar->ImageHp->FillAmount, 0.4f, 1e-3f);
}

struct QuestHud : Hud {
    UIPlay* hud = nullptr;
    // Refs turn false once their object is destroyed, which is how the tests see that a banner was
    // removed; a raw pointer would dangle.
    std::vector<engine::Ref<engine::GameObject>> slots;

    void MakeHud() {
        auto* g = Ui("UIPlay");
        hud = g->AddComponent<UIPlay>();
        for (int i = 0; i < 3; ++i) {
            auto* slot = Ui("Quest" + std::to_string(i), g);
            // The slots are parked left of the canvas centre at y -200, -290 and -380; a shown
            // banner slides to x 0.
            engine::RectTransform::Of(*slot)->SetAnchoredPosition({-460, -200.0f - 90 * i});
            auto* banner = slot->AddComponent<QuestInGame>();
            banner->TextProgress = Ui("Progress", slot)->AddComponent<engine::Text>();
            banner->ImageProgress = engine::RectTransform::Of(*Ui("Bar", slot));
            banner->WProgress = 200;
            hud->QuestInGames.emplace_back(banner);
            slots.emplace_back(slot);
        }
        Step();
    }
    static QuestInfo Quest(QuestType type, int value, int current, int status) {
        QuestInfo q;
        q.QuestType = type;
        q.Value = value;
        q.CurrentValue = current;
        q.Status = status;
        return q;
    }
};

TEST_F(QuestHud, OnlyRunningInMatchQuestsGetABannerThatSlidesInAndGoes) {
    Preference::Instance().DataGame.QuestInfos = {
        Quest(QuestType::KILL_ENEMY, 250, 50, 0), Quest(QuestType::WIN_GAME, 5, 5, 1), // already done
        Quest(QuestType::UPGRADE_SHIP, 3, 0, 0)};                                      // not a match quest
    MakeHud();
    hud->Open();
    Step();
    ASSERT_TRUE(slots[0]);
    EXPECT_FALSE(slots[1]) << "the upgrade quest is not advanced by matches";
    EXPECT_FALSE(slots[2]) << "the won quest is done";
    auto* banner = slots[0]->GetComponent<QuestInGame>();
    EXPECT_EQ(banner->TextProgress->GetText(), "50/250");
    // 50 of 250 is a fifth, and a fifth of the full width of 200 is 40.
    EXPECT_FLOAT_EQ(banner->ImageProgress->SizeDelta().x, 40.0f);
    auto* rect = engine::RectTransform::Of(*slots[0]);
    // Times since opening: 0.7 s is just past the slide in, 3.4 s is still inside the stay that
    // ends at 3.6 s, 3.7 s is early in the slide out, and by 4.0 s the slot is gone.
    Step(static_cast<int>(0.7f / DT));
    EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1e-3f) << "in after 0.2 s and a 0.4 s slide";
    Step(static_cast<int>(2.7f / DT));
    EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1e-3f) << "stays 3 s";
    Step(static_cast<int>(0.3f / DT));
    EXPECT_LT(rect->AnchoredPosition().x, -50.0f) << "sliding back";
    Step(static_cast<int>(0.3f / DT));
    EXPECT_FALSE(slots[0]) << "slid back out and removed";
}

TEST_F(QuestHud, AnEndlessMatchShowsNoQuestBanner) {
    // The first quest is the same one that earns a banner in a normal match, so its absence here
    // comes from the endless flag.
    Preference::Instance().DataGame.QuestInfos = {Quest(QuestType::KILL_ENEMY, 250, 50, 0),
                                                  Quest(QuestType::PLAY_NORMAL, 10, 1, 0),
                                                  Quest(QuestType::USE_BOOSTER, 3, 0, 0)};
    DataManager::Instance().MatchData.IsEndless = true;
    MakeHud();
    hud->Open();
    Step();
    for (auto& slot : slots)
        EXPECT_FALSE(slot);
    // The flag lives in a singleton that other tests read, so it is put back.
    DataManager::Instance().MatchData.IsEndless = false;
}

TEST_F(QuestHud, PauseOnlyWhilePlayingThroughThePauseDialog) {
    // The shipped pause dialog, made by the dialog manager under a persistent controller.
    auto* root = engine::GameObject::Create("GameController");
    auto* manager = engine::GameObject::Create("DialogManager");
    manager->transform().SetParent(&root->transform());
    auto* layer = Ui("Dialogs");
    DialogManager* dialogs = manager->AddComponent<DialogManager>();
    dialogs->ParentDialog = engine::RectTransform::Of(*layer);
    dialogs->PausePrefab.Path = "Prefabs/UI/Dialogs/DialogPause";
    // Added last, when the dialog manager beneath it already has its layer and prefab path.
    root->AddComponent<GameController>();
    MakeHud();
    auto* pauseButton = Ui("Pause", &hud->gameObject());
    hud->ButtonPause = pauseButton->AddComponent<engine::Button>();
    // Wired when the HUD starts: a fresh one.
    auto* again = engine::Instantiate(&hud->gameObject(), &canvas->transform());
    // With the original gone, the copy is the current UIPlay. From here on hud points to a
    // destroyed object, so the test goes through live.
    engine::Destroy(&hud->gameObject());
    Step();
    UIPlay* live = again->GetComponent<UIPlay>();
    ASSERT_EQ(UIPlay::Instance(), live);
    // Stage numbers count from zero, so 6 reads as LEVEL 7; mode 1 reads as HARD.
    Preference::Instance().DataGame.CurrentStage = 6;
    DataManager::Instance().CurrentModeGame = 1;

    match->GameStatus = PlayController::Game_Status::WAIT; // a victory sequence runs
    live->ButtonPause->Press();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::WAIT);
    // Fetching the dialog does not open it, so it must still be hidden after the ignored press.
    DialogPause* pause = dialogs->DialogPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->gameObject().ActiveSelf());

    match->GameStatus = PlayController::Game_Status::PLAYING;
    live->ButtonPause->Press();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(pause->gameObject().ActiveSelf());
    Step();
    EXPECT_EQ(pause->TextLevel->GetText(), "LEVEL 7");
    EXPECT_EQ(pause->TextMode->GetText(), "HARD");
    // The reward takes the same zero-based stage and mode as set above.
    const std::string reward = std::to_string(DataManager::GetMissionReward(6, 1));
    for (auto& gold : pause->TextGolds)
        EXPECT_EQ(gold->GetText(), reward);
    pause->ButtonModeControl1->Press();
    EXPECT_EQ(Preference::Instance().DataGame.ModeControl, 0);
    EXPECT_TRUE(pause->ImageFocusControl1->gameObject().ActiveSelf());
    EXPECT_FALSE(pause->ImageFocusControl2->gameObject().ActiveSelf());
    pause->ButtonResume->Press();
    EXPECT_FALSE(pause->gameObject().ActiveSelf());
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);
    // Resuming returns to slow motion, not to full speed.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    DataManager::Instance().CurrentModeGame = 0;
}

TEST_F(QuestHud, TheFrameFillsWhatTheDesignAreaLeaves) {
    MakeHud();
    auto* area = Ui("PlayCanvas", &hud->gameObject());
    hud->PlayCanvas = engine::RectTransform::Of(*area);
    auto frame = [&](const char* name) {
        return Ui(name, &hud->gameObject())->AddComponent<engine::Image>();
    };
    // The bars are attached after the HUD has started, so each case calls Layout by hand.
    hud->ImageTop = frame("Top");
    hud->ImageBot = frame("Bot");
    hud->ImageLeft = frame("Left");
    hud->ImageRight = frame("Right");
    struct Case {
        int W, H;
        glm::vec2 Inset;
    };
    // A tall phone scales by width (layout 720 x 1600); a wide tablet by height (960 x 1280).
    const Case cases[] = {{720, 1280, {0, 0}}, {1080, 2400, {0, 160}}, {1536, 2048, {120, 0}}};
    // The inset is half of what the layout has beyond 720 x 1280. For 1080 x 2400 the scale is
    // 1.5, the layout height 1600, and (1600 - 1280) / 2 = 160. For 1536 x 2048 the scale is 1.6,
    // the layout width 960, and (960 - 720) / 2 = 120.
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.W, c.H);
        hud->Layout();
        glm::vec2 min = hud->PlayCanvas->OffsetMin(), max = hud->PlayCanvas->OffsetMax();
        EXPECT_NEAR(min.x, c.Inset.x, 0.01f) << c.W << "x" << c.H;
        EXPECT_NEAR(min.y, c.Inset.y, 0.01f) << c.W << "x" << c.H;
        // The upper offsets are negative because they pull the right and top edges inwards.
        EXPECT_NEAR(max.x, -c.Inset.x, 0.01f) << c.W << "x" << c.H;
        EXPECT_NEAR(max.y, -c.Inset.y, 0.01f) << c.W << "x" << c.H;
        // A bar with nothing to cover is switched off, so its size is checked just in the cases
        // where it shows.
        EXPECT_EQ(hud->ImageTop->gameObject().ActiveSelf(), c.Inset.y > 0);
        EXPECT_EQ(hud->ImageLeft->gameObject().ActiveSelf(), c.Inset.x > 0);
        if (c.Inset.y > 0) {
            EXPECT_NEAR(hud->ImageTop->GetRectTransform()->SizeDelta().y, c.Inset.y, 0.01f);
        }
        if (c.Inset.x > 0) {
            EXPECT_NEAR(hud->ImageRight->GetRectTransform()->SizeDelta().x, c.Inset.x, 0.01f);
        }
    }
    hud->SetBorderColor({0.2f, 0.3f, 0.4f, 1});
    EXPECT_FLOAT_EQ(hud->ImageBot->Color.b, 0.4f);
}

} // namespace
