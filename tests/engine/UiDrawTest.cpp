// The UI drawn off-screen over the play field: images of every type, masks, group alpha,
// texts and their render cache, a missing font.
#include "UiTestSupport.h"

#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace {

struct Rgba {
    int R, G, B, A;
};
Rgba Split(uint32_t p) {
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
            static_cast<int>(p & 255)};
}

struct UiDrawTest : UiFixture {
    RenderSystem* render = nullptr;
    std::vector<std::unique_ptr<Sprite>> sprites;

    void SetUp() override {
        UiFixture::SetUp();
        render = world.AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(720, 1280)));
    }
    // Pixel at canvas point (x, y) (y up; at 720 x 1280 one unit is one pixel).
    Rgba At(float x, float y) {
        return Split(render->Device()->ReadPixel(static_cast<int>(x), 1280 - 1 - static_cast<int>(y)));
    }
    Image* Panel(const char* name, glm::vec2 center, glm::vec2 size, glm::vec4 color,
                 Transform* parent = nullptr) {
        auto* image = Element(name, center, size, parent, false)->AddComponent<Image>();
        image->Color = color;
        return image;
    }
    // A sprite of w x h pixels filled by `pixel(x, y)` (x, y from the top-left).
    template <class F> Sprite* MakeSprite(int w, int h, F pixel, glm::vec4 border = glm::vec4(0)) {
        std::vector<uint32_t> px(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(y * w + x)] = pixel(x, y);
        auto s = Sprite::Create(Texture::FromPixels(w, h, px.data()), 100.0f);
        s->Texture->SetFilter(TextureFilter::Nearest);
        s->Border = border;
        sprites.push_back(std::move(s));
        return sprites.back().get();
    }
};

TEST_F(UiDrawTest, PanelsDrawInSiblingOrderWithGroupAlphaAndMasks) {
    Panel("Back", {360, 640}, {720, 1280}, {0, 0, 0.5f, 1});
    Panel("Red", {200, 200}, {200, 200}, {1, 0, 0, 1});
    Panel("Green", {280, 280}, {200, 200}, {0, 1, 0, 1}); // over Red's upper-right quarter
    Image* faded = Panel("Faded", {600, 600}, {100, 100}, {1, 1, 1, 1});
    faded->gameObject().AddComponent<CanvasGroup>()->Alpha = 0.5f;
    Image* mask = Panel("Mask", {360, 1000}, {200, 100}, {0, 0, 0, 1});
    mask->gameObject().AddComponent<Mask>();
    Panel("Big", {100, 50}, {400, 400}, {1, 1, 0, 1}, &mask->transform()); // sticks out of the mask
    Step();

    EXPECT_EQ(At(150, 150).R, 255);
    EXPECT_EQ(At(150, 150).G, 0);
    EXPECT_EQ(At(250, 250).G, 255); // the later sibling is on top
    EXPECT_EQ(At(250, 250).R, 0);
    EXPECT_EQ(At(50, 700).B, 128); // background
    Rgba f = At(600, 600);
    EXPECT_NEAR(f.R, 128, 2);
    EXPECT_NEAR(f.B, 191, 2);        // white at half alpha over dark blue
    EXPECT_EQ(At(300, 1000).R, 255); // yellow inside the mask
    EXPECT_EQ(At(300, 1000).G, 255);
    Rgba outside = At(300, 1100); // yellow would be here without the mask
    EXPECT_EQ(outside.R, 0);
    EXPECT_EQ(outside.B, 128);

    // Moving an element to the front changes what is drawn on top.
    GameObject::Find("Red")->GetComponent<RectTransform>()->SetAsLastSibling();
    Step();
    EXPECT_EQ(At(250, 250).R, 255);
}

TEST_F(UiDrawTest, FilledImagesShowOnlyTheirAmount) {
    Image* h = Panel("H", {150, 150}, {200, 200}, {1, 1, 1, 1});
    h->Type = ImageType::Filled;
    h->FillMethod = ImageFillMethod::Horizontal;
    h->FillAmount = 0.25f;
    Image* v = Panel("V", {450, 150}, {200, 200}, {1, 1, 1, 1});
    v->Type = ImageType::Filled;
    v->FillMethod = ImageFillMethod::Vertical;
    v->FillOrigin = 1; // from the top
    v->FillAmount = 0.5f;
    Image* r = Panel("R", {300, 600}, {200, 200}, {1, 1, 1, 1});
    r->Type = ImageType::Filled;
    r->FillMethod = ImageFillMethod::Radial360;
    r->FillOrigin = 2; // from the top, clockwise: the right half at 0.5
    r->FillAmount = 0.5f;
    Step();
    EXPECT_EQ(At(60, 150).R, 255);
    EXPECT_EQ(At(120, 150).R, 0);
    EXPECT_EQ(At(450, 220).R, 255);
    EXPECT_EQ(At(450, 80).R, 0);
    EXPECT_EQ(At(360, 560).R, 255);
    EXPECT_EQ(At(360, 660).R, 255);
    EXPECT_EQ(At(240, 560).R, 0);
    EXPECT_EQ(At(240, 660).R, 0);
    // A quarter sweep from the top clockwise covers only the upper-right quarter.
    r->FillAmount = 0.25f;
    Step();
    EXPECT_EQ(At(360, 660).R, 255);
    EXPECT_EQ(At(360, 540).R, 0);
}

TEST_F(UiDrawTest, SlicedImagesKeepTheirCornersAndGreyKeepsAlpha) {
    // 30 x 30: a 10-pixel red frame around a green centre.
    Sprite* frame = MakeSprite(30, 30,
                               [](int x, int y) {
                                   bool edge = x < 10 || y < 10 || x >= 20 || y >= 20;
                                   return edge ? 0xFF0000FFu : 0x00FF00FFu;
                               },
                               {10, 10, 10, 10});
    Image* panel = Panel("Panel", {360, 640}, {400, 200}, {1, 1, 1, 1});
    panel->SetSprite(frame);
    panel->Type = ImageType::Sliced;
    Step();
    EXPECT_EQ(At(165, 640).R, 255); // the left frame stays 10 wide
    EXPECT_EQ(At(175, 640).G, 255); // and the centre stretches
    EXPECT_EQ(At(360, 735).R, 255);
    EXPECT_EQ(At(360, 640).G, 255);
    EXPECT_NEAR(panel->NativeSize().x, 30.0f, 1e-3f);
    EXPECT_NEAR(panel->NativeSize().y, 30.0f, 1e-3f);

    panel->Type = ImageType::Simple;
    panel->Grey = true;
    Step();
    Rgba grey = At(360, 640); // pure green through the grey look
    EXPECT_EQ(grey.R, grey.G);
    EXPECT_EQ(grey.G, grey.B);
    EXPECT_GT(grey.G, 60);
}

TEST_F(UiDrawTest, TextsDrawInTheirColoursAndRenderOnlyWhenChanged) {
    Panel("Back", {360, 640}, {720, 1280}, {0, 0, 0, 1});
    std::vector<Text*> texts;
    for (int i = 0; i < 20; ++i) {
        auto* t = Element("Label", {360, 100 + 50.0f * i}, {700, 50}, nullptr, false)->AddComponent<Text>();
        t->SetText("Label " + std::to_string(i));
        t->FontSize = 30;
        texts.push_back(t);
    }
    auto* title = Element("Title", {360, 1150}, {700, 120}, nullptr, false)->AddComponent<Text>();
    title->SetText("<color=#FF0000>WWWW</color>WWWW");
    title->FontSize = 80;
    title->Alignment = TextAnchor::MiddleCenter;
    title->HorizontalOverflow = TextWrap::Overflow;
    uint64_t before = Text::RenderCount();
    Step();
    ASSERT_EQ(Text::RenderCount() - before, 21u) << "each text renders once";
    // Red glyphs on the left half, white on the right.
    int red = 0, white = 0;
    for (int x = 100; x < 620; x += 2) {
        Rgba p = At(static_cast<float>(x), 1150);
        if (p.R > 200 && p.G < 60 && x < 360) ++red;
        if (p.R > 200 && p.G > 200 && p.B > 200 && x > 360) ++white;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 10);

    // Frames, moves and fades do not render again.
    before = Text::RenderCount();
    Step(3);
    texts[3]->Color.a = 0.5f;
    texts[4]->GetComponent<RectTransform>()->SetAnchoredPosition({300, 300});
    Step(2);
    EXPECT_EQ(Text::RenderCount(), before);
    // Changing one text renders that one only.
    texts[7]->SetText("Changed");
    Step();
    EXPECT_EQ(Text::RenderCount(), before + 1);
    texts[7]->Color = {0, 1, 0, 1};
    Step();
    EXPECT_EQ(Text::RenderCount(), before + 2);
}

TEST_F(UiDrawTest, WrappedTextStaysInsideItsRectangle) {
    Panel("Back", {360, 640}, {720, 1280}, {0, 0, 0, 1});
    auto* t = Element("Para", {360, 640}, {300, 600}, nullptr, false)->AddComponent<Text>();
    t->SetText("Complete level 25 to unlock Drone system! Then\nmore lines follow here.");
    t->FontSize = 40;
    Step();
    glm::vec2 pref = t->PreferredSize();
    EXPECT_LE(pref.x, 300.0f);
    EXPECT_GT(pref.y, 40.0f * 3); // wrapped onto several lines
    // Nothing is drawn right of the rectangle; something is drawn inside.
    int inside = 0;
    for (int y = 640; y < 940; y += 3) {
        for (int x = 212; x < 510; x += 3)
            inside += At(static_cast<float>(x), static_cast<float>(y)).R > 128;
        for (int x = 515; x < 700; x += 5)
            EXPECT_LT(At(static_cast<float>(x), static_cast<float>(y)).R, 10) << x << "," << y;
    }
    EXPECT_GT(inside, 50);
}

TEST_F(UiDrawTest, BestFitShrinksATextUntilItFits) {
    auto* t = Element("Fit", {360, 640}, {200, 60}, nullptr, false)->AddComponent<Text>();
    t->SetText("A rather long caption that cannot fit at full size");
    t->FontSize = 40;
    t->BestFit = true;
    t->MinSize = 8;
    Step();
    EXPECT_LT(t->UsedFontSize(), 40);
    EXPECT_GE(t->UsedFontSize(), 8);
    t->SetText("OK");
    Step();
    EXPECT_EQ(t->UsedFontSize(), 40) << "a short text keeps its size";
}

TEST_F(UiDrawTest, AMissingFontSaysWhereItLookedAndSkipsTheText) {
    std::string log;
    Log::SetCapture(&log);
    auto* t = Element("T", {360, 640}, {700, 200}, nullptr, false)->AddComponent<Text>();
    t->Font = "No Such Family 42";
    t->SetText("hidden");
    t->FontSize = 80;
    Step(2);
    Log::SetCapture(nullptr);
    EXPECT_NE(log.find("No Such Family 42"), std::string::npos) << log;
    EXPECT_NE(log.find("fontconfig"), std::string::npos) << log;
    EXPECT_NE(log.find("Fonts/No Such Family 42"), std::string::npos) << log;
    EXPECT_EQ(At(360, 640).R, 0);
    EXPECT_EQ(t->PreferredSize(), glm::vec2(0.0f));
    // The default family is there (fonts-dejavu-core).
    EXPECT_FALSE(FontLibrary::FindFile(FontLibrary::DEFAULT_FAMILY, false).empty());
    EXPECT_FALSE(FontLibrary::FindFile(FontLibrary::DEFAULT_FAMILY, true).empty());
}

TEST_F(UiDrawTest, ATallScreenKeepsEdgesAnchored) {
    render->SetDevice(RenderDevice::CreateOffscreen(1080, 2340));
    Panel("Back", {360, 640}, {720, 1280}, {0, 0, 0, 1});
    auto* bar = Panel("Bottom", {0, 0}, {0, 100}, {1, 0, 0, 1});
    bar->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 0});
    bar->GetComponent<RectTransform>()->SetPivot({0.5f, 0});
    auto* top = Panel("Top", {0, 0}, {0, 100}, {0, 1, 0, 1});
    top->GetComponent<RectTransform>()->SetAnchors({0, 1}, {1, 1});
    top->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    Step(2);
    EXPECT_NEAR(canvas->Size().y, 1560.0f, 1e-3f);
    auto px = [&](int x, int y) { return Split(render->Device()->ReadPixel(x, y)); };
    EXPECT_EQ(px(5, 2340 - 10).R, 255); // bottom bar, 150 px high at 1.5x
    EXPECT_EQ(px(1075, 2340 - 145).R, 255);
    EXPECT_EQ(px(540, 2340 - 160).R, 0);
    EXPECT_EQ(px(5, 10).G, 255); // top bar
    EXPECT_EQ(px(540, 145).G, 255);
    EXPECT_EQ(px(540, 160).G, 0);
}

} // namespace

// An outlined text: a dark ring round every glyph on a mid-grey ground, and the glyphs stay
// where the same text without a ring draws them (whatever the alignment).
TEST_F(UiDrawTest, AnOutlineRingsTheGlyphsWithoutMovingThem) {
    Panel("Back", {360, 640}, {720, 1280}, {0.5f, 0.5f, 0.5f, 1});
    struct Row {
        TextAnchor Alignment;
        float Outline;
    };
    const Row rows[] = {{TextAnchor::MiddleLeft, 0},  {TextAnchor::MiddleLeft, 3},
                        {TextAnchor::UpperRight, 0},  {TextAnchor::UpperRight, 3},
                        {TextAnchor::LowerCenter, 0}, {TextAnchor::LowerCenter, 3}};
    std::vector<Text*> texts;
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto* t = Element("T", {360, 160 + 180.0f * i}, {500, 120}, nullptr, false)->AddComponent<Text>();
        t->SetText("HUD");
        t->FontSize = 60;
        t->Bold = true;
        t->Color = {1, 1, 1, 1};
        t->Alignment = rows[i].Alignment;
        t->HorizontalOverflow = TextWrap::Overflow;
        t->Outline = rows[i].Outline;
        texts.push_back(t);
    }
    Step();
    // Per text: the extent of the white glyph pixels (up and down from its rectangle's middle) and
    // how many near-black pixels there are.
    struct Seen {
        int Left = 10000, Right = -1, Top = -1, Bottom = 10000, Dark = 0, White = 0;
    };
    std::vector<Seen> seen(std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const int cy = 160 + 180 * static_cast<int>(i);
        for (int y = cy - 75; y <= cy + 75; ++y)
            for (int x = 90; x < 630; ++x) {
                Rgba p = At(static_cast<float>(x), static_cast<float>(y));
                if (p.R > 230 && p.G > 230) {
                    ++seen[i].White;
                    seen[i].Left = std::min(seen[i].Left, x), seen[i].Right = std::max(seen[i].Right, x);
                    seen[i].Top = std::max(seen[i].Top, y - cy),
                    seen[i].Bottom = std::min(seen[i].Bottom, y - cy);
                }
                if (p.R < 40) ++seen[i].Dark;
            }
    }
    for (size_t i = 0; i < std::size(rows); i += 2) {
        const Seen &plain = seen[i], &ringed = seen[i + 1];
        ASSERT_GT(plain.White, 200) << "row " << i;
        EXPECT_EQ(plain.Dark, 0) << "no ring without an outline, row " << i;
        EXPECT_GT(ringed.Dark, plain.White / 4) << "a ring round the glyphs, row " << i;
        EXPECT_NEAR(ringed.Left, plain.Left, 1) << "row " << i;
        EXPECT_NEAR(ringed.Right, plain.Right, 1) << "row " << i;
        EXPECT_NEAR(ringed.Top, plain.Top, 1) << "row " << i;
        EXPECT_NEAR(ringed.Bottom, plain.Bottom, 1) << "row " << i;
    }
    // The ring hugs the glyphs: a dark pixel just left of the first white one on a middle line.
    const int y = 160 + 180 + 0;
    int first = -1;
    for (int x = 90; x < 630 && first < 0; ++x)
        if (At(static_cast<float>(x), static_cast<float>(y)).R > 230) first = x;
    ASSERT_GT(first, 92);
    EXPECT_LT(At(static_cast<float>(first - 2), static_cast<float>(y)).R, 60);
}
