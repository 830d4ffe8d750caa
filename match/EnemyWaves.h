#pragma once
// One wave of a stage, edited on the stage template: what flies (an enemy or a meteorite
// shower), how many, how far apart, on which path and when.
#include "engine/AssetRef.h"
#include "engine/Fields.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

struct EnemyWaves {
    float TimeWait = 0;                       // after the previous wave's start (the first: stage start)
    engine::Ref<engine::GameObject> TempWave; // the path object (a WaveLine; its children are the points)
    bool IsSureItem = false;                  // one random enemy of the wave surely drops an item
    engine::AssetRef<engine::GameObject> EnemyPrefab; // an Enemy, or a MeteoriteGroup / MeteoriteGroup2
    int NumberOfEnemy = 6;
    float TimeBettween2Enemy = 0.28f; // seconds; for a meteorite shower the number of rows
    bool IsFlipHorizontal = false;    // mirror the path (x -> -x)

    void Visit(engine::FieldVisitor& v) {
        v.Field("TimeWait", TimeWait);
        v.Field("TempWave", TempWave);
        v.Field("IsSureItem", IsSureItem);
        v.Field("EnemyPrefab", EnemyPrefab);
        v.Field("NumberOfEnemy", NumberOfEnemy);
        v.Field("TimeBettween2Enemy", TimeBettween2Enemy);
        v.Field("IsFlipHorizontal", IsFlipHorizontal);
    }
};
