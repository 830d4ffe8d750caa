#pragma once

#include <array>
// Statistics of the running match. Lives in the rules service; never stored.

class MatchData {
public:
    bool IsUndamaged = false;
    float CoinColect = 0;
    int MissCoinPercent = 0;
    float AllCoin = 0;
    int Score = 0;
    int Stage = 0;
    int ModeGame = 0;
    bool IsEndless = false;
    float TimePlay = 0;
    int EnemyDestroy = 0;
    int TotalEnemy = 0;
    int BossDestroy = 0;
    int NumUseSuperBooster = 0;
    int NumBooster = 0; // 1 when at least one booster was taken into the match
    bool IsWin = false;
    int PowerUpColect = 0;
    int AllPowerUp = 0;
    int RegenCollect = 0;
    int AllRegen = 0;
    int SuperCollect = 0;
    int AllSuper = 0;
    int DamagedCount = 0;
    // Seconds of play flown at each value of the fighter's booster counter (the last entry is
    // the super state); the balance report reads how long a player keeps the power picked up.
    static constexpr int BOOSTER_STATES = 8;
    int SceneryChanges = 0; // endless: new backgrounds reached
    // Boss fights (mini-bosses too): seconds with a boss on the field, the shots its guns fired
    // and the hits the fighter took meanwhile, so the report can say how dense a boss's fire is
    // and how much of it a player meets.
    float BossTime = 0;
    int BossShots = 0;
    int BossHits = 0;
    bool BossOnField = false; // kept by the match controller each frame
    std::array<float, BOOSTER_STATES> BoosterTime{};

    // Clears the running counts at match start. Stage, mode, endless flag, booster flag and the
    // missed-coin percentage are chosen before the match and are left alone.
    void Reset();
};
