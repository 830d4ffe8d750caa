/*
 * Runs an endless spawner in a stage field, one step at a time, and checks how enemy levels,
 * scenery changes and trios of planes follow each other. A field test builds the spawner with
 * MakeEndless, then adjusts its lists or the match where it needs to, and calls Place before it
 * steps. What appeared is read through NewEnemies, whose `seen` set carries over from call to
 * call, so an enemy is reported once per test. The last test needs no field and asks a bare
 * controller for its content problems.
 */
#include "StageFixture.h"
#include "data/DataManager.h"

#include "match/EndlessController.h"
#include "match/ParallaxBackground.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace stagetest;

struct EndlessField : StageField {
    // Null until MakeEndless runs, so a test has to call that before it touches the spawner.
    EndlessController* endless = nullptr;
    // By handle, not by address: a new enemy may well be made where a destroyed one lay.
    std::set<std::pair<uint32_t, uint32_t>> seen;

    // An endless spawner with one small kind on a short dive, and what `kinds` names of the rest.
    void MakeEndless(bool others, int backgrounds = 2) {
        stage = engine::GameObject::Create("Endless");
        // Stays inactive while its lists are filled; MakeEndless does not switch it on, and the
        // tests call Place afterwards.
        stage->SetActive(false);
        endless = stage->AddComponent<EndlessController>();
        // Away from the fighter, which waits in the lower right corner.
        const std::vector<glm::vec2> dive = {{-3, 7}, {-3, -9}};
        fighter->transform().SetPosition({3.3f, -6.0f, 0.0f});
        auto* small = EnemyTemplate("Small", 3.0f);
        endless->EnemySmall.emplace_back().Set(small, "Test/Small");
        endless->EnemySmallLine = {Path("SmallLine", dive)};
        auto* plane = EnemyTemplate("Plane", 3.0f, CharacterType::ENEMY_PLANE_MEDIUM);
        endless->EnemyPlanMedium.emplace_back().Set(plane, "Test/Plane");
        // The order matters: the type-four test matches wave i with path i and expects planes at x
        // -2, 0 and 2.
        endless->EnemyPlanMediumLine = {Path("Left", {{-2, 7}, {-2, -9}}), Path("Mid", {{0, 7}, {0, -9}}),
                                        Path("Right", {{2, 7}, {2, -9}})};
        // Without the others, the medium, tower and twin tower lists stay empty, and only small
        // enemies and planes can come.
        if (others) {
            auto* medium = EnemyTemplate("Medium", 3.0f, CharacterType::ENEMY_MEDIUM);
            endless->EnemyFighterMedium.emplace_back().Set(medium, "Test/Medium");
            endless->EnemyFighterMediumLine = {Path("MediumLine", dive)};
            auto* tower = EnemyTemplate("Tower", 3.0f, CharacterType::ENEMY_TOWER);
            endless->EnemyTower.emplace_back().Set(tower, "Test/Tower");
            endless->EnemyTowerLine = {Path("TowerLine", dive)};
            endless->Enemy2Tower.emplace_back().Set(tower, "Test/Tower");
            endless->Enemy2TowerLine = {Path("TwinLine", dive)};
        }
        for (int i = 0; i < backgrounds; ++i) {
            auto* b = engine::GameObject::Create("Background" + std::to_string(i));
            b->AddComponent<ParallaxBackground>();
            endless->BackgroundPrefab.emplace_back().Set(Template(b), "Test/Background" + std::to_string(i));
        }
        endless->Cloud.Set(Template(engine::GameObject::Create("Cloud")), "Test/Cloud");
    }

    // Enemies that appeared since the last call.
    std::vector<Enemy*> NewEnemies() {
        std::vector<Enemy*> out;
        for (Enemy* e : LiveEnemies()) {
            const engine::Handle h = e->GetHandle();
            // insert reports true just for a pair not in the set yet. A reused index with a new
            // generation is a new pair, so it counts as a new enemy.
            if (seen.insert({h.Index, h.Generation}).second) out.push_back(e);
        }
        return out;
    }
};

TEST_F(EndlessField, LevelsRiseByFiveAtEachSceneryChangeFromTheBestShipLevel) {
    auto& ships = Preference::Instance().DataGame.PlayerProfile.ShipParts;
    ASSERT_GE(ships.size(), 2u);
    for (Part& ship : ships)
        ship.Level = 3;
    // The best ship is the second one, so taking the first ship's level would give 3 and fail.
    ships[1].Level = 12;
    MakeEndless(true);
    Place();
    EXPECT_EQ(endless->Level(), 12);
    EXPECT_EQ(endless->IdBackground() >= 0, true);

    // Levels of the enemies by order of appearance, and no release while the scenery changes.
    std::vector<int> levels;
    int changes = 0, wavesDuringChange = 0;
    bool wasChanging = false;
    int countAtChangeStart = 0;
    float changeStart = 0;
    for (float t = 0; t < 110 && changes < 2; t += DT) {
        Step();
        // The start is noted before the new enemies are looked at, because their time limit below
        // is measured from changeStart in this same step.
        if (endless->IsChangeLevel() && !wasChanging) {
            countAtChangeStart = endless->CountWave();
            changeStart = t;
        }
        for (Enemy* e : NewEnemies()) {
            // Only the tenth small wave, released as the change begins, may still be flying in.
            if (endless->IsChangeLevel()) {
                // Time for a full small wave to fly in at 0.28 s per enemy, with two steps of
                // slack.
                EXPECT_LT(t - changeStart, EndlessController::SMALL_MAX * 0.28f + 2 * DT)
                    << "a wave released during a scenery change at " << t << " s";
            }
            levels.push_back(e->CharacterLevel);
        }
        // A change has just ended. Each lasts 6.2 s and waves come at most 5 s apart, so each
        // should add at least one wave, and two changes at least 2.
        if (!endless->IsChangeLevel() && wasChanging) {
            ++changes;
            wavesDuringChange += endless->CountWave() - countAtChangeStart;
        }
        wasChanging = endless->IsChangeLevel();
    }
    ASSERT_EQ(changes, 2);
    // Two changes at five levels each: 12 + 5 + 5 = 22.
    EXPECT_EQ(endless->Level(), 22);
    EXPECT_GE(wavesDuringChange, 2)
        << "small waves still count while the scenery changes (6.2 s, waves 3-5 s apart)";
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), 12);
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
    std::set<int> distinct(levels.begin(), levels.end());
    EXPECT_EQ(distinct, (std::set<int>{12, 17})) << "22 comes with the waves after the second change";
    // Longer than the widest gap of 5 s between small waves, so at least one wave comes at the new
    // level.
    Step(static_cast<int>(6.0f / DT));
    std::vector<Enemy*> later = NewEnemies();
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.back()->CharacterLevel, 22);
}

TEST_F(EndlessField, TheSceneryChangeTakesAnotherBackground) {
    MakeEndless(false, 2);
    match->Background = engine::GameObject::Create("Background");
    Place();
    const int first = endless->IdBackground();
    engine::GameObject* before = endless->CurrentBackground();
    // The counter lives in a singleton that outlives this test, so it is zeroed for the exact
    // count of 1 below.
    DataManager::Instance().MatchData.SceneryChanges = 0;
    ASSERT_NE(before, nullptr);
    float t = StepUntil([&] { return endless->IsChangeLevel(); }, 60);
    ASSERT_GT(t, 0);
    float lasted = StepUntil([&] { return !endless->IsChangeLevel(); }, 10);
    // Start and end are only seen at whole steps, hence the tolerance.
    EXPECT_NEAR(lasted, 6.2f, 3 * DT);
    // With two backgrounds the ids are 0 and 1, so the other one is 1 - first.
    EXPECT_EQ(endless->IdBackground(), 1 - first);
    EXPECT_EQ(DataManager::Instance().MatchData.SceneryChanges, 1);
    EXPECT_NE(endless->CurrentBackground(), before);
    EXPECT_EQ(match->Background->transform().ChildCount(), 1u) << "the old background is gone";
}

TEST_F(EndlessField, ATypeFourDrawReleasesThreePlanesTogetherAndWaitsTwoSecondsMore) {
    MakeEndless(false);
    const std::vector<EnemyWaves> trio = endless->OtherWaves(4);
    ASSERT_EQ(trio.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(trio[i].TempWave.Get(), endless->EnemyPlanMediumLine[i].Get());
        EXPECT_EQ(trio[i].NumberOfEnemy, 1);
        EXPECT_FALSE(trio[i].IsFlipHorizontal);
    }
    // Only planes here: every other wave is a trio (the other draws bring nothing).
    endless->EnemySmall.clear();
    Place();
    std::vector<float> trios;
    float t = 0;
    while (t < 400 && trios.size() < 6) {
        Step();
        t += DT;
        std::vector<Enemy*> fresh = NewEnemies();
        if (fresh.empty()) continue;
        // NewEnemies runs after every step, so a trio spread over two steps would fail here.
        EXPECT_EQ(fresh.size(), 3u) << "at " << t << " s";
        std::set<float> xs;
        // Rounding lets the positions be compared exactly; two planes on one path would leave
        // fewer than three values.
        for (Enemy* e : fresh)
            xs.insert(std::round(e->transform().Position().x));
        EXPECT_EQ(xs, (std::set<float>{-2, 0, 2})) << "one on each path, unmirrored";
        trios.push_back(t);
    }
    ASSERT_EQ(trios.size(), 6u);
    // Only a lower bound, 4 + 2 = 6 s: draws that bring nothing make the gap longer.
    for (size_t i = 1; i < trios.size(); ++i)
        EXPECT_GE(trios[i] - trios[i - 1], 6.0f - 2 * DT) << "a wait of 4 to 6 s after 2 s more";
}

TEST(EndlessTemplate, TheValidatorWantsThreePlanePathsAndTwoBackgrounds) {
    EndlessController endless;
    std::vector<std::string> problems;
    endless.CheckContent(problems);
    // The order is checked too: plane paths first, backgrounds second. The third problem is only
    // counted.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("EnemyPlanMediumLine has 0 path(s)"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("BackgroundPrefab has 0 background(s)"), std::string::npos) << problems[1];
}

} // namespace
