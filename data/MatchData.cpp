/*
 * Restarts the match statistics in place by plain assignment.
 */
#include "data/MatchData.h"

void MatchData::Reset() {
    CoinColect = 0;
    AllCoin = 0;
    Score = 0;
    TimePlay = 0;
    EnemyDestroy = 0;
    TotalEnemy = 0;
    BossDestroy = 0;
    NumUseSuperBooster = 0;
    SuperCollect = 0;
    AllSuper = 0;
    RegenCollect = 0;
    AllRegen = 0;
    DamagedCount = 0;
    PowerUpColect = 0;
    AllPowerUp = 0;
    BoosterTime.fill(0);
    SceneryChanges = 0;
    BossTime = 0;
    BossShots = 0;
    BossHits = 0;
    BossOnField = false;
    IsWin = false;
    // Differs from the field's default: a new object holds false until its first Reset.
    IsUndamaged = true;
}
