#include "../app/ShellTestSupport.h"
#include "../combat/PlayerMovingFixture.h"

#include "combat/Character.h"
#include "combat/ItemObject.h"
#include "combat/MainPart.h"
#include "combat/Shield.h"
#include "data/CardsData.h"
#include "engine/BoxCollider2D.h"
#include "services/AdsController.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using fieldtest::DT;
using Status = PlayController::Game_Status;

struct Match : fieldtest::PlayFieldFixture {
    DataManager& Rules() { return DataManager::Instance(); }
    MatchData& Stats() { return Rules().MatchData; }

    Character* Enemy(const std::string& name, glm::vec2 at, float hp,
                     CharacterType type = CharacterType::ENEMY_MEDIUM) {
        auto* g = engine::GameObject::Create(name);
        g->Tag = "Enemy";
        g->transform().SetPosition({at, 0});
        auto* c = g->AddComponent<Character>();
        c->CharacterInfo.CharacterType = type;
        c->CurrentHearth = c->MaxHearth = hp;
        match->ListEnemy.emplace_back(c);
        return c;
    }
    MainPart* Part(Character* owner, glm::vec2 at, float hp) {
        auto* g = engine::GameObject::Create("Part");
        g->transform().SetParent(&owner->transform());
        g->transform().SetPosition({at, 0});
        auto* p = g->AddComponent<MainPart>();
        p->CurrentHearth = p->MaxHearth = hp;
        owner->MainParts.emplace_back(p);
        return p;
    }
};

// The play field reaches the match through MatchContext::Current() only. A replayed stage
// builds the new controller before the old scene goes: the old one leaving must not take the
// new match with it.
TEST_F(Match, TheCurrentMatchLastsFromCreationUntilItsControllerGoes) {
    EXPECT_EQ(MatchContext::Current(), match);
    EXPECT_EQ(PlayController::Instance(), match);

    auto* next = engine::GameObject::Create("PlayController2")->AddComponent<PlayController>();
    EXPECT_EQ(MatchContext::Current(), next) << "the newest controller is the match";
    engine::Destroy(match->GetGameObject());
    Step();
    EXPECT_EQ(MatchContext::Current(), next) << "the old controller left the new match alone";

    engine::Destroy(next->GetGameObject());
    Step();
    EXPECT_EQ(MatchContext::Current(), nullptr);
    EXPECT_EQ(PlayController::Instance(), nullptr);
}

// Off screen: outside the visible rectangle (x beyond 3.1).
constexpr glm::vec2 OFF{5, 0};

TEST_F(Match, TargetFindersPickByHealthVisibilityAndSize) {
    struct Foe {
        const char* Name;
        glm::vec2 At;
        float Hp;
        CharacterType Type;
    };
    const auto SMALL = CharacterType::ENEMY_SMALL, MEDIUM = CharacterType::ENEMY_MEDIUM;
    struct Case {
        const char* What;
        std::vector<Foe> Foes;
        const char* Weak;   // FindWeakEnemy(false), "" for none
        const char* Strong; // FindStrongEnemy()
    };
    const std::vector<Case> cases = {
        {"no enemies", {}, "", ""},
        {"least health wins", {{"A", {0, 0}, 50, MEDIUM}, {"B", {1, 1}, 20, MEDIUM}}, "B", "B"},
        {"a small enemy gives way to a bigger one later in the list",
         {{"Small", {0, 0}, 20, SMALL}, {"Big", {1, 1}, 50, MEDIUM}},
         "Small",
         "Big"},
        {"two small enemies: health decides",
         {{"S1", {0, 0}, 20, SMALL}, {"S2", {1, 1}, 50, SMALL}},
         "S1",
         "S1"},
        {"two bigger enemies: health decides",
         {{"M1", {0, 0}, 20, MEDIUM}, {"M2", {1, 1}, 50, MEDIUM}},
         "M1",
         "M1"},
        {"but not to one earlier in the list",
         {{"Big", {1, 1}, 50, MEDIUM}, {"Small", {0, 0}, 20, SMALL}},
         "Small",
         "Small"},
        {"an off-screen first candidate is replaced",
         {{"Off", OFF, 5, MEDIUM}, {"On", {0, 0}, 80, MEDIUM}},
         "On",
         "On"},
        {"an off-screen enemy never wins on health",
         {{"On", {0, 0}, 80, MEDIUM}, {"Off", OFF, 5, MEDIUM}},
         "On",
         "On"},
        {"nothing visible", {{"Off1", OFF, 5, MEDIUM}, {"Off2", OFF, 9, MEDIUM}}, "", ""},
        {"a dead enemy is not a target", {{"Dead", {0, 0}, 0, MEDIUM}}, "", ""},
        // The size rule does not ask whether the bigger one is on screen.
        {"the hunter's size rule can pick an off-screen enemy",
         {{"Small", {0, 0}, 20, SMALL}, {"BigOff", OFF, 50, MEDIUM}},
         "Small",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        for (auto& e : match->ListEnemy)
            if (e) engine::Destroy(e->GetGameObject());
        match->ListEnemy.clear();
        Step();
        for (const Foe& f : c.Foes)
            Enemy(f.Name, f.At, f.Hp, f.Type);
        Step();
        IngameObject* weak = match->FindWeakEnemy(false);
        IngameObject* strong = match->FindStrongEnemy();
        EXPECT_EQ(weak ? weak->gameObject().Name : "", c.Weak);
        EXPECT_EQ(strong ? strong->gameObject().Name : "", c.Strong);
    }
}

TEST_F(Match, AFoundBossIsRefinedToItsWeakestVisiblePart) {
    Character* boss = Enemy("Boss", {0, 2}, 500, CharacterType::ENEMY_BOSS);
    MainPart* left = Part(boss, {-1, 2}, 60);
    MainPart* right = Part(boss, {1, 2}, 40);
    MainPart* offScreen = Part(boss, {0, 9}, 5);
    MainPart* broken = Part(boss, {0, 1}, 0);
    left->gameObject().Name = "Left";
    right->gameObject().Name = "Right";
    Step();
    EXPECT_EQ(match->FindWeakEnemy(false), right);
    EXPECT_EQ(match->FindWeakEnemy(true), right); // one enemy: the random pick is the same
    (void)offScreen;
    (void)broken;
    // A part whose collider is switched off cannot be aimed at.
    right->gameObject().AddComponent<engine::BoxCollider2D>();
    right->Collider2D = right->GetComponent<engine::BoxCollider2D>();
    right->Collider2D->SetEnabled(false);
    EXPECT_EQ(match->FindWeakEnemy(false), nullptr);
    // Without usable parts the boss itself is the target.
    boss->MainParts.clear();
    EXPECT_EQ(match->FindWeakEnemy(false), boss);
}

TEST_F(Match, RandomWeakEnemyIsAnyVisibleEnemy) {
    Enemy("A", {0, 0}, 50);
    Enemy("B", {1, 0}, 50);
    Enemy("C", {2, 0}, 50);
    Step();
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
        if (IngameObject* e = match->FindWeakEnemy(true)) seen.insert(e->gameObject().Name);
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(Match, HaveItemOnScreenLooksAtTheLiveItems) {
    auto item = [&](ItemType type) {
        auto* g = engine::GameObject::Create("Item");
        auto* i = g->AddComponent<ItemObject>();
        i->ItemType = type;
        match->ListItem.emplace_back(i);
        return i;
    };
    EXPECT_FALSE(match->HaveItemOnScreen(ItemType::AURA));
    item(ItemType::POWER_UP);
    ItemObject* aura = item(ItemType::AURA);
    EXPECT_TRUE(match->HaveItemOnScreen(ItemType::AURA));
    EXPECT_TRUE(match->HaveItemOnScreen(ItemType::POWER_UP));
    EXPECT_FALSE(match->HaveItemOnScreen(ItemType::SHIP));
    engine::Destroy(&aura->gameObject()); // gone without leaving the list
    Step();
    EXPECT_FALSE(match->HaveItemOnScreen(ItemType::AURA));
}

TEST_F(Match, FinalCoinsGrowWithTheLevelAndTheGoldCard) {
    // The gold card's levels give 10, 20 and 50 percent; the bought ones add up, and the
    // bonus is taken on the coins the level bonus already grew.
    CardsData cards;
    for (int t = 0; t < Profile::CARD_COUNT; ++t) {
        CardInfo card;
        card.CardId = t;
        card.CardValues = t == static_cast<int>(CardType::GOLD_POWER) ? std::vector<float>{10, 20, 50}
                                                                      : std::vector<float>{1000, 1000, 1000};
        cards.Params.push_back(card);
    }
    const CardsData* saved = Rules().CardsData;
    Rules().CardsData = &cards;
    struct Case {
        const char* What;
        bool Endless;
        int Stage, Mode;
        std::vector<bool> Gold; // bought levels of the gold card
        float All, Collected;
        float Coins;
        int Missed;
    };
    const Case cases[] = {
        {"stage 5 in hard mode: level 14", false, 4, 1, {}, 200, 100, 170, 50},
        {"level 14 and gold common and legend: +60 % of 170",
         false,
         4,
         1,
         {true, false, true},
         200,
         100,
         272,
         50},
        {"no coins dropped", false, 0, 0, {true, true, true}, 0, 0, 0, 0},
        {"first stage, every coin taken, all gold: +80 %", false, 0, 0, {true, true, true}, 40, 40, 72, 0},
        {"hell mode of stage 10: level 29", false, 9, 2, {}, 100, 10, 24.5f, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Game().CurrentStage = c.Stage;
        Rules().CurrentModeGame = c.Mode;
        Stats().IsEndless = c.Endless;
        Stats().AllCoin = c.All;
        Stats().CoinColect = c.Collected;
        // Every other card fully bought: only the gold card may count.
        for (Card& card : Game().PlayerProfile.CardsInfo)
            card.IsUnlock = {true, true, true};
        Game().PlayerProfile.CardsInfo[static_cast<size_t>(CardType::GOLD_POWER)].IsUnlock = c.Gold;
        match->ReCaculCoin();
        EXPECT_NEAR(Stats().CoinColect, c.Coins, 1e-3f);
        EXPECT_EQ(Stats().MissCoinPercent, c.Missed);
    }
    Rules().CardsData = saved;
}

TEST_F(Match, StartingClearsTheLastMatch) {
    Character* old = Enemy("Old", {0, 0}, 10);
    engine::Ref<Character> oldRef(old);
    match->LastWave = true;
    match->IsFirstFatalDamaged = false;
    match->GameStatus = Status::GAMEOVER;
    Stats().EnemyDestroy = 7;
    Stats().TimePlay = 30;
    match->StartGame();
    Step();
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(match->ListEnemy.empty());
    EXPECT_FALSE(match->LastWave);
    EXPECT_TRUE(match->IsFirstFatalDamaged);
    EXPECT_EQ(match->GameStatus, Status::PLAYING);
    EXPECT_EQ(match->NumSecondChance, Rules().SecondChange());
    EXPECT_EQ(Stats().EnemyDestroy, 0);
}

// The time at each booster counter is tallied with the play time, the super state in the last
// entry; the balance report's median power comes from it.
TEST_F(Match, PlayTimeRunsOnGameTimeWhilePlayingOnly) {
    Stats().TimePlay = 0;
    Stats().BoosterTime.fill(0);
    engine::Time::SetTimeScale(0.1f);
    fighter->SetCurrentBooster(2);
    Step(60);
    EXPECT_NEAR(Stats().TimePlay, 0.1f, 1e-3f);
    engine::Time::SetTimeScale(1.0f);
    fighter->SetCurrentBooster(fighter->MaxBooster + 1);
    Step(30);
    EXPECT_NEAR(Stats().BoosterTime[2], 0.1f, 1e-3f);
    EXPECT_NEAR(Stats().BoosterTime[MatchData::BOOSTER_STATES - 1], 0.5f, 1e-3f);
    EXPECT_NEAR(Stats().BoosterTime[0], 0.0f, 1e-6f);
    match->GameStatus = Status::WAIT;
    Step(60);
    EXPECT_NEAR(Stats().TimePlay, 0.6f, 1e-3f);
    EXPECT_NEAR(Stats().BoosterTime[2] + Stats().BoosterTime[MatchData::BOOSTER_STATES - 1], 0.6f, 1e-3f);
    Stats().Reset();
    EXPECT_EQ(Stats().BoosterTime[2], 0.0f);
}

// Boss time runs while a live boss is among the enemies; the fighter's hits then count as the
// boss's too.
TEST_F(Match, BossTimeAndHitsRunWhileALiveBossIsOnTheField) {
    Stats().Reset();
    match->GameStatus = Status::PLAYING;
    fighter->CurrentHearth = fighter->MaxHearth = 100;
    Enemy("Small", {0, 2}, 10, CharacterType::ENEMY_SMALL);
    Step(30);
    EXPECT_FALSE(Stats().BossOnField);
    EXPECT_EQ(Stats().BossTime, 0.0f);
    Character* boss = Enemy("Boss", {0, 3}, 10, CharacterType::ENEMY_BOSS);
    Step(60);
    EXPECT_TRUE(Stats().BossOnField);
    EXPECT_NEAR(Stats().BossTime, 1.0f, 2 * DT);
    fighter->OnHit(1, false);
    EXPECT_EQ(Stats().BossHits, 1);
    boss->IsDead = true;
    Step(30);
    EXPECT_FALSE(Stats().BossOnField);
    EXPECT_NEAR(Stats().BossTime, 1.0f, 2 * DT);
    fighter->OnHit(1, false);
    EXPECT_EQ(Stats().BossHits, 1);
    EXPECT_EQ(Stats().DamagedCount, 2);
}

TEST_F(Match, TheMagnetFieldShowsExactlyWithItsBooster) {
    auto* field = engine::GameObject::Create("MagnetPower");
    player->MagnetPower = field;
    Rules().ListBoosters[static_cast<int>(BoosterType::MAGNET)] = false;
    match->InitBooster();
    EXPECT_FALSE(field->ActiveSelf());
    Rules().ListBoosters[static_cast<int>(BoosterType::MAGNET)] = true;
    match->InitBooster();
    EXPECT_TRUE(field->ActiveSelf());
}

TEST_F(Match, SecondChanceRevivesTheFighterAndCountsDown) {
    auto* shieldObject = engine::GameObject::Create("Shield");
    auto* shield = shieldObject->AddComponent<Shield>();
    shield->Player = player;
    player->Shield = shield;
    fighter->MaxHearth = 200;
    fighter->CurrentHearth = 0;
    fighter->IsDead = true;
    fighter->IsShoot = false;
    player->gameObject().SetActive(false);
    match->NumSecondChance = 2;
    match->GameStatus = Status::PAUSE;
    engine::Time::SetTimeScale(0.0f);

    match->SecondChance();
    EXPECT_EQ(match->NumSecondChance, 1);
    EXPECT_TRUE(player->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(fighter->CurrentHearth, 200.0f);
    EXPECT_FALSE(fighter->IsDead);
    EXPECT_TRUE(fighter->IsShoot);
    EXPECT_EQ(fighter->GetCurrentBooster(), 3);
    EXPECT_TRUE(fighter->IsImmortal); // the shield is up
    // Without a HUD countdown to wait for, play resumes at once, in slow motion.
    EXPECT_EQ(match->GameStatus, Status::PLAYING);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
}

// A one-time hint has lost its flag already: one that comes while play stands still must wait
// for play to go on, not vanish. (This fixture has no speech dialog: the hint goes to the log.)
TEST_F(Match, AHintOutsidePlayWaitsForPlayAndTheEndDropsIt) {
    struct Case {
        const char* name;
        Status whileWaiting, then;
        bool shown;
    };
    const Case cases[] = {
        {"paused, then resumed", Status::PAUSE, Status::PLAYING, true},
        {"second-chance offer, then play", Status::WAIT, Status::PLAYING, true},
        {"paused, then the match ends", Status::PAUSE, Status::GAMEOVER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        engine::Log::SetCapture(&log);
        match->GameStatus = c.whileWaiting;
        match->PlayTutorial("Mind the rocks");
        Step(180); // 3 s: well past the half-second delay
        EXPECT_EQ(log.find("Mind the rocks"), std::string::npos) << "not while play stands still";
        match->GameStatus = c.then;
        Step(2);
        engine::Log::SetCapture(nullptr);
        EXPECT_EQ(log.find("Mind the rocks") != std::string::npos, c.shown) << log;
        Step(60);
    }
}

TEST_F(Match, ResumeAfterAPauseIsSlowMotion) {
    match->GameStatus = Status::PAUSE;
    engine::Time::SetTimeScale(0.0f);
    match->Resume(false);
    EXPECT_EQ(match->GameStatus, Status::PLAYING);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
}

// The end sequences leave for "Main": a persistent shell with a scene flow, and a stand-in
// "Main" scene of our own.
struct MatchEnd : Match {
    std::unique_ptr<shelltest::TempContent> content;
    ScreenManager* screens = nullptr;

    void SetUp() override {
        shelltest::Events().clear();
        content = std::make_unique<shelltest::TempContent>(
            std::vector<std::pair<std::string, std::string>>{{"Main", shelltest::StageScene("Main")}});
        Match::SetUp();
        auto* root = engine::GameObject::Create("GameController");
        auto* flow = engine::GameObject::Create("ScreenManager");
        flow->transform().SetParent(&root->transform());
        screens = flow->AddComponent<ScreenManager>();
        auto* ads = engine::GameObject::Create("AdsController");
        ads->transform().SetParent(&root->transform());
        ads->AddComponent<AdsController>();
        root->AddComponent<GameController>();
        engine::DontDestroyOnLoad(root);
        Step();
    }
    void TearDown() override {
        ScreenManager::IsLoadScreen = false;
        Match::TearDown();
        content.reset();
    }
    bool MainOpened() const {
        const auto& e = shelltest::Events();
        return std::find(e.begin(), e.end(), "open:Main") != e.end();
    }
    // Seconds of game time (the sequences run at time scale 1).
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(MatchEnd, VictoryStopsTheFightThenFliesOffAndLeavesWithTheMatchKept) {
    engine::Time::SetTimeScale(0.1f);
    Stats().CoinColect = 100;
    Stats().AllCoin = 100;
    Game().CurrentStage = 0;
    fighter->IsShoot = true;
    match->Victory();
    EXPECT_EQ(match->GameStatus, Status::WAIT);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(fighter->IsShoot);
    Seconds(2.4f);
    EXPECT_EQ(match->GameStatus, Status::WAIT);
    Seconds(0.2f);
    EXPECT_EQ(match->GameStatus, Status::GAMEOVER);
    EXPECT_TRUE(Stats().IsWin);
    float y = FighterAt().y;
    Seconds(1.0f);
    EXPECT_GT(FighterAt().y, y); // the fly-off
    EXPECT_FLOAT_EQ(Stats().CoinColect, 100.0f);
    Seconds(0.5f + 3.0f); // coins counted, then the scene change
    EXPECT_TRUE(MainOpened());
    EXPECT_FLOAT_EQ(Stats().CoinColect, 100.0f); // stage index 0, mode 0: level 0
    EXPECT_TRUE(Stats().IsWin);
}

// A defeat that offers no second chance: full speed, the defeat banner after 1 s, then
// "Main" 2 s later (the match data kept for the home scene's defeat screen).
void ExpectDefeatSequence(MatchEnd& t, int chances) {
    t.match->GameStatus = Status::PLAYING;
    engine::Time::SetTimeScale(0.1f);
    t.Stats().CoinColect = 30;
    t.match->GameOver();
    EXPECT_EQ(t.match->GameStatus, Status::WAIT);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    t.Seconds(1.1f);
    EXPECT_EQ(t.match->GameStatus, Status::GAMEOVER);
    EXPECT_EQ(t.match->NumSecondChance, chances);
    t.Seconds(1.8f);
    EXPECT_FALSE(t.MainOpened());
    t.Seconds(1.5f); // the scene has changed: only the shell and the match data are left
    EXPECT_TRUE(t.MainOpened());
    EXPECT_FLOAT_EQ(t.Stats().CoinColect, 30.0f);
}

TEST_F(MatchEnd, DefeatWithNoChanceLeftRunsTheDefeatSequence) {
    Game().TutorialInfo.FirstUpgrade = false;
    match->NumSecondChance = 0;
    ExpectDefeatSequence(*this, 0);
}

TEST_F(MatchEnd, DefeatBeforeTheUpgradeHintOffersNoSecondChance) {
    Game().TutorialInfo.FirstUpgrade = true;
    match->NumSecondChance = 1;
    ExpectDefeatSequence(*this, 1);
}

TEST_F(MatchEnd, DefeatWithAChanceOffersItFirst) {
    Game().TutorialInfo.FirstUpgrade = false;
    match->NumSecondChance = 1;
    match->GameStatus = Status::PLAYING;
    match->GameOver();
    EXPECT_EQ(match->GameStatus, Status::WAIT);
    // The offer waits on real time: the game's speed does not matter.
    engine::Time::SetTimeScale(0.1f);
    Step(80);
    // This build has no second-chance dialog to show it in, so the match is lost.
    Step(20);
    EXPECT_EQ(match->NumSecondChance, 1);
    EXPECT_EQ(match->GameStatus, Status::WAIT);
    Seconds(1.1f);
    EXPECT_EQ(match->GameStatus, Status::GAMEOVER);
}

TEST_F(MatchEnd, TheTutorialCannotBeLost) {
    Game().IsFirstTimeOpen = true;
    match->GameOver();
    EXPECT_EQ(match->GameStatus, Status::GAMEOVER);
    // Decided now: a window closed during the pilot's last words must not bring it back.
    EXPECT_FALSE(Game().IsFirstTimeOpen);
    Seconds(5.8f);
    EXPECT_FALSE(MainOpened()); // the pilot still speaks
    Seconds(1.5f);
    EXPECT_TRUE(MainOpened());
    const auto& e = shelltest::Events();
    EXPECT_EQ(std::count(e.begin(), e.end(), "open:Main"), 1) << "home opened once";
}

TEST_F(MatchEnd, AWonTutorialIsOverForGoodToo) {
    Game().IsFirstTimeOpen = true;
    match->Victory();
    EXPECT_FALSE(Game().IsFirstTimeOpen) << "every later PLAY plays the campaign";
    Seconds(7.5f); // the fly-off, the coins, then the scene change
    EXPECT_TRUE(MainOpened());
    EXPECT_FALSE(Game().IsFirstTimeOpen);
}

} // namespace
