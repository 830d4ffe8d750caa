#pragma once
// The link to the platform's play-games service (engine::Social): silent sign-in at start for
// a player who signed in before, score reports to the level and score leaderboards, and the
// leaderboard screen. A first sign-in happens only when the player opens the leaderboards.
#include "engine/Component.h"

#include <string>

class PlayServiceController : public engine::Component {
    SKYVANE_COMPONENT(PlayServiceController)
public:
    // The leaderboard ids: authored, else OnlineSettings' LeaderboardLevel and LeaderboardScore.
    std::string _lBLevel;
    std::string _LBScore;

    void Visit(engine::FieldVisitor& v) override {
        v.Field("_lBLevel", _lBLevel);
        v.Field("_LBScore", _LBScore);
    }

    void Awake() override;
    // Signs in again when the save says the player signed in before.
    void Start() override;

    void Signin();
    void PostLevel(int score);
    void PostScore(int score);
    void OpenLeaderBoard();
};
