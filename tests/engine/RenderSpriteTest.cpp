/*
 * Writes small SVG, PNG and sidecar files into a temporary content root, loads them as sprites,
 * and checks both the loaded values and the pixels an off-screen device gives back. The fixture
 * owns that root, a world with an empty scene and the captured log, so the tests built on it can
 * look for file names in the log as well as at the frame. Drawing tests add a RenderSystem, a
 * camera and sprite renderers, and must step the world before they read pixels. The clipped-copy
 * test needs no content and compares two devices directly. Pixels read as 0xRRGGBBAA, so
 * 0x000000FF is opaque black.
 */
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test its own content folder, world and log, and puts the global content root and log
// capture back afterwards.
class SpriteFixture : public ::testing::Test {
protected:
    fs::path dir;
    // The root in force before the test; Content keeps one global root, so TearDown has to restore
    // it.
    fs::path oldRoot;
    // Receives the log text through the pointer given to Log::SetCapture, so it must outlive the
    // capture.
    std::string log;
    std::unique_ptr<World> world;

    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("skyvane-sprites-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder of the same name, whose stale
        // files would be loaded.
        fs::remove_all(dir);
        fs::create_directories(dir / "Sprites");
        oldRoot = Content::Root();
        Content::SetRoot(dir);
        world = std::make_unique<World>();
        world->NewScene("T");
        Log::SetCapture(&log);
    }
    // Capture stops first because it points at a member of this fixture. The world goes while the
    // temporary root is still set, and the folder is deleted only once nothing is rooted there.
    void TearDown() override {
        Log::SetCapture(nullptr);
        world.reset();
        Content::SetRoot(oldRoot);
        fs::remove_all(dir);
    }
    // The path is relative to the content root and its folder must exist already; SetUp makes only
    // Sprites. The temporary stream closes at the end of the statement, so the file is complete
    // before the next line loads it. Binary mode keeps the bytes of the broken pictures as given.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(dir / path, std::ios::binary) << text;
    }
};

const char* SQUARE_200x100 = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <rect width="200" height="100" fill="#ff0000"/></svg>)";

TEST_F(SpriteFixture, MissingSpriteLogsItsNameAndDrawsNothing) {
    AssetRef<Sprite> ref("Sprites/Ship/nowhere");
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_NE(log.find("Sprites/Ship/nowhere"), std::string::npos) << log;

    // A renderer holding it carries on drawing nothing.
    auto* rs = world->AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(72, 128)));
    GameObject::Create("cam")->AddComponent<Camera>()->transform().SetPosition({0, 0, -10});
    // The failed reference is assigned as it is, so the renderer itself has to cope with a sprite
    // that resolves to null.
    GameObject::Create("ship")->AddComponent<SpriteRenderer>()->SpriteRef = ref;
    world->Step(1.0f / 60);
    // The middle of the 72 x 128 frame, where an object at the origin would appear.
    EXPECT_EQ(rs->Device()->ReadPixel(36, 64), 0x000000FFu);
}

TEST_F(SpriteFixture, BrokenPicturesNeverCrashTheLoader) {
    struct Case {
        const char* Name;
        const char* Ext;
        std::string Bytes;
        // When false, either result passes: no sprite, or one no larger than the 10 x 10 the file
        // declares.
        bool MustFail;
    };
    // The giant case would need 10,000,000,000 pixels, about 40 GB at four bytes each, so it has
    // to be refused by its size, before any memory is taken for it.
    const Case cases[] = {
        {"empty", ".svg", "", true},
        {"garbage", ".svg", "this is not a picture \x01\x02\xff", true},
        {"notClosed", ".svg", "<svg width=\"10\" height=\"10\"", true},
        {"truncated", ".svg", "<svg width=\"10\" height=\"10\"><rect width=\"5\" height=", false},
        {"giant", ".svg", "<svg width=\"100000\" height=\"100000\"><rect width=\"1\" height=\"1\"/></svg>",
         true},
        {"negative", ".svg", "<svg width=\"-5\" height=\"-5\"><rect width=\"1\" height=\"1\"/></svg>", true},
        {"nothingToDraw", ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", true},
        {"fakePng", ".png", std::string("\x89PNG\r\n\x1a\n", 8) + "broken chunk", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Keeps a failure message down to what this one picture logged.
        log.clear();
        Write(std::string("Sprites/") + c.Name + c.Ext, c.Bytes);
        Sprite* s = Sprite::Load(std::string("Sprites/") + c.Name);
        if (c.MustFail) {
            EXPECT_EQ(s, nullptr);
            EXPECT_NE(log.find(c.Name), std::string::npos) << "the log names the sprite: " << log;
        } else if (s) {
            EXPECT_LE(s->Rect.W, 10);
            EXPECT_LE(s->Rect.H, 10);
        }
    }
}

TEST_F(SpriteFixture, SidecarSetsPixelsPerUnitPivotBorderAndSharpness) {
    Write("Sprites/plain.svg", SQUARE_200x100);
    Write("Sprites/panel.svg", SQUARE_200x100);
    // RasterScale changes the texture and not the world size: 200 px x 2 gives 400 texels, and 400
    // / (50 x 2) is 4 units, the same as 200 / 50. The border is written in picture pixels and
    // scaled along with the raster, so 1, 2, 3, 4 becomes 2, 4, 6, 8.
    Write("Sprites/panel.sprite.json",
          R"({"PixelsPerUnit": 50, "Pivot": [0, 0], "Border": [1, 2, 3, 4], "RasterScale": 2})");
    Write("Sprites/bad.svg", SQUARE_200x100);
    // One value of the wrong type and one misspelt key: the sprite must still load, and the log
    // must name the sidecar.
    Write("Sprites/bad.sprite.json", R"({"PixelsPerUnit": "lots", "Pivto": [0, 0]})");

    Sprite* plain = Sprite::Load("Sprites/plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Size(), glm::vec2(2, 1)) << "100 pixels per unit by default";
    EXPECT_EQ(plain->Pivot, glm::vec2(0.5f, 0.5f));

    Sprite* panel = Sprite::Load("Sprites/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Texture->Width(), 400) << "rasterised twice as sharp";
    EXPECT_EQ(panel->Size(), glm::vec2(4, 2)) << "same world size";
    EXPECT_EQ(panel->Pivot, glm::vec2(0, 0));
    EXPECT_EQ(panel->Border, glm::vec4(2, 4, 6, 8));
    // Compares pointers: a second load must return the same object, not an equal copy.
    EXPECT_EQ(Sprite::Load("Sprites/panel"), panel) << "loaded once";

    Sprite* bad = Sprite::Load("Sprites/bad");
    ASSERT_NE(bad, nullptr) << "bad settings fall back to the defaults";
    EXPECT_EQ(bad->Size(), glm::vec2(2, 1));
    EXPECT_NE(log.find("bad.sprite.json"), std::string::npos) << log;

    // The pivot places the picture: bottom-left corner at the object's position.
    auto* rs = world->AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(720, 1280)));
    GameObject::Create("cam")->AddComponent<Camera>()->transform().SetPosition({0, 0, -10});
    GameObject* g = GameObject::Create("panel");
    g->AddComponent<SpriteRenderer>()->SetSprite(panel);
    world->Step(1.0f / 60);
    RenderDevice& d = *rs->Device();
    // World x 0..4, y 0..2 is pixels x 360..760 (cut at 720), y 640 up to 440.
    EXPECT_EQ(d.ReadPixel(365, 635), 0xFF0000FFu);
    // Five pixels inside the top edge and close to the right side of the frame, so the picture is
    // seen to reach across and not just to start at the pivot.
    EXPECT_EQ(d.ReadPixel(715, 445), 0xFF0000FFu);
    EXPECT_EQ(d.ReadPixel(355, 635), 0x000000FFu) << "left of the pivot";
    EXPECT_EQ(d.ReadPixel(365, 645), 0x000000FFu) << "below the pivot";
    EXPECT_EQ(d.ReadPixel(365, 435), 0x000000FFu) << "above the top";
}

TEST_F(SpriteFixture, PngSpritesLoadWithTheirPixels) {
    auto d = RenderDevice::CreateOffscreen(30, 20);
    d->Clear({0, 0, 1, 1});
    // Green in the left 10 columns and blue in the other 20, so the two pixels read below would
    // show swapped channels or a lost column order.
    d->FillRect({0, 0, 10, 20}, {0, 1, 0, 1});
    ASSERT_TRUE(d->SavePng((dir / "Sprites/shot.png").string()));
    Sprite* s = Sprite::Load("Sprites/shot");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Rect, (RectF{0, 0, 30, 20}));
    EXPECT_EQ(s->Texture->PixelAt(2, 2), 0x00FF00FFu);
    EXPECT_EQ(s->Texture->PixelAt(20, 2), 0x0000FFFFu);
}

// Pictures are opened with their size and decoded when first drawn; the content validator
// decodes every one, so a picture whose header is fine but whose pixels are not is still caught.
TEST_F(SpriteFixture, PicturesDecodeOnFirstDrawAndTheValidatorDecodesThemAll) {
    Write("Sprites/plain.svg", SQUARE_200x100);
    {
        auto d = RenderDevice::CreateOffscreen(30, 20);
        d->Clear({0, 0, 1, 1});
        ASSERT_TRUE(d->SavePng((dir / "Sprites/whole.png").string()));
    }
    std::string png;
    ASSERT_TRUE(Content::ReadFile(dir / "Sprites/whole.png", png));
    // In a PNG the signature and header chunk take 33 bytes, so 40 bytes give the width and height
    // but no usable pixel data.
    Write("Sprites/cut.png", png.substr(0, 40)); // the header and the start of the pixels

    Sprite* plain = Sprite::Load("Sprites/plain");
    Sprite* cut = Sprite::Load("Sprites/cut");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(cut, nullptr) << "its header is a picture's";
    // These checks have to come before the first Step, since drawing is what triggers the decode.
    EXPECT_FALSE(plain->Texture->IsDecoded());
    EXPECT_FALSE(cut->Texture->IsDecoded());
    EXPECT_EQ(plain->Rect, (RectF{0, 0, 200, 100})) << "the size comes from the header";
    EXPECT_EQ(cut->Rect, (RectF{0, 0, 30, 20}));

    auto* rs = world->AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(720, 1280)));
    GameObject::Create("cam")->AddComponent<Camera>()->transform().SetPosition({0, 0, -10});
    GameObject::Create("plain")->AddComponent<SpriteRenderer>()->SetSprite(plain);
    GameObject::Create("cut")->AddComponent<SpriteRenderer>()->SetSprite(cut);
    world->Step(1.0f / 60);
    EXPECT_TRUE(plain->Texture->IsDecoded()) << "drawn once";
    // Both sprites sit at the origin, so this also shows that the undecodable one leaves the
    // picture beneath it untouched.
    EXPECT_EQ(rs->Device()->ReadPixel(360, 640), 0xFF0000FFu);
    EXPECT_NE(log.find("cut.png: could not be decoded"), std::string::npos) << log;

    std::vector<ContentError> errors;
    // Validation reports into a list, which is joined into one text so that a single search finds
    // a file in any error. The two whole pictures must be absent from it, or a validator that
    // rejects everything would pass.
    Content::ValidateAll(errors);
    std::string all;
    for (auto& e : errors)
        all += e.ToString() + "\n";
    EXPECT_NE(all.find("cut.png"), std::string::npos) << all;
    EXPECT_EQ(all.find("plain.svg"), std::string::npos) << all;
    EXPECT_EQ(all.find("whole.png"), std::string::npos) << all;
}

// A field of tiles at fractional places, as wide as they are or 1.08 times wider (a stage's
// land), seen through the whole frame or a letterbox: the tiles inside are copied as rectangles,
// those over the edge as their clipped part, and wherever they meet no pixel of the black
// behind them shows through, nor does any tile draw outside the view.
TEST_F(SpriteFixture, TilesMeetWithoutSeamsWhereverTheyLie) {
    std::vector<uint32_t> green(20 * 20, 0x00FF00FFu);
    auto tile = Sprite::Create(Texture::FromPixels(20, 20, green.data()), 10.0f); // 2 x 2 units
    auto* rs = world->AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(720, 1280)));
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
    cam->BackgroundColor = {0, 0, 0, 1};
    GameObject* field = GameObject::Create("field");
    std::vector<GameObject*> tiles;
    // Seven rows of four tiles cover 8 x 14 units against the 7.2 x 12.8 of the full frame. That
    // leaves 0.4 units to spare at each side and 0.6 at top and bottom, so a larger offset below
    // would uncover the background and fail without any seam.
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col) {
            GameObject* g = GameObject::Create("tile");
            g->AddComponent<SpriteRenderer>()->SetSprite(tile.get());
            // Scaling the parent widens the tiles and their spacing together, so they still meet
            // edge to edge: at 1.08 a tile is 216 pixels wide in the full frame instead of 200.
            g->transform().SetParent(&field->transform(), false);
            tiles.push_back(g);
        }
    struct View {
        float WidthScale;
        glm::vec4 Rect; // the camera's, 0..1 of the frame from the bottom-left
    };
    const View views[] = {{1.0f, {0, 0, 1, 1}},
                          {1.08f, {0, 0, 1, 1}},
                          {1.0f, {0.1f, 0.05f, 0.8f, 0.9f}},
                          {1.08f, {0.1f, 0.05f, 0.8f, 0.9f}}};
    // At 100 pixels per unit these are shifts of fractions of a pixel: 0.0037 is 0.37 px, and
    // 0.005 is exactly half a pixel, where rounding could go either way.
    const glm::vec2 offsets[] = {
        {0, 0}, {0.0037f, 0.0061f}, {0.005f, 0.005f}, {0.0131f, -0.0149f}, {-0.4f, 0.37f}};
    for (const View& view : views) {
        field->transform().SetLocalScale({view.WidthScale, 1, 1});
        cam->Rect = view.Rect;
        const float x0 = 720 * view.Rect.x, x1 = 720 * (view.Rect.x + view.Rect.z);
        // The camera's rectangle counts up from the bottom and pixel rows count down from the top,
        // hence the 1 - y. For the letterbox this gives rows 64 to 1216, and columns 72 to 648.
        const float y0 = 1280 * (1 - view.Rect.y - view.Rect.w), y1 = 1280 * (1 - view.Rect.y);
        for (glm::vec2 off : offsets) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 4; ++col)
                    tiles[row * 4 + col]->transform().SetLocalPosition(
                        {-3.0f + 2.0f * col + off.x, -6.0f + 2.0f * row + off.y, 0});
            world->Step(1.0f / 60);
            std::vector<uint32_t> px;
            ASSERT_TRUE(rs->Device()->ReadPixels(px));
            std::string wrong;
            for (int y = 0; y < 1280; ++y)
                for (int x = 0; x < 720; ++x) {
                    // A pixel belongs to the view when its centre does: with x0 = 72, column 72
                    // (centre 72.5) is seen and column 71 is not.
                    const bool seen = x + 0.5f > x0 && x + 0.5f < x1 && y + 0.5f > y0 && y + 0.5f < y1;
                    const uint32_t want = seen ? 0x00FF00FFu : 0x000000FFu;
                    // The list stops growing at about 200 characters, so a badly wrong frame still
                    // gives a readable message.
                    if (px[static_cast<size_t>(y) * 720 + x] != want && wrong.size() < 200)
                        wrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            EXPECT_EQ(wrong, "") << "scale " << view.WidthScale << ", view " << view.Rect.x << " "
                                 << view.Rect.y << ", offset " << off.x << ", " << off.y;
        }
    }
}

// A picture over the clip's edge shows, inside the clip, what it shows drawn whole: at its own
// size pixel for pixel, stretched (1.08, 1.5, 3) within a pixel of where each texel belongs.
TEST(RenderClippedCopy, TheClippedPartShowsTheSamePicture) {
    constexpr int SIDE = 40, FRAME = 400;
    std::vector<uint32_t> texels(SIDE * SIDE);
    // Red holds the column and green the row, at most 39 x 6 = 234, so every texel has its own
    // colour and a shifted copy shows up. The constant blue keeps all of them apart from the black
    // background.
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            texels[y * SIDE + x] =
                (static_cast<uint32_t>(x * 6) << 24) | (static_cast<uint32_t>(y * 6) << 16) | 0x80FFu;
    auto tex = Texture::FromPixels(SIDE, SIDE, texels.data());
    // Nearest filtering draws unblended texel colours, which the exact comparison below depends
    // on.
    tex->SetFilter(TextureFilter::Nearest);
    for (float scale : {1.0f, 1.08f, 1.5f, 3.0f, 8.0f}) {
        const RectF at{7.3f, 5.6f, SIDE * scale, SIDE * scale};
        auto whole = RenderDevice::CreateOffscreen(FRAME, FRAME);
        auto clipped = RenderDevice::CreateOffscreen(FRAME, FRAME);
        whole->DrawTexture(*tex, nullptr, at);
        // The clip runs past the frame on the right and bottom, so only its left and top edges cut
        // anything. They lie at fractions that round to column 43 and row 42.
        const RectF clip{42.6f, 42.4f, FRAME, FRAME}; // cuts the picture's left and top
        clipped->PushClip(clip);
        clipped->DrawTexture(*tex, nullptr, at);
        std::vector<uint32_t> a, b;
        ASSERT_TRUE(whole->ReadPixels(a));
        ASSERT_TRUE(clipped->ReadPixels(b));
        const int cx0 = static_cast<int>(std::lround(clip.X)), cy0 = static_cast<int>(std::lround(clip.Y));
        // How far away a matching pixel may lie: 0 demands the same pixel at the picture's own
        // size, 1 accepts any of the 3 x 3 around it when stretched.
        const int reach = scale == 1.0f ? 0 : 1;
        int wrong = 0, shown = 0;
        for (int y = cy0; y < FRAME; ++y)
            for (int x = cx0; x < FRAME; ++x) {
                const uint32_t got = b[static_cast<size_t>(y) * FRAME + x];
                if (got != 0x000000FFu) ++shown;
                bool near = false;
                for (int dy = -reach; dy <= reach && !near; ++dy)
                    for (int dx = -reach; dx <= reach && !near; ++dx) {
                        const int ax = std::clamp(x + dx, 0, FRAME - 1),
                                  ay = std::clamp(y + dy, 0, FRAME - 1);
                        near = a[static_cast<size_t>(ay) * FRAME + ax] == got;
                    }
                if (!near) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
        // Two blank frames would also agree, so some of the picture must be visible. At scale 1 it
        // ends near 47.3, 45.6, which leaves only a few columns and rows inside the clip.
        EXPECT_GT(shown, 0) << "scale " << scale;
        // Nothing outside the clip.
        for (int y = 0; y < FRAME; ++y)
            for (int x = 0; x < FRAME; ++x)
                if (x < cx0 || y < cy0)
                    ASSERT_EQ(b[static_cast<size_t>(y) * FRAME + x], 0x000000FFu) << x << ", " << y;
    }
}

} // namespace

// A flashing sprite (a hit) is drawn brighter, towards white, and only where the picture is.
TEST_F(SpriteFixture, AFlashBrightensThePictureOnly) {
    Write("Sprites/dim.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect width="100" height="100" fill="#604020"/></svg>)");
    Sprite* dim = Sprite::Load("Sprites/dim");
    ASSERT_NE(dim, nullptr);
    auto* rs = world->AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(720, 1280)));
    GameObject::Create("cam")->AddComponent<Camera>()->transform().SetPosition({0, 0, -10});
    auto* s = GameObject::Create("dim")->AddComponent<SpriteRenderer>();
    s->SetSprite(dim);
    // Splits a pixel into red, green and blue and drops alpha. It reads the device's current
    // frame, so a change to the sprite shows only after another Step.
    auto channels = [&](int x, int y) {
        uint32_t p = rs->Device()->ReadPixel(x, y);
        return glm::ivec3(p >> 24, (p >> 16) & 255, (p >> 8) & 255);
    };
    world->Step(1.0f / 60);
    // Taken before Flash is set, as the baseline the lit frame is measured against.
    const glm::ivec3 plain = channels(360, 640);
    EXPECT_EQ(plain, glm::ivec3(0x60, 0x40, 0x20));
    s->Flash = 1.0f;
    world->Step(1.0f / 60);
    const glm::ivec3 lit = channels(360, 640);
    // Blue starts at 0x20 = 32 and so must pass 72, more than double, while red has to go from 96
    // to above 136.
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(lit[k], plain[k] + 40) << k;
    EXPECT_GT(lit.b - plain.b, 0) << "grey added: even the weakest channel rises";
    // The picture is one unit wide, pixels 310 to 410, so x = 200 lies well outside it and would
    // catch a flash that fills more than the sprite.
    EXPECT_EQ(channels(200, 640), glm::ivec3(0)) << "nothing outside the picture";
}
