#include "match/TotalEnemy.h"

namespace waves {
int ModeCount(int count, int) {
    return count;
}
int ModeLevel(int level, int) {
    return level;
}
int TotalEnemy(const std::vector<EnemyWaves>&, int) {
    return 0;
}
} // namespace waves
