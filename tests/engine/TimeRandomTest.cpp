/*
 * Pins down the random ranges and the world's clocks. Random is seeded explicitly before drawing,
 * so results repeat from run to run. The clock test advances a World frame by frame and compares
 * scaled with unscaled time.
 */
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>
#include <set>

using namespace engine;

namespace {

TEST(Random, RangesFollowTheGameConventions) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10) << "upper bound excluded";
        seen.insert(v);
        // Near 2.0 neighbouring floats lie about 2.4e-7 apart, so this range holds just a few
        // values and a rounding slip past either end would show.
        float f = Random::Range(2.0f, 2.0f + 1e-6f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.0f + 1e-6f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(7);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i)
        a.push_back(Random::Range(0, 1000));
    Random::InitState(7);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::Range(0, 1000), a[i]);
    Random::InitState(8);
    int same = 0;
    for (int i = 0; i < 50; ++i)
        same += Random::Range(0, 1000) == a[i];
    // With 1000 possible values, 50 draws match by chance about 0.05 times, so fewer than 5 is a
    // generous limit.
    EXPECT_LT(same, 5);
}

TEST(Time, ScaledAndUnscaledClocks) {
    World world;
    world.NewScene("T");
    EXPECT_EQ(Time::targetFrameRate(), 60);
    Time::SetTimeScale(0.1f);
    for (int i = 0; i < 60; ++i)
        world.Step(1.0f / 60);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-4);
    EXPECT_NEAR(Time::time(), 0.1, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 0.1f / 60, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6);
    EXPECT_EQ(Time::frameCount(), 60);
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "no negative time";
    EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
    // A stalled frame is cut so the game does not jump.
    world.Step(5.0f);
    EXPECT_LE(Time::unscaledDeltaTime(), world.GetTime().MaximumDeltaTime);
}

} // namespace
