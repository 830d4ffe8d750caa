/*
 * Checks the small visual components by stepping a bare world at a fixed 60 frames a second and
 * comparing what they show with the time that has passed. Each test builds its objects by hand,
 * sets the component's fields before its hooks run and then counts frames. The expected values
 * follow from frames divided by 60, with tolerances for the frame on which a timer happens to
 * fire.
 */
#include "combat/AutoDestroy.h"
#include "combat/MagnetEffect.h"
#include "combat/Rotate.h"
#include "combat/RotateObject.h"
#include "combat/SpriteSheetEff.h"
#include "combat/VisualEffect.h"
#include "combat/YoyoScaleObject.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr float DT = 1.0f / 60.0f;

// A new fixture, and so a new world and scene, is made for each test, so nothing has to be cleaned
// up between them.
struct EffectTest : ::testing::Test {
    engine::World world;
    void SetUp() override { world.NewScene("EffectTest"); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(DT);
    }
};

TEST_F(EffectTest, SpriteSheetShowsFramesInTurnAndWraps) {
    // Owns the sprites, while the sheet gets plain pointers. Holding them through unique_ptr keeps
    // their addresses fixed as the vector grows.
    std::vector<std::unique_ptr<engine::Sprite>> frames;
    auto* go = engine::GameObject::Create("Sheet");
    go->SetActive(false); // fields first, as content sets them before the hooks run
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* sheet = go->AddComponent<SpriteSheetEff>();
    sheet->SpriteRenderer = renderer;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(std::make_unique<engine::Sprite>());
        frames.back()->Name = "frame" + std::to_string(i);
        sheet->Sprites.emplace_back().Set(frames.back().get());
    }
    go->SetActive(true);
    // 0.1 s per frame at 60 frames a second: each picture holds about six frames.
    std::vector<int> shown;
    for (int f = 0; f < 60; ++f) {
        Step();
        shown.push_back(sheet->CurrentSprite());
        // The index the sheet reports and the sprite on the renderer must agree on each frame, not
        // just at the flips.
        ASSERT_EQ(renderer->GetSprite(), frames[static_cast<size_t>(sheet->CurrentSprite())].get());
    }
    int changes = 0, wraps = 0;
    for (size_t i = 1; i < shown.size(); ++i)
        if (shown[i] != shown[i - 1]) {
            ++changes;
            EXPECT_EQ(shown[i], (shown[i - 1] + 1) % 4) << "frames advance one at a time";
            if (shown[i] == 0) ++wraps;
        }
    // One second holds 9 to 10 frame changes (a flip resets the clock, so float sums may
    // cost a frame now and then) and so two wraps of the four-frame loop.
    EXPECT_GE(changes, 8);
    EXPECT_LE(changes, 10);
    // Starting from frame 0, the wraps fall on the 4th and 8th change and the next would be the
    // 12th, so 8 to 10 changes all give two.
    EXPECT_EQ(wraps, 2);

    sheet->Sprites.clear(); // an empty sheet just stands still
    Step(10);
}

TEST_F(EffectTest, TimedRemovalCountsFromEachEnable) {
    auto* a = engine::GameObject::Create("Spark");
    // Held inactive so that the removal times are set before the first enable, and both clocks
    // start together at the SetActive calls below.
    a->SetActive(false);
    a->AddComponent<AutoDestroy>()->DestructionTime = 0.5f;
    auto* b = engine::GameObject::Create("Smoke");
    b->SetActive(false);
    b->AddComponent<VisualEffect>()->destructionTime = 0.25f;
    a->SetActive(true);
    b->SetActive(true);
    engine::Ref<engine::GameObject> ra(a), rb(b);
    // The checks fall at 10, 20 and 32 frames, about 0.17, 0.33 and 0.53 s, which lie on either
    // side of the 0.25 s and 0.5 s limits.
    Step(10);
    EXPECT_TRUE(ra);
    EXPECT_TRUE(rb);
    Step(10);
    EXPECT_TRUE(ra);
    EXPECT_FALSE(rb) << "gone 0.25 s after it was enabled";
    Step(12);
    EXPECT_FALSE(ra);
}

TEST_F(EffectTest, RotatorsTurnAtTheirRates) {
    auto* spinner = engine::GameObject::Create("Spinner");
    spinner->AddComponent<RotateObject>()->Speed = 90.0f;
    auto* coin = engine::GameObject::Create("Coin");
    coin->AddComponent<Rotate>();
    Step(); // Start
    glm::vec3 coinStart = coin->transform().LocalEulerAngles();
    float zStart = spinner->transform().EulerAngles().z;
    // Half a second: 90 degrees a second turns the spinner by 45, and 100 turns the coin by 50
    // about y.
    Step(30);
    float turned = spinner->transform().EulerAngles().z - zStart;
    EXPECT_NEAR(turned, 45.0f, 0.1f);
    EXPECT_NEAR(coin->transform().LocalEulerAngles().y - coinStart.y, 50.0f, 0.5f) << "100 degrees a second";
}

TEST_F(EffectTest, YoyoScaleGoesThereAndBack) {
    auto* go = engine::GameObject::Create("Pulse");
    auto* yoyo = go->AddComponent<YoyoScaleObject>();
    yoyo->TimeScale = 0.5f;
    yoyo->ScaleTo = 2.0f;
    // 31 frames are about 0.52 s, just past the end of the 0.5 s outward leg, so the scale is
    // still close to 2.
    Step(31);
    EXPECT_NEAR(go->transform().LocalScale().x, 2.0f, 0.05f) << go->transform().LocalScale().y;
    // Starts above any scale expected here, so the first sample replaces it. Sampling covers
    // frames 32 to 43 and 54 to 65; the second stretch includes the low point near frame 60.
    float least = 10.0f;
    for (int i = 0; i < 12; ++i) {
        Step();
        least = std::min(least, go->transform().LocalScale().x);
    }
    Step(10);
    for (int i = 0; i < 12; ++i) {
        Step();
        least = std::min(least, go->transform().LocalScale().x);
    }
    EXPECT_NEAR(least, 1.0f, 0.02f) << "back to its own size a second after it began";
    // Frame 85 is about 1.42 s, well into the second outward leg, so the scale has clearly left 1
    // again.
    Step(20);
    EXPECT_GT(go->transform().LocalScale().x, 1.2f) << "and out again, for ever";
}

TEST_F(EffectTest, MagnetRingsPulseAndRepeat) {
    auto* go = engine::GameObject::Create("Magnet");
    std::vector<engine::SpriteRenderer*> rings;
    for (int i = 0; i < 3; ++i) {
        auto* ring = engine::GameObject::Create("Ring");
        ring->transform().SetParent(go->GetTransform());
        rings.push_back(ring->AddComponent<engine::SpriteRenderer>());
    }
    auto* fx = go->AddComponent<MagnetEffect>();
    // The rings are linked before the first Step, so the effect has them when it starts.
    fx->SpriteRenderer1 = rings[0];
    fx->SpriteRenderer2 = rings[1];
    fx->SpriteRenderer3 = rings[2];
    // Authored timings: 1 s shrink, 0.2 s fades; one pulse every 1.9 s.
    ASSERT_NEAR(fx->PulsePeriod(), 1.9f, 1e-5f);
    Step(2);
    // Two frames in, neither ring has begun to shrink, so these are the starting sizes: 1 for the
    // outer and 0.75 for the middle one.
    EXPECT_NEAR(rings[0]->transform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rings[1]->transform().LocalScale().x, 0.75f, 1e-4f);
    EXPECT_GT(rings[2]->Color.a, 0.0f) << "the inner ring fades in at once";
    EXPECT_EQ(rings[0]->Color.a, 0.0f) << "the outer ring waits 0.2 s";
    Step(60);
    EXPECT_LT(rings[0]->transform().LocalScale().x, 0.5f) << "shrinking after fading in";
    // 122 frames are about 2.03 s, or 0.13 s into the second pulse. The outer ring is still in its
    // 0.2 s wait and so back at nearly full size.
    Step(60); // past 1.9 s: the next pulse has put the rings back
    EXPECT_GT(rings[0]->transform().LocalScale().x, 0.9f);
}

} // namespace
