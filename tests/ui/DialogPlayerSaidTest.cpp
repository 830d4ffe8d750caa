// The pilot's speech bubble (shipped template) and the typing text.
#include "ui/DialogPlayerSaid.h"
#include "app/GameController.h"
#include "data/Preference.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DialogManager.h"
#include "ui/TextTalk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the pilot's speech bubble and its typing text frame by frame at 60 frames a second. SetUp
// builds the small hierarchy the dialog manager needs (controller, manager, canvas, stretched
// holder) and gives it the shipped template's path, so each bubble test gets its dialog from the
// manager as the game does. The two typing tests skip the manager and put a TextTalk on a bare
// object. The time scale and the preferences are global, so TearDown puts them back for the next
// test.
struct SpeechTest : ::testing::Test {
    engine::World world;
    DialogManager* dialogs = nullptr;

    void SetUp() override {
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        Preference::Instance().DataGame = DataGame();
        world.NewScene("T");
        auto* root = engine::GameObject::Create("GameController");
        auto* manager = engine::GameObject::Create("DialogManager");
        manager->transform().SetParent(&root->transform());
        auto* canvas = engine::GameObject::Create("DialogCanvas");
        canvas->transform().SetParent(&manager->transform());
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* holder = engine::GameObject::Create("Dialogs");
        holder->transform().SetParent(&canvas->transform(), false);
        holder->AddComponent<engine::RectTransform>()->SetStretched();
        dialogs = manager->AddComponent<DialogManager>();
        dialogs->ParentDialog = holder->GetComponent<engine::RectTransform>();
        dialogs->PlayerSaidPrefab.Path = "Prefabs/UI/Dialogs/DialogPlayerSaid";
        // The controller goes on last, when the manager below it already has its parent, its
        // holder and its template path.
        root->AddComponent<GameController>();
        Step();
    }
    void TearDown() override {
        // Two tests freeze the game with scale 0, which would otherwise carry over into later
        // tests.
        engine::Time::SetTimeScale(1.0f);
        Preference::ResetInstance();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
    static std::string Shown(const DialogPlayerSaid& d) {
        const TextTalk* talk = d.TextTalk.Get();
        const engine::Text* text = talk ? talk->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
};

// Each case types on a fresh object, so the frame counts start from zero. At four frames a
// character the five letters of "Hello" need 20 frames, and after that only the looping text
// changes again.
TEST_F(SpeechTest, TextTypesACharacterEveryFourFramesAndLoopsWhenAsked) {
    struct Case {
        bool loop;
        int frames;
        std::string shown;
    };
    // Frames are counted from SetText. In the last row, 229 frames are 20 of typing, 200 of
    // standing and 9 of the second round, and 9 / 4 gives two letters.
    const Case cases[] = {
        {false, 4, "H"},
        {false, 8, "He"},
        {false, 20, "Hello"},
        {false, 600, "Hello"},
        {true, 20 + 199, "Hello"}, // the full line stays up for TimeLoop (200 frames)
        {true, 20 + 201, ""},      // then it types again from the start
        {true, 20 + 201 + 8, "He"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + (c.loop ? " frames, looping" : " frames"));
        auto* g = engine::GameObject::Create("Talk");
        g->AddComponent<engine::RectTransform>();
        auto* text = g->AddComponent<engine::Text>();
        auto* talk = g->AddComponent<TextTalk>();
        talk->IsLoop = c.loop;
        // The new components get one frame before the text is set, so that frame is not part of
        // the typing count.
        Step();
        talk->SetText("Hello");
        EXPECT_EQ(text->GetText(), "") << "emptied at once";
        Step(c.frames);
        EXPECT_EQ(text->GetText(), c.shown);
        engine::Destroy(g);
    }
}

// Three characters at four frames each are done after exactly 12 frames. If typing ran on scaled
// time, nothing would appear here.
TEST_F(SpeechTest, TextTypesTheSameAtTimeScaleZero) {
    engine::Time::SetTimeScale(0.0f);
    auto* g = engine::GameObject::Create("Talk");
    auto* text = g->AddComponent<engine::Text>();
    auto* talk = g->AddComponent<TextTalk>();
    Step();
    talk->SetText("Hi!");
    Step(12);
    EXPECT_EQ(text->GetText(), "Hi!");
}

// Each case opens the same kind of bubble with another mix of callback, speaker and backdrop. It
// checks the state right after Show, after the fade, after typing and after Hide, because the skip
// button, the backdrop's strength and the text each settle at a different moment.
TEST_F(SpeechTest, BubbleShowsTheSpeakerBackdropAndTheSkipButtonAfterTheFade) {
    struct Case {
        const char* name;
        bool callback, npc, end, blur;
    };
    const Case cases[] = {
        {"hint", true, false, false, false},
        {"tutorial end", true, false, true, true},
        {"someone else, no callback", false, true, false, true},
    };
    engine::Time::SetTimeScale(0.0f); // hints freeze the game: the bubble must open all the same
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogPlayerSaid* d = dialogs->DialogPlayerSaid();
        ASSERT_NE(d, nullptr);
        int called = 0;
        DialogPlayerSaid::CallBack cb;
        // Without a callback cb stays empty, and the skip button must then stay hidden even after
        // the fade.
        if (c.callback) cb = [&called] { ++called; };
        d->Show(cb, "Captain!", c.npc, c.end, c.blur);
        EXPECT_TRUE(d->gameObject().ActiveSelf());
        EXPECT_FALSE(d->ButtonSkip->gameObject().ActiveSelf()) << "hidden until the backdrop is in";
        EXPECT_EQ(d->ImageNPC->gameObject().ActiveSelf(), c.npc);
        EXPECT_EQ(d->ImageCharacter->gameObject().ActiveSelf(), !c.npc);
        EXPECT_EQ(d->BackgroundBlur->gameObject().ActiveSelf(), c.blur);
        // Half a second covers the fade. The backdrop ends at 0.9 opacity for an end bubble and at
        // 0.6 for the others that have one.
        Step(30);
        EXPECT_EQ(d->ButtonSkip->gameObject().ActiveSelf(), c.callback);
        if (c.blur) {
            EXPECT_NEAR(d->BackgroundBlur->Color.a, c.end ? 0.9f : 0.6f, 1e-3f);
        }
        // "Captain!" has 8 characters, so it needs 32 frames, and 40 leave a little room.
        Step(40);
        EXPECT_EQ(Shown(*d), "Captain!") << "typed out";
        if (c.callback) {
            d->ButtonSkip->OnClick.Invoke();
            EXPECT_EQ(called, 1);
            EXPECT_TRUE(d->gameObject().ActiveSelf()) << "the callback decides whether it closes";
        }
        d->Hide();
        // Hiding takes some frames too, so the bubble is looked at only half a second later.
        Step(30);
        EXPECT_FALSE(d->gameObject().ActiveSelf());
    }
}

// A tap on a line still typing shows it whole; only the next tap goes on (and the timers that
// close a talk wait until the whole line has stood for the reading time).
TEST_F(SpeechTest, TheFirstTapCompletesTheLineTheSecondGoesOn) {
    DialogPlayerSaid* d = dialogs->DialogPlayerSaid();
    ASSERT_NE(d, nullptr);
    int called = 0;
    // The line must be long enough to be still typing at the first tap: 48 characters need 192
    // frames, and only 30 pass before it.
    const std::string line = "Welcome on board!\nMove your finger on the screen";
    d->Show([&called] { ++called; }, line, false, false, true);
    Step(30); // the fade, then a few characters
    ASSERT_TRUE(d->ButtonSkip->gameObject().ActiveSelf());
    // A precondition: were the line already complete, the first tap would go on at once and the
    // test would prove nothing.
    ASSERT_LT(Shown(*d).size(), line.size());
    d->ButtonSkip->OnClick.Invoke();
    EXPECT_EQ(called, 0);
    Step();
    EXPECT_EQ(Shown(*d), line);
    EXPECT_FALSE(d->ReadEnough()) << "just completed";
    d->ButtonSkip->OnClick.Invoke();
    EXPECT_EQ(called, 1);
    // The cast drops any fraction of a frame, and the extra frame makes up for it, so the whole
    // reading time has passed.
    Step(static_cast<int>(DialogPlayerSaid::READ_TIME * 60) + 1);
    EXPECT_TRUE(d->ReadEnough());
    // A new line starts unread.
    d->Show([&called] { ++called; }, "Again", false, false, true);
    EXPECT_FALSE(d->ReadEnough());
}

} // namespace
