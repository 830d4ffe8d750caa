/*
 * Runs a LevelController through authored wave lists and checks how many enemies spawn, when, at
 * which level, and when the match counts as won. The first two tests call plain functions, while
 * the rest use StageField. There MakeStage must come before Path, because paths are parented to
 * the stage, and enemyWaves must be filled before Place, which runs the stage's first frame. Game
 * time moves only through Step, so 2.0f / DT frames are two seconds. Results are read from the
 * shared match: ListEnemy for spawns, LastWave and GameStatus for the end of the stage.
 */
#include "StageFixture.h"

#include "combat/Meteorite.h"
#include "combat/RocketBullet.h"
#include "engine/FindObjects.h"
#include "engine/Log.h"
#include "match/MeteoriteGroup.h"
#include "match/MeteoriteGroup2.h"
#include "match/TotalEnemy.h"
#include "match/UIPlay.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace stagetest;

// The number is read right after "Stage", and later digits are ignored: "Stage12 (3)" gives 12,
// not 3. Zero is a valid stage number, which is why failure is reported as -1.
TEST(StageNumber, ComesFromTheCopysName) {
    struct Case {
        const char* Name;
        int Number;
    };
    const Case cases[] = {
        {"Stage7(Clone)", 7}, {"Stage10(Clone)", 10}, {"Stage0", 0},
        {"Stage12 (3)", 12},  {"Level3(Clone)", -1}, // the second piece is "v"
        {"Sky", -1},          {"Stage(Clone)", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelController::ParseLevelNumber(c.Name), c.Number) << c.Name;
}

TEST(StageModes, CountsAndLevels) {
    struct Case {
        int Count, Mode, Enemies;
    };
    // A single enemy (a boss) stays single in every mode.
    const Case cases[] = {{6, 0, 6}, {6, 1, 7}, {6, 2, 9}, {1, 0, 1},
                          {1, 1, 1}, {1, 2, 1}, {2, 2, 5}, {0, 2, 0}};
    // For the counts of 2 and 6, mode 1 adds one enemy and mode 2 adds three: 6 becomes 7 or 9,
    // and 2 becomes 5. An empty wave stays empty even in mode 2.
    for (const Case& c : cases)
        EXPECT_EQ(waves::ModeCount(c.Count, c.Mode), c.Enemies) << c.Count << " in mode " << c.Mode;
    // Each step up in mode is worth ten levels: 4, then 14, then 24.
    EXPECT_EQ(waves::ModeLevel(4, 0), 4);
    EXPECT_EQ(waves::ModeLevel(4, 1), 14);
    EXPECT_EQ(waves::ModeLevel(4, 2), 24);

    // The mode is applied to each wave and the results are summed: 7 + 1 + 0 = 8 in mode 1, 9 + 1
    // + 0 = 10 in mode 2. These waves have no path or template and are still counted here, whereas
    // LevelController::TotalEnemy leaves such waves out.
    std::vector<EnemyWaves> stage(3);
    stage[0].NumberOfEnemy = 6;
    stage[1].NumberOfEnemy = 1;
    stage[2].NumberOfEnemy = 0;
    EXPECT_EQ(waves::TotalEnemy(stage, 0), 7);
    EXPECT_EQ(waves::TotalEnemy(stage, 1), 8);
    EXPECT_EQ(waves::TotalEnemy(stage, 2), 10);
}

// Each TimeWait counts from the start of the wave before it, so waits of 2, 3 and 5 seconds give
// starts at 2, 5 and 10.
TEST_F(StageField, WavesStartAtTheirCumulativeTimes) {
    MakeStage();
    // At speed 0.5 the 37-unit lane takes 74 seconds, so no enemy reaches its end within this test
    // and ListEnemy only grows.
    auto* enemy = EnemyTemplate("Dart", 0.5f);
    auto* lane = Path("Lane", LongLane());
    level->enemyWaves = {Wave(2, lane, enemy), Wave(3, lane, enemy), Wave(5, lane, enemy)};
    Place();

    std::vector<float> starts;
    float t = 0;
    size_t seen = 0;
    while (t < 12 && starts.size() < 3) {
        Step();
        t += DT;
        // A longer list marks a wave's start only because each wave here holds a single enemy; a
        // larger wave would add an entry for every spawn.
        if (match->ListEnemy.size() > seen) {
            seen = match->ListEnemy.size();
            starts.push_back(t);
        }
    }
    // Must stop the test on failure, since the loop below indexes three entries.
    ASSERT_EQ(starts.size(), 3u);
    const float expected[] = {2, 5, 10};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(starts[i], expected[i], 2 * DT) << "wave " << i;
    EXPECT_FLOAT_EQ(level->TimeStart(), 10);
    EXPECT_FALSE(match->LastWave);
    // LastWave is set a second after the last start, not with it. The extra 0.1 s covers the frame
    // lost when the division is cut to a whole number.
    Step(static_cast<int>(1.1f / DT));
    EXPECT_TRUE(match->LastWave) << "one second after the last wave";
}

// Mode 2 turns 6 enemies into 9 and lifts level 4 to 24. The second wave's template is of medium
// type on an ordinary path, so it is the count of one, not a boss marking, that keeps it single.
TEST_F(StageField, HellModeAddsEnemiesAndLevels) {
    DataManager::Instance().CurrentModeGame = 2;
    MakeStage("Stage3(Clone)", 4);
    auto* enemy = EnemyTemplate("Dart", 0.5f);
    auto* boss = EnemyTemplate("Big", 0.5f, CharacterType::ENEMY_MEDIUM);
    auto* lane = Path("Lane", LongLane());
    level->enemyWaves = {Wave(0.5f, lane, enemy, 6, 0.1f), Wave(3, lane, boss, 1)};
    EXPECT_EQ(level->TotalEnemy(), 10);
    Place();
    // Nine enemies 0.1 s apart from 0.5 s on are all out by 1.3 s, and the second wave is not due
    // until 3.5 s, so exactly the first wave is on the field here.
    Step(static_cast<int>(2.0f / DT));
    auto wave = LiveEnemies();
    ASSERT_EQ(wave.size(), 9u);
    for (Enemy* e : wave)
        EXPECT_EQ(e->CharacterLevel, 24);
    Step(static_cast<int>(2.0f / DT));
    EXPECT_EQ(LiveEnemies().size(), 10u) << "the single enemy stays single";
}

// The template's drop rate of 10 never survives in a sure-item wave: one enemy is raised to 100
// and each of the others is halved to 5. Six enemies 0.05 s apart are all out by 0.75 s, well
// before the check at 1.5 s.
TEST_F(StageField, ExactlyOneEnemyOfASureItemWaveSurelyDrops) {
    MakeStage();
    auto* enemy = EnemyTemplate("Dart", 0.5f, CharacterType::ENEMY_SMALL, 10);
    auto* lane = Path("Lane", LongLane());
    EnemyWaves w = Wave(0.5f, lane, enemy, 6, 0.05f);
    w.IsSureItem = true;
    level->enemyWaves = {w};
    Place();
    Step(static_cast<int>(1.5f / DT));
    auto wave = LiveEnemies();
    ASSERT_EQ(wave.size(), 6u);
    int sure = 0, halved = 0;
    for (Enemy* e : wave) {
        if (e->CharacterInfo.DeadDropRate == 100) ++sure;
        if (e->CharacterInfo.DeadDropRate == 5) ++halved;
    }
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(halved, 5);
}

// The boss wave is delayed by two things in turn: its own start time and a field without enemies.
// The countdown to the banner begins only once both hold.
TEST_F(StageField, BossWaveWaitsForAClearFieldThenIsAnnounced) {
    // A HUD with a boss banner, so the announcement can be seen.
    auto* hudObject = engine::GameObject::Create("HUD");
    auto* hud = hudObject->AddComponent<UIPlay>();
    auto* banner = engine::GameObject::Create("Banner");
    banner->transform().SetParent(&hudObject->transform(), false);
    hud->BossIncoming = banner;

    MakeStage();
    // At speed 0.3 the first enemy covers just 2.4 units in the 8 seconds below, so it is still
    // flying when the boss falls due.
    auto* enemy = EnemyTemplate("Dart", 0.3f);
    auto* boss = EnemyTemplate("Boss", 0.3f, CharacterType::ENEMY_BOSS);
    auto* lane = Path("Lane", LongLane());
    auto* bossPath = Path("BossPath", {{0, 7}, {0, 3}}, false, false, true);
    level->enemyWaves = {Wave(1, lane, enemy), Wave(3, bossPath, boss)};
    Place();
    EXPECT_FALSE(banner->ActiveSelf());

    // The boss's time (4 s) comes and goes while the first enemy lives.
    Step(static_cast<int>(8.0f / DT));
    ASSERT_EQ(LiveEnemies().size(), 1u);
    EXPECT_FALSE(banner->ActiveSelf());

    LiveEnemies()[0]->DieByHit();
    // Checked every 0.5 s, then 4 s, then the banner; the boss 2 s after that.
    float announced = StepUntil([&] { return banner->ActiveSelf(); }, 6);
    // The half-second check adds between 0 and 0.5 s to the 4 s wait, hence a window of about 4 to
    // 4.5 s. The lower bound also catches the -1 that StepUntil returns on a timeout.
    EXPECT_GT(announced, 3.9f);
    EXPECT_LT(announced, 4.6f);
    float spawned = StepUntil([&] { return !LiveEnemies().empty(); }, 3);
    EXPECT_NEAR(spawned, 2.0f, 3 * DT);
    // rfind with position 0 tests for a prefix, so a suffix added to the copy's name does not
    // matter.
    EXPECT_EQ(LiveEnemies()[0]->gameObject().Name.rfind("Boss", 0), 0u);
}

// Each kind of broken wave appears once, at indexes 1 to 4, behind one good wave at index 0. The
// log numbers waves from zero, so "wave 1" is the second entry.
TEST_F(StageField, BrokenWavesAreNamedAndSkippedAndTheStageCanStillBeWon) {
    std::string log;
    engine::Log::SetCapture(&log);
    MakeStage("Stage4(Clone)");
    auto* enemy = EnemyTemplate("Dart", 0.3f);
    auto* lane = Path("Lane", LongLane());
    auto* lonely = Path("Lonely", {{0, 5}});
    // Wave leaves EnemyPrefab unset for a null enemy; the path written next is then the only thing
    // the stage has to find the template by.
    EnemyWaves unknown = Wave(1, lane, nullptr, 3);
    unknown.EnemyPrefab.Path = "Prefabs/Enemies/NoSuchEnemy";
    level->enemyWaves = {Wave(0.5f, lane, enemy), Wave(1, nullptr, enemy, 3), Wave(1, lane, enemy, 0),
                         Wave(1, lonely, enemy, 2), unknown};
    EXPECT_EQ(level->TotalEnemy(), 1) << "skipped waves count for nothing";
    Place();
    // Even if every skipped wave still uses up its wait, the last one falls at 4.5 s and LastWave
    // follows at 5.5 s, inside these 6 seconds.
    Step(static_cast<int>(6.0f / DT));
    // The capture points at a local string, so it has to end before the first ASSERT that could
    // leave the test early.
    engine::Log::SetCapture(nullptr);
    EXPECT_NE(log.find("stage Stage4(Clone) wave 1: the wave has no path"), std::string::npos) << log;
    EXPECT_NE(log.find("wave 2: an empty wave"), std::string::npos) << log;
    EXPECT_NE(log.find("wave 3: the wave's path has fewer than two points"), std::string::npos) << log;
    EXPECT_NE(log.find("wave 4: unknown enemy template 'Prefabs/Enemies/NoSuchEnemy'"), std::string::npos)
        << log;
    ASSERT_EQ(LiveEnemies().size(), 1u);
    EXPECT_TRUE(match->LastWave);

    LiveEnemies()[0]->DieByHit();
    Step();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::WAIT) << "the victory sequence runs";
}

TEST_F(StageField, AMeteoriteShowerAsTheLastWaveEndsTheStageOnceTheFieldIsClear) {
    MakeStage();
    auto* enemy = EnemyTemplate("Dart", 0.3f);
    auto* lane = Path("Lane", LongLane());
    auto* rock = engine::GameObject::Create("Rock");
    rock->AddComponent<engine::CircleCollider2D>()->Radius = 0.3f;
    rock->AddComponent<Meteorite>();
    auto* rockTemplate = Template(rock);
    auto* shower = engine::GameObject::Create("Shower");
    auto* group = shower->AddComponent<MeteoriteGroup>();
    for (int i = 0; i < 3; ++i)
        group->MeteoriteOjs.emplace_back().Set(rockTemplate, "Test/Rock");
    auto* showerTemplate = Template(shower);
    // A shower needs neither a path nor a count: the same null path and zero count would get an
    // enemy wave skipped as broken.
    EnemyWaves rain = Wave(2, nullptr, showerTemplate, 0, 2);
    level->enemyWaves = {Wave(0.5f, lane, enemy), rain};
    Place();
    Step(static_cast<int>(2.6f / DT)); // the shower falls at 2.5 s
    std::vector<Meteorite*> rocks;
    engine::FindObjectsOfType(rocks);
    // Two rows of 4 to 13 rocks, laid across the field above its top.
    EXPECT_GE(rocks.size(), 8u);
    EXPECT_LE(rocks.size(), 26u);
    for (Meteorite* m : rocks) {
        glm::vec3 p = m->transform().Position();
        EXPECT_GT(p.y, 6.0f);
        EXPECT_LT(std::fabs(p.x), 4.0f);
        EXPECT_EQ(m->Level(), 4);
    }
    // Reaches 3.6 s, past the 3.5 s at which LastWave is set. That alone does not win the stage
    // while the enemy from the first wave lives.
    Step(static_cast<int>(1.0f / DT));
    EXPECT_TRUE(match->LastWave);
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING) << "an enemy is still flying";
    LiveEnemies()[0]->DieByHit();
    Step();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::WAIT);
}

// The three enemies are due at 0.5, 2.5 and 4.5 s. An empty field between them must not count as a
// clear one, so LastWave has to wait for the wave's last spawn and not just for its start.
TEST_F(StageField, KillingTheFirstEnemiesOfALastWaveStillToComeIsNoVictory) {
    MakeStage();
    auto* enemy = EnemyTemplate("Dart", 0.3f);
    auto* lane = Path("Lane", LongLane());
    level->enemyWaves = {Wave(0.5f, lane, enemy, 3, 2.0f)}; // three enemies 2 s apart
    Place();
    Step(static_cast<int>(1.7f / DT)); // past the 1 s after the wave's start
    ASSERT_EQ(LiveEnemies().size(), 1u);
    EXPECT_FALSE(match->LastWave) << "two enemies of the last wave are still to come";
    LiveEnemies()[0]->DieByHit();
    Step();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);

    // Starts at one for the enemy killed above.
    int killed = 1;
    // The limit of eight rounds ends the loop if victory never comes; the checks below then fail
    // instead of the test hanging.
    for (int second = 0; second < 8 && match->GameStatus == PlayController::Game_Status::PLAYING; ++second) {
        Step(static_cast<int>(1.0f / DT));
        // LiveEnemies returns its own vector, so kills that change the match's list cannot disturb
        // this loop.
        for (Enemy* e : LiveEnemies()) {
            e->DieByHit();
            ++killed;
        }
        // Gives the match a frame to react to the kills before the loop reads GameStatus again.
        Step();
    }
    EXPECT_EQ(killed, 3) << "every enemy of the wave spawned";
    EXPECT_EQ(Stats().EnemyDestroy, 3);
    EXPECT_TRUE(match->LastWave);
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::WAIT) << "won with the third kill";
}

// A shower's NumberOfEnemy is ignored even when it is not zero. Counting the two defaults would
// make 4 + 6 + 6 = 16 in normal mode instead of 4. The stage is never placed, as TotalEnemy works
// from the wave list alone.
TEST_F(StageField, AShowerAuthoredWithoutACountAddsNoEnemy) {
    MakeStage();
    auto* enemy = EnemyTemplate("Dart", 0.3f);
    auto* lane = Path("Lane", LongLane());
    auto* shower = engine::GameObject::Create("Shower");
    shower->AddComponent<MeteoriteGroup>();
    auto* straight = Template(shower);
    auto* diagonal = engine::GameObject::Create("Diagonal");
    diagonal->AddComponent<MeteoriteGroup2>();
    auto* slanted = Template(diagonal);
    EnemyWaves rain = Wave(1, nullptr, straight, 1, 2);
    rain.NumberOfEnemy = EnemyWaves{}.NumberOfEnemy; // left at its default, 6
    EnemyWaves slant = Wave(1, nullptr, slanted, 1, 2);
    slant.NumberOfEnemy = EnemyWaves{}.NumberOfEnemy;
    level->enemyWaves = {Wave(0.5f, lane, enemy, 4), rain, slant};
    for (int mode = 0; mode <= 2; ++mode) {
        DataManager::Instance().CurrentModeGame = mode;
        EXPECT_EQ(level->TotalEnemy(), waves::ModeCount(4, mode)) << "mode " << mode;
    }
}

// The stage is given no waves, so the rockets run on their own timer. Normal mode goes first and
// must leave the shared warnings hidden for the second round.
TEST_F(StageField, BombRocketsFallAfterTheirWarningsInTheHarderModesOnly) {
    std::vector<engine::GameObject*> warnings;
    for (int i = 0; i < 3; ++i) {
        auto* w = engine::GameObject::Create("Warning" + std::to_string(i));
        w->transform().SetPosition({0, 5.7f, 0});
        w->SetActive(false);
        match->Warnings.emplace_back(w);
        warnings.push_back(w);
    }
    auto* rocket = engine::GameObject::Create("Rocket");
    rocket->AddComponent<RocketBullet>();
    auto* rocketTemplate = Template(rocket);
    for (int mode : {0, 1}) {
        DataManager::Instance().CurrentModeGame = mode;
        MakeStage("Stage2(Clone)");
        level->BombRocketPrefab.Set(rocketTemplate, "Test/Rocket");
        Place();
        // The limit of 11 s lies beyond the latest start of 10 s, so -1 means that no warning came
        // at all.
        float warned = StepUntil([&] { return warnings[0]->ActiveSelf(); }, 11);
        if (mode == 0) {
            EXPECT_LT(warned, 0) << "no rockets in normal mode";
            engine::Destroy(stage);
            Step();
            continue;
        }
        EXPECT_GE(warned, 7.0f - DT);
        EXPECT_LE(warned, 10.0f + DT);
        float x0 = warnings[0]->transform().Position().x;
        EXPECT_LE(std::fabs(x0), 3.1f + 1e-3f);
        EXPECT_FLOAT_EQ(warnings[0]->transform().Position().y, 5.7f) << "a warning keeps its height";
        std::vector<RocketBullet*> rockets;
        float fired = StepUntil(
            [&] {
                rockets.clear();
                engine::FindObjectsOfType(rockets);
                return !rockets.empty();
            },
            3);
        EXPECT_NEAR(fired, 1.8f, 3 * DT) << "three warnings, a second, three hidings, then the first rocket";
        EXPECT_FALSE(warnings[2]->ActiveSelf());
        // The first rocket falls where the first warning stood, so x0 is taken while that warning
        // is showing.
        EXPECT_NEAR(rockets[0]->transform().Position().x, x0, 1e-4f);
        // The rocket's level builds on CurrentStage, not on the copy's enemy level of 4; the 10 is
        // the same step that ModeLevel adds for mode 1.
        EXPECT_EQ(rockets[0]->Level(), Preference::Instance().DataGame.CurrentStage + 10);
    }
}

} // namespace
