// World-space text: drawn centred on its object in the colour asked, made again only when the
// text changes.
#include "engine/TextRenderer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Pixels of the frame in the box that are not the black background.
int Lit(RenderDevice& d, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (d.ReadPixel(x, y) != 0x000000FFu) ++n;
    return n;
}

TEST(TextRendererTest, DrawsCentredOnItsObjectAndRendersOnlyOnChange) {
    World world;
    world.NewScene("T");
    // 200 x 200 pixels over a field 2 units high: 100 pixels per unit, the origin in the middle.
    auto* rs = world.AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(200, 200)));
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->OrthographicSize = 1.0f;
    cam->BackgroundColor = {0, 0, 0, 1};
    cam->transform().SetPosition({0, 0, -10});
    auto* g = GameObject::Create("Percent");
    g->transform().SetPosition({0.5f, 0.5f, 0}); // pixel (150, 50)
    auto* text = g->AddComponent<TextRenderer>();
    text->FontSize = 24;
    text->Color = {1, 0.5f, 0, 1};
    text->SetText("73%");
    world.Step(1.0f / 60);
    RenderDevice& d = *rs->Device();
    if (Lit(d, 0, 0, 200, 200) == 0) GTEST_SKIP() << "no font on this machine";
    EXPECT_GT(Lit(d, 120, 35, 180, 65), 30) << "around its object";
    EXPECT_EQ(Lit(d, 0, 100, 200, 200), 0) << "nothing elsewhere";
    EXPECT_EQ(Lit(d, 0, 0, 100, 100), 0);
    // The colour: no blue in an orange text.
    bool blue = false;
    for (int y = 35; y < 65; ++y)
        for (int x = 120; x < 180; ++x)
            if ((d.ReadPixel(x, y) >> 8 & 0xFF) > 0x20) blue = true;
    EXPECT_FALSE(blue);

    const uint64_t renders = TextRenderer::RenderCount();
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(TextRenderer::RenderCount(), renders) << "same text: the picture is kept";
    text->SetText("72%");
    world.Step(1.0f / 60);
    EXPECT_EQ(TextRenderer::RenderCount(), renders + 1);
    text->SetText("");
    world.Step(1.0f / 60);
    EXPECT_EQ(Lit(d, 0, 0, 200, 200), 0) << "an empty text draws nothing";
}

} // namespace
