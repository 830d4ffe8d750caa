/*
 * Grants rewards on the spot and logs what an advert network reports. ShowReward runs the callback
 * it is given and does not touch adCallBack, which runs through OnRewardedVideoFinished and its
 * one-frame coroutine.
 */
#include "services/AdsController.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

using engine::Log;

SKYVANE_REGISTER_COMPONENT(AdsController);

void AdsController::ShowReward(const AdCallBack& callback) {
    if (callback) callback();
}

void AdsController::OnRewardedVideoLoaded() {
    Log::Debug("Video loaded");
}
void AdsController::OnRewardedVideoFailedToLoad() {
    Log::Debug("Video failed");
}
void AdsController::OnRewardedVideoShown() {
    Log::Debug("Video shown");
}
void AdsController::OnRewardedVideoExpired() {
    Log::Debug("Video expired");
}

void AdsController::OnRewardedVideoFinished() {
    // The network reports from inside its own call; the reward is handed over on the next frame.
    StartCoroutine(CallBackNextFrame());
}

engine::Routine AdsController::CallBackNextFrame() {
    co_await engine::NextFrame{};
    // Read after the wait, so the callback set by then is the one that runs, and it may be empty.
    // It is not cleared here, so a later finished video runs it again unless it is replaced.
    if (adCallBack) adCallBack();
}

void AdsController::OnInterstitialLoaded() {
    Log::Debug("Interstitial loaded");
}
void AdsController::OnInterstitialFailedToLoad() {
    Log::Debug("Interstitial failed");
}
void AdsController::OnInterstitialShown() {
    Log::Debug("Interstitial opened");
}
void AdsController::OnInterstitialClosed() {
    Log::Debug("Interstitial closed");
}
void AdsController::OnInterstitialClicked() {
    Log::Debug("Interstitial clicked");
}
void AdsController::OnInterstitialExpired() {
    Log::Debug("Interstitial expired");
}
