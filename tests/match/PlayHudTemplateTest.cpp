// The match HUD as authored, drawn off-screen on a 16:9 screen: what waits off the design frame
// stays out of the side bars, a long quest text fits its banner, and the corner buttons sit
// below the fighter's floor, clear of its wing ships.
#include "combat/PlayerMoving.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/QuestInGame.h"
#include "match/UIHPBar.h"
#include "match/UIPlay.h"
#include "tests/support/TextFit.h"

#include "engine/ui/Canvas.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

struct PlayHudTemplate : ::testing::Test {
    engine::World world;
    engine::RenderSystem* render = nullptr;
    UIPlay* hud = nullptr;
    static constexpr int W = 1280, H = 720;

    void SetUp() override {
        render = world.AddSystem(
            std::make_unique<engine::RenderSystem>(engine::RenderDevice::CreateOffscreen(W, H)));
        world.NewScene("T");
        engine::GameObject* prefab = engine::Content::LoadPrefab("Prefabs/UI/Play/UIPlay");
        ASSERT_TRUE(prefab);
        hud = engine::Instantiate(prefab)->GetComponent<UIPlay>();
        ASSERT_TRUE(hud);
        world.Step(1.0f / 60);
    }
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    }
    uint32_t Pixel(int x, int yFromTop) { return render->Device()->ReadPixel(x, yFromTop) >> 8; }
};

TEST_F(PlayHudTemplate, NothingParkedOffTheFrameShowsAndLongQuestsFit) {
    ASSERT_EQ(hud->QuestInGames.size(), 3u);
    for (auto& ref : hud->QuestInGames) {
        QuestInGame* banner = ref.Get();
        ASSERT_TRUE(banner && banner->TextContent);
        banner->gameObject().SetActive(true);
        banner->TextContent->SetText("DESTROY 1 BOSS FROM LEVEL 1 TO 5");
    }
    // The first banner slid in; the others wait off to the left of the design frame.
    engine::RectTransform::Of(hud->QuestInGames[0]->gameObject())->SetAnchoredPosition({0, -190});
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);

    // On a 16:9 screen the design frame is the middle 405 pixels; the bars are one colour.
    const int frameLeft = (W - H * 720 / 1280) / 2;
    const uint32_t bar = Pixel(frameLeft / 2, H - 20);
    for (int y = 60; y < 200; y += 4)
        for (int x = 10; x < frameLeft - 2; x += 8)
            ASSERT_EQ(Pixel(x, y), bar) << "something shows in the left bar at " << x << ", " << y;

    engine::Text* content = hud->QuestInGames[0]->TextContent.Get();
    const glm::vec2 box = content->GetRectTransform()->GetRect().Size();
    EXPECT_LT(content->UsedFontSize(), content->FontSize) << "the long quest was fitted";
    content->FontSize = content->UsedFontSize();
    const glm::vec2 needed = content->PreferredSize();
    // Fitting measures in screen pixels: a line may round up by a pixel at this scale.
    const float pixel = 1.0f / engine::Canvas::ScaleFactor({W, H});
    EXPECT_LE(needed.x, box.x + 2 * pixel);
    EXPECT_LE(needed.y, box.y + 2 * pixel);
    if (const char* dir = std::getenv("SKYVANE_TEST_SHOTS"))
        render->Device()->SavePng(std::string(dir) + "/hud_16x9.png");
}

TEST_F(PlayHudTemplate, CornerButtonsSitBelowTheFightersWingShips) {
    engine::GameObject* ship = engine::Content::LoadPrefab("Prefabs/Ships/Ship0");
    ASSERT_TRUE(ship);
    auto* moving = ship->GetComponent<PlayerMoving>();
    ASSERT_TRUE(moving);
    // The wing ships hang 0.3 below the fighter and reach about 0.5 further with their flames;
    // the design frame has 100 canvas units to a world unit.
    const float wingsLowest = (moving->Borders.MinYOffset - 0.3f - 0.5f) * 100.0f;
    EXPECT_GT(wingsLowest, 0.0f) << "the wing ships stay clear of the bottom edge";
    for (engine::Button* button :
         {hud->ButtonActivePowercore.Get(), hud->ButtonBoosterShield.Get(), hud->ButtonBoosterClear.Get()}) {
        ASSERT_TRUE(button);
        auto* rect = engine::RectTransform::Of(button->gameObject());
        const float top = rect->AnchoredPosition().y + rect->SizeDelta().y / 2;
        EXPECT_LT(top, wingsLowest) << button->gameObject().Name;
        EXPECT_GT(rect->AnchoredPosition().y - rect->SizeDelta().y / 2, 0.0f) << button->gameObject().Name;
    }
}

// The endless kill count sits on the gauges' row without covering any of them, even when long.
TEST_F(PlayHudTemplate, TheKillCounterStaysClearOfTheGauges) {
    engine::Text* kills = hud->TextEnermyKill.Get();
    ASSERT_TRUE(kills && hud->UIHPBar && hud->UIHPBar->ImageHp && hud->UIHPBar->TextX2HP && hud->ButtonPause);
    kills->gameObject().SetActive(true);
    hud->UIHPBar->TextX2HP->SetActive(true);
    world.Step(1.0f / 60);
    struct Box {
        glm::vec2 min, max;
    };
    auto box = [](engine::GameObject& g) {
        glm::vec3 c[4];
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        return Box{glm::vec2(c[0]), glm::vec2(c[2])};
    };
    const Box counter = box(kills->gameObject());
    engine::GameObject* frame = hud->UIHPBar->ImageHp->transform().Parent()
                                    ? &hud->UIHPBar->ImageHp->transform().Parent()->gameObject()
                                    : nullptr;
    ASSERT_TRUE(frame);
    for (engine::GameObject* other : {frame, hud->UIHPBar->TextX2HP.Get(), &hud->ButtonPause->gameObject()}) {
        const Box b = box(*other);
        const bool apart = counter.max.x <= b.min.x || b.max.x <= counter.min.x || counter.max.y <= b.min.y ||
                           b.max.y <= counter.min.y;
        EXPECT_TRUE(apart) << "the kill counter covers " << other->Name;
    }
    for (const char* count : {"0", "1234", "99999"}) {
        kills->SetText(count);
        EXPECT_EQ(testsupport::TextOutsideItsBox(*kills), "");
    }
}

} // namespace
