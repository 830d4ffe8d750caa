// The UI gallery scene rendered off-screen at a design, a tall and a wide screen: the edges
// stay anchored, nothing leaves the screen, and a few pixels show the right things where
// layout could break.
#include "engine/GameObject.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Rgba {
    int R, G, B;
};

class UiGalleryTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    World world;
    RenderSystem* render = nullptr;
    glm::ivec2 size{0};

    void SetUp() override {
        size = GetParam();
        render =
            world.AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(size.x, size.y)));
        ASSERT_TRUE(world.LoadScene("UIGallery"));
        for (int i = 0; i < 3; ++i)
            world.Step(1.0f / 60.0f);
    }
    void TearDown() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

    // The element's rectangle on screen (pixels, y up).
    Rect ScreenRect(const char* path) {
        GameObject* g = GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        if (!g) return {};
        glm::vec3 c[4];
        g->GetComponent<RectTransform>()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    Rgba At(glm::vec2 screen) {
        uint32_t p =
            render->Device()->ReadPixel(static_cast<int>(screen.x), size.y - 1 - static_cast<int>(screen.y));
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
                static_cast<int>((p >> 8) & 255)};
    }
};

TEST_P(UiGalleryTest, EdgesStayAnchoredAndTheElementsDrawWhereTheyAre) {
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    const float scale = Canvas::ScaleFactor({w, h});

    // Bars along the top and bottom edges, the full width.
    Rect topBar = ScreenRect("Canvas/TopBar");
    EXPECT_NEAR(topBar.YMax(), h, 0.5f);
    EXPECT_NEAR(topBar.Width, w, 0.5f);
    EXPECT_NEAR(topBar.Height, 100 * scale, 0.5f);
    Rect bottomBar = ScreenRect("Canvas/BottomBar");
    EXPECT_NEAR(bottomBar.YMin(), 0.0f, 0.5f);
    EXPECT_NEAR(bottomBar.Width, w, 0.5f);

    // Everything that is meant to be seen is on screen, between the bars, and the scroll
    // section (kept above the bottom bar) never runs into the group row above it.
    for (const char* path :
         {"Canvas/Buttons/Play", "Canvas/Buttons/Locked", "Canvas/Images/GreyGem", "Canvas/Fills/Radial75",
          "Canvas/Paragraph", "Canvas/Group", "Canvas/Fighter", "Canvas/ScrollView", "Canvas/Pager"}) {
        SCOPED_TRACE(path);
        Rect r = ScreenRect(path);
        EXPECT_GE(r.XMin(), 0.0f);
        EXPECT_LE(r.XMax(), w);
        EXPECT_GE(r.YMin(), bottomBar.YMax() - 0.5f);
        EXPECT_LE(r.YMax(), topBar.YMin() + 0.5f);
    }
    EXPECT_LT(ScreenRect("Canvas/ScrollView").YMax(), ScreenRect("Canvas/Group").YMin());

    // Pixels: the orange PLAY button, the gold coin, the focused HOME tab, the green pager page.
    Rgba play = At(ScreenRect("Canvas/Buttons/Play").Center() + glm::vec2(0, -10 * scale));
    EXPECT_GT(play.R, 200);
    EXPECT_LT(play.B, 90);
    Rgba coin = At(ScreenRect("Canvas/Images/Native").Center() + glm::vec2(-20 * scale, 0));
    EXPECT_GT(coin.R, 150);
    EXPECT_GT(coin.G, 80);
    EXPECT_LT(coin.B, 60);
    Rgba home = At(ScreenRect("Canvas/BottomBar/Tab2").Center() + glm::vec2(-40 * scale, -15 * scale));
    EXPECT_GT(home.R, 200);
    EXPECT_LT(home.B, 90);
    Rect pager = ScreenRect("Canvas/Pager");
    Rgba page = At(pager.Center() + glm::vec2(-100 * scale, 60 * scale));
    EXPECT_GT(page.G, 150);
    EXPECT_LT(page.R, 140);
    // The neighbouring pages lie beside the pager and are clipped by its mask.
    Rgba beside = At({pager.XMax() + 4 * scale, pager.Center().y + 60 * scale});
    EXPECT_LT(beside.G, 100) << "the next page shows outside the pager";
    EXPECT_EQ(GameObject::Find("Canvas/Pager")->GetComponent<PageScroller>()->CurrentPage(), 1);
    // The list is masked: the first item is cut at the view's top, nothing above it.
    Rect view = ScreenRect("Canvas/ScrollView/Viewport");
    Rgba above = At({view.Center().x, view.YMax() + 12 * scale});
    EXPECT_LT(above.G, 90) << "a list item shows above its scroll view";
    Rgba inside = At({view.Center().x, view.YMax() - 4 * scale});
    EXPECT_GT(inside.B, 120);
    // The grey gem has no colour left.
    Rgba gem = At(ScreenRect("Canvas/Images/GreyGem").Center() + glm::vec2(0, -6 * scale));
    EXPECT_NEAR(gem.R, gem.B, 3);
    EXPECT_GT(gem.R, 40);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiGalleryTest,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1080, 2340),
                                           glm::ivec2(1536, 2048)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace

#include "engine/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The gallery answers a finger: PLAY counts, the pager turns and its dots follow.
TEST(UiGalleryInput, TapsAndSwipesReachTheAuthoredElements) {
    World world;
    world.AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(720, 1280)));
    auto& finger = InputSystem::Ensure(world).Injector();
    ASSERT_TRUE(world.LoadScene("UIGallery"));
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    };
    step(2);
    auto centre = [](const char* path) {
        glm::vec3 c[4];
        GameObject::Find(path)->GetComponent<RectTransform>()->GetWorldCorners(c);
        return glm::vec2((c[0] + c[2]) * 0.5f);
    };
    glm::vec2 play = centre("Canvas/Buttons/Play");
    for (int i = 0; i < 2; ++i) {
        finger.Press(play);
        step(1);
        finger.Release();
        step(1);
    }
    EXPECT_EQ(GameObject::Find("Canvas/Buttons/Play/Label")->GetComponent<Text>()->GetText(), "PLAY x2");
    // The disabled button does not react, and a tap there is still over the UI.
    finger.Press(centre("Canvas/Buttons/Disabled"));
    step(1);
    EXPECT_TRUE(EventSystem::PointerOverUi(0));
    finger.Release();
    step(1);

    glm::vec2 pager = centre("Canvas/Pager");
    finger.Press(pager);
    step(1);
    for (int i = 1; i <= 5; ++i) {
        finger.Move(pager - glm::vec2(30.0f * i, 0));
        step(1);
    }
    finger.Release();
    step(60);
    EXPECT_EQ(GameObject::Find("Canvas/Pager")->GetComponent<PageScroller>()->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Dots/Dot2")->GetComponent<Image>()->Color.a, 1.0f);
    EXPECT_LT(GameObject::Find("Canvas/Dots/Dot1")->GetComponent<Image>()->Color.a, 0.5f);
}

} // namespace
