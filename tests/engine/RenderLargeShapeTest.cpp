// Full-screen pictures (stage backgrounds) drawn on the software renderer, turned or under a
// clip: SDL's rasteriser crashes on such large triangles unless the device cuts them.
#include "engine/RenderDevice.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

TEST(RenderLargeShape, FullFrameTexturedShapesDrawWholeAndDoNotCrash) {
    auto device = RenderDevice::CreateOffscreen(720, 1280);
    ASSERT_NE(device, nullptr);
    std::vector<uint32_t> px(720 * 1280, 0x2060A0FFu);
    auto tex = Texture::FromPixels(720, 1280, px.data());
    ASSERT_NE(tex, nullptr);
    struct Case {
        float Rotation;
        bool Clip;
    } cases[] = {{0.0f, true}, {0.5f, false}, {0.5f, true}, {2.0f, true}};
    for (auto c : cases) {
        device->Clear({0, 0, 0, 1});
        if (c.Clip) device->PushClip({0, 0, 720, 1280});
        DrawParams p;
        p.Rotation = c.Rotation;
        p.Pivot = {0.5f, 0.5f};
        device->DrawTexture(*tex, nullptr, {-20, -20, 760, 1320}, p);
        if (c.Clip) device->PopClip();
        // The centre and points near the corners are covered by the picture.
        for (auto [x, y] : {std::pair{360, 640}, {40, 60}, {680, 1220}, {40, 1220}, {680, 60}})
            EXPECT_EQ(device->ReadPixel(x, y), 0x2060A0FFu)
                << c.Rotation << " " << c.Clip << " at " << x << "," << y;
    }
}

} // namespace
