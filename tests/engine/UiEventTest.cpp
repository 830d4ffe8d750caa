// Pointer routing: the topmost raycast target wins, groups block or let through, drags take
// the press away from buttons, and the play field can ask whether the pointer is over the UI.
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Mask.h"

using namespace engine;
using uitest::UiFixture;

namespace {

struct UiEventTest : UiFixture {
    std::vector<std::string> log;
    Button* MakeButton(const char* name, glm::vec2 center, glm::vec2 size, Transform* parent = nullptr) {
        auto* b = Element(name, center, size, parent)->AddComponent<Button>();
        std::string n = name;
        b->OnClick.AddListener([this, n] { log.push_back(n + ":click"); });
        b->OnDown.AddListener([this, n] { log.push_back(n + ":down"); });
        b->OnUp.AddListener([this, n] { log.push_back(n + ":up"); });
        return b;
    }
};

TEST_F(UiEventTest, TopmostTargetTakesThePressAndSiblingOrderDecides) {
    Button* a = MakeButton("A", {300, 600}, {200, 200});
    MakeButton("B", {350, 650}, {200, 200}); // drawn after A: on top where they overlap
    Step();
    Tap({380, 680}); // only inside both
    EXPECT_EQ(log, (std::vector<std::string>{"B:down", "B:up", "B:click"}));
    log.clear();
    Tap({220, 520}); // only A
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
    log.clear();
    a->gameObject().GetComponent<RectTransform>()->SetAsLastSibling();
    Tap({380, 680});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
}

TEST_F(UiEventTest, ReleaseOutsideTheButtonIsNoClick) {
    MakeButton("A", {300, 600}, {200, 200});
    Step();
    finger->Press({300, 600});
    Step();
    finger->Move({300, 900}); // off the button (no drag handler: it stays pressed)
    Step();
    finger->Release();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up"}));
}

TEST_F(UiEventTest, LabelWithoutHandlersPassesThePressToItsButton) {
    Button* b = MakeButton("Play", {360, 200}, {300, 100});
    Element("Label", {150, 50}, {200, 60}, &b->transform()); // a graphic child, no handlers
    Step();
    Tap({360, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"Play:down", "Play:up", "Play:click"}));
}

TEST_F(UiEventTest, GroupsBlockOrLetThroughAndSwitchOffButtons) {
    MakeButton("Under", {360, 640}, {400, 400});
    // An invisible full-screen group above the button, as a dialog's backdrop while it fades.
    GameObject* shield = Element("Shield", {360, 640}, {720, 1280}, nullptr, false);
    Element("Cover", {360, 640}, {720, 1280}, &shield->transform());
    auto* group = shield->AddComponent<CanvasGroup>();
    group->Alpha = 0.0f;
    Step();

    Tap({360, 640});
    EXPECT_TRUE(log.empty()) << "an alpha-0 group that blocks raycasts still blocks";
    finger->Press({360, 640});
    Step();
    EXPECT_TRUE(EventSystem::PointerOverUi(0));
    finger->Release();
    Step();

    group->BlocksRaycasts = false;
    Tap({360, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"Under:down", "Under:up", "Under:click"}));

    // A non-interactable group around the button: it still blocks, but never clicks.
    log.clear();
    GameObject* under = GameObject::Find("Under");
    under->AddComponent<CanvasGroup>()->Interactable = false;
    Tap({360, 640});
    EXPECT_TRUE(log.empty());
    finger->Press({360, 640});
    Step();
    EXPECT_TRUE(EventSystem::PointerOverUi(0));
    finger->Release();
    Step();
}

TEST_F(UiEventTest, PointerOverUiForTheMouseAndForEachFinger) {
    MakeButton("Button", {100, 100}, {100, 100});
    Step();
    finger->Press({100, 100}, 1);
    finger->Press({500, 800}, 2);
    Step();
    auto& touches = InputSystem::Ensure(world).Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_TRUE(EventSystem::PointerOverUi(touches[0].FingerId));
    EXPECT_FALSE(EventSystem::PointerOverUi(touches[1].FingerId));
    // The mouse id follows the first finger.
    EXPECT_TRUE(EventSystem::PointerOverUi(-1));
    finger->ReleaseAll();
    Step(2);
    EXPECT_FALSE(EventSystem::PointerOverUi(0));

    auto& in = *finger;
    in.MoveMouse({500, 800});
    Step();
    EXPECT_FALSE(EventSystem::PointerOverUi(-1));
    in.MoveMouse({90, 110});
    Step();
    EXPECT_TRUE(EventSystem::PointerOverUi(-1));
    in.MouseDown();
    Step();
    in.MouseUp();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up", "Button:click", "Button:down",
                                             "Button:up", "Button:click"}));
}

TEST_F(UiEventTest, DragTakesThePressFromTheButtonBelow) {
    GameObject* strip = Element("Strip", {360, 640}, {720, 600});
    auto* trigger = strip->AddComponent<EventTrigger>();
    int begins = 0, drags = 0, ends = 0;
    trigger->BeginDrag.AddListener([&](PointerEventData&) { ++begins; });
    trigger->Drag.AddListener([&](PointerEventData&) { ++drags; });
    trigger->EndDrag.AddListener([&](PointerEventData&) { ++ends; });
    MakeButton("Item", {200, 150}, {200, 100}, &strip->transform());
    Step();
    // A short wobble below the drag threshold is still a click.
    Swipe({200, 490}, {204, 493}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));
    EXPECT_EQ(begins, 0);
    log.clear();
    // A real drag: the button is released as the drag begins and never clicks.
    Swipe({200, 490}, {500, 490}, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up"}));
    EXPECT_EQ(begins, 1);
    EXPECT_GE(drags, 4);
    EXPECT_EQ(ends, 1);
}

TEST_F(UiEventTest, HigherCanvasWinsAndMasksClipHits) {
    MakeButton("Low", {360, 640}, {300, 300});
    auto* top = GameObject::Create("TopCanvas");
    top->AddComponent<RectTransform>();
    top->AddComponent<Canvas>()->SortingOrder = 5;
    // A masked viewport on the top canvas with a button that sticks out of it.
    auto* view = Element("View", {360, 300}, {200, 200}, &top->transform());
    view->AddComponent<Mask>();
    MakeButton("Inside", {150, 100}, {300, 100}, &view->transform()); // x 0..300 of a 200 view
    Step();
    Tap({380, 300}); // inside the mask, on "Inside"
    Tap({480, 300}); // on "Inside" but clipped away: nothing there
    Tap({360, 640}); // the low canvas where the top one has nothing
    EXPECT_EQ(log, (std::vector<std::string>{"Inside:down", "Inside:up", "Inside:click", "Low:down", "Low:up",
                                             "Low:click"}));
}

TEST_F(UiEventTest, HiddenAndDisabledButtonsTakeNothing) {
    Button* b = MakeButton("B", {360, 640}, {200, 200});
    Step();
    b->Interactable = false;
    Tap({360, 640});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(b->IsPressed() == false);
    b->Interactable = true;
    b->gameObject().SetActive(false);
    Tap({360, 640});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(EventSystem::PointerOverUi(-1));
}

TEST_F(UiEventTest, PressLookShrinksWhileHeldAndComesBack) {
    Button* b = MakeButton("B", {360, 640}, {200, 200});
    b->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    Step();
    finger->Press({360, 640});
    Step(10);
    EXPECT_NEAR(b->transform().LocalScale().x, 1.5f * b->PressedScale, 1e-4f);
    finger->Release();
    Step(10);
    EXPECT_NEAR(b->transform().LocalScale().x, 1.5f, 1e-4f);
}

} // namespace
