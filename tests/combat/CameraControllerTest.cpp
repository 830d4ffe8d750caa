#include "combat/CameraController.h"
#include "combat/FollowTheObject.h"
#include "combat/MyShaker.h"
#include "combat/RandomRotate.h"
#include "data/PlaySettings.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "tests/support/FreshGame.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float DT = 1.0f / 60;

// The screen size is process-wide: put it back after each test.
struct ScreenSize {
    // Member initialisers run before the constructor's body, so the old size is saved before
    // SetSize replaces it.
    int W = engine::Screen::Width(), H = engine::Screen::Height();
    ScreenSize(int w, int h) { engine::Screen::SetSize(w, h); }
    ~ScreenSize() { engine::Screen::SetSize(W, H); }
};

struct CameraRig : ::testing::Test {
    testsupport::FreshGame fresh; // the shake setting lives in the preference store
    engine::World world;
    engine::GameObject* rig = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    MyShaker* shaker = nullptr;

    // Called by the tests instead of from SetUp, so that the screen size can be set first. Another
    // call opens a new scene and points the members at the new objects.
    void Build() {
        world.NewScene("T");
        rig = engine::GameObject::Create("Rig");
        shaker = rig->AddComponent<MyShaker>();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->Tag = "MainCamera";
        cam->transform().SetParent(&rig->transform());
        cam->transform().SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        controller = cam->AddComponent<CameraController>();
        controller->MyShaker = shaker;
    }
};

TEST_F(CameraRig, LetterboxesThePlayFieldToNineBySixteen) {
    struct Case {
        int W, H;
        glm::vec4 Rect;
    };
    // The bars follow from the 9:16 shape. 1080 wide needs 1920 of the 2400 height, a share of
    // 0.8, which leaves 0.1 above and below. 2048 high needs 1152 of the 1536 width, a share of
    // 0.75, which leaves 0.125 on each side.
    const Case cases[] = {
        {720, 1280, {0, 0, 1, 1}},           // the design screen: no bars
        {1080, 2400, {0, 0.1f, 1, 0.8f}},    // taller: bars above and below
        {1536, 2048, {0.125f, 0, 0.75f, 1}}, // wider: bars at the sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
        ScreenSize screen(c.W, c.H);
        Build();
        world.Step(DT);
        glm::vec4 r = camera->Rect;
        EXPECT_NEAR(r.x, c.Rect.x, 1e-5f);
        EXPECT_NEAR(r.y, c.Rect.y, 1e-5f);
        EXPECT_NEAR(r.z, c.Rect.z, 1e-5f);
        EXPECT_NEAR(r.w, c.Rect.w, 1e-5f);
        EXPECT_EQ(controller->ScreenSizeX, c.W);
        EXPECT_EQ(controller->ScreenSizeY, c.H);
        // Whatever the screen, the visible field is the design's 7.2 x 12.8 units.
        EXPECT_NEAR(controller->Height, 12.8f, 1e-4f);
        EXPECT_NEAR(controller->Width, 7.2f, 1e-3f);
        // The camera stands at z = -10, so a depth of 10 lands on the plane z = 0. The right edge
        // of the view there is half of 7.2.
        EXPECT_NEAR(camera->ViewportToWorldPoint({1, 1, 10}).x, 3.6f, 1e-3f);
    }
}

TEST_F(CameraRig, RefitsWhenTheWindowChangesSize) {
    ScreenSize screen(720, 1280);
    Build();
    world.AddSystem(std::make_unique<engine::RenderSystem>()); // runs the pre-render hooks, draws nothing
    world.Step(DT);
    // The same size as the wide case of the letterbox test, so the same rectangle is expected,
    // this time without building the rig again.
    engine::Screen::SetSize(1536, 2048);
    world.Step(DT); // the camera's pre-render hook notices
    EXPECT_NEAR(camera->Rect.x, 0.125f, 1e-5f);
    EXPECT_NEAR(camera->Rect.z, 0.75f, 1e-5f);
}

TEST_F(CameraRig, AShakeDiesDownAndSettlesBackAtRest) {
    ScreenSize screen(720, 1280);
    Build();
    engine::Random::InitState(7);
    controller->ShakerParameters = {1.0f, 0.5f, 0.98f};
    world.Step(DT);
    // The argument becomes the Force in the controller's parameters, replacing the one set above.
    controller->Shake(0.1f);
    EXPECT_FLOAT_EQ(controller->ShakerParameters.Force, 0.1f);

    // Largest offset from rest in the first and the last tenth of a second of the shake.
    float early = 0, late = 0;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(DT);
        float off = glm::length(glm::vec2(rig->transform().LocalPosition()));
        EXPECT_LE(off, 0.25f) << frame; // never wilder than a few forces
        if (frame < 6) early = std::max(early, off);
        if (frame >= 24) late = std::max(late, off);
    }
    // Makes sure that the rig moved at all; a shake that never started would also end at rest.
    EXPECT_GT(early, 0.01f);
    EXPECT_LT(late, early);
    for (int frame = 0; frame < 60; ++frame)
        world.Step(DT);
    EXPECT_LT(glm::length(rig->transform().LocalPosition()), 1e-3f);
    // The remembered rest position must not move with the shake, or the rig would creep away a
    // little with every shake.
    EXPECT_EQ(shaker->StartPosition(), glm::vec3(0.0f));
}

// A rumble (hits, bosses) wobbles what is drawn and settles, but the match never sees it: the
// camera is back at rest whenever the game runs, and the game's random source is untouched.
TEST_F(CameraRig, ARumbleIsSeenOnlyWhenDrawnAndLeavesTheMatchAlone) {
    ScreenSize screen(720, 1280);
    Build();
    world.AddSystem(std::make_unique<engine::RenderSystem>());
    float drawnAt = 0;
    camera->AddPreRender(
        [&](engine::Camera&) { drawnAt = glm::length(glm::vec2(rig->transform().LocalPosition())); });
    world.Step(DT);
    const uint64_t expected = [] {
        engine::Random::InitState(11);
        return engine::Random::NextBits();
    }();
    engine::Random::InitState(11);
    controller->Rumble(0.15f, 0.3f);
    float most = 0;
    for (int frame = 0; frame < 18; ++frame) {
        world.Step(DT);
        most = std::max(most, drawnAt);
        EXPECT_EQ(rig->transform().LocalPosition(), glm::vec3(0.0f)) << "between frames, frame " << frame;
    }
    EXPECT_GT(most, 0.02f);
    EXPECT_LE(most, 0.3f);
    for (int frame = 0; frame < 10; ++frame)
        world.Step(DT);
    EXPECT_LT(drawnAt, 1e-4f) << "settled";
    EXPECT_EQ(engine::Random::NextBits(), expected);
}

// With shaking turned off in the settings neither kind moves the camera.
TEST_F(CameraRig, TheShakeSettingStillsEveryShake) {
    ScreenSize screen(720, 1280);
    Build();
    ASSERT_TRUE(PlaySettings::IsShake()) << "on by default";
    PlaySettings::SetShake(false);
    world.Step(DT);
    controller->Shake(0.1f);
    controller->Rumble(0.15f, 0.3f);
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(DT);
        EXPECT_EQ(rig->transform().LocalPosition(), glm::vec3(0.0f)) << frame;
    }
}

TEST_F(CameraRig, WithoutAShakerAShakeDoesNothing) {
    ScreenSize screen(720, 1280);
    Build();
    // The shaker component stays on the rig and only the controller's link to it is cut, so a
    // still rig shows that Shake copes with an empty link.
    controller->MyShaker.Reset();
    world.Step(DT);
    controller->Shake(0.1f);
    world.Step(DT);
    EXPECT_EQ(rig->transform().LocalPosition(), glm::vec3(0.0f));
}

struct Effects : ::testing::Test {
    engine::World world;
    void SetUp() override { world.NewScene("T"); }
};

TEST_F(Effects, AFollowerCoversItsShareOfTheWayEachFrame) {
    struct Case {
        float Smooth;
        float AfterOne, AfterTwo; // distance left of 8 units
    };
    // Smooth is the share of the remaining distance covered per frame: at 0.25, 8 units shrink to
    // 6 and then to 4.5. A negative value jumps straight onto the target, and 0 never moves.
    const Case cases[] = {{0.5f, 4, 2}, {0.25f, 6, 4.5f}, {-1, 0, 0}, {0, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Smooth);
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->transform().SetPosition({8, 0, 0});
        engine::GameObject* follower = engine::GameObject::Create("Follower");
        follower->transform().SetPosition({0, 0, 2});
        auto* follow = follower->AddComponent<FollowTheObject>();
        follow->Smooth = c.Smooth;
        follow->Target = &target->transform();
        world.Step(DT);
        EXPECT_NEAR(8 - follower->transform().Position().x, c.AfterOne, 1e-5f);
        world.Step(DT);
        EXPECT_NEAR(8 - follower->transform().Position().x, c.AfterTwo, 1e-5f);
        if (c.Smooth >= 0) {
            EXPECT_FLOAT_EQ(follower->transform().Position().z, 2); // depth kept
        }
        engine::Destroy(target);
        engine::Destroy(follower);
        // Lets the destroyed pair go before the next case creates its own.
        world.Step(DT);
    }
}

TEST_F(Effects, AFollowerWithoutTargetStaysPut) {
    engine::GameObject* follower = engine::GameObject::Create("Follower");
    follower->transform().SetPosition({1, 2, 0});
    engine::GameObject* target = engine::GameObject::Create("Target");
    follower->AddComponent<FollowTheObject>()->Target = &target->transform();
    engine::Destroy(target); // goes at the end of this frame
    world.Step(DT);
    // Taken after the frame in which the target still existed, since the follower may have moved
    // in it; from here on it has to stand still.
    glm::vec3 last = follower->transform().Position();
    world.Step(DT);
    world.Step(DT);
    EXPECT_EQ(follower->transform().Position(), last);
}

TEST_F(Effects, RandomRotateSwingsWithinItsRangeForEver) {
    engine::Random::InitState(3);
    engine::GameObject* wing = engine::GameObject::Create("Wing");
    auto* rotate = wing->AddComponent<RandomRotate>();
    rotate->From = -10;
    rotate->To = 20;
    rotate->Speed = 0.2f;
    rotate->TimeDelay = 0.5f;
    // 29 frames are 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i) // still waiting out the delay
        world.Step(DT);
    EXPECT_NEAR(wing->transform().EulerAngles().z, 0.0f, 1e-3f);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 600; ++i) {
        world.Step(DT);
        float z = wing->transform().EulerAngles().z;
        // Euler angles are read as 0 to 360, so -10 comes back as 350; this folds it to a signed
        // angle that can be compared with From and To.
        if (z > 180) z -= 360;
        low = std::min(low, z);
        high = std::max(high, z);
        ASSERT_GE(z, -10.01f);
        ASSERT_LE(z, 20.01f);
    }
    // Ten seconds of 0.2 s swings visit much of the range, on both sides of rest.
    EXPECT_LT(low, -5);
    EXPECT_GT(high, 15);
}

} // namespace
