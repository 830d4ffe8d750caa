/*
 * Loads the stage prefabs numbered 0 to 50 and checks them as data, without running a match. One
 * loop takes the stages in rising order, validates their waves and stores level, hit points,
 * backgrounds and enemy kinds in containers that outlive the iteration. Comparisons with earlier
 * stages read those containers, so the order of the loop matters. The checks after the loop judge
 * the campaign as a whole and need every stage gathered first.
 */
#include "combat/Enemy.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "match/LevelController.h"
#include "match/MeteoriteGroup.h"
#include "match/MeteoriteGroup2.h"
#include "match/TotalEnemy.h"
#include "match/WaveLine.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The shipped stages: each names itself, flies only sound waves, and gets harder by stage and mode.
TEST(ShippedStages, EveryWaveFliesAndDifficultyRises) {
    engine::World world;
    world.NewScene("T");
    int lastLevel = -1;
    // Filled from stage 1 on, because stage 0 leaves the loop before the store. The look-backs
    // below reach stage 1 at the earliest, so operator[] finds a real entry and does not make up a
    // 0.
    std::map<int, int> levels;
    std::vector<float> hulls; // stages 1..10 in normal mode
    std::set<std::string> backgrounds, kinds;
    std::set<std::string> chapterBackgrounds[4]; // stages 11-20, 21-30, 31-40, 41-50
    for (int number = 0; number <= 50; ++number) {
        const std::string name = "Stage" + std::to_string(number);
        const engine::GameObject* stage = engine::Content::LoadPrefab("Prefabs/Stages/" + name);
        ASSERT_NE(stage, nullptr) << name;
        EXPECT_EQ(LevelController::ParseLevelNumber(stage->Name + "(Clone)"), number);
        auto* level = stage->GetComponent<LevelController>();
        ASSERT_NE(level, nullptr) << name;
        ASSERT_FALSE(level->enemyWaves.empty()) << name;
        std::string log;
        // The capture points at a string local to this iteration, so it must be reset before the
        // string dies. Between here and the reset use EXPECT only: an ASSERT would return with the
        // capture still set.
        engine::Log::SetCapture(&log);
        int showers = 0;
        float hull = 0; // hit points to shoot down in normal mode
        for (size_t i = 0; i < level->enemyWaves.size(); ++i) {
            const EnemyWaves& wave = level->enemyWaves[i];
            EXPECT_TRUE(LevelController::CheckWave(wave, name + " wave " + std::to_string(i)));
            const engine::GameObject* prefab = wave.EnemyPrefab.Get();
            // CheckWave has already judged a missing template. Going on here keeps the component
            // lookups below from dereferencing null.
            if (!prefab) continue;
            // A shower is told by its component, not by its name. It adds neither to the hull sum
            // nor to the kinds.
            if (prefab->GetComponent<MeteoriteGroup>() || prefab->GetComponent<MeteoriteGroup2>()) {
                ++showers;
                EXPECT_EQ(wave.NumberOfEnemy, 0) << "rocks are no enemies to count";
            } else if (number > 0) {
                kinds.insert(wave.EnemyPrefab.Path);
                const CharacterInfo& info = prefab->GetComponent<Enemy>()->CharacterInfo;
                // The level scales each enemy before the count does: 6 enemies with Hp 100 and
                // IncreaseHp 10 at level 4 add 6 * (100 + 40) = 840.
                hull += wave.NumberOfEnemy * (info.Hp + info.IncreaseHp * level->Level);
            }
        }
        engine::Log::SetCapture(nullptr);
        EXPECT_EQ(log, "") << name;
        EXPECT_TRUE(level->BackgroundPrefab.Get()) << name;
        // The boss stages end with their boss, on the boss path.
        std::map<int, std::string> bosses{{0, "Prefabs/Bosses/Boss3Stage0"}};
        // Stages 5, 10 and so on up to 50 take Boss1 to Boss10 in turn, so stage 15 must end with
        // Boss3.
        for (int k = 1; k <= 10; ++k)
            bosses[5 * k] = "Prefabs/Bosses/Boss" + std::to_string(k);
        for (size_t i = 0; i < level->enemyWaves.size(); ++i) {
            const EnemyWaves& wave = level->enemyWaves[i];
            const engine::GameObject* path = wave.TempWave.Get();
            const WaveLine* line = path ? path->GetComponent<WaveLine>() : nullptr;
            const bool last = i + 1 == level->enemyWaves.size();
            // The two branches check both directions: a boss path may stand only on the last wave
            // of a stage in the map, and a last wave without one only in a stage outside it.
            if (line && line->IsBoss) {
                EXPECT_TRUE(last) << name << ": a boss wave ends the stage";
                EXPECT_EQ(wave.NumberOfEnemy, 1) << name;
                ASSERT_TRUE(bosses.count(number)) << name << " has no boss";
                EXPECT_EQ(wave.EnemyPrefab.Path, bosses.at(number)) << name;
            } else if (last) {
                EXPECT_FALSE(bosses.count(number)) << name << " should end with its boss";
            }
        }
        if (number == 0) continue; // the tutorial stands apart
        backgrounds.insert(level->BackgroundPrefab.Path);
        // The level never falls: it rises every other stage at first, later every third.
        EXPECT_GE(level->Level, lastLevel) << name;
        // Stage 3 is compared with stage 1, stage 11 with stage 9. Stages 12 and 13 only have to
        // not fall, and from 14 on the look-back is three stages, which begins at 11.
        if (number >= 3 && number <= 11) {
            EXPECT_GT(level->Level, levels[number - 2]) << name;
        }
        if (number >= 14) {
            EXPECT_GT(level->Level, levels[number - 3]) << name;
        }
        lastLevel = levels[number] = level->Level;
        if (number >= 3) {
            EXPECT_GE(showers, 2) << name << " has meteorite showers";
        }
        // The totals can rise with each mode only if some wave has more than one enemy, since a
        // single enemy stays single.
        int normal = waves::TotalEnemy(level->enemyWaves, 0);
        EXPECT_LT(normal, waves::TotalEnemy(level->enemyWaves, 1)) << name;
        EXPECT_LT(waves::TotalEnemy(level->enemyWaves, 1), waves::TotalEnemy(level->enemyWaves, 2)) << name;
        if (number <= 10) hulls.push_back(hull);
        // Integer division picks the chapter: stage 11 gives 0, stage 20 gives 9 / 10 = 0, stage
        // 50 gives 39 / 10 = 3.
        if (number > 10) chapterBackgrounds[(number - 11) / 10].insert(level->BackgroundPrefab.Path);
    }
    ASSERT_EQ(hulls.size(), 10u);
    for (size_t i = 1; i < hulls.size(); ++i)
        EXPECT_GT(hulls[i], hulls[i - 1])
            << "stage " << i + 1 << " has more to shoot down than the one before";
    EXPECT_EQ(backgrounds.size(), 14u) << "the first ten lands and one new land for each later chapter";
    for (int chapter = 0; chapter < 3; ++chapter) {
        std::set<std::string> fresh;
        // Each chapter is compared only with the one directly before it. Index 0 sets stages 21-30
        // against 11-20, which the message calls chapter 2.
        for (const std::string& b : chapterBackgrounds[chapter + 1])
            if (!chapterBackgrounds[chapter].count(b)) fresh.insert(b);
        EXPECT_FALSE(fresh.empty()) << "chapter " << chapter + 2 << " brings a background of its own";
    }
    // The roster (13 kinds), the ten bosses and the four mini-bosses.
    EXPECT_EQ(kinds.size(), 27u) << "every enemy, boss and mini-boss flies in the campaign";
}

} // namespace
