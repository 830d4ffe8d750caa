/*
 * Exercises the static helpers of BaseController without creating a controller: the counters that
 * write into a Text over time, and the calls that set an animation or skin on a skeleton. The
 * animation helper is tried on both a SkeletonAnimation in the scene and a SkeletonGraphic in the
 * interface, which must behave alike. The fixture supplies labels and steps the world by 1/60 s.
 */
#include "app/BaseController.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonData.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

struct BaseControllerTest : ::testing::Test {
    engine::World world;
    void SetUp() override { world.NewScene("T"); }
    // The time scale is global. Resetting it here rather than in the test also covers a test that
    // stops early.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
    // Each call builds its own canvas with one label under it.
    engine::Text* MakeText() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* g = engine::GameObject::Create("Label");
        g->transform().SetParent(&canvas->transform(), false);
        g->AddComponent<engine::RectTransform>();
        return g->AddComponent<engine::Text>();
    }
};

TEST_F(BaseControllerTest, CountersRunOnRealTimeAfterTheirDelay) {
    engine::Time::SetTimeScale(0.0f);
    engine::Text* coins = MakeText();
    engine::Text* clock = MakeText();
    // The placeholder shows whether the counter writes anything, even its start value, before the
    // delay is over.
    coins->SetText("-");
    BaseController::TweenNumber(0, 100, coins, 1.0f, " coins", 0.5f);
    BaseController::TweenTime(125, 65, clock, 1.0f);
    // 15 frames are 0.25 s, half of the coins' 0.5 s delay.
    Step(15);
    EXPECT_EQ(coins->GetText(), "-") << "still in its delay";
    Step(45); // 1 s: the clock is done, the coins half-way
    // At 60 frames the coins have run 0.5 s of their 1 s, so 0 to 100 stands at 50. The clock had
    // no delay and has reached 65 s, shown as 01:05.
    EXPECT_EQ(coins->GetText(), "50 coins");
    EXPECT_EQ(clock->GetText(), "01:05");
    // 100 frames are about 1.67 s, beyond the 1.5 s of delay and count together.
    Step(40);
    EXPECT_EQ(coins->GetText(), "100 coins");
}

TEST_F(BaseControllerTest, UnknownAnimationClearsTheTracksOfEitherSkeleton) {
    engine::SkeletonData* data = engine::SkeletonData::Load("Skeletons/Test/fighter");
    ASSERT_NE(data, nullptr);
    auto* field = engine::GameObject::Create("Field")->AddComponent<engine::SkeletonAnimation>();
    field->SetSkeletonData(data);
    // MakeText is used here for its object under a canvas, not for the label.
    auto* ui = MakeText()->gameObject().AddComponent<engine::SkeletonGraphic>();
    ui->SetSkeletonData(data);

    BaseController::SetAnim(field, "idle", true);
    BaseController::SetAnim(ui, "idle", true);
    // Both tracks must be occupied first, or the null checks below would prove nothing.
    ASSERT_NE(field->GetCurrent(0), nullptr);
    ASSERT_NE(ui->GetCurrent(0), nullptr);
    BaseController::SetAnim(field, "no_such_animation", false);
    BaseController::SetAnim(ui, "no_such_animation", false);
    EXPECT_EQ(field->GetCurrent(0), nullptr);
    EXPECT_EQ(ui->GetCurrent(0), nullptr);
    // The cast states which skeleton type is meant; a bare nullptr would fit either pointer.
    BaseController::SetAnim(static_cast<engine::SkeletonAnimation*>(nullptr), "idle",
                            true); // nothing happens

    // The unknown name emptied the track, so an animation has to run again before the skin change
    // can be seen to keep it.
    BaseController::SetAnim(field, "idle", true);
    BaseController::SetSkeletionSkin(field, "gold");
    EXPECT_NE(field->GetCurrent(0), nullptr) << "a new skin keeps the animation playing";
}

} // namespace
