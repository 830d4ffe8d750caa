/*
 * Forwards sign-in, scores and the leaderboard screen to the active social platform, and keeps the
 * outcome of sign-in in the IsLoginGG flag. Awake fills in whichever leaderboard ids are empty,
 * for PostLevel and PostScore to send; Start reads the flag to decide whether to sign in unasked.
 */
#include "services/PlayServiceController.h"

#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/Social.h"
#include "services/OnlineSettings.h"

SKYVANE_REGISTER_COMPONENT(PlayServiceController);

void PlayServiceController::Awake() {
    const OnlineSettings& settings = OnlineSettings::Current();
    if (_lBLevel.empty()) _lBLevel = settings.LeaderboardLevel;
    if (_LBScore.empty()) _LBScore = settings.LeaderboardScore;
}

void PlayServiceController::Start() {
    if (Preference::Instance().DataGame.IsLoginGG) Signin();
}

void PlayServiceController::Signin() {
    engine::Social::Active().Authenticate(
        [](bool success) { Preference::Instance().DataGame.IsLoginGG = success; });
}

void PlayServiceController::PostLevel(int score) {
    engine::Social::Active().ReportScore(score, _lBLevel, nullptr);
}

void PlayServiceController::PostScore(int score) {
    engine::Social::Active().ReportScore(score, _LBScore, nullptr);
}

void PlayServiceController::OpenLeaderBoard() {
    engine::SocialPlatform& social = engine::Social::Active();
    if (social.IsAuthenticated()) {
        social.ShowLeaderboardUI();
        return;
    }
    // A failure here leaves the flag as it was, whereas Signin stores failures too, after which
    // Start no longer signs in by itself.
    social.Authenticate([](bool success) {
        if (!success) return;
        Preference::Instance().DataGame.IsLoginGG = true;
        engine::Social::Active().ShowLeaderboardUI();
    });
}
