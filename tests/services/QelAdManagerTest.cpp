/*
 * Checks the advert manager in three settings: with no native lookup (the desktop), with a
 * recording bridge in place of the device's component, and with a lookup that finds nothing.
 * Requests go in through the manager; on the desktop it answers itself, while on the device the
 * test plays the component's part by sending named messages back. Results are seen through
 * callbacks, events, stored preferences and exact log text. The last tests cover the JSON
 * parameters and the event dispatcher on their own. The lookup must be set before the manager is
 * first used, because the component is fetched when the manager is made.
 */
#include "services/QelAdManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "services/EventDispatcher.h"
#include "services/QelAdParams.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Log;
using engine::PrefStore;

namespace {

// Stands in for a device's native component: records what the game sends.
struct RecordingBridge : QelNativeAdBridge {
    // Advert requests in call order, as the numeric type and the JSON text sent with it.
    std::vector<std::pair<int, std::string>> Shown;
    std::vector<std::string> Purchases, CanPays, Tracked;
    // True means only that the request was taken. The bridge never reports a result, so an advert
    // stays unanswered until the test sends AdSucceed or AdFailed.
    bool showAd(int type, const std::string& param) override {
        Shown.emplace_back(type, param);
        return true;
    }
    bool purchase(const std::string& id) override {
        Purchases.push_back(id);
        return true;
    }
    bool canPay(const std::string& name) override {
        CanPays.push_back(name);
        return true;
    }
    // Joins the three values with bars so that one string comparison checks both their content and
    // their order.
    void TrackerEvent(const std::string& name, const std::string& a1, const std::string& a2) override {
        Tracked.push_back(name + "|" + a1 + "|" + a2);
    }
};

class QelAdManagerTest : public ::testing::Test {
protected:
    engine::World world;
    std::string log;
    // Results passed to callbacks made by Record(), oldest first; its size shows how often a video
    // was answered.
    std::vector<QelShowResult> results;

    void SetUp() override {
        world.NewScene("T");
        PrefStore::Instance().Close();
        // No lookup at all selects the desktop behaviour, where requests are answered inside the
        // call. OnDevice() replaces it for the device tests.
        QelAdManager::SetNativeLookup(nullptr);
        Log::SetCapture(&log);
        // The bridge's per-event lines are debug lines.
        Log::SetMinLevel(engine::LogLevel::Debug);
    }
    void TearDown() override {
        // The capture refers to this fixture's string, so it must end before the fixture does.
        Log::SetCapture(nullptr);
        Log::SetMinLevel(engine::LogLevel::Info);
        QelAdManager::SetNativeLookup(nullptr);
        PrefStore::Instance().Close();
        // The dispatcher is shared by the whole process, and listeners registered in a test
        // capture its local variables by reference. Left in place, they would refer to variables
        // that are gone.
        EventDispatcher::GameWorldEventDispatcher().Clear();
    }
    // The first call may create the manager, which fixes its component at that moment. Call
    // OnDevice() before it, or set adObj by hand afterwards.
    QelAdManager& Ads() { return QelAdManager::Instance(); }
    // The callback holds a pointer to the fixture, so it must not be called after the test has
    // ended.
    QelAdManager::ShowCallback Record() {
        return [this](QelShowResult r) { results.push_back(r); };
    }
    // A device whose native component is `bridge` (null: the component is missing).
    void OnDevice(std::shared_ptr<RecordingBridge> bridge) {
        // The lambda keeps its own shared pointer, so the bridge lives at least as long as the
        // lookup. With a null bridge the lookup exists but returns nothing, which is not the same
        // as having no lookup.
        QelAdManager::SetNativeLookup([bridge]() -> std::shared_ptr<QelNativeAdBridge> { return bridge; });
    }
};

TEST_F(QelAdManagerTest, EveryDesktopRequestIsLoggedAndAnsweredAtOnce) {
    struct Case {
        const char* Name;
        std::function<void(QelAdManager&)> Send;
        const char* Log;
    };
    // Each expected text has two lines: the request with the type's name and parameters, then the
    // answer with the type's number. A type without a name, such as 9, shows its number in both.
    const std::vector<Case> cases = {
        {"banner at start-up",
         [](QelAdManager& a) { a.ShowBannerAd(QelAdSize::Default, QelAdPosition::Bottom, 0); },
         "debug: ShowAdAd_show_banner param={\"type\":1,\"size\":0,\"offset\":0}\ndebug: Ad Succeed 3\n"},
        {"large top banner",
         [](QelAdManager& a) { a.ShowBannerAd(QelAdSize::Large, QelAdPosition::Top, 12); },
         "debug: ShowAdAd_show_banner param={\"type\":0,\"size\":1,\"offset\":12}\ndebug: Ad Succeed 3\n"},
        {"hide banner", [](QelAdManager& a) { a.HideBannerAd(); },
         "debug: ShowAdAd_hide_banner param=\ndebug: Ad Succeed 4\n"},
        {"native", [](QelAdManager& a) { a.ShowNativeAd(QelAdPosition::Bottom, 0); },
         "debug: ShowAdAd_show_native param={\"type\":1,\"offset\":0}\ndebug: Ad Succeed 5\n"},
        {"hide native", [](QelAdManager& a) { a.HideNativeAd(); },
         "debug: ShowAdAd_hide_native param=\ndebug: Ad Succeed 6\n"},
        {"interstitial", [](QelAdManager& a) { a.ShowInterstitialAd(); },
         "debug: ShowAdAd_interstitial param=\ndebug: Ad Succeed 2\n"},
        {"close button", [](QelAdManager& a) { a.ShowAD(QelAdType::Show_native); },
         "debug: ShowAdShow_native param=\ndebug: Ad Succeed 100\n"},
        {"home touch", [](QelAdManager& a) { a.ShowAD(QelAdType::Show_banner); },
         "debug: ShowAdShow_banner param=\ndebug: Ad Succeed 101\n"},
        {"stage map", [](QelAdManager& a) { a.ShowAD(QelAdType::Open_Start); },
         "debug: ShowAdOpen_Start param=\ndebug: Ad Succeed 104\n"},
        {"load page", [](QelAdManager& a) { a.ShowPage(QelAdType::Use_other, 0, "Load_start"); },
         "debug: ShowAdUse_other param={\"type\":0,\"name\":\"Load_start\"}\ndebug: Ad Succeed 108\n"},
        {"level page", [](QelAdManager& a) { a.ShowPage(QelAdType::Use_other, 0, "Level_start_12_win"); },
         "debug: ShowAdUse_other param={\"type\":0,\"name\":\"Level_start_12_win\"}\ndebug: Ad Succeed "
         "108\n"},
        {"unnamed type", [](QelAdManager& a) { a.ShowAD(static_cast<QelAdType>(9)); },
         "debug: ShowAd9 param=\ndebug: Ad Succeed 9\n"},
    };
    // All cases go through the same manager, so a request that left state behind could disturb the
    // ones after it.
    for (const Case& c : cases) {
        log.clear();
        c.Send(Ads());
        EXPECT_EQ(log, c.Log) << c.Name;
    }
    // None of these touched the reward bookkeeping.
    EXPECT_FALSE(PrefStore::Instance().HasKey(QelAdManager::REWARD_ID_KEY));
    // Only rewarded videos may use the reward slot; a plain advert that took it would block the
    // next video.
    EXPECT_EQ(Ads().curRewardId, QelAdManager::NO_REWARD);
}

TEST_F(QelAdManagerTest, OffTheDeviceARewardedVideoFinishesInsideTheCall) {
    Ads().ShowRewardVideo(Record());
    // Checked with no step and no message in between, so the callback must have run before
    // ShowRewardVideo returned.
    ASSERT_EQ(results, std::vector<QelShowResult>{QelShowResult::Finished});
    EXPECT_EQ(log, "debug: ShowAdAd_video param=\ndebug: Ad Succeed 1\n");
    // A finished video leaves its mark in the stored preferences, while the slot in memory is
    // already free again for the next request.
    EXPECT_EQ(PrefStore::Instance().GetInt(QelAdManager::REWARD_ID_KEY, 0), QelAdManager::PENDING_REWARD);
    EXPECT_EQ(Ads().curRewardId, QelAdManager::NO_REWARD);
    EXPECT_TRUE(Ads().curCallback) << "the callback stays stored after use";

    // The next video is accepted, and a callback may ask for another video at once.
    int nested = 0;
    // The outer callback asks for another video while it is still running. That works only if the
    // manager frees the reward slot before it calls back; otherwise the inner request would be
    // dropped as a second one and `nested` would stay 0.
    Ads().ShowRewardVideo([&](QelShowResult) { Ads().ShowRewardVideo([&](QelShowResult) { ++nested; }); });
    EXPECT_EQ(nested, 1);
}

TEST_F(QelAdManagerTest, OnTheDeviceVideoResultsArriveAsNamedMessages) {
    auto bridge = std::make_shared<RecordingBridge>();
    OnDevice(bridge);
    Ads().ShowRewardVideo(Record());
    // The second line reports the hand-over to the component. There is no "Ad Succeed" line yet,
    // because off the desktop the manager does not answer for itself.
    EXPECT_EQ(log, "debug: ShowAdAd_video param=\ndebug: exe adAd_video\n");
    ASSERT_EQ(bridge->Shown.size(), 1u);
    EXPECT_EQ(bridge->Shown[0], std::make_pair(1, std::string()));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Ads().IsRewardPending());

    // A second request while one is pending is dropped: never shown, never answered.
    bool secondCalled = false;
    // The dropped request must not replace the stored callback either: when the result arrives
    // below, the first callback gets it and this one stays silent.
    Ads().ShowRewardVideo([&](QelShowResult) { secondCalled = true; });
    EXPECT_EQ(bridge->Shown.size(), 1u);

    // Results for other advert types leave the pending video alone.
    EXPECT_TRUE(Ads().SendMessage("AdFailed", "2"));
    EXPECT_TRUE(Ads().SendMessage("AdSucceed", "3"));
    EXPECT_TRUE(Ads().SendMessage("AdSucceed", "video"));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Ads().IsRewardPending());
    EXPECT_FALSE(PrefStore::Instance().HasKey(QelAdManager::REWARD_ID_KEY));

    log.clear();
    // The text is the type number that went out with the request, 1 for a rewarded video.
    EXPECT_TRUE(Ads().SendMessage("AdSucceed", "1"));
    EXPECT_EQ(log, "debug: Ad Succeed 1\n");
    EXPECT_EQ(results, std::vector<QelShowResult>{QelShowResult::Finished});
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(PrefStore::Instance().GetInt(QelAdManager::REWARD_ID_KEY, 0), QelAdManager::PENDING_REWARD);
    EXPECT_FALSE(Ads().IsRewardPending());

    // A repeated success must not pay the finished video again.
    Ads().SendMessage("AdSucceed", "1");
    EXPECT_EQ(results.size(), 1u);

    // A failed video reports Failed and frees the slot, writing no reward.
    PrefStore::Instance().DeleteKey(QelAdManager::REWARD_ID_KEY);
    Ads().ShowRewardVideo(Record());
    Ads().SendMessage("AdFailed", "1");
    EXPECT_EQ(results.back(), QelShowResult::Failed);
    EXPECT_FALSE(Ads().IsRewardPending());
    EXPECT_FALSE(PrefStore::Instance().HasKey(QelAdManager::REWARD_ID_KEY));

    // A message name the manager does not handle is reported as false.
    EXPECT_FALSE(Ads().SendMessage("AdClicked", "1"));
}

TEST_F(QelAdManagerTest, OnTheDeviceRequestsCarryTheirJson) {
    auto bridge = std::make_shared<RecordingBridge>();
    OnDevice(bridge);
    // The true comes from the bridge; a hide request carries no parameters, so an empty string
    // goes with it.
    EXPECT_TRUE(Ads().ShowAd(QelAdType::Ad_hide_banner, ""));
    Ads().ShowBannerAd(QelAdSize::Default, QelAdPosition::Bottom, 0);
    Ads().ShowNativeAd(QelAdPosition::Bottom, 0);
    Ads().ShowPage(QelAdType::Use_other, 0, "Start_mainPag");
    // Pairs of type number and JSON in call order: hide banner 4, banner 3, native 5, page 108.
    const std::vector<std::pair<int, std::string>> expected = {
        {4, ""},
        {3, R"({"type":1,"size":0,"offset":0})"},
        {5, R"({"type":1,"offset":0})"},
        {108, R"({"type":0,"name":"Start_mainPag"})"},
    };
    EXPECT_EQ(bridge->Shown, expected);
    EXPECT_EQ(log.find("Ad Succeed"), std::string::npos) << "on the device only the component answers";
}

TEST_F(QelAdManagerTest, AMissingNativeComponentMakesEveryRequestANoOp) {
    // This lookup exists but finds nothing, so the manager acts as on a device and does not fall
    // back to the desktop's instant success.
    OnDevice(nullptr);
    EXPECT_FALSE(Ads().ShowAd(QelAdType::Ad_interstitial, ""));
    Ads().ShowRewardVideo(Record());
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Ads().IsRewardPending()) << "the video waits for a result that never comes";
    // Dropped because the first video is still pending. The log below has a single Ad_video line,
    // so a dropped request leaves before it is logged.
    Ads().ShowRewardVideo(Record());
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(Ads().CanPay("gems"));
    EXPECT_EQ(log, "debug: ShowAdAd_interstitial param=\ndebug: ShowAdAd_video param=\ndebug: canPay:gems\n");
}

TEST_F(QelAdManagerTest, NativePurchasesPublishTheirResultOneAtATime) {
    std::vector<std::string> succeeded, failed;
    auto& bus = EventDispatcher::GameWorldEventDispatcher();
    // The template argument fixes the listener's parameter type, which has to match what the
    // manager dispatches, here the product id as a string.
    bus.Regist<std::string>("game_purchase_succeed_push", [&](std::string id) { succeeded.push_back(id); });
    bus.Regist<std::string>("game_purchase_failed_push", [&](std::string id) { failed.push_back(id); });

    // Desktop: succeeds at once.
    Ads().Purchase("skyvane.package.gem.1");
    EXPECT_EQ(succeeded, std::vector<std::string>{"skyvane.package.gem.1"});
    EXPECT_EQ(log, "debug: PurchaseSucceedskyvane.package.gem.1\n");
    // An empty id means no purchase is under way, and this is what lets the next one start.
    EXPECT_TRUE(Ads().curPurchaseId.empty());

    // Device: pending until the component answers; a second purchase meanwhile is refused.
    auto bridge = std::make_shared<RecordingBridge>();
    OnDevice(bridge);
    Ads().adObj = bridge; // the manager already looked its component up when it was made
    log.clear();
    Ads().Purchase("skyvane.product.offer");
    Ads().Purchase("skyvane.product.starter");
    // Only the first product reaches the component. The refused one leaves a single log line and
    // publishes no event.
    EXPECT_EQ(bridge->Purchases, std::vector<std::string>{"skyvane.product.offer"});
    EXPECT_EQ(log, "debug: 正在支付中\n");
    // The text of the message is the reason, not the product. The failure event must carry the id
    // the manager kept, which is why the listener receives the offer and not "declined".
    Ads().SendMessage("PurchaseFailed", "declined");
    EXPECT_EQ(failed, std::vector<std::string>{"skyvane.product.offer"});
    EXPECT_TRUE(Ads().curPurchaseId.empty());
}

TEST_F(QelAdManagerTest, CanPayAndTrackerEventsReachOnlyAPresentComponent) {
    // With no component the event is still logged, and CanPay answers false after logging the
    // question.
    Ads().TrackerEvent("5", "12", "0");
    EXPECT_FALSE(Ads().CanPay("skyvane.product.premium"));
    EXPECT_EQ(log, "debug: tracker event=5 args1=12 args2=0\ndebug: canPay:skyvane.product.premium\n");

    auto bridge = std::make_shared<RecordingBridge>();
    OnDevice(bridge);
    Ads().adObj = bridge;
    log.clear();
    EXPECT_TRUE(Ads().CanPay("x"));
    Ads().TrackerEvent("4", "a", "b");
    // CanPay writes a second line once it has a component to ask; without one, as above, only the
    // first appears.
    EXPECT_EQ(log, "debug: canPay:x\ndebug: canPayx\ndebug: tracker event=4 args1=a args2=b\n");
    EXPECT_EQ(bridge->CanPays, std::vector<std::string>{"x"});
    EXPECT_EQ(bridge->Tracked, std::vector<std::string>{"4|a|b"});
}

TEST_F(QelAdManagerTest, OneInstanceLivesAcrossScenesAndANewerCopyRemovesItself) {
    auto bridge = std::make_shared<RecordingBridge>();
    OnDevice(bridge);
    QelAdManager& first = Ads();
    EXPECT_EQ(first.adObj, bridge) << "the component is looked up when the manager is made";
    EXPECT_EQ(first.gameObject().Name, "QelAdManager");

    engine::GameObject* other = engine::GameObject::Create("SceneAds");
    // A second manager on a scene object. It is given one frame to remove itself together with its
    // object, while the existing instance must stay the one in use.
    other->AddComponent<QelAdManager>();
    world.Step(1.0f / 60);
    EXPECT_EQ(&Ads(), &first);
    EXPECT_EQ(engine::GameObject::Find("SceneAds"), nullptr);

    // A scene change normally takes its objects along, so finding the same address afterwards
    // shows that the manager survived and was not made anew.
    world.NewScene("Next");
    world.Step(1.0f / 60);
    ASSERT_TRUE(QelAdManager::HasInstance());
    EXPECT_EQ(&Ads(), &first);
}

TEST(QelAdParams, JsonIsCompactInDeclaredOrder) {
    struct Case {
        std::string Json, Expected;
    };
    // Besides field order, the cases cover a negative offset, escaped quotes and backslashes, and
    // non-ASCII text kept as it is. The lone byte ff is not valid UTF-8 and becomes ef bf bd, the
    // replacement character.
    const std::vector<Case> cases = {
        {QelBannerAdParam{1, 0, 0}.ToJson(), R"({"type":1,"size":0,"offset":0})"},
        {QelBannerAdParam{2, 1, -40}.ToJson(), R"({"type":2,"size":1,"offset":-40})"},
        {QelNativeAdParam{1, 0}.ToJson(), R"({"type":1,"offset":0})"},
        {QelPageAdParam{0, "Load_start"}.ToJson(), R"({"type":0,"name":"Load_start"})"},
        {QelPageAdParam{0, "Level_start_7_lose"}.ToJson(), R"({"type":0,"name":"Level_start_7_lose"})"},
        {QelPageAdParam{3, "say \"hi\"\\"}.ToJson(), R"({"type":3,"name":"say \"hi\"\\"})"},
        {QelPageAdParam{0, "关卡"}.ToJson(), "{\"type\":0,\"name\":\"关卡\"}"},
        {QelPageAdParam{0, "bad\xff"}.ToJson(), "{\"type\":0,\"name\":\"bad\xef\xbf\xbd\"}"},
        {QelLevelAdParam{4, true}.ToJson(), R"({"type":4,"name":true})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Json, c.Expected);
}

TEST(EventDispatcherTest, CallsMatchingListenersAndSkipsOthers) {
    // A local bus keeps these listeners apart from the shared one the manager publishes on.
    EventDispatcher bus;
    std::vector<std::string> calls;
    std::string log;
    Log::SetCapture(&log);
    // Two listeners share the name "e" but take different arguments, so each dispatch must reach
    // only the one whose types match. The id is kept to remove this one later.
    auto a = bus.Regist<>("e", std::function<void()>([&] { calls.push_back("none"); }));
    bus.Regist<std::string, int>("e", [&](std::string s, int n) { calls.push_back(s + std::to_string(n)); });
    bus.Regist<int, int, int, int>(
        "four", [&](int a1, int a2, int a3, int a4) { calls.push_back(std::to_string(a1 + a2 + a3 + a4)); });
    // The string is built explicitly so that the argument has the listener's own type and not that
    // of a literal.
    bus.DispatchEvent("e", std::string("x"), 2);
    bus.DispatchEvent("e");
    bus.DispatchEvent("four", 1, 2, 3, 4);
    bus.DispatchEvent("nobody", 1);
    bus.UnRegist("e", a);
    bus.DispatchEvent("e");
    // Detached before the checks, since `log` is a local and the capture must not outlive it.
    Log::SetCapture(nullptr);
    // "x2" and "none" come from the two dispatches of "e", and "10" is 1+2+3+4. The last dispatch
    // adds nothing, because its only matching listener was removed.
    EXPECT_EQ(calls, (std::vector<std::string>{"x2", "none", "10"}));
    EXPECT_EQ(bus.ListenerCount("e"), 1u);
    // A listener with other parameters is skipped with a log line, and the remaining ones are
    // still called.
    EXPECT_NE(log.find("event 'e': a listener takes other arguments"), std::string::npos);
}

TEST(EventDispatcherTest, AListenerMayUnregisterItselfWhileCalled) {
    EventDispatcher bus;
    int calls = 0;
    // Declared before the listener and captured by reference, because the id is known only once
    // Regist has returned.
    EventDispatcher::ListenerId self = 0;
    self = bus.Regist<>("e", std::function<void()>([&] {
                            ++calls;
                            bus.UnRegist("e", self);
                        }));
    // The first dispatch removes the listener while it is running, so the dispatcher has to cope
    // with its list changing under it. The second finds no listener, and the count stays at 1.
    bus.DispatchEvent("e");
    bus.DispatchEvent("e");
    EXPECT_EQ(calls, 1);
}

} // namespace
