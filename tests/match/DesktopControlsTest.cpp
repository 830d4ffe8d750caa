// Keys and game controllers in a match, as the desktop platform hands them over: the fighter
// steers, letting go is a lifted finger (slow motion), Escape / start pause with the pause
// dialog, and leaving the window pauses the same way.
#include "../combat/PlayerMovingFixture.h"

#include "app/GameController.h"
#include "engine/Content.h"
#include "engine/SdlPlatform.h"
#include "engine/SteerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "match/DialogGameOver.h"
#include "match/DialogPause.h"
#include "match/DialogVictory.h"
#include "match/PlayController.h"
#include "match/UIPlay.h"
#include "ui/DialogManager.h"

#include <SDL.h>

namespace {

using fieldtest::DT;

struct DesktopControls : fieldtest::PlayFieldFixture {
    engine::SdlPlatform platform; // never started: it only turns SDL events into input
    engine::EventSystem* events = nullptr;
    DialogManager* dialogs = nullptr;
    bool Paused() {
        DialogPause* pause = dialogs ? dialogs->DialogPause() : nullptr;
        return pause && pause->gameObject().ActiveSelf();
    }

    void SetUp() override {
        PlayFieldFixture::SetUp();
        engine::InputSystem::Ensure(world).SetSteerSource(&platform.Steer());
        events = &engine::EventSystem::Ensure(world);
    }
    void TearDown() override {
        engine::InputSystem::Ensure(world).SetSteerSource(nullptr);
        PlayFieldFixture::TearDown();
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        platform.HandleEvent(world, e);
    }
    // Pumps SDL's queue into the platform, as the run loop does.
    void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            platform.HandleEvent(world, e);
    }
    // The match's HUD from its template, wired to the match, and the shipped pause dialog made
    // by a dialog manager under a persistent controller, as the game has them.
    UIPlay* Hud() {
        auto* root = engine::GameObject::Create("GameController");
        auto* manager = engine::GameObject::Create("DialogManager");
        manager->transform().SetParent(&root->transform());
        auto* layer = engine::GameObject::Create("Dialogs");
        layer->transform().SetParent(&manager->transform());
        layer->AddComponent<engine::RectTransform>();
        layer->AddComponent<engine::Canvas>()->SortingOrder = 100;
        dialogs = manager->AddComponent<DialogManager>();
        dialogs->ParentDialog = engine::RectTransform::Of(*layer);
        dialogs->PausePrefab.Path = "Prefabs/UI/Dialogs/DialogPause";
        root->AddComponent<GameController>();
        engine::GameObject* prefab = engine::Content::LoadPrefab("Prefabs/UI/Play/UIPlay");
        EXPECT_TRUE(prefab);
        if (!prefab) return nullptr;
        auto* hud = engine::Instantiate(prefab)->GetComponent<UIPlay>();
        match->UIPlay = hud;
        Step(2);
        return hud;
    }
};

TEST_F(DesktopControls, KeysSteerTheFighterAndLettingGoIsALiftedFinger) {
    const glm::vec3 start = FighterAt();
    Key(SDLK_RIGHT, true);
    Step(30);
    EXPECT_TRUE(moving->IsMove);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(FighterAt().x, start.x + 1.0f) << "half a second of the right arrow";
    EXPECT_NEAR(FighterAt().y, start.y, 0.05f);

    // A short gap between two keys is no lift; a longer one is.
    Key(SDLK_RIGHT, false);
    Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Key(SDLK_w, true);
    Step(30);
    EXPECT_GT(FighterAt().y, start.y + 1.0f) << "W steers up";
    Key(SDLK_w, false);
    Step(static_cast<int>(engine::SteerInput::LIFT_DELAY / DT) + 2);
    EXPECT_FALSE(moving->IsMove);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), PlayController::SLOW_MOTION) << "idle keys slow the game";
    const glm::vec3 rest = FighterAt();
    Step(10);
    EXPECT_EQ(FighterAt(), rest);

    // Keys come back: full speed again; focus loss lets go of everything held.
    Key(SDLK_LEFT, true);
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    platform.HandleEvent(world, lost);
    EXPECT_EQ(platform.Steer().Held(), glm::vec2(0.0f));
}

TEST_F(DesktopControls, TheFirstKeyMovesTheFighterFromWhereItIsInEitherControlMode) {
    for (int mode : {1, 0}) {
        Game().ModeControl = mode;
        const glm::vec3 start = FighterAt();
        Key(SDLK_LEFT, true);
        Step(6);
        EXPECT_LT(FighterAt().x, start.x - 0.2f) << "mode " << mode;
        EXPECT_NEAR(FighterAt().y, start.y, 0.05f) << "mode " << mode << ": no jump to the finger";
        Key(SDLK_LEFT, false);
        Step(static_cast<int>(engine::SteerInput::LIFT_DELAY / DT) + 2);
    }
    // Held against the edge for long, the way back starts at once.
    Key(SDLK_LEFT, true);
    Step(120);
    Key(SDLK_LEFT, false);
    const float atEdge = FighterAt().x;
    Key(SDLK_RIGHT, true);
    Step(6);
    EXPECT_GT(FighterAt().x, atEdge + 0.2f);
}

TEST_F(DesktopControls, EscapePausesWithTheDialogAndResumesAndFocusLossPausesToo) {
    UIPlay* hud = Hud();
    ASSERT_TRUE(hud);
    Key(SDLK_ESCAPE, true);
    Step();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PAUSE);
    EXPECT_TRUE(Paused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Step(20); // the dialog pops in on real time
    // On the dialog the arrow keys reach its buttons; Escape presses its Cancel button, Resume.
    DialogPause* pause = dialogs->DialogPause();
    Key(SDLK_DOWN, true);
    Step();
    EXPECT_TRUE(events->FocusShown());
    ASSERT_NE(events->Focused(), nullptr);
    EXPECT_TRUE(events->Focused()->gameObject().transform().IsChildOf(&pause->transform()));
    Key(SDLK_ESCAPE, true);
    Step();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(events->Focused(), nullptr) << "the HUD's own buttons take no arrow-key focus";

    // Escape again pauses, and Escape on the dialog resumes.
    Key(SDLK_ESCAPE, true);
    Step();
    ASSERT_EQ(match->GameStatus, PlayController::Game_Status::PAUSE);
    Key(SDLK_ESCAPE, true);
    Step();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);

    // The window loses the focus: the match waits in its pause dialog, also once it is back.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    platform.HandleEvent(world, e);
    Step();
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    platform.HandleEvent(world, e);
    Step(3);
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PAUSE);
    EXPECT_TRUE(Paused());
}

TEST_F(DesktopControls, AVirtualControllerPluggedInWhileRunningSteersAndPauses) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    ASSERT_TRUE(platform.EnableControllers());
    UIPlay* hud = Hud();
    ASSERT_TRUE(hud);

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_TRUE(stick) << SDL_GetError();
    Pump();
    EXPECT_EQ(platform.OpenControllers(), 1) << "hot-plugged controllers are opened";

    const glm::vec3 start = FighterAt();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    for (int i = 0; i < 30; ++i) {
        Pump();
        Step();
    }
    EXPECT_LT(FighterAt().x, start.x - 1.0f) << "the left stick steers";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    for (int i = 0; i < 12; ++i) {
        Pump();
        Step();
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), PlayController::SLOW_MOTION)
        << "a stick at rest is a lifted finger";

    // The d-pad steers too; the start button pauses.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    Pump();
    Step(20);
    EXPECT_GT(FighterAt().y, start.y + 0.5f);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    Pump();
    Step();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PAUSE);
    // The south button's first press shows the focus on the dialog's buttons; B, like Escape,
    // presses its Cancel button: Resume.
    auto tap = [&](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(stick, button, 1);
        Pump();
        Step();
        SDL_JoystickSetVirtualButton(stick, button, 0);
        Pump();
        Step();
    };
    Step(20); // the dialog pops in on real time
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(events->FocusShown());
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PAUSE);
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    Pump();
    EXPECT_EQ(platform.OpenControllers(), 0) << "unplugged controllers are closed";
    platform.Stop(world);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The end-of-match dialogs have one way on, NEXT: Escape presses it once it shows.
TEST_F(DesktopControls, EscapeOnTheEndOfMatchDialogsPressesNext) {
    UIPlay* hud = Hud();
    ASSERT_TRUE(hud);
    dialogs->VictoryPrefab.Path = "Prefabs/UI/Dialogs/DialogVictory";
    dialogs->GameOverPrefab.Path = "Prefabs/UI/Dialogs/DialogGameOver";
    for (Popup* dialog :
         {static_cast<Popup*>(dialogs->DialogVictory()), static_cast<Popup*>(dialogs->DialogGameOver())}) {
        ASSERT_NE(dialog, nullptr);
        SCOPED_TRACE(dialog->gameObject().Name);
        match->GameStatus = PlayController::Game_Status::GAMEOVER;
        dialog->Show();
        Step(static_cast<int>(3.0f / DT)); // NEXT shows after a moment
        ASSERT_TRUE(dialog->gameObject().ActiveSelf());
        Key(SDLK_ESCAPE, true);
        Key(SDLK_ESCAPE, false);
        Step(40);
        EXPECT_FALSE(dialog->gameObject().ActiveSelf());
    }
}

} // namespace
