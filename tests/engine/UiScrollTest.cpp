// Scroll views (ends, normalized positions, glide) and the paged scroller.
#include "UiTestSupport.h"

#include "engine/ui/Mask.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A 400 x 600 viewport in the middle of the screen with a 1500-high list, its top at the
// viewport's top: 900 units are hidden below.
struct UiScrollTest : UiFixture {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* last = nullptr;

    void Build(ScrollMovement movement, bool inertia) {
        GameObject* view = Element("View", {360, 640}, {400, 600});
        view->AddComponent<Mask>();
        GameObject* list = Element("List", {0, 0}, {0, 1500}, &view->transform(), false);
        content = list->GetComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < 10; ++i) {
            GameObject* item = Element("Item", {200, 1500 - 75 - 150.0f * i}, {380, 140}, &list->transform());
            last = item->GetComponent<RectTransform>();
        }
        scroll = view->AddComponent<ScrollRect>();
        scroll->Content = content;
        scroll->Horizontal = false;
        scroll->MovementType = movement;
        scroll->Inertia = inertia;
        Step();
    }
    float Y() { return content->AnchoredPosition().y; }
};

TEST_F(UiScrollTest, ClampedEndsHoldTheListInsideTheView) {
    Build(ScrollMovement::Clamped, false);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    Swipe({360, 600}, {360, 400}); // finger down: would pull the top into view
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    Swipe({360, 400}, {360, 700}); // finger up 300: the list follows
    EXPECT_NEAR(Y(), 300.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 300.0f / 900.0f, 1e-4f);
    Swipe({360, 400}, {360, 1200}); // far past the bottom end
    EXPECT_NEAR(Y(), 900.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    Step(30);
    EXPECT_NEAR(Y(), 900.0f, 1e-3f);
}

TEST_F(UiScrollTest, ElasticEndsStretchLessThanTheFingerAndSpringBack) {
    Build(ScrollMovement::Elastic, false);
    Swipe({360, 700}, {360, 500}, 6, false); // pull the top down by 200 and hold
    float stretched = Y();
    EXPECT_LT(stretched, -10.0f);
    EXPECT_GT(stretched, -200.0f) << "the rubber band gives less than the finger moved";
    finger->Release();
    Step(60);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

TEST_F(UiScrollTest, NormalizedPositionSetsAndReadsBothWays) {
    Build(ScrollMovement::Clamped, false);
    scroll->SetVerticalNormalizedPosition(0.0f); // the shop's "bottom"
    EXPECT_NEAR(Y(), 900.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 450.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    // A list shorter than its view sits at its top and reads as 0 whatever is asked.
    content->SetSizeDelta({0, 300});
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(scroll->CalculateOffset({0, 0}).y, 0.0f, 1e-3f);
}

TEST_F(UiScrollTest, FlickGlidesOnSlowsDownAndStopsAtTheEnd) {
    Build(ScrollMovement::Clamped, true);
    Swipe({360, 400}, {360, 700}, 3, false); // 100 units a frame
    finger->Release();
    Step();
    float atRelease = Y();
    Step(5);
    float later = Y();
    EXPECT_GT(later, atRelease + 20.0f) << "inertia carries the list on";
    float v1 = scroll->Velocity().y;
    Step(5);
    EXPECT_LT(scroll->Velocity().y, v1);
    Step(300);
    EXPECT_LE(Y(), 900.0f + 1e-3f);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    // A finger on the gliding list stops it.
    scroll->SetVerticalNormalizedPosition(1.0f);
    scroll->SetVelocity({0, 2000});
    Step(2);
    finger->Press({360, 640});
    Step();
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    finger->Release();
    Step();
}

TEST_F(UiScrollTest, TheMouseWheelScrollsTheListUnderThePointer) {
    Build(ScrollMovement::Clamped, false);
    finger->MoveMouse({360, 640});
    finger->Scroll({0, -2}); // two steps down
    Step();
    EXPECT_NEAR(Y(), 2 * scroll->ScrollSensitivity, 1e-3f);
    finger->Scroll({0, 5}); // up, past the top: held at the end
    Step();
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    finger->MoveMouse({30, 30}); // not over the list
    finger->Scroll({0, -2});
    Step();
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

TEST_F(UiScrollTest, ScrollToBringsAChildIntoViewOverTime) {
    Build(ScrollMovement::Clamped, false);
    scroll->ScrollToChild(*last, 0.5f);
    Step(10);
    EXPECT_GT(Y(), 0.0f);
    EXPECT_LT(Y(), 900.0f);
    Step(30);
    EXPECT_NEAR(Y(), 895.0f, 1e-2f); // the last item (5 above the list end) just in view
    scroll->ScrollTo({0, 1}, 0.0f);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

// Five pages one screen wide, resting on page 2 (the home page).
struct UiPagerTest : UiFixture {
    PageScroller* pager = nullptr;
    RectTransform* strip = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* view = Element("Swipe", {360, 640}, {720, 1000});
        GameObject* s = Element("Strip", {360, 500}, {720, 1000}, &view->transform(), false);
        strip = s->GetComponent<RectTransform>();
        strip->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        strip->SetAnchoredPosition({0, 0});
        for (int i = 0; i < 5; ++i)
            Element("Page", {0, 500}, {100, 1000}, &s->transform());
        pager = view->AddComponent<PageScroller>();
        pager->Content = strip;
        pager->StartPage = 2;
        Step();
    }
    void Settle() { Step(120); }
};

TEST_F(UiPagerTest, SwipesTurnOnePageShortOnesStayAndTheEndsHold) {
    EXPECT_EQ(pager->CurrentPage(), 2);
    EXPECT_NEAR(strip->AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(strip->GetComponent<RectTransform>()
                    ->transform()
                    .GetChild(0)
                    ->GetGameObject()
                    ->GetComponent<RectTransform>()
                    ->Size()
                    .x,
                720.0f, 1e-3f);
    std::vector<int> changes;
    pager->OnPageChanged.AddListener([&](int p) { changes.push_back(p); });

    struct Case {
        float FromX, ToX;
        int Expect;
    };
    // 15/159 of 720 pixels is about 68: 60 stays, 80 turns. Leftward swipes go to the next page.
    const Case cases[] = {{400, 340, 2}, {400, 320, 3}, {600, 100, 4}, {600, 100, 4}, {100, 600, 3},
                          {300, 360, 3}, {100, 700, 2}, {100, 700, 1}, {100, 700, 0}, {100, 700, 0}};
    for (const Case& c : cases) {
        Swipe({c.FromX, 640}, {c.ToX, 640});
        Settle();
        EXPECT_EQ(pager->CurrentPage(), c.Expect) << c.FromX << " -> " << c.ToX;
        EXPECT_NEAR(strip->AnchoredPosition().x, -720.0f * (c.Expect - 2), 0.05f);
    }
    EXPECT_EQ(changes.size(), std::size(cases));

    // Dragging past the first page holds the strip at it.
    Swipe({100, 640}, {700, 640}, 6, false);
    EXPECT_NEAR(strip->AnchoredPosition().x, 1440.0f, 1e-3f);
    finger->Release();
    Step();
}

TEST_F(UiPagerTest, SetPageEasesThereAtTheSetSpeed) {
    pager->SetPage(4);
    Step();
    float x1 = strip->AnchoredPosition().x;
    // One frame closes 8/60 of the gap.
    EXPECT_NEAR(x1, -1440.0f * 8.0f / 60.0f, 0.5f);
    Settle();
    EXPECT_NEAR(strip->AnchoredPosition().x, -1440.0f, 0.05f);
    pager->SetPage(9, true); // clamped, at once
    EXPECT_EQ(pager->CurrentPage(), 4);
    pager->SetPage(0, true);
    EXPECT_NEAR(strip->AnchoredPosition().x, 1440.0f, 1e-3f);
}

} // namespace
