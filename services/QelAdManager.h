#pragma once
// The game's only door to the native advert and analytics component. Each request becomes one
// showAd(type, json) call; results come back as named messages (AdSucceed, AdFailed,
// PurchaseSucceed, PurchaseFailed). Without a native component (desktop) every request is
// logged and reported as succeeded at once, so rewarded videos pay out straight away.
#include "engine/Component.h"
#include "services/QelAdTypes.h"
#include "services/QelNativeAdBridge.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QelAdManager : public engine::Component {
    SKYVANE_COMPONENT(QelAdManager)
public:
    using ShowCallback = std::function<void(QelShowResult)>;
    using NativeLookup = std::function<std::shared_ptr<QelNativeAdBridge>()>;

    // Preference-store key that records the last rewarded video paid out.
    static inline const std::string REWARD_ID_KEY = "reward_id";
    static constexpr int NO_REWARD = -1;
    static constexpr int PENDING_REWARD = 100;

    // The live instance; made on first use (an object "QelAdManager" kept across scenes) when
    // no scene supplied one. Needs an open world.
    static QelAdManager& Instance();
    static bool HasInstance();

    // A device port registers how to reach its native component; with a lookup registered the
    // manager talks to the device (and does nothing when the lookup finds no component),
    // without one it takes the desktop path. Read when the manager first becomes active.
    static void SetNativeLookup(NativeLookup lookup);
    static bool HasNativeLookup();

    std::shared_ptr<QelNativeAdBridge> adObj; // absent off the device
    int curRewardId = NO_REWARD;
    ShowCallback curCallback;
    std::string curPurchaseId;

    void Awake() override;
    void OnDestroy() override;

    bool ShowAd(QelAdType type, const std::string& param);
    bool ShowAD(QelAdType type) { return ShowAd(type, ""); }
    void ShowPage(QelAdType type, int num, const std::string& offset);
    void ShowRewardVideo(ShowCallback callback);
    void ShowInterstitialAd();
    // The second argument is the banner's position.
    void ShowBannerAd(QelAdSize size, QelAdPosition type, int offset);
    void HideBannerAd();
    void ShowNativeAd(QelAdPosition type, int offset);
    void HideNativeAd();

    void Purchase(const std::string& id);
    bool CanPay(const std::string& name);
    void TrackerEvent(const std::string& name, const std::string& args1, const std::string& args2);

    // Messages from the native component (adType is the QelAdType as a decimal string).
    void AdSucceed(const std::string& adType);
    void AdFailed(const std::string& adType);
    void PurchaseSucceed(const std::string& info);
    void PurchaseFailed(const std::string& info);
    // Delivers a message by name, as the native side sends them. False for an unknown name.
    bool SendMessage(std::string_view method, const std::string& argument);

    bool IsRewardPending() const { return curRewardId != NO_REWARD; }

private:
    bool OnDevice() const;
    void FinishPurchase(const char* logText, const char* eventName, const std::string& info);
};
