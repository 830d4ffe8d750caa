// The small widgets and the self-closing dialogs on a bare canvas.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/DialogVictory.h"
#include "ui/DialogAboutUs.h"
#include "ui/DialogWait.h"
#include "ui/MyToggle.h"
#include "ui/ProgressBar.h"
#include "ui/RoundImageEffect.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

// Checks small widgets and self-closing dialogs by building them in code under a bare canvas,
// running frames and reading back sizes, positions, labels and active flags. Each test gets a
// fresh world, whose scene and canvas SetUp creates before the test body hangs its own objects on
// them. Time moves only when a test calls Step, so timed behaviour is checked by counting frames,
// normally 60 to the second. Components are wired by hand through their public fields before they
// are first driven.
struct Widgets : ::testing::Test {
    engine::World world;
    engine::GameObject* canvas = nullptr;
    void SetUp() override {
        world.NewScene("T");
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    // Without a parent the object goes under the canvas, so SetUp must have run first. The size
    // becomes the sizeDelta, which the bar and sparkle tests later measure against.
    engine::GameObject* Ui(const std::string& name, engine::GameObject* parent = nullptr,
                           glm::vec2 size = {100, 40}) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetParent(&(parent ? parent : canvas)->transform(), false);
        g->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        return g;
    }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
};

TEST_F(Widgets, AProgressBarNeverFillsPastFullAndReadsTheRawValues) {
    auto* g = Ui("Bar");
    auto* bar = g->AddComponent<ProgressBar>();
    bar->ProgressBkg = Ui("Back", g, {300, 24})->AddComponent<engine::Image>();
    auto* fill = Ui("Fill", g, {0, 24});
    bar->Progress = fill->AddComponent<engine::Image>();
    bar->TextProgress = Ui("Text", g)->AddComponent<engine::Text>();
    // 15 of 10 would be 450 wide on the 300 wide back. The fill must stop at 300 while the text
    // still shows the raw 15/10.
    bar->SetProgress(15, 10);
    Step(30);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*fill)->SizeDelta().x, 300.0f);
    EXPECT_EQ(bar->TextProgress->GetText(), "15/10");
    // Going down again must shrink the fill: 3/10 of 300 is 90.
    bar->SetProgress(3, 10);
    Step(30);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*fill)->SizeDelta().x, 90.0f);
    EXPECT_EQ(bar->TextProgress->GetText(), "3/10");
}

TEST_F(Widgets, AToggleShowsItsValueAndOnlyAPressRunsTheCallback) {
    auto* g = Ui("Toggle");
    auto* toggle = g->AddComponent<MyToggle>();
    toggle->Image = g->AddComponent<engine::Image>();
    toggle->TextOn = Ui("On", g);
    toggle->TextOff = Ui("Off", g);
    int calls = 0;
    toggle->CallBack = [&calls] { ++calls; };
    // Setting the value from code switches the labels but must leave the call count at 0; the
    // press below flips true to false and counts once.
    toggle->SetValue(true);
    EXPECT_TRUE(toggle->TextOn->ActiveSelf());
    EXPECT_FALSE(toggle->TextOff->ActiveSelf());
    EXPECT_EQ(calls, 0);
    toggle->Press();
    EXPECT_FALSE(toggle->Value);
    EXPECT_TRUE(toggle->TextOff->ActiveSelf());
    EXPECT_EQ(calls, 1);
}

TEST_F(Widgets, TheRunningLightGoesRoundItsPointsAtItsSpeedAndStartsAgain) {
    auto* frame = Ui("Frame");
    auto* effect = frame->AddComponent<RoundImageEffect>();
    effect->Speed = 100.0f;
    const glm::vec3 points[] = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}};
    for (int i = 0; i < 3; ++i) {
        auto* p = Ui(fmt::format("P{}", i), frame);
        p->transform().SetLocalPosition(points[i]);
        effect->ListPoints.emplace_back(&p->transform());
    }
    // The light is a sibling of the points, so their local positions can be compared directly.
    auto* light = Ui("Light", frame);
    effect->GoEffect = &light->transform();
    // A frame of zero length puts the light on the first point without using up travel time, so
    // the times below count from here.
    Step(1, 0.0f);
    EXPECT_EQ(light->transform().LocalPosition(), points[0]);
    Step(30, 1.0f / 60.0f); // 0.5 s of the first 1 s leg
    EXPECT_NEAR(light->transform().LocalPosition().x, 50.0f, 2.0f);
    Step(45, 1.0f / 60.0f); // at 1.25 s: halfway up the second, 0.5 s leg
    EXPECT_NEAR(light->transform().LocalPosition().x, 100.0f, 0.5f);
    EXPECT_NEAR(light->transform().LocalPosition().y, 25.0f, 2.0f);
    // The two legs take 1.5 s, leaving 0.5 s for the new round: x = 50, y = 0. The y check also
    // rules out a slide back from the last point, which would still be at about y = 28.
    Step(45, 1.0f / 60.0f); // 2 s: a new round from the first point, halfway along its first leg
    EXPECT_NEAR(light->transform().LocalPosition().x, 50.0f, 3.0f);
    EXPECT_NEAR(light->transform().LocalPosition().y, 0.0f, 0.5f);
}

TEST_F(Widgets, TheWaitBlockerClosesItselfAfterSevenSecondsOfGameTime) {
    auto* g = Ui("Wait");
    g->SetActive(false);
    auto* wait = g->AddComponent<DialogWait>();
    wait->Show();
    Step(6 * 60);
    EXPECT_TRUE(g->ActiveSelf());
    // 360 + 63 = 423 frames, or 7.05 s: three frames past the 420 that make seven seconds.
    Step(61 + 2);
    EXPECT_FALSE(g->ActiveSelf());
    // Closed early and opened again: the first timer still runs out at its time.
    wait->Show();
    Step(3 * 60);
    wait->Hide();
    wait->Show();
    // 180 + 243 frames is 7.05 s after the first Show but only 4.05 s after the second, so only
    // the first timer can have closed it.
    Step(4 * 60 + 3);
    EXPECT_FALSE(g->ActiveSelf());
}

TEST_F(Widgets, TheAboutPageOpensAtOnceWithoutThePopIn) {
    auto* g = Ui("About");
    g->SetActive(false);
    auto* about = g->AddComponent<DialogAboutUs>();
    auto* group = Ui("Group", g);
    about->Group = engine::RectTransform::Of(*group);
    about->Show();
    EXPECT_TRUE(g->ActiveSelf());
    // Two frames are too few for a scale animation to finish, so full scale here means none was
    // started.
    Step(2);
    EXPECT_EQ(group->transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(Widgets, VictorySparklesDriftOutOfThePortraitOneAfterAnother) {
    auto* g = Ui("Victory");
    auto* victory = g->AddComponent<DialogVictory>();
    auto* girl = Ui("Pilot", g, {170, 170});
    victory->ImageGirl = girl->AddComponent<engine::Image>();
    auto* eff = Ui("Sparkle", g, {30, 30});
    victory->ImageEff = eff->AddComponent<engine::Image>();
    eff->SetActive(false);
    Step();
    victory->CreateDot();
    ASSERT_EQ(girl->transform().ChildCount(), 1u);
    // This pointer is kept through the whole loop, which relies on the sparkle being pooled rather
    // than destroyed.
    engine::Transform* dot = girl->transform().GetChild(0);
    EXPECT_EQ(dot->LocalScale(), glm::vec3(0.0f));
    EXPECT_LE(std::abs(dot->LocalPosition().y), 15.0f);
    float farthest = 0;
    // The largest distance over 4 s is kept because the sparkle does not stay at its far end. Half
    // of the 170 wide portrait is 85, and the absolute value accepts either side.
    for (int i = 0; i < 4 * 60; ++i) {
        Step();
        farthest = std::max(farthest, std::abs(dot->LocalPosition().x));
    }
    EXPECT_NEAR(farthest, 85.0f, 0.5f) << "to half the portrait's width";
    // Each sparkle goes back to the pool and the next one reuses it.
    EXPECT_EQ(girl->transform().ChildCount(), 1u);
}

} // namespace
