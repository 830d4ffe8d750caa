/*
 * Exercises the advert and analytics components in a fresh world per test, judging them by counted
 * callbacks, captured log text and object state. Components are created on new objects and called
 * directly; where a result is due later, the test advances the world by hand with a fixed time
 * step, so timing is exact. The log sink and minimum level are static settings shared between
 * tests, so the fixture sets the capture before a test and restores both afterwards.
 */
#include "services/AdsController.h"
#include "services/AdButton.h"
#include "services/AnalyticsController.h"

#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using engine::Log;

namespace {

class AdsControllerTest : public ::testing::Test {
protected:
    engine::World world;
    std::string log;
    void SetUp() override {
        world.NewScene("T");
        Log::SetCapture(&log);
    }
    void TearDown() override {
        // The capture points at the fixture's own string, so it has to be detached before that
        // string is destroyed.
        Log::SetCapture(nullptr);
        // Some tests lower the level to Debug. Left that way, the checks elsewhere that a normal
        // run logs nothing would fail.
        Log::SetMinLevel(engine::LogLevel::Info);
    }
};

TEST_F(AdsControllerTest, ShowRewardGrantsBeforeItReturns) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsController>();
    int granted = 0;
    ads->ShowReward([&] { ++granted; });
    // No world step comes between the call and this check, so the reward must be granted inside
    // ShowReward itself.
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(ads->IsReady());
    ads->ShowReward(nullptr); // nothing to call
}

TEST_F(AdsControllerTest, AFinishedVideoCallsBackOneFrameLater) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsController>();
    int called = 0;
    ads->adCallBack = [&] { ++called; };
    ads->OnRewardedVideoFinished();
    // Still zero here: the finished event only schedules the callback. The first step delivers it,
    // and the second shows it is not repeated although adCallBack is still set.
    EXPECT_EQ(called, 0);
    world.Step(1.0f / 60);
    EXPECT_EQ(called, 1);
    world.Step(1.0f / 60);
    EXPECT_EQ(called, 1);

    ads->adCallBack = nullptr;
    ads->OnRewardedVideoFinished();
    world.Step(1.0f / 60); // no callback set: nothing happens
    ads->OnRewardedVideoClosed();
    EXPECT_EQ(log, "");
}

TEST_F(AdsControllerTest, NetworkCallbacksOnlyLogAtDebugLevel) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsController>();
    // Member function pointers let one loop pair every callback with the exact text it must log.
    const std::vector<std::pair<void (AdsController::*)(), const char*>> cases = {
        {&AdsController::OnRewardedVideoLoaded, "Video loaded"},
        {&AdsController::OnRewardedVideoFailedToLoad, "Video failed"},
        {&AdsController::OnRewardedVideoShown, "Video shown"},
        {&AdsController::OnRewardedVideoExpired, "Video expired"},
        {&AdsController::OnInterstitialLoaded, "Interstitial loaded"},
        {&AdsController::OnInterstitialFailedToLoad, "Interstitial failed"},
        {&AdsController::OnInterstitialShown, "Interstitial opened"},
        {&AdsController::OnInterstitialClosed, "Interstitial closed"},
        {&AdsController::OnInterstitialClicked, "Interstitial clicked"},
        {&AdsController::OnInterstitialExpired, "Interstitial expired"},
    };
    ads->OnRewardedVideoLoaded();
    EXPECT_EQ(log, "") << "a normal run does not show the network's per-event lines";
    Log::SetMinLevel(engine::LogLevel::Debug);
    for (auto& [callback, text] : cases) {
        // Clearing first makes the comparison cover this callback's line alone, so an extra line
        // would fail too.
        log.clear();
        (ads->*callback)();
        EXPECT_EQ(log, std::string("debug: ") + text + "\n");
    }
}

TEST_F(AdsControllerTest, AnalyticsRecordsNothingButADebugLine) {
    auto* analytics = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
    analytics->LogEvent(std::string(AnalyticsController::STAR_GAME_NORMAL) + "_normal", "stage", "3");
    EXPECT_EQ(log, "") << "debug lines stay out of the normal log";
    Log::SetMinLevel(engine::LogLevel::Debug);
    // Covers both value kinds: the float prints as 61.5, the integer as 120 without decimals, in
    // the order given.
    analytics->LogEvent(AnalyticsController::WIN_GAME, "4", {{"time", 61.5f}, {"gold", 120}});
    analytics->LogEventPurchase("skyvane.package.gem.2", 5);
    EXPECT_EQ(log, "debug: analytics: win_game [4] time=61.5, gold=120\n"
                   "debug: analytics: purchase skyvane.package.gem.2 value=5\n");
}

TEST_F(AdsControllerTest, AdButtonIsAlwaysReadyAndSpinsItsHiddenSpinner) {
    engine::GameObject* root = engine::GameObject::Create("ButtonAds");
    engine::GameObject* load = engine::GameObject::Create("Load");
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    load->transform().SetParent(&root->transform());
    icon->transform().SetParent(&root->transform());
    // The icon starts hidden and the button disabled, so the later checks can only pass if
    // AdButton changed them.
    icon->SetActive(false);
    auto* pressable = root->AddComponent<engine::Button>();
    pressable->Interactable = false;
    // The root is inactive while AdButton is added, which leaves time to fill in its fields before
    // the first activation uses them.
    root->SetActive(false);
    auto* button = root->AddComponent<AdButton>();
    button->Button = pressable;
    button->Load = load;
    button->Icon = icon;
    root->SetActive(true); // the first activation starts the spin

    world.Step(0.25f);
    EXPECT_FALSE(load->ActiveSelf());
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_TRUE(pressable->Interactable);
    for (int i = 0; i < 8; ++i)
        world.Step(0.25f); // 2.25 s in: 0.25 s into the second turn
    // Clockwise, -360 degrees per 2 s, restarting each turn: -45 degrees about z.
    const glm::quat q = load->transform().LocalRotation();
    // For a turn about z alone, q.z is sin(a/2) and q.w is cos(a/2), so twice their atan2 gives
    // the signed angle. Here 0.25 s of a 2 s turn is an eighth of 360, or 45 degrees.
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(q.z, q.w)), -45.0f, 0.05f);

    // Deactivating and activating again does not start a second spin on top.
    root->SetActive(false);
    root->SetActive(true);
    // No time passes while the root is inactive, so this step brings the turn to 0.5 s, a quarter
    // of 360 degrees.
    world.Step(0.25f);
    const glm::quat r = load->transform().LocalRotation();
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(r.z, r.w)), -90.0f, 0.05f);
}

} // namespace
