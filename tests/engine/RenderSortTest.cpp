/*
 * Puts sprites, groups and overlays into a small world, steps it and checks what was drawn and in
 * which order; further tests draw on a RenderDevice directly. The fixture owns the World, which
 * takes over the RenderSystem and holds the camera, so rs and cam are only borrowed. Sorting is
 * judged by the names of the renderers in LastDrawn, overlays and device drawing by pixels read
 * back as 0xRRGGBBAA. Sorting layers are static state of Renderer, so they have to be put back
 * after a test that changes them.
 */
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/RenderSystem.h"
#include "engine/Renderer.h"
#include "engine/SortingGroup.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct SortFixture : ::testing::Test {
    World world;
    RenderSystem* rs = nullptr;
    Camera* cam = nullptr;
    void SetUp() override {
        world.NewScene("T");
        rs = world.AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(72, 128)));
        GameObject* c = GameObject::Create("cam");
        c->transform().SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
    }
    // The layer list outlives the fixture's world; without this reset a later test would sort by
    // the list set here.
    void TearDown() override { Renderer::SetSortingLayers({"Default"}); }
    // Position and parent are local: z is an offset from the parent if there is one. With the
    // camera at z -10, a larger z means farther away.
    SpriteRenderer* Make(const std::string& name, int order, Transform* parent = nullptr, float z = 0,
                         std::string layer = "Default") {
        GameObject* g = GameObject::Create(name);
        if (parent) g->transform().SetParent(parent, false);
        g->transform().SetLocalPosition({0, 0, z});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SortingOrder = order;
        r->SortingLayerName = std::move(layer);
        return r;
    }
    // Steps a whole frame before reading, so calling it twice in a test draws two frames and lets
    // destroyed objects go in between. An empty frame gives an empty string.
    std::string Drawn() {
        world.Step(1.0f / 60);
        std::string out;
        for (Renderer* r : rs->LastDrawn())
            out += (out.empty() ? "" : " ") + r->gameObject().Name;
        return out;
    }
};

// The layer beats the order: bg comes first despite 99 and fx last despite -50. In Default, b and
// unknownLayer share order 0 and keep creation order. Among order 1, far lies 15 from the camera
// against 10 for a and c, so it is drawn before them.
TEST_F(SortFixture, LayerThenOrderThenDistanceThenCreation) {
    Renderer::SetSortingLayers({"Background", "Default", "Effect"});
    Make("fx", -50, nullptr, 0, "Effect");
    Make("a", 1);
    Make("b", 0);
    Make("c", 1); // same order as a, made later: drawn after it
    Make("far", 1, nullptr, 5);
    Make("bg", 99, nullptr, 0, "Background");
    Make("unknownLayer", 0, nullptr, 0, "NoSuchLayer"); // sorts as Default
    EXPECT_EQ(Drawn(), "bg b unknownLayer far a c fx");
}

TEST_F(SortFixture, DisabledHiddenAndCulledRenderersAreNotDrawn) {
    Make("shown", 0);
    Make("off", 0)->SetEnabled(false);
    Make("inactive", 0)->gameObject().SetActive(false);
    SpriteRenderer* enemy = Make("enemy", 0);
    enemy->gameObject().Layer = Layers::ENEMY;
    // Clears just the enemy bit, so objects on the other layers stay visible; the -1 further down
    // has every bit set.
    cam->CullingMask = ~(1 << Layers::ENEMY);
    SpriteRenderer* doomed = Make("doomed", 0);
    Destroy(&doomed->gameObject()); // gone at the end of this frame; not drawn in it
    EXPECT_EQ(Drawn(), "shown");
    cam->CullingMask = -1;
    // The mask is read again for every frame, so enemy returns, while doomed is gone for good.
    EXPECT_EQ(Drawn(), "shown enemy");
}

// The group stands at 5 among the outsiders, between mid at 4 and top at 6. Inside it nested
// counts as -20, before inBack at -10 and inFront at -9. The 100 of deep is compared only within
// nested, so it does not push deep to the front.
TEST_F(SortFixture, SortingGroupsSortTheirChildrenAsOneUnit) {
    Make("mid", 4);
    GameObject* group = GameObject::Create("group");
    group->AddComponent<SortingGroup>()->SortingOrder = 5;
    Make("inBack", -10, &group->transform());
    Make("inFront", -9, &group->transform());
    GameObject* nested = GameObject::Create("nested");
    nested->transform().SetParent(&group->transform(), false);
    nested->AddComponent<SortingGroup>()->SortingOrder = -20;
    Make("deep", 100, &nested->transform());
    Make("top", 6);
    Make("bottom", 3);
    EXPECT_EQ(Drawn(), "bottom mid deep inBack inFront top");

    // Without the group component the children sort among everyone.
    group->GetComponent<SortingGroup>()->SetEnabled(false);
    // The children now use their own orders in the scene: nested -20, inBack -10, inFront -9, then
    // bottom 3, mid 4 and top 6.
    EXPECT_EQ(Drawn(), "deep inBack inFront bottom mid top") << "the nested group still holds";
}

// Overlays (the UI) draw after the world, in their order, and are clipped as they ask.
TEST_F(SortFixture, OverlaysDrawOverTheWorldInOrder) {
    // Blue occurs in neither overlay, so a blue pixel at the end can only come from the camera's
    // clear.
    cam->BackgroundColor = {0, 0, 1, 1};
    std::string order;
    // The handle is kept to remove this overlay later. Both callbacks hold the local string by
    // reference, so no frame may be stepped once the test body has ended.
    auto a = rs->AddOverlay(
        [&](RenderDevice& d) {
            order += "a";
            d.FillRect({0, 0, 72, 128}, {1, 0, 0, 1});
        },
        10);
    rs->AddOverlay(
        [&](RenderDevice& d) {
            order += "b";
            d.PushClip({10, 10, 20, 20});
            d.PushClip({20, 0, 100, 100}); // intersects: x 20..30, y 10..30
            d.FillRect({0, 0, 72, 128}, {0, 1, 0, 1});
            // If an empty intersection were taken as no clip, the white fill below would cover the
            // green that is checked at (25, 20).
            d.PushClip({200, 200, 5, 5}); // empty: nothing draws
            d.FillRect({0, 0, 72, 128}, {1, 1, 1, 1});
            // left pushed on purpose: the system drops clips between overlays
        },
        20);
    world.Step(1.0f / 60);
    EXPECT_EQ(order, "ab");
    RenderDevice& d = *rs->Device();
    EXPECT_EQ(d.ReadPixel(25, 20), 0x00FF00FFu) << "inside both clips";
    // x 15 is inside the first clip (10..30) but left of the second, which starts at 20, so the
    // red of the first overlay remains.
    EXPECT_EQ(d.ReadPixel(15, 20), 0xFF0000FFu) << "outside the inner clip";
    EXPECT_EQ(d.ReadPixel(25, 40), 0xFF0000FFu) << "outside the outer clip";
    rs->RemoveOverlay(a);
    order.clear();
    world.Step(1.0f / 60);
    EXPECT_EQ(order, "b");
    // This pixel was red while the first overlay existed. It lies outside the second one's clips,
    // which also must not have narrowed the clear of this new frame.
    EXPECT_EQ(d.ReadPixel(50, 100), 0x0000FFFFu) << "the camera's clear colour again";
}

// Uses four columns of 10 pixels, one for each case: plain with alpha, a tinted part, grey, and
// additive fills.
TEST(RenderDeviceTest, TexturesTintBlendAndTurnGrey) {
    auto d = RenderDevice::CreateOffscreen(40, 20);
    // The texels run row by row from the top: red and green, then blue and half-transparent white.
    const uint32_t px[4] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFF80u};
    auto tex = Texture::FromPixels(2, 2, px);
    // Nearest keeps each texel a flat 5 x 5 block when stretched to 10 x 10, so a pixel inside a
    // block has no colour mixed in from its neighbours.
    tex->SetFilter(TextureFilter::Nearest);
    d->Clear({0, 0, 0, 1});
    d->DrawTexture(*tex, nullptr, {0, 0, 10, 10});
    // The source rectangle is in texels, and this one picks the upper right texel alone.
    RectF green{1, 0, 1, 1};
    d->DrawTexture(*tex, &green, {10, 0, 10, 10}, {.Color = {1, 1, 1, 0.5f}});
    d->DrawTexture(*tex, nullptr, {20, 0, 10, 10}, {.Grey = true});
    d->FillRect({30, 0, 10, 10}, {0.5f, 0, 0, 1});
    d->FillRect({30, 0, 10, 10}, {0.25f, 0.25f, 0, 1}, BlendMode::Additive);
    EXPECT_EQ(d->ReadPixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(d->ReadPixel(7, 7) & 0xFFFFFF00u, 0x80808000u) << "half-transparent white over black";
    EXPECT_NEAR(static_cast<int>((d->ReadPixel(15, 5) >> 16) & 0xFF), 128, 1) << "half the green";
    uint32_t grey = d->ReadPixel(22, 2); // red in grey: luminance 0.299
    EXPECT_EQ(grey >> 24, (grey >> 16) & 0xFF);
    EXPECT_EQ(grey >> 24, (grey >> 8) & 0xFF);
    // Pure red gives 0.299 * 255 = 76.2; the two checks above make sure that the three channels
    // are equal.
    EXPECT_NEAR(static_cast<int>(grey >> 24), 76, 2);
    // Red is 0.5 + 0.25 = 0.75, which is 191 of 255. Green comes from the second fill alone: 0.25
    // * 255 is about 64.
    EXPECT_NEAR(static_cast<int>(d->ReadPixel(35, 5) >> 24), 191, 2) << "additive adds";
    EXPECT_NEAR(static_cast<int>((d->ReadPixel(35, 5) >> 16) & 0xFF), 64, 2);
}

} // namespace

namespace {

// SDL's software copy drops a magnified texture under a clip (the UI's plain panels are a
// stretched white pixel inside masks); the device must still draw exactly the clipped part.
TEST(RenderDeviceTest, MagnifiedTexturesDrawUnderAClip) {
    auto d = RenderDevice::CreateOffscreen(200, 200);
    Texture& white = *Texture::White();
    const glm::vec2 frame[4] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    const glm::vec4 yellow[4] = {{1, 1, 0, 1}, {1, 1, 0, 1}, {1, 1, 0, 1}, {1, 1, 0, 1}};
    // Goes through three ways of drawing: a plain rectangle, a turned one and a free quad. The
    // square still covers the clip when turned by 90 degrees, so the same pixels are expected each
    // time.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        d->Clear({0, 0, 0, 1});
        d->PushClip({10, 20, 30, 40});
        if (way == 0) d->DrawTexture(white, nullptr, {0, 0, 200, 200}, {.Color = {1, 1, 0, 1}});
        if (way == 1)
            d->DrawTexture(white, nullptr, {0, 0, 200, 200}, {.Color = {1, 1, 0, 1}, .Rotation = 90});
        if (way == 2) d->DrawQuad(&white, frame, {0, 0, 1, 1}, yellow);
        d->PopClip();
        // The clip starts at (10, 20) and is 30 x 40, so it covers x 10..39 and y 20..59. The
        // black pixels below lie just beyond its left, right and bottom edges.
        EXPECT_EQ(d->ReadPixel(10, 20), 0xFFFF00FFu) << "clip's first pixel";
        EXPECT_EQ(d->ReadPixel(39, 59), 0xFFFF00FFu) << "clip's last pixel";
        EXPECT_EQ(d->ReadPixel(9, 30), 0x000000FFu);
        EXPECT_EQ(d->ReadPixel(40, 30), 0x000000FFu);
        EXPECT_EQ(d->ReadPixel(20, 60), 0x000000FFu);
    }
}

} // namespace
