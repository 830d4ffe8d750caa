/*
 * Checks how a path's control points become a sampled curve, and how an enemy then flies along it.
 * The sampling tests call the static functions directly, without a match. The flight tests place a
 * stage with a single wave, take the enemy it releases and step the match while watching position,
 * velocity and target index. Tests that wait for an enemy to leave hold a `Ref`, which turns false
 * once it is gone, because the raw pointer must not be used after that.
 */
#include "StageFixture.h"

#include <cmath>

namespace {

using namespace stagetest;

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(PathSampling, TwoPointsMakeFortySamplesOnTheLine) {
    const glm::vec3 a(-1, 4, 0), b(3, -2, 0);
    // Two points give (2 + 2) x 10 = 40 samples. Sample k lies at (k + 1) / 40, so index 0 is
    // (-0.9, 3.85) and index 39 is b itself.
    auto samples = FollowThePath::SampleCurve({a, b});
    ASSERT_EQ(samples.size(), 40u);
    // Both end tangents are mirrored out of the path, so the curve is the straight line at t.
    for (int k = 0; k < 40; ++k)
        ExpectNear(samples[k], a + (b - a) * (static_cast<float>(k + 1) / 40.0f), 1e-4f,
                   "sample " + std::to_string(k));
}

TEST(PathSampling, PassesThroughEveryPointAndEndsOnTheLast) {
    const std::vector<glm::vec3> points = {{0, 7, 0}, {2, 3, 0}, {-2, 0, 0}};
    auto samples = FollowThePath::SampleCurve(points);
    ASSERT_EQ(samples.size(), 50u); // (3 + 2) x 10
    // t = k / 50 and s = 2t: the middle point is sample 25 (index 24), the last is t = 1.
    ExpectNear(samples[24], points[1], 1e-4f, "middle point");
    ExpectNear(samples[49], points[2], 1e-4f, "last point");
    // The first sample is a fiftieth of the way in, not the first point itself.
    EXPECT_GT(FollowThePath::Distance(samples[0], points[0]), 0.05f);
    EXPECT_LT(FollowThePath::Distance(samples[0], points[0]), 0.5f);
}

TEST(PathSampling, AClosedPathIsSmoothAcrossItsSeam) {
    // Repeating the first point as the last is what makes the path closed. Its five entries give
    // (5 + 2) x 10 = 70 samples.
    const std::vector<glm::vec3> ring = {{0, 3, 0}, {2, 1, 0}, {0, -1, 0}, {-2, 1, 0}, {0, 3, 0}};
    auto samples = FollowThePath::SampleCurve(ring);
    ASSERT_EQ(samples.size(), 70u);
    ExpectNear(samples.back(), ring[0], 1e-4f, "ends where it began");
    // The step leaving the seam continues the step arriving at it (no kink).
    glm::vec3 in = samples[69] - samples[68];
    // On a loop, sample 0 follows sample 69, so this is the step that leaves the seam.
    glm::vec3 out = samples[0] - samples[69];
    float cosine = glm::dot(glm::normalize(in), glm::normalize(out));
    EXPECT_GT(cosine, 0.95f);
    // An open path with the same points would turn back sharply there.
    auto open = FollowThePath::SampleCurve({ring[0], ring[1], ring[2], ring[3], {0.01f, 3, 0}});
    // Moving the last point by 0.01 is enough to make the path open. Both cosines use the same
    // `out`, so only the arriving step differs.
    glm::vec3 openIn = open[69] - open[68];
    EXPECT_LT(glm::dot(glm::normalize(openIn), glm::normalize(out)), cosine);
}

TEST(PathSampling, DistancesAreFlat) {
    EXPECT_FLOAT_EQ(FollowThePath::Distance(glm::vec3(3, 4, 100)), 5.0f);
    // The offsets are 3 and 4, giving 5. Counting the 9 in z would give about 10.3.
    EXPECT_FLOAT_EQ(FollowThePath::Distance(glm::vec3(1, 1, 0), glm::vec3(4, 5, -9)), 5.0f);
}

struct PathField : StageField {
    // Returns null if no enemy appears within a second, so callers assert on the result before
    // using it.
    Enemy* Fly(const std::vector<glm::vec2>& points, bool loop, bool rotation, float speed = 3.0f) {
        MakeStage();
        auto* enemy = EnemyTemplate("Flyer", speed);
        auto* line = Path("Line", points, loop, rotation);
        level->enemyWaves = {Wave(0.1f, line, enemy)};
        Place();
        StepUntil([&] { return !LiveEnemies().empty(); }, 1);
        return LiveEnemies().empty() ? nullptr : LiveEnemies()[0];
    }
};

TEST_F(PathField, AClosedLoopingPathIsCircledForEver) {
    Enemy* e = Fly({{0, 3}, {2, 1}, {0, -1}, {-2, 1}, {0, 3}}, true, false);
    ASSERT_NE(e, nullptr);
    auto* follow = e->GetComponent<FollowThePath>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->GetPaths().size(), 70u);
    engine::Ref<Enemy> alive(e);
    int laps = 0;
    bool away = false;
    for (int i = 0; i < static_cast<int>(60.0f / DT); ++i) {
        Step();
        ASSERT_TRUE(alive) << "still flying after " << i * DT << " s";
        glm::vec3 p = e->transform().Position();
        // The ring reaches 2 units from its centre (0, 1) on each axis. The extra 0.6 leaves room
        // for the curve to bulge between points.
        ASSERT_LT(std::fabs(p.x), 2.6f);
        ASSERT_LT(std::fabs(p.y - 1), 2.6f);
        float toTop = FollowThePath::Distance(p, glm::vec3(0, 3, 0));
        // A lap counts only after the enemy has been more than 1.5 from the top and come back
        // within 0.5, so several frames near the top count once.
        if (toTop > 1.5f) away = true;
        if (away && toTop < 0.5f) {
            ++laps;
            away = false;
        }
    }
    // A lap is roughly 12 units, about 4 s at speed 3, so five laps in 60 s is a loose minimum.
    EXPECT_GE(laps, 5);
    EXPECT_GE(follow->TargetPath(), FollowThePath::LOOP_START);
    EXPECT_EQ(match->ListEnemy.size(), 1u);
}

TEST_F(PathField, AnOpenPathEndsBelowTheFieldUnscored) {
    Enemy* e = Fly({{-2, 7}, {0, 0}, {2, -3}}, false, false, 4.0f);
    ASSERT_NE(e, nullptr);
    engine::Ref<Enemy> alive(e);
    // The last point lies at y = -3, yet without rotation the enemy flies on past it and is
    // removed only further down.
    float gone = StepUntil([&] { return !alive; }, 20);
    EXPECT_GT(gone, 0) << "it flies off the bottom and is removed";
    EXPECT_TRUE(match->ListEnemy.empty());
    EXPECT_EQ(Stats().EnemyDestroy, 0) << "leaving is no kill";
}

TEST_F(PathField, FacingItsWayItLeavesAtTheEndOfThePath) {
    Enemy* e = Fly({{0, 7}, {0, 2}, {3, 2}}, false, true, 3.0f);
    ASSERT_NE(e, nullptr);
    engine::Ref<Enemy> alive(e);
    // Heading right along the last stretch, its down points along +x: about 90 degrees.
    StepUntil([&] { return !alive || e->transform().Position().x > 1.5f; }, 10);
    // The wait above tests `alive` before reading the position, so it can also end because the
    // enemy is gone. That case must stop here, before `e` is used.
    ASSERT_TRUE(alive);
    float z = e->transform().EulerAngles().z;
    // Adding 360 before the remainder folds negative angles: -270 and 90 both give 90. The 20
    // degrees allow for the curve still straightening.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 90.0f, 20.0f);
    float gone = StepUntil([&] { return !alive; }, 5);
    EXPECT_GE(gone, 0);
    // Removed where the path ends, not below the field.
    EXPECT_TRUE(match->ListEnemy.empty());
}

TEST_F(PathField, EnemiesEnterAtTwiceTheirSpeed) {
    Enemy* e = Fly(LongLane(), false, false, 1.0f);
    ASSERT_NE(e, nullptr);
    auto* follow = e->GetComponent<FollowThePath>();
    Step(2);
    // The doubled speed holds while the target index is at most 10, so the first reading must fall
    // within that stretch.
    ASSERT_LE(follow->TargetPath(), 10);
    EXPECT_NEAR(glm::length(follow->Velocity()), 2.0f, 1e-3f);
    StepUntil([&] { return follow->TargetPath() > 10; }, 20);
    // Gives the velocity two frames to follow the new target before it is read again.
    Step(2);
    EXPECT_NEAR(glm::length(follow->Velocity()), 1.0f, 1e-3f);
}

TEST_F(PathField, ASummonedEnemyJoinsASampledPathAtItsTwelfthPoint) {
    Enemy* e = Fly(LongLane(), false, false);
    ASSERT_NE(e, nullptr);
    auto path = e->GetComponent<FollowThePath>()->GetPaths();
    auto* child = engine::GameObject::Create("Child");
    // Speed and position are set before `SetPath`, since no frame is stepped afterwards and the
    // velocity checked below has to come from that call.
    child->AddComponent<Enemy>()->CharacterInfo.Speed = 2;
    child->transform().SetPosition({1, 5, 0});
    auto* follow = child->AddComponent<FollowThePath>();
    follow->SetPath(path, true);
    EXPECT_EQ(follow->TargetPath(), FollowThePath::LOOP_START);
    // Passing true mirrors the samples in x, while the child's own position stays as it was.
    EXPECT_FLOAT_EQ(follow->GetPaths()[5].x, -path[5].x);
    ExpectNear(child->transform().Position(), {1, 5, 0}, 1e-6f, "keeps its place");
    // The plain speed of 2, not the doubled 4 of an entering enemy, because it joins beyond the
    // entry stretch.
    EXPECT_NEAR(glm::length(follow->Velocity()), 2.0f, 1e-4f);
}

} // namespace
