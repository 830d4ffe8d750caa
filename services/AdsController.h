#pragma once
// The in-game reward shortcut (quest for watching adverts, second chance) and the listener of
// an advert network's rewarded-video and interstitial callbacks. No network is connected, so a
// reward is granted at once and interstitials show nothing.
#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

class AdsController : public engine::Component {
    SKYVANE_COMPONENT(AdsController)
public:
    using AdCallBack = std::function<void()>;

    // The advert network's application key: a setting of the scene, never built in.
    std::string AppKey;
    AdCallBack adCallBack;

    void Visit(engine::FieldVisitor& v) override { v.Field("AppKey", AppKey); }

    // Calls `callback` before returning.
    void ShowReward(const AdCallBack& callback);
    bool IsReady() const { return true; }
    void ShowInterstitial() {}
    void RequestInterstitial() {}

    // Advert network listener: rewarded video.
    void OnRewardedVideoLoaded();
    void OnRewardedVideoFailedToLoad();
    void OnRewardedVideoShown();
    void OnRewardedVideoFinished(); // adCallBack runs one frame later
    void OnRewardedVideoClosed() {}
    void OnRewardedVideoExpired();
    // Advert network listener: interstitial.
    void OnInterstitialLoaded();
    void OnInterstitialFailedToLoad();
    void OnInterstitialShown();
    void OnInterstitialClosed();
    void OnInterstitialClicked();
    void OnInterstitialExpired();

private:
    engine::Routine CallBackNextFrame();
};
