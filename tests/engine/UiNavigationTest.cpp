// Key focus over the UI: arrows move between the buttons that can be reached now, Enter presses
// the focused one, Escape presses the reachable Cancel button or falls back to OnCancel.
#include "UiTestSupport.h"

#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace {

using engine::EventSystem;
using Nav = engine::EventSystem::NavCommand;

struct UiNavigation : uitest::UiFixture {
    std::vector<std::string> clicks;
    EventSystem* events = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        events = &EventSystem::Ensure(world);
    }
    engine::Button* MakeButton(const char* name, glm::vec2 at, engine::Transform* parent = nullptr) {
        auto* b = Element(name, at, {160, 90}, parent)->AddComponent<engine::Button>();
        b->OnClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Send(Nav command) {
        events->Navigate(command);
        Step();
    }
    std::string FocusName() const {
        engine::Button* b = events->Focused();
        return b ? b->gameObject().Name : "";
    }
};

TEST_F(UiNavigation, ArrowsWalkTheGridAndEnterPressesTheFocusedButton) {
    // Two rows of two, and one button far below.
    MakeButton("TopLeft", {200, 900});
    MakeButton("TopRight", {520, 900});
    MakeButton("MidLeft", {200, 700});
    MakeButton("MidRight", {520, 700});
    MakeButton("Bottom", {360, 200});
    Step();
    EXPECT_FALSE(events->FocusShown());
    Send(Nav::Down); // the first key shows the focus where reading starts
    EXPECT_EQ(FocusName(), "TopLeft");
    EXPECT_TRUE(events->FocusShown());
    const std::vector<std::pair<Nav, const char*>> walk = {
        {Nav::Right, "TopRight"}, {Nav::Down, "MidRight"}, {Nav::Left, "MidLeft"}, {Nav::Left, "MidLeft"},
        {Nav::Down, "Bottom"},    {Nav::Down, "Bottom"},   {Nav::Up, "MidLeft"}};
    for (auto [command, expected] : walk) {
        Send(command);
        EXPECT_EQ(FocusName(), expected);
    }
    EXPECT_TRUE(clicks.empty());
    Send(Nav::Submit);
    EXPECT_EQ(clicks, std::vector<std::string>{"MidLeft"});

    // A tap puts the focus away; Enter then only shows it again.
    Tap({40, 40});
    EXPECT_FALSE(events->FocusShown());
    Send(Nav::Submit);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(events->FocusShown());
}

TEST_F(UiNavigation, ADialogOverTheScreenOwnsTheFocusAndEscape) {
    MakeButton("ScreenButton", {360, 900});
    engine::Button* back = MakeButton("ScreenBack", {100, 300});
    back->Cancel = true;
    Step();
    Send(Nav::Down);
    ASSERT_EQ(FocusName(), "ScreenButton");

    // A dialog: a full-screen backdrop that takes the pointer, and its own buttons.
    auto* dialog = Element("Dialog", {360, 640}, {720, 1280});
    MakeButton("Ok", {250, 600}, &dialog->transform());
    engine::Button* close = MakeButton("Close", {470, 600}, &dialog->transform());
    close->Cancel = true;
    Step(2);
    EXPECT_EQ(FocusName(), "Ok") << "the focus moved from the covered screen into the dialog";
    Send(Nav::Up);
    EXPECT_EQ(FocusName(), "Ok") << "the screen's buttons under the backdrop are out of reach";
    Send(Nav::Right);
    EXPECT_EQ(FocusName(), "Close");

    // Escape presses the dialog's cancel button, not the screen's.
    close->OnClick.AddListener([dialog] { dialog->SetActive(false); });
    Send(Nav::Cancel);
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});
    EXPECT_EQ(FocusName(), "ScreenButton") << "the focus comes back to the screen";
    Send(Nav::Cancel);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "ScreenBack"}));

    // No cancel button in reach: the game's back hook runs; a button that is not interactable
    // or takes no arrow-key focus is skipped.
    back->Cancel = false;
    int backs = 0;
    events->OnCancel = [&] { ++backs; };
    Send(Nav::Cancel);
    EXPECT_EQ(backs, 1);
    back->Navigable = false;
    events->Focused()->Interactable = false;
    Send(Nav::Down);
    EXPECT_EQ(events->Focused(), nullptr);
}

// When a dialog goes, the focus goes back to the button it covered (the one that opened it),
// through dialogs over dialogs too; not to where reading starts.
TEST_F(UiNavigation, TheFocusComesBackToTheOpenerWhenItsDialogCloses) {
    MakeButton("First", {200, 900});
    MakeButton("Opener", {520, 900});
    Step();
    Send(Nav::Down);
    Send(Nav::Right);
    ASSERT_EQ(FocusName(), "Opener");
    auto* dialog = Element("Dialog", {360, 640}, {720, 1280});
    MakeButton("More", {360, 600}, &dialog->transform());
    Step(2);
    ASSERT_EQ(FocusName(), "More");
    auto* upper = Element("Upper", {360, 640}, {720, 1280});
    MakeButton("UpperOk", {360, 400}, &upper->transform());
    Step(2);
    ASSERT_EQ(FocusName(), "UpperOk");
    upper->SetActive(false);
    Step(2);
    EXPECT_EQ(FocusName(), "More");
    dialog->SetActive(false);
    Step(2);
    EXPECT_EQ(FocusName(), "Opener");
    EXPECT_TRUE(events->FocusShown());
}

} // namespace
