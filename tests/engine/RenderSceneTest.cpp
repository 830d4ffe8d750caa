// Draws content/Scenes/RenderTest off-screen and checks what a person would see in it.
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Rgb {
    int R, G, B;
};
Rgb At(const RenderDevice& d, int x, int y) {
    uint32_t p = d.ReadPixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}
bool IsRed(Rgb c) {
    return c.R > 180 && c.G < 90 && c.B < 90;
}
bool IsGreen(Rgb c) {
    return c.G > 140 && c.R < 90 && c.B < 110;
}
bool IsBlue(Rgb c) {
    return c.B > 180 && c.R < 90 && c.G < 120;
}
bool IsBackground(Rgb c) {
    return c.R < 20 && c.G < 25 && c.B > 25 && c.B < 45;
}
std::string Show(Rgb c) {
    return fmt::format("({}, {}, {})", c.R, c.G, c.B);
}

struct RenderScene : ::testing::Test {
    World world;
    RenderSystem* rs = nullptr;
    void SetUp() override {
        rs = world.AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(720, 1280)));
        ASSERT_TRUE(world.LoadScene("RenderTest"));
        for (int i = 0; i < 30; ++i)
            world.Step(1.0f / 60);
    }
    // Left edges of the bright chevrons along the beam's middle row (world y -3.6).
    std::vector<int> ChevronStarts() {
        std::vector<int> starts;
        bool inside = false;
        for (int x = 62; x < 658; ++x) {
            Rgb c = At(*rs->Device(), x, 1000);
            // The chevrons are white, the core cyan (little red); the tint fades red a little.
            bool white = c.R > 165 && c.G > 220 && c.B > 220;
            if (white && !inside) starts.push_back(x);
            inside = white;
        }
        return starts;
    }
};

// World (x, y) is pixel (360 + 100 x, 640 - 100 y) on the 720 x 1280 frame.
TEST_F(RenderScene, HigherSortingOrderWinsWhereSpritesOverlap) {
    const RenderDevice& d = *rs->Device();
    struct Probe {
        const char* Where;
        int X, Y;
        bool (*Want)(Rgb);
    };
    const Probe probes[] = {
        {"blue alone", 130, 170, IsBlue},
        {"red (2) over blue (1), blue made later", 185, 225, IsRed},
        {"green (3) over red (2)", 235, 275, IsGreen},
        {"same order: the later one on top", 485, 245, IsBlue},
        {"group at 5 over red at 4, though its child is at -10", 505, 515, IsGreen},
        {"inside the group, -9 over -10", 455, 465, IsBlue},
        {"background between", 360, 60, IsBackground},
    };
    for (const Probe& p : probes) {
        Rgb c = At(d, p.X, p.Y);
        EXPECT_TRUE(p.Want(c)) << p.Where << ": " << Show(c);
    }
}

TEST_F(RenderScene, TintFlipGreyAndGlowShow) {
    const RenderDevice& d = *rs->Device();
    Rgb half = At(d, 165, 515); // green at half alpha over red
    EXPECT_NEAR(half.R, (224 + 42) / 2, 12) << Show(half);
    EXPECT_NEAR(half.G, (48 + 176) / 2, 12) << Show(half);

    // The fighter's left wing is the long one; mirrored, the long wing is on the right.
    EXPECT_TRUE(IsBlue(At(d, 94, 756))) << "long wing, as drawn: " << Show(At(d, 94, 756));
    EXPECT_TRUE(IsBackground(At(d, 186, 756))) << "short side, as drawn: " << Show(At(d, 186, 756));
    EXPECT_TRUE(IsBlue(At(d, 406, 756))) << "long wing, mirrored: " << Show(At(d, 406, 756));
    EXPECT_TRUE(IsBackground(At(d, 314, 756))) << "short side, mirrored: " << Show(At(d, 314, 756));

    Rgb grey = At(d, 534, 756);
    EXPECT_GT(grey.R, 60) << Show(grey);
    EXPECT_NEAR(grey.R, grey.G, 2) << Show(grey);
    EXPECT_NEAR(grey.G, grey.B, 2) << Show(grey);

    Rgb glow = At(d, 140, 785); // additive white over the exhaust
    EXPECT_GT(glow.R, 235) << Show(glow);
    EXPECT_GT(glow.G, 225) << Show(glow);
}

TEST_F(RenderScene, BeamTextureTilesAlongTheLengthAndScrolls) {
    // TextureScale.x = 6 over the 600-pixel beam: a chevron every 100 pixels.
    std::vector<int> before = ChevronStarts();
    ASSERT_GE(before.size(), 6u);
    ASSERT_LE(before.size(), 7u);
    for (size_t i = 1; i < before.size(); ++i)
        EXPECT_NEAR(before[i] - before[i - 1], 100, 3) << "repeat " << i;
    Rgb core = At(*rs->Device(), before[0] + 70, 1000); // between chevrons: the cyan core
    EXPECT_GT(core.B, 200) << Show(core);
    EXPECT_LT(core.R, 150) << Show(core);

    // Scrolling at -1.5 repeats a second moves the pattern right by a quarter repeat in 10 frames.
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60);
    std::vector<int> after = ChevronStarts();
    ASSERT_FALSE(after.empty());
    int shift = ((after[0] - before[0]) % 100 + 100) % 100;
    EXPECT_NEAR(shift, 25, 3);
}

TEST_F(RenderScene, WideAndTallScreensGetBlackBars) {
    struct Case {
        int W, H;
        int BarX, BarY;     // a pixel in a bar
        int FieldX, FieldY; // a pixel of the play field's background
    };
    const Case cases[] = {
        {1280, 720, 100, 360, 640, 10}, // 9:16 field 405 wide in the middle
        {720, 1600, 360, 20, 360, 200}, // field 1280 high from y 160
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        rs->SetDevice(RenderDevice::CreateOffscreen(c.W, c.H));
        world.Step(1.0f / 60);
        const RenderDevice& d = *rs->Device();
        EXPECT_EQ(d.ReadPixel(c.BarX, c.BarY), 0x000000FFu);
        EXPECT_TRUE(IsBackground(At(d, c.FieldX, c.FieldY))) << Show(At(d, c.FieldX, c.FieldY));
    }
}

} // namespace
