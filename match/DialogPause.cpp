/*
 * Fills in the dialog of a paused match and carries out its buttons. Show turns the current stage
 * and mode into labels and lights the steering mode in use. The two control buttons go through
 * SetModeControl, which stores the choice in Preference's game data and moves the highlight.
 * OnResume hands over to the running PlayController, while OnHome opens the main stage.
 */
#include "match/DialogPause.h"

#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/PlayController.h"
#include "ui/GameState.h"
#include "ui/MainController.h"

SKYVANE_REGISTER_COMPONENT(DialogPause);

void DialogPause::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("TextLevel", TextLevel);
    v.Field("TextMode", TextMode);
    v.Field("ButtonResume", ButtonResume);
    v.Field("ButtonHome", ButtonHome);
    v.Field("TextGolds", TextGolds);
    v.Field("ButtonModeControl1", ButtonModeControl1);
    v.Field("ButtonModeControl2", ButtonModeControl2);
    v.Field("ImageFocusControl1", ImageFocusControl1);
    v.Field("ImageFocusControl2", ImageFocusControl2);
}

void DialogPause::Start() {
    Popup::Start();
    engine::Ref<DialogPause> self(this);
    // A missing button is skipped. The helper borrows self by reference, but each listener takes
    // its own copy, so nothing refers to this function's locals once Start returns.
    auto bind = [&self](engine::Button* b, void (DialogPause::*call)()) {
        if (b)
            b->OnClick.AddListener([self, call] {
                if (DialogPause* d = self.Get()) (d->*call)();
            });
    };
    bind(ButtonResume.Get(), &DialogPause::OnResume);
    bind(ButtonHome.Get(), &DialogPause::OnHome);
    if (engine::Button* b = ButtonModeControl1.Get()) b->OnClick.AddListener([this] { SetModeControl(0); });
    if (engine::Button* b = ButtonModeControl2.Get()) b->OnClick.AddListener([this] { SetModeControl(1); });
}

void DialogPause::Show() {
    Popup::Show();
    DataGame& game = Preference::Instance().DataGame;
    const int mode = DataManager::Instance().CurrentModeGame;
    // Passing the stored value back in lights the matching highlight, and also rewrites a stored
    // value outside 0 and 1.
    SetModeControl(game.ModeControl);
    const int reward = DataManager::GetMissionReward(game.CurrentStage, mode);
    for (auto& ref : TextGolds)
        if (engine::Text* t = ref.Get()) t->SetText(std::to_string(reward));
    // Stages count from 0, so stage 0 reads "LEVEL 1"; the reward lookup above takes the uncounted
    // index.
    if (engine::Text* t = TextLevel.Get()) t->SetText("LEVEL " + std::to_string(game.CurrentStage + 1));
    if (engine::Text* t = TextMode.Get()) {
        if (mode == 0) {
            t->SetText("NORMAL");
            t->Color = glm::vec4(0.976f, 1.0f, 0.871f, 1.0f);
        } else if (mode == 1) {
            t->SetText("HARD");
            t->Color = glm::vec4(1.0f, 0.92f, 0.016f, 1.0f);
        } else {
            // Every mode other than 0 and 1 ends up here.
            t->SetText("HELL");
            t->Color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
        }
    }
}

void DialogPause::SetModeControl(int mode) {
    // Squeezed to 0 or 1 so that exactly one of the two highlights is lit: 0 stays 0, and 5
    // becomes 1.
    mode = mode == 0 ? 0 : 1;
    Preference::Instance().DataGame.ModeControl = mode;
    if (engine::Image* i = ImageFocusControl1.Get()) i->gameObject().SetActive(mode == 0);
    if (engine::Image* i = ImageFocusControl2.Get()) i->gameObject().SetActive(mode == 1);
}

void DialogPause::OnResume() {
    Hide();
    if (::PlayController* play = ::PlayController::Instance()) play->Resume(false);
}

void DialogPause::OnHome() {
    Hide();
    if (ScreenManager* screens = GameController::ScreenManager.Get())
        screens->OpenStage(ScreenManager::GAME_SCENE::MAIN, [] {
            if (::MainController* main = GameState::MainController()) main->GoHome(false);
        });
}
