/*
 * Checks the conversions between world, screen and viewport points and the letterbox fit, then the
 * choice of main camera and the pre-render hooks. The fixture builds a new world per test with one
 * tagged camera at z = -10, so a depth of 10 lands on the plane z = 0 and expected values can be
 * worked out by hand. The geometry tests first set the screen size through a scope object.
 */
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Screen size is process-wide; every test puts it back.
struct ScreenSize {
    int W, H;
    // The old size is read in the initialisers, before the body changes it, so the destructor can
    // restore it even when a test returns early.
    ScreenSize(int w, int h) : W(Screen::Width()), H(Screen::Height()) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(W, H); }
};

void ExpectVec(const glm::vec3& got, const glm::vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

struct CameraFixture : ::testing::Test {
    World world;
    Camera* cam = nullptr;
    void SetUp() override {
        world.NewScene("T");
        GameObject* g = GameObject::Create("Main Camera");
        g->Tag = "MainCamera";
        g->transform().SetPosition({0, 0, -10});
        cam = g->AddComponent<Camera>();
    }
};

TEST_F(CameraFixture, DefaultsGiveAHundredPixelsPerUnitOnTheDesignScreen) {
    ScreenSize s(720, 1280);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 100.0f);
    EXPECT_NEAR(cam->VisibleSize().x, 7.2f, 1e-4f);
    EXPECT_NEAR(cam->VisibleSize().y, 12.8f, 1e-4f);
    EXPECT_NEAR(cam->Aspect(), 0.5625f, 1e-6f);
    ExpectVec(cam->ViewportToWorldPoint({0, 0, 10}), {-3.6f, -6.4f, 0}, "bottom-left");
    ExpectVec(cam->ViewportToWorldPoint({1, 1, 10}), {3.6f, 6.4f, 0}, "top-right");
    // 740 is 100 pixels above the middle row at 640, which is 1 unit at 100 pixels per unit.
    ExpectVec(cam->ScreenToWorldPoint({360, 740, 10}), {0, 1, 0}, "screen y runs up");
    ExpectVec(cam->WorldToScreenPoint({1, -2, 0}), {460, 440, 10}, "world to screen");
    ExpectVec(cam->WorldToViewportPoint({3.6f, 0, 0}), {1, 0.5f, 10}, "world to viewport");
}

TEST_F(CameraFixture, FollowsItsTransformAndTurnsAboutZ) {
    ScreenSize s(720, 1280);
    cam->transform().SetPosition({2, 3, -10});
    ExpectVec(cam->ViewportToWorldPoint({0.5f, 0.5f, 10}), {2, 3, 0}, "centre follows position");
    cam->transform().SetEulerAngles({0, 0, 90});
    // Turned a quarter left: the screen's right edge now looks up the world's y.
    ExpectVec(cam->ViewportToWorldPoint({1, 0.5f, 10}), {2, 3 + 3.6f, 0}, "turned");
    // The z that WorldToScreenPoint returns is the depth, which ScreenToWorldPoint needs to get
    // back to the same plane.
    glm::vec3 w{1.25f, -0.5f, 0};
    ExpectVec(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w, "round trip");
}

// The letterbox fit the game's camera controller makes: a = (w / h) / 0.5625; taller screens get
// bars above and below, wider ones left and right. FitAspect must give the same rectangle.
TEST_F(CameraFixture, LetterboxViewportKeepsTheNineBySixteenField) {
    struct Case {
        int W, H;
        glm::vec4 Rect;      // normalised, as the camera fit sets it
        glm::vec4 PixelRect; // what that is in pixels
        float Ppu;
    };
    const Case cases[] = {
        {1080, 2400, {0, 0.1f, 1, 0.8f}, {0, 240, 1080, 1920}, 150},
        {1536, 2048, {0.125f, 0, 0.75f, 1}, {192, 0, 1152, 2048}, 160},
        {720, 1280, {0, 0, 1, 1}, {0, 0, 720, 1280}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        ScreenSize s(c.W, c.H);
        float a = (static_cast<float>(c.W) / c.H) / 0.5625f;
        // 1080 x 2400 gives a = 0.45 / 0.5625 = 0.8, so the height shrinks to 0.8 with bars of
        // 0.1; 1536 x 2048 gives a = 4/3, so the width shrinks to 0.75 with bars of 0.125.
        cam->Rect = a < 1 ? glm::vec4(0, (1 - a) / 2, 1, a) : glm::vec4((1 - 1 / a) / 2, 0, 1 / a, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(cam->Rect[i], c.Rect[i], 1e-5f);
        glm::vec4 px = cam->PixelRect();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(px[i], c.PixelRect[i], 0.01f);
        // The visible height stays at 12.8 units, so the scale follows the viewport's height: 1920
        // / 12.8 = 150.
        EXPECT_NEAR(cam->PixelsPerUnit(), c.Ppu, 1e-3f);
        EXPECT_NEAR(cam->VisibleSize().x, 7.2f, 1e-4f);
        EXPECT_NEAR(cam->VisibleSize().y, 12.8f, 1e-4f);
        // The play field's corners sit on the viewport's corners, not the screen's.
        ExpectVec(cam->ScreenToWorldPoint({c.PixelRect.x, c.PixelRect.y, 10}), {-3.6f, -6.4f, 0}, "corner");
        ExpectVec(cam->ViewportToWorldPoint({1, 0, 10}), {3.6f, -6.4f, 0}, "viewport (1, 0)");
        ExpectVec(cam->ScreenToWorldPoint({c.W / 2.0f, c.H / 2.0f, 10}), {0, 0, 0}, "centre");
        ExpectVec(cam->WorldToScreenPoint({0, 6.4f, 0}), {c.W / 2.0f, c.PixelRect.y + c.PixelRect.w, 10},
                  "top");

        glm::vec4 fitted = cam->Rect;
        // Rect goes back to the full screen so that FitAspect alone has to produce the bars; both
        // are reset afterwards, as the next row uses the same camera.
        cam->Rect = {0, 0, 1, 1};
        cam->FitAspect = 0.5625f;
        glm::vec4 auto_ = cam->PixelRect();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(auto_[i], c.PixelRect[i], 0.01f) << "FitAspect";
        cam->FitAspect = 0;
        cam->Rect = fitted;
    }
}

TEST_F(CameraFixture, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    GameObject* other = GameObject::Create("Other");
    // Untagged and created after cam, so it comes second by either rule.
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    cam->gameObject().Tag = "Untagged";
    EXPECT_EQ(Camera::Main(), cam) << "no tag: the first camera";
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraFixture, PreRenderHooksRunAndCanRemoveThemselves) {
    int calls = 0;
    // Declared before the hook and captured by reference, because the id is known only once
    // AddPreRender returns.
    Camera::HookId id = 0;
    id = cam->AddPreRender([&](Camera& c) {
        ++calls;
        if (calls == 2) c.RemovePreRender(id);
    });
    cam->RunPreRender();
    cam->RunPreRender();
    // The hook removed itself during the second run, so this third one must not raise the count.
    cam->RunPreRender();
    EXPECT_EQ(calls, 2);
    // A copy of the camera does not call back into whoever hooked the original.
    int copied = 0;
    cam->AddPreRender([&](Camera&) { ++copied; });
    GameObject* copy = Instantiate(&cam->gameObject());
    copy->GetComponent<Camera>()->RunPreRender();
    EXPECT_EQ(copied, 0);
}

} // namespace
