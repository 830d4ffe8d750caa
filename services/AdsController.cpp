#include "services/AdsController.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

using engine::Log;

SKYVANE_REGISTER_COMPONENT(AdsController);

void AdsController::ShowReward(const AdCallBack& callback) {
    if (callback) callback();
}

void AdsController::OnRewardedVideoLoaded() {
    Log::Info("Video loaded");
}
void AdsController::OnRewardedVideoFailedToLoad() {
    Log::Info("Video failed");
}
void AdsController::OnRewardedVideoShown() {
    Log::Info("Video shown");
}
void AdsController::OnRewardedVideoExpired() {
    Log::Info("Video expired");
}

void AdsController::OnRewardedVideoFinished() {
    // The network reports from inside its own call; the reward is handed over on the next frame.
    StartCoroutine(CallBackNextFrame());
}

engine::Routine AdsController::CallBackNextFrame() {
    co_await engine::NextFrame{};
    if (adCallBack) adCallBack();
}

void AdsController::OnInterstitialLoaded() {
    Log::Info("Interstitial loaded");
}
void AdsController::OnInterstitialFailedToLoad() {
    Log::Info("Interstitial failed");
}
void AdsController::OnInterstitialShown() {
    Log::Info("Interstitial opened");
}
void AdsController::OnInterstitialClosed() {
    Log::Info("Interstitial closed");
}
void AdsController::OnInterstitialClicked() {
    Log::Info("Interstitial clicked");
}
void AdsController::OnInterstitialExpired() {
    Log::Info("Interstitial expired");
}
