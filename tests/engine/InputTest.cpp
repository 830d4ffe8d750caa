/*
 * Checks what game code reads through the static Input calls after raw events have been injected.
 * A test queues presses, moves and clicks on the injector, and they become visible after the next
 * Step, which stands for one frame. The fixture fixes the screen at 720 x 1280 so that positions
 * and world points come out as known numbers. Fingers also drive the mouse, while the mouse does
 * not create fingers, and the tests pin down both directions.
 */
#include "engine/Input.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct InputFixture : ::testing::Test {
    World world;
    InputInjector* in = nullptr;
    // These initialisers run when the fixture is constructed, before SetUp changes the size, so
    // they hold the values to restore.
    int savedW = Screen::Width(), savedH = Screen::Height();
    void SetUp() override {
        world.NewScene("T");
        Screen::SetSize(720, 1280);
        in = &InputSystem::Ensure(world).Injector();
    }
    void TearDown() override { Screen::SetSize(savedW, savedH); }
    void Step() { world.Step(1.0f / 60); }
};

TEST_F(InputFixture, AFingerGoesThroughItsPhases) {
    // One row is one frame: the action queued before the Step and the touch expected after it. An
    // empty action means the finger is left alone.
    struct Frame {
        const char* Action;
        glm::vec2 At;
        int Count;
        TouchPhase Phase;
        glm::vec2 Delta;
    };
    // Delta is the movement since the previous frame: from (100, 200) to (110, 230) gives (10,
    // 30), and it returns to zero when the finger rests.
    const Frame frames[] = {
        {"press", {100, 200}, 1, TouchPhase::Began, {0, 0}},
        {"move", {110, 230}, 1, TouchPhase::Moved, {10, 30}},
        {"", {110, 230}, 1, TouchPhase::Stationary, {0, 0}},
        {"release", {110, 230}, 1, TouchPhase::Ended, {0, 0}},
        {"", {0, 0}, 0, TouchPhase::Ended, {0, 0}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.Action);
        std::string a = f.Action;
        if (a == "press") in->Press(f.At);
        if (a == "move") in->Move(f.At);
        if (a == "release") in->Release();
        Step();
        ASSERT_EQ(Input::GetTouchCount(), f.Count);
        // Once the finger is gone there is no touch to compare, so the rest of the row is unused.
        if (!f.Count) continue;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.FingerId, 0);
        EXPECT_EQ(t.Phase, f.Phase);
        EXPECT_EQ(t.Position, f.At);
        EXPECT_EQ(t.DeltaPosition, f.Delta);
    }
    EXPECT_EQ(Input::GetTouch(3).FingerId, -1) << "out of range";
}

TEST_F(InputFixture, ATapShorterThanAFrameIsStillSeen) {
    in->Press({50, 60});
    // Both events arrive before one Step. The release has to wait for the following frame,
    // otherwise the press would be lost to code that polls once per frame.
    in->Release();
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::GetTouchCount(), 0);

    // The same for a mouse click.
    in->MouseDown(0);
    in->MouseUp(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputFixture, FingersTakeTheLowestFreeIdAndKeepTheirPlace) {
    // The last argument is the source's own id for the finger. Game code sees small ids instead:
    // 100 becomes 0 and 200 becomes 1.
    in->Press({10, 10}, 100);
    Step();
    in->Press({20, 20}, 200);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Began);

    in->Release(100);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Stationary);
    // While finger 0 is reported ending, a new finger may not reuse its id.
    in->Press({30, 30}, 300);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 2);
    // The list is in order of arrival, not of id: the older finger 1 moves to the front and the
    // new one follows it with id 0. An index into the list is therefore not a finger id.
    EXPECT_EQ(Input::GetTouch(0).FingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 0) << "the freed id comes back";
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Began);
}

TEST_F(InputFixture, TheMouseFollowsTheFirstFingerAndIsThePointer) {
    GameObject* g = GameObject::Create("Main Camera");
    g->Tag = "MainCamera";
    g->transform().SetPosition({0, 0, -10});
    g->AddComponent<Camera>();

    in->MoveMouse({360, 640});
    Step();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(360, 640));
    // The screen's middle maps to the camera's x and y, and the point is placed on the z = 0 plane
    // rather than at the camera's depth of -10.
    EXPECT_EQ(Input::PointerWorldPoint(), glm::vec3(0, 0, 0));

    in->Press({460, 440});
    Step();
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(460, 440));
    glm::vec3 w = Input::PointerWorldPoint();
    // The finger is 100 pixels right of the middle and 200 below it. This view shows 100 pixels
    // per world unit, which gives (1, -2).
    EXPECT_NEAR(w.x, 1.0f, 1e-4f);
    EXPECT_NEAR(w.y, -2.0f, 1e-4f);
    EXPECT_EQ(w.z, 0.0f);

    in->Release();
    Step();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(460, 440)) << "where the finger lifted";

    // A plain mouse drag, right button too.
    in->MouseDown(0);
    in->MouseDown(1);
    in->MoveMouse({100, 100});
    Step();
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::GetTouchCount(), 0) << "the mouse is not a finger";
    // Scrolling is a per-frame amount: it is reported for one Step and is back to zero after the
    // next, unlike the button, which stays held.
    in->Scroll({0, -2});
    Step();
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, -2));
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "held, not pressed again";
    Step();
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
}

TEST(InputWithoutSystem, ReadsAsNothing) {
    World world;
    // InputSystem::Ensure is deliberately not called, so the Input calls have no system behind
    // them and must return neutral values.
    world.NewScene("T");
    EXPECT_EQ(Input::GetTouchCount(), 0);
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0, 0));
}

} // namespace
