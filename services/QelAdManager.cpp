/*
 * Turns advert, payment and analytics requests into calls on the native bridge, and turns the
 * answers back into callbacks and events. On a device a request leaves through adObj and its
 * result arrives through SendMessage; with no lookup registered, ShowAd and Purchase call the
 * success handler themselves before they return. curRewardId marks the one pending video and
 * curPurchaseId the one pending purchase: each is set before the request goes out and cleared
 * before the caller hears the result.
 */
#include "services/QelAdManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "services/EventDispatcher.h"
#include "services/QelAdParams.h"

#include <charconv>
#include <optional>

using engine::Log;

SKYVANE_REGISTER_COMPONENT(QelAdManager);

namespace {
engine::Ref<QelAdManager> g_instance;
QelAdManager::NativeLookup g_nativeLookup;

// The native side sends the ad type as decimal text; anything else is not a number.
std::optional<int> ParseAdType(const std::string& text) {
    int value = 0;
    // from_chars stops at the first character that does not fit, so the end is checked as well:
    // "1" gives 1, while "1x", " 1", the empty string and a number too large for int give nothing.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsVideo(const std::string& adType, const char* message) {
    std::optional<int> type = ParseAdType(adType);
    if (!type) {
        Log::Warning("{}: ad type '{}' is not a number; ignored", message, adType);
        return false;
    }
    return *type == static_cast<int>(QelAdType::Ad_video);
}
} // namespace

QelAdManager& QelAdManager::Instance() {
    if (QelAdManager* live = g_instance.Get()) return *live;
    engine::GameObject* host = engine::GameObject::Create("QelAdManager");
    // Awake registers the new component as the instance.
    return *host->AddComponent<QelAdManager>();
}

bool QelAdManager::HasInstance() {
    return static_cast<bool>(g_instance);
}

void QelAdManager::SetNativeLookup(NativeLookup lookup) {
    g_nativeLookup = std::move(lookup);
}

bool QelAdManager::HasNativeLookup() {
    return static_cast<bool>(g_nativeLookup);
}

void QelAdManager::Awake() {
    if (QelAdManager* live = g_instance.Get(); live && live != this) {
        // One per app: a copy that comes with a reloaded scene removes itself.
        engine::Destroy(&gameObject());
        return;
    }
    g_instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // The lookup runs only here, so it has to be registered before the manager wakes. It may
    // return null, which is why OnDevice and adObj are tested separately elsewhere.
    if (g_nativeLookup) adObj = g_nativeLookup();
}

void QelAdManager::OnDestroy() {
    // The comparison matters for a duplicate removed by Awake: its end must not unregister the
    // live instance.
    if (g_instance.Get() == this) g_instance.Reset();
}

bool QelAdManager::OnDevice() const {
    return static_cast<bool>(g_nativeLookup);
}

bool QelAdManager::ShowAd(QelAdType type, const std::string& param) {
    const std::string name = QelAdTypeName(type);
    Log::Debug("ShowAd{} param={}", name, param);
    // The success handler runs inside this call, yet the result is still false, so false does not
    // tell the caller that the advert failed. For types other than Ad_video the handler only logs.
    if (!OnDevice()) {
        // No native component on the desktop: the request counts as shown.
        AdSucceed(std::to_string(static_cast<int>(type)));
        return false;
    }
    if (!adObj) return false;
    Log::Debug("exe ad{}", name);
    return adObj->showAd(static_cast<int>(type), param);
}

// num and offset travel under the JSON names type and name: a num of 2 with offset "a" is sent as
// {"type":2,"name":"a"}.
void QelAdManager::ShowPage(QelAdType type, int num, const std::string& offset) {
    ShowAd(type, QelPageAdParam{num, offset}.ToJson());
}

void QelAdManager::ShowRewardVideo(ShowCallback callback) {
    if (curRewardId != NO_REWARD) return; // one video at a time; this request is dropped
    // Callback and marker are both set before ShowAd because the desktop path finishes inside it:
    // 100 is stored under reward_id, curRewardId returns to -1 and the callback receives Finished,
    // all before this method returns.
    curCallback = std::move(callback);
    curRewardId = PENDING_REWARD;
    ShowAd(QelAdType::Ad_video, "");
}

void QelAdManager::ShowInterstitialAd() {
    ShowAd(QelAdType::Ad_interstitial, "");
}

void QelAdManager::ShowBannerAd(QelAdSize size, QelAdPosition type, int offset) {
    // The struct takes position first and size second, the reverse of this method's arguments:
    // Default size at Bottom with offset 0 becomes {"type":1,"size":0,"offset":0}.
    ShowAd(QelAdType::Ad_show_banner,
           QelBannerAdParam{static_cast<int>(type), static_cast<int>(size), offset}.ToJson());
}

void QelAdManager::HideBannerAd() {
    ShowAd(QelAdType::Ad_hide_banner, "");
}

void QelAdManager::ShowNativeAd(QelAdPosition type, int offset) {
    ShowAd(QelAdType::Ad_show_native, QelNativeAdParam{static_cast<int>(type), offset}.ToJson());
}

void QelAdManager::HideNativeAd() {
    ShowAd(QelAdType::Ad_hide_native, "");
}

void QelAdManager::AdSucceed(const std::string& adType) {
    Log::Debug("Ad Succeed {}", adType);
    if (!IsVideo(adType, "AdSucceed")) return;
    // A success with no video pending (a repeated message) must not pay the last reward again.
    if (curRewardId == NO_REWARD) {
        Log::Warning("AdSucceed: no rewarded video is pending; ignored");
        return;
    }
    // Has to precede the reset below, or NO_REWARD would be stored instead of the id being paid.
    engine::PrefStore::Instance().SetInt(REWARD_ID_KEY, curRewardId);
    // Cleared before the callback so the callback may ask for the next video.
    curRewardId = NO_REWARD;
    // Runs from a copy because the callback may call ShowRewardVideo, which assigns curCallback; a
    // std::function must not be replaced while it is executing.
    ShowCallback callback = curCallback; // stays stored after use
    if (callback) callback(QelShowResult::Finished);
}

// Leaves reward_id untouched. A failure with no video pending, such as one that follows a success,
// is dropped without a log entry.
void QelAdManager::AdFailed(const std::string& adType) {
    if (!IsVideo(adType, "AdFailed")) return;
    if (curRewardId == NO_REWARD) return;
    curRewardId = NO_REWARD;
    ShowCallback callback = curCallback;
    if (callback) callback(QelShowResult::Failed);
}

void QelAdManager::Purchase(const std::string& id) {
    if (!curPurchaseId.empty()) {
        Log::Debug("正在支付中");
        return;
    }
    // Stored first because the desktop path finishes at once and FinishPurchase takes the event's
    // payload from this field.
    curPurchaseId = id;
    if (!OnDevice()) {
        PurchaseSucceed(id);
        return;
    }
    if (adObj) adObj->purchase(id);
}

void QelAdManager::FinishPurchase(const char* logText, const char* eventName, const std::string& info) {
    Log::Debug("{}{}", logText, info);
    // Copied and cleared before the dispatch so that a listener may start the next purchase from
    // its handler. The event carries the id given to Purchase; info goes only to the log.
    const std::string id = curPurchaseId;
    curPurchaseId.clear();
    EventDispatcher::GameWorldEventDispatcher().DispatchEvent(eventName, id);
}

void QelAdManager::PurchaseSucceed(const std::string& info) {
    FinishPurchase("PurchaseSucceed", "game_purchase_succeed_push", info);
}

void QelAdManager::PurchaseFailed(const std::string& info) {
    FinishPurchase("PurchaseFailed", "game_purchase_failed_push", info);
}

// Answers false on the desktop even though Purchase succeeds there, so false does not mean that
// Purchase would fail.
bool QelAdManager::CanPay(const std::string& name) {
    Log::Debug("canPay:{}", name);
    if (!OnDevice() || !adObj) return false;
    Log::Debug("canPay{}", name);
    return adObj->canPay(name);
}

void QelAdManager::TrackerEvent(const std::string& name, const std::string& args1, const std::string& args2) {
    Log::Debug("tracker event={} args1={} args2={}", name, args1, args2);
    if (OnDevice() && adObj) adObj->TrackerEvent(name, args1, args2);
}

// True means only that the name was recognised: a message whose ad type is not a number is dropped
// by its handler and still returns true.
bool QelAdManager::SendMessage(std::string_view method, const std::string& argument) {
    if (method == "AdSucceed")
        AdSucceed(argument);
    else if (method == "AdFailed")
        AdFailed(argument);
    else if (method == "PurchaseSucceed")
        PurchaseSucceed(argument);
    else if (method == "PurchaseFailed")
        PurchaseFailed(argument);
    else {
        Log::Warning("advert bridge: unknown message '{}'", method);
        return false;
    }
    return true;
}
