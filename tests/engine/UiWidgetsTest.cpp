// UI tweens on the generic tween engine, and skeletons drawn in the UI.
#include "UiTestSupport.h"

#include "engine/Ease.h"
#include "engine/RenderSystem.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using uitest::UiFixture;

namespace {

using UiWidgetsTest = UiFixture;

// Runs UI tweens and a skeleton in the fixture's world and checks their state after a counted
// number of frames. A frame is 1/60 second, so a tween of 0.5 seconds needs 30 of them, and the
// step counts are chosen to land clearly before or after such an end. Starting a tween only sets
// it up; stepping the world moves it. The skeleton test adds its own renderer, since the fixture
// has none, and reads pixels back.
TEST_F(UiWidgetsTest, FadeFillAndSizeTweensReachTheirValues) {
    auto* image = Element("Bar", {360, 640}, {100, 40}, nullptr, false)->AddComponent<Image>();
    image->Type = ImageType::Filled;
    // Starts empty, so that the rise to 1 can be seen halfway and at the end.
    image->FillAmount = 0.0f;
    auto* rt = image->GetRectTransform();
    UiTweens::Fade(*image, 0.0f, 0.5f);
    UiTweens::FillAmount(*image, 1.0f, 0.5f);
    UiTweens::Size(*rt, {300, 80}, 0.5f);
    UiTweens::AnchorPosY(*rt, 900.0f, 0.5f);
    // 15 frames are 0.25 seconds, half of each tween. The bounds are wide, so the test does not
    // depend on the exact easing curve.
    Step(15);
    EXPECT_GT(image->Color.a, 0.2f);
    EXPECT_LT(image->Color.a, 0.8f);
    EXPECT_GT(image->FillAmount, 0.2f);
    // 35 frames in total, about 0.58 seconds, are past the end of all four tweens, so exact end
    // values are expected.
    Step(20);
    EXPECT_FLOAT_EQ(image->Color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->FillAmount, 1.0f);
    EXPECT_EQ(rt->SizeDelta(), glm::vec2(300, 80));
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 900.0f);
}

TEST_F(UiWidgetsTest, AnUnscaledGroupFadeRunsWhileTheGameIsPausedAndADestroyedTargetEndsIt) {
    auto* g = Element("Dialog", {360, 640}, {400, 400});
    auto* group = g->AddComponent<CanvasGroup>();
    group->Alpha = 0.0f;
    bool done = false;
    // The time scale is global and the fixture's TearDown does not reset it, so the test has to
    // put it back itself.
    Time::SetTimeScale(0.0f);
    UiTweens::Fade(*group, 1.0f, 0.2f).SetUnscaled().OnComplete([&] { done = true; });
    Step(15);
    // The next tween runs on scaled time. Left at 0, it would never finish, and the last check
    // would pass for the wrong reason.
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);

    auto* other = Element("Other", {100, 100}, {50, 50})->AddComponent<CanvasGroup>();
    bool finished = false;
    UiTweens::Fade(*other, 0.0f, 1.0f).OnComplete([&] { finished = true; });
    Step(5);
    Destroy(&other->gameObject());
    // With the 5 frames before, this makes 75 frames or 1.25 seconds, enough for the one-second
    // tween to have completed had its target lived.
    Step(70);
    EXPECT_FALSE(finished);
}

TEST_F(UiWidgetsTest, SkeletonGraphicAnimatesAndDrawsAtItsPivot) {
    // The device has the size of the fixture's screen, so the pixels read below match the
    // positions given to Element.
    auto* render = world.AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(720, 1280)));
    auto* g = Element("Ship", {360, 640}, {200, 200}, nullptr, false);
    auto* skeleton = g->AddComponent<SkeletonGraphic>();
    // Made in code: the data is given by call (the authored field is read when the object wakes).
    skeleton->SetSkeletonData(AssetRef<SkeletonData>("Skeletons/Test/fighter").Get());
    EXPECT_TRUE(skeleton->SetAnimation(0, "idle", true));
    Step();
    ASSERT_NE(skeleton->GetSkeletonData(), nullptr);
    EXPECT_FLOAT_EQ(skeleton->AnimationDuration("idle"), 1.0f);
    EXPECT_FALSE(skeleton->SetAnimation(0, "no-such-animation", true));
    EXPECT_TRUE(skeleton->SetSkin("gold"));

    // Something is drawn around the pivot, nothing far away.
    auto lit = [&](int x, int y) { return (render->Device()->ReadPixel(x, y) >> 8) != 0; };
    // Samples every fourth pixel of a 200 x 200 square around the centre, 50 x 50 = 2500 points.
    // The shift in lit drops the lowest byte, so a pixel that is non-zero only there counts as
    // dark.
    int near = 0;
    for (int y = 540; y < 740; y += 4)
        for (int x = 260; x < 460; x += 4)
            near += lit(x, y);
    EXPECT_GT(near, 20);
    EXPECT_FALSE(lit(50, 50));
    EXPECT_FALSE(lit(680, 1200));

    // The body bone bobs with "idle": its UI position changes over the loop.
    Bone* body = skeleton->FindBone("body");
    ASSERT_NE(body, nullptr);
    float y0 = skeleton->WorldPosition(*body).y;
    // Half of the one-second loop. A full 60 frames would bring the bone back to the same pose and
    // show no movement.
    Step(30);
    float y1 = skeleton->WorldPosition(*body).y;
    EXPECT_GT(y1, y0 + 1.0f);
    EXPECT_NEAR(skeleton->WorldPosition(*skeleton->FindBone("root")).x, 360.0f, 1e-3f);
}

} // namespace
