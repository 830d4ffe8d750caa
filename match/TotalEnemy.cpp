#include "match/TotalEnemy.h"

#include "combat/DeadSummonEnemy.h"
#include "engine/GameObject.h"
#include "match/MeteoriteGroup.h"
#include "match/MeteoriteGroup2.h"

namespace waves {

int ModeCount(int count, int mode) {
    if (count <= 1) return count;
    if (mode == 1) return count + 1;
    if (mode >= 2) return count + 3;
    return count;
}

int ModeLevel(int level, int mode) {
    if (mode == 1) return level + 10;
    if (mode >= 2) return level + 20;
    return level;
}

int TotalEnemy(const std::vector<EnemyWaves>& waves, int mode) {
    int total = 0;
    for (const EnemyWaves& wave : waves) {
        // Meteorites are no enemies: a shower adds nothing, whatever NumberOfEnemy says (it
        // keeps its default 6 when a shower is authored without one).
        if (const engine::GameObject* prefab = wave.EnemyPrefab.Get())
            if (prefab->GetComponent<MeteoriteGroup>() || prefab->GetComponent<MeteoriteGroup2>()) continue;
        int count = ModeCount(wave.NumberOfEnemy, mode);
        total += count;
        // Every splitting enemy brings its children into the count, so "destroy every enemy"
        // can be met exactly.
        if (const engine::GameObject* prefab = wave.EnemyPrefab.Get())
            if (const auto* summon = prefab->GetComponent<DeadSummonEnemy>())
                total += count * std::max(0, summon->NumEnemy);
    }
    return total;
}

} // namespace waves
