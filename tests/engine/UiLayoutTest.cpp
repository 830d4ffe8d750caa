// Canvas scaling and RectTransform anchor layout.
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct UiLayoutTest : ::testing::Test {
    World world;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Screen::SetSize(720, 1280);
        world.NewScene("UiLayout");
        auto* g = GameObject::Create("Canvas");
        g->AddComponent<RectTransform>();
        canvas = g->AddComponent<Canvas>();
    }
    void TearDown() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

    RectTransform* Make(const char* name, Transform* parent, glm::vec2 amin, glm::vec2 amax, glm::vec2 pivot,
                        glm::vec2 pos, glm::vec2 size) {
        auto* g = GameObject::Create(name);
        g->transform().SetParent(parent, false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(amin, amax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    void Layout(int w, int h) {
        Screen::SetSize(w, h);
        world.Step(1.0f / 60.0f);
    }
    // World corners in screen points (overlay canvas: world space is the screen).
    static Rect WorldRect(RectTransform* rt) {
        glm::vec3 c[4];
        rt->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.X, x, 1e-3f);
    EXPECT_NEAR(r.Y, y, 1e-3f);
    EXPECT_NEAR(r.Width, w, 1e-3f);
    EXPECT_NEAR(r.Height, h, 1e-3f);
}

TEST(UiCanvasScale, LayoutSizeByWidthOrHeight) {
    struct Case {
        int W, H;
        bool Wide;
        float LayoutW, LayoutH, Scale;
    };
    const Case cases[] = {
        {720, 1280, false, 720, 1280, 1.0f},          {1080, 1920, false, 720, 1280, 1.5f},
        {1080, 2340, false, 720, 1560, 1.5f},         {1440, 2400, true, 768, 1280, 1.875f},
        {1536, 2048, true, 960, 1280, 1.6f},          {450, 800, false, 720, 1280, 0.625f},
        {1280, 720, true, 2275.5556f, 1280, 0.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
        glm::vec2 s(c.W, c.H);
        EXPECT_EQ(Canvas::IsWide(s), c.Wide);
        glm::vec2 l = Canvas::LayoutSize(s);
        EXPECT_NEAR(l.x, c.LayoutW, 1e-2f);
        EXPECT_NEAR(l.y, c.LayoutH, 1e-2f);
        EXPECT_NEAR(Canvas::ScaleFactor(s), c.Scale, 1e-4f);
    }
}

TEST_F(UiLayoutTest, AnchorsPlaceChildrenInTheCanvas) {
    Transform* root = &canvas->transform();
    // Top-left corner, 20 in and 30 down, pivot at its own top-left.
    auto* topLeft = Make("TopLeft", root, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50});
    // Stretched across the bottom, 10 from each side, 80 high.
    auto* bar = Make("Bar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 80});
    // Centre, pivot in the middle.
    auto* mid = Make("Mid", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // A child of the bar that fills it with a 5-unit margin.
    auto* inner = Make("Inner", &bar->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    Layout(720, 1280);
    ExpectRect(WorldRect(topLeft), 20, 1280 - 30 - 50, 100, 50);
    ExpectRect(WorldRect(bar), 10, 10, 700, 80);
    ExpectRect(WorldRect(mid), 260, 590, 200, 100);
    ExpectRect(WorldRect(inner), 15, 15, 690, 70);
    ExpectRect(bar->GetRect(), -350, 0, 700, 80);

    // A tall phone: the layout gets taller; the corner element keeps its distance from the top,
    // the bar from the bottom, and the screen is 1.5 pixels per unit.
    Layout(1080, 2340);
    EXPECT_NEAR(canvas->Size().y, 1560, 1e-3f);
    ExpectRect(WorldRect(topLeft), 30, 2340 - 45 - 75, 150, 75);
    ExpectRect(WorldRect(bar), 15, 15, 1050, 120);
    ExpectRect(WorldRect(mid), 390, 1095, 300, 150);
    EXPECT_EQ(topLeft->AnchoredPosition(), glm::vec2(20, -30));

    // A wide screen: 1280 high, wider than 720.
    Layout(1536, 2048);
    EXPECT_NEAR(canvas->Size().x, 960, 1e-3f);
    ExpectRect(WorldRect(bar), 16, 16, 1504, 128);
}

TEST_F(UiLayoutTest, OffsetsPivotAndSizeKeepTheAnchoredPosition) {
    Transform* root = &canvas->transform();
    auto* panel = Make("Panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->SetOffsetMin({40, 100});
    panel->SetOffsetMax({-40, -200});
    Layout(720, 1280);
    ExpectRect(WorldRect(panel), 40, 100, 640, 980);
    EXPECT_EQ(panel->OffsetMin(), glm::vec2(40, 100));
    EXPECT_EQ(panel->OffsetMax(), glm::vec2(-40, -200));

    auto* icon = Make("Icon", &panel->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {64, 64});
    Layout(720, 1280);
    ExpectRect(WorldRect(icon), 680 - 64, 1080 - 64, 64, 64);
    // Moving the pivot to the middle keeps the anchored position: the icon is centred on the corner.
    icon->SetPivot({0.5f, 0.5f});
    ExpectRect(WorldRect(icon), 680 - 32, 1080 - 32, 64, 64);
    icon->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(icon->Size(), glm::vec2(100, 64));
    // Local scale and rotation are the Transform's: a scale of 2 about the pivot.
    icon->transform().SetLocalScale({2, 2, 1});
    ExpectRect(WorldRect(icon), 680 - 100, 1080 - 64, 200, 128);
}

TEST_F(UiLayoutTest, WorldAndAnchoredPositionsConvertBothWays) {
    Transform* root = &canvas->transform();
    auto* panel = Make("Panel", root, {0, 1}, {0, 1}, {0, 1}, {100, -100}, {300, 300});
    auto* counter = Make("Counter", &panel->transform(), {1, 0}, {1, 0}, {0.5f, 0.5f}, {-20, 40}, {50, 50});
    auto* flyer = Make("Flyer", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    Layout(1080, 1920); // 1.5 pixels per unit

    // The counter's world point, reached by the flyer through its own anchored position.
    glm::vec3 target = counter->transform().Position();
    EXPECT_NEAR(target.x, (100 + 300 - 20) * 1.5f, 1e-3f);
    EXPECT_NEAR(target.y, (1280 - 100 - 300 + 40) * 1.5f, 1e-3f);
    glm::vec2 anchored = flyer->WorldToAnchored(target);
    flyer->SetAnchoredPosition(anchored);
    glm::vec3 got = flyer->transform().Position();
    EXPECT_NEAR(got.x, target.x, 1e-3f);
    EXPECT_NEAR(got.y, target.y, 1e-3f);
    glm::vec3 back = flyer->AnchoredToWorld(anchored);
    EXPECT_NEAR(back.x, target.x, 1e-3f);

    // Moving the Transform in world space (as a world-position tween does) becomes the new
    // anchored position, and survives the next layout.
    flyer->transform().SetPosition({540, 960, 0}); // screen centre
    EXPECT_NEAR(flyer->AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(flyer->AnchoredPosition().y, 0.0f, 1e-3f);
    flyer->transform().SetPosition({540 + 150, 960, 0});
    Layout(1080, 1920);
    EXPECT_NEAR(flyer->AnchoredPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(flyer->transform().Position().x, 690.0f, 1e-3f);

    // Re-parenting that keeps the world position keeps the element where it is.
    flyer->transform().SetParent(&panel->transform(), true);
    Layout(1080, 1920);
    EXPECT_NEAR(flyer->transform().Position().x, 690.0f, 1e-2f);
    EXPECT_NEAR(flyer->transform().Position().y, 960.0f, 1e-2f);
}

TEST_F(UiLayoutTest, InstantiatedCopyKeepsItsAnchoredPositionUnderANewParent) {
    Transform* root = &canvas->transform();
    auto* left = Make("Left", root, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {200, 0});
    auto* right = Make("Right", root, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {300, 0});
    auto* item = Make("Item", &left->transform(), {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50});
    Layout(720, 1280);
    GameObject* copy = Instantiate(&item->gameObject(), &right->transform());
    Layout(720, 1280);
    auto* crt = copy->GetComponent<RectTransform>();
    EXPECT_EQ(crt->AnchoredPosition(), glm::vec2(10, -10));
    ExpectRect(WorldRect(crt), 720 - 300 + 10, 1280 - 10 - 50, 50, 50);
}

} // namespace

#include "engine/Camera.h"

namespace {

// A canvas in the camera's world: a UI element and a play-field point that share a world
// position share a screen point too, on a letterboxed screen as well.
TEST_F(UiLayoutTest, CameraCanvasSharesThePlayFieldsWorldSpace) {
    auto* cam = GameObject::Create("Main Camera");
    cam->Tag = "MainCamera";
    cam->transform().SetPosition({1.5f, -2.0f, -10.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->FitAspect = 0.5625f;
    canvas->RenderMode = CanvasRenderMode::ScreenSpaceCamera;
    auto* icon = Make("Icon", &canvas->transform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {100, -100}, {50, 50});
    Layout(1080, 2340);
    glm::vec3 world = icon->transform().Position();
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 150.0f, 0.05f); // 100 units at 1.5 pixels per unit
    EXPECT_NEAR(screen.y, 2340.0f - 150.0f, 0.05f);
    EXPECT_NEAR(canvas->WorldToScreen(world).x, screen.x, 0.05f);
    glm::vec3 back = canvas->ScreenToWorld({screen.x, screen.y});
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    // A flyer sent to that world point lands on the icon.
    auto* flyer =
        Make("Flyer", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    flyer->SetAnchoredPosition(flyer->WorldToAnchored(world));
    EXPECT_NEAR(flyer->AnchoredPosition().x, 100.0f - 360.0f, 1e-2f);
    EXPECT_NEAR(flyer->AnchoredPosition().y, 780.0f - 100.0f, 1e-2f);
}

} // namespace
