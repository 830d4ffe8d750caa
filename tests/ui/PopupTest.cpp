/*
 * Opens, stacks and closes dialogs on a bare canvas, and checks their backdrop, panel and hooks
 * frame by frame. The fixture makes the canvas, Make builds a hidden dialog under it with its
 * fields wired, and the tests then call Show or Hide and step the world at 60 frames a second. Two
 * small subclasses count the hooks, so a test can tell when an opening began and that it ended
 * once. The time scale is global: two of the tests set it to zero, since dialogs must also move
 * while the game is paused, and the teardown puts it back.
 */
#include "ui/Popup.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/SlideDialog.h"

#include <gtest/gtest.h>

namespace {

// A dialog that counts its hooks.
class CountingPopup : public Popup {
    SKYVANE_COMPONENT(CountingPopup)
public:
    int Loaded = 0;
    int Shown = 0;
    void OnLoadComplete() override { ++Loaded; }
    void OnShowComplete() override { ++Shown; }
};

class CountingSlide : public SlideDialog {
    SKYVANE_COMPONENT(CountingSlide)
public:
    int Shown = 0;
    void OnShowComplete() override { ++Shown; }
};

// An alpha below 1 and a blue above 0, so that a backdrop restored to plain opaque black would
// fail the checks.
constexpr glm::vec4 BLUR{0.0f, 0.0f, 0.1f, 0.8f};

struct PopupTest : ::testing::Test {
    engine::World world;
    engine::Transform* parent = nullptr;

    void SetUp() override {
        world.NewScene("T");
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        parent = &canvas->transform();
    }
    // Runs after a failed test too, so a time scale left at zero does not freeze the tests that
    // follow.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }

    // A dialog as a template lays it out: backdrop and panel under a full-screen root.
    template <class T> T* Make(const char* name, glm::vec2 panelAt = {0, 0}) {
        auto* root = engine::GameObject::Create(name);
        root->transform().SetParent(parent, false);
        root->AddComponent<engine::RectTransform>()->SetStretched();
        auto* blur = engine::GameObject::Create("Blur");
        blur->transform().SetParent(&root->transform(), false);
        blur->AddComponent<engine::RectTransform>()->SetStretched();
        auto* image = blur->AddComponent<engine::Image>();
        image->Color = BLUR;
        auto* panel = engine::GameObject::Create("Group");
        panel->transform().SetParent(&root->transform(), false);
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->SetCentered({400, 300});
        rect->SetAnchoredPosition(panelAt);
        // Added after the backdrop and panel exist, because its fields point at them.
        T* dialog = root->AddComponent<T>();
        dialog->Group = rect;
        dialog->BackgroundBlur = image;
        dialog->Awake(); // the creation hook, now that its fields are set
        // Left hidden, so that a later active state can be put down to Show.
        root->SetActive(false);
        return dialog;
    }
    static float BlurAlpha(Popup* p) { return p->BackgroundBlur->Color.a; }
    static float PanelScale(Popup* p) { return p->Group->transform().LocalScale().x; }
};

TEST_F(PopupTest, OpensFullyAtTimeScaleZero) {
    engine::Time::SetTimeScale(0.0f);
    auto* dialog = Make<CountingPopup>("Dialog");
    dialog->Show();
    EXPECT_TRUE(dialog->gameObject().ActiveSelf());
    // Checked before the first step: Show itself must set the starting look, or the dialog would
    // be seen finished for a frame.
    EXPECT_EQ(BlurAlpha(dialog), 0.0f);
    EXPECT_FLOAT_EQ(PanelScale(dialog), Popup::START_SCALE);
    EXPECT_EQ(dialog->Loaded, 0) << "the opening starts at the end of the frame";

    Step();
    EXPECT_EQ(dialog->Loaded, 1);
    // Seven frames in, about 0.12 s, the backdrop is part way. After ten more, about 0.28 s, the
    // opening is over.
    Step(6);
    EXPECT_GT(BlurAlpha(dialog), 0.0f);
    EXPECT_LT(BlurAlpha(dialog), BLUR.a);
    EXPECT_EQ(dialog->Shown, 0);
    Step(10);
    EXPECT_FLOAT_EQ(BlurAlpha(dialog), BLUR.a);
    EXPECT_FLOAT_EQ(PanelScale(dialog), 1.0f);
    EXPECT_EQ(dialog->Shown, 1);
    EXPECT_EQ(dialog->BackgroundBlur->Color.b, BLUR.b) << "the authored colour comes back";
}

TEST_F(PopupTest, LaterDialogCoversEarlierAndShowingAgainRestartsTheOpening) {
    auto* first = Make<CountingPopup>("First");
    auto* second = Make<CountingPopup>("Second");
    // Opened in the reverse of their creation order, so the order of the children must come from
    // Show.
    second->Show();
    first->Show();
    Step(20);
    const auto& order = parent->Children();
    EXPECT_EQ(order.back(), &first->transform());

    // This dialog is already open and fully shown; Show must still bring it to the front and start
    // again from the small scale.
    second->Show();
    EXPECT_EQ(parent->Children().back(), &second->transform());
    EXPECT_EQ(BlurAlpha(second), 0.0f);
    EXPECT_FLOAT_EQ(PanelScale(second), Popup::START_SCALE);
    // A plain popup is gone as soon as Hide returns, with no step needed, and the other dialog's
    // backdrop keeps its full alpha.
    second->Hide();
    EXPECT_FALSE(second->gameObject().ActiveSelf());
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(BlurAlpha(first), BLUR.a);
}

TEST_F(PopupTest, SlideDialogComesInFromItsEdgeAndLeavesTheSameWayWhilePaused) {
    struct Case {
        DIALOG_TYPE Edge;
        // The resting place moved by the panel's own size towards the edge: TOP 20 + 300 = 320,
        // BOT 20 - 300 = -280, LEFT 10 - 400 = -390, RIGHT 10 + 400 = 410.
        glm::vec2 Off;
    };
    // Panel 400 x 300 resting at (10, 20).
    for (Case c : {Case{DIALOG_TYPE::TOP, {10, 320}}, Case{DIALOG_TYPE::BOT, {10, -280}},
                   Case{DIALOG_TYPE::LEFT, {-390, 20}}, Case{DIALOG_TYPE::RIGHT, {410, 20}}}) {
        SCOPED_TRACE(static_cast<int>(c.Edge));
        engine::Time::SetTimeScale(0.0f);
        auto* dialog = Make<CountingSlide>("Slide", {10, 20});
        // Set after Make has already run Awake, so the edge has to be read when the dialog is
        // shown or later.
        dialog->DialogType = c.Edge;
        dialog->Show();
        // A slide moves the panel at full size, without the popup's growth from START_SCALE.
        EXPECT_FLOAT_EQ(PanelScale(dialog), 1.0f);
        EXPECT_EQ(dialog->Group->AnchoredPosition(), c.Off);
        Step(20);
        EXPECT_EQ(dialog->Group->AnchoredPosition(), glm::vec2(10, 20));
        EXPECT_EQ(dialog->Shown, 1);

        dialog->Hide();
        Step(5);
        EXPECT_TRUE(dialog->gameObject().ActiveSelf()) << "still sliding out";
        Step(15);
        EXPECT_FALSE(dialog->gameObject().ActiveSelf());
        // The panel stays off at its edge while hidden, so the next Show must not take its current
        // position for the resting place.
        EXPECT_EQ(dialog->Group->AnchoredPosition(), c.Off);
        EXPECT_FLOAT_EQ(BlurAlpha(dialog), 0.0f);

        // Shown again it slides from the same edge to the same resting place.
        dialog->Show();
        Step(20);
        EXPECT_EQ(dialog->Group->AnchoredPosition(), glm::vec2(10, 20));
        // The cases share one canvas, so this dialog is removed before the next case builds its
        // own.
        engine::Destroy(dialog->GetGameObject());
        Step();
    }
}

} // namespace
