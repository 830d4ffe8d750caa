#pragma once
// A stage built in code on the enemy test field: enemy templates, path objects with their
// points, and a placed stage copy whose LevelController starts on the next frame.
#include "../combat/EnemyFieldFixture.h"

#include "combat/FollowThePath.h"
#include "match/LevelController.h"
#include "match/WaveLine.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace stagetest {

using enemytest::DT;

struct StageField : enemytest::EnemyField {
    engine::GameObject* stage = nullptr;
    LevelController* level = nullptr;

    // An enemy template: one gun-less body flying at `speed`.
    engine::GameObject* EnemyTemplate(const std::string& name, float speed = 2.0f,
                                      CharacterType type = CharacterType::ENEMY_SMALL, float drop = 10) {
        auto* g = engine::GameObject::Create(name);
        g->Tag = "Enemy";
        g->AddComponent<engine::CircleCollider2D>()->Radius = 0.3f;
        auto* e = g->AddComponent<Enemy>();
        e->CharacterInfo.CharacterType = type;
        e->CharacterInfo.Hp = 100;
        e->CharacterInfo.Speed = speed;
        e->CharacterInfo.DeadDropRate = drop;
        e->ShieldAmount = 0;
        return Template(g);
    }

    // The stage copy (named like a placed template) under which paths are made.
    LevelController* MakeStage(const std::string& name = "Stage3(Clone)", int enemyLevel = 4) {
        stage = engine::GameObject::Create(name);
        stage->SetActive(false);
        level = stage->AddComponent<LevelController>();
        level->Level = enemyLevel;
        return level;
    }

    engine::GameObject* Path(const std::string& name, const std::vector<glm::vec2>& points, bool loop = false,
                             bool rotation = false, bool boss = false) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetParent(&stage->transform(), false);
        auto* line = g->AddComponent<WaveLine>();
        line->Loop = loop;
        line->RotationByPath = rotation;
        line->IsBoss = boss;
        for (size_t i = 0; i < points.size(); ++i) {
            auto* p = engine::GameObject::Create(fmt::format("P{}", i));
            p->transform().SetParent(&g->transform(), false);
            p->transform().SetPosition({points[i], 0});
        }
        return g;
    }

    EnemyWaves Wave(float wait, engine::GameObject* path, engine::GameObject* enemy, int count = 1,
                    float gap = 0.28f) {
        EnemyWaves w;
        w.TimeWait = wait;
        w.TempWave = path;
        if (enemy) w.EnemyPrefab.Set(enemy, "Test/" + enemy->Name);
        w.NumberOfEnemy = count;
        w.TimeBettween2Enemy = gap;
        return w;
    }

    // Places the stage: its Start runs on the next frame.
    void Place() {
        stage->SetActive(true);
        Step();
    }

    std::vector<Enemy*> LiveEnemies() const {
        std::vector<Enemy*> out;
        for (auto& ref : match->ListEnemy)
            if (auto* e = dynamic_cast<Enemy*>(ref.Get())) out.push_back(e);
        return out;
    }

    // Seconds of game time until `done` holds (checked every frame), or -1 after `limit`.
    template <class F> float StepUntil(F done, float limit) {
        float t = 0;
        while (t < limit) {
            if (done()) return t;
            Step();
            t += DT;
        }
        return -1;
    }
};

// A straight path from high above to far below the field, so enemies stay for a while.
inline std::vector<glm::vec2> LongLane() {
    return {{0, 7}, {0, -30}};
}

} // namespace stagetest
