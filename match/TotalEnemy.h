#pragma once
// How the difficulty mode changes a wave, and how many enemies a stage spawns in a mode. Shared
// by the stage spawner, the match set-up (MatchData.TotalEnemy) and the tests.
#include "match/EnemyWaves.h"

#include <vector>

namespace waves {

// Enemies a wave of `count` spawns in `mode`: hard adds 1 and hell adds 3 to a wave of more
// than one; a single enemy (a boss) stays single.
int ModeCount(int count, int mode);
// The enemy level in `mode`: +10 in hard, +20 in hell.
int ModeLevel(int level, int mode);
// The stage's enemies in `mode`, the children of splitting enemies included; meteorite showers
// count nothing (their rocks are no enemies).
int TotalEnemy(const std::vector<EnemyWaves>& waves, int mode);

} // namespace waves
