/*
 * Offers a fallen player another go and carries out the answer. OnYes and OnGem both end in
 * Revive, one from the advert's reward callback and the other after a successful gem purchase; if
 * neither comes through, the dialog stays open. OnNo restores game time and then splits by match
 * type: a campaign stage opens the defeat screen, an endless match ends through PlayController.
 */
#include "match/DialogSecondChance.h"

#include "app/GameController.h"
#include "app/LoadController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "match/DialogVictory.h"
#include "match/PlayController.h"
#include "services/AdsController.h"
#include "services/QelAdManager.h"
#include "ui/GameState.h"
#include "ui/MainController.h"

SKYVANE_REGISTER_COMPONENT(DialogSecondChance);

void DialogSecondChance::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonNo", ButtonNo);
    v.Field("ButtonYes", ButtonYes);
    v.Field("ImageGirl", ImageGirl);
    v.Field("ButtonGem", ButtonGem);
}

void DialogSecondChance::Start() {
    Popup::Start();
    engine::Ref<DialogSecondChance> self(this);
    if (engine::Button* b = ButtonYes.Get())
        b->OnClick.AddListener([self] {
            if (auto* d = self.Get()) d->OnYes();
        });
    if (engine::Button* b = ButtonGem.Get())
        b->OnClick.AddListener([self] {
            if (auto* d = self.Get()) d->OnGem();
        });
    if (engine::Button* b = ButtonNo.Get())
        b->OnClick.AddListener([self] {
            if (auto* d = self.Get()) d->OnNo();
        });
}

void DialogSecondChance::Show() {
    Popup::Show();
    if (engine::Image* girl = ImageGirl.Get())
        if (engine::Sprite* s = DialogVictory::PilotPortrait()) girl->SetSprite(s);
}

void DialogSecondChance::Revive() {
    if (::PlayController* play = ::PlayController::Instance()) play->SecondChance();
    Hide();
}

void DialogSecondChance::OnYes() {
    AdsController* ads = GameController::AdsController.Get();
    if (!ads) return; // no advert, no revive: the offer stays open
    engine::Ref<DialogSecondChance> self(this);
    // The click alone revives nobody: that waits for the reward callback, which may come much
    // later, so the dialog is looked up again then.
    ads->ShowReward([self] {
        if (auto* d = self.Get()) d->Revive();
    });
}

void DialogSecondChance::OnGem() {
    // The price is taken first; a refused purchase leaves the offer open, so the player can still
    // choose another button.
    if (GameController::Purchase(false, PRICE_GEMS)) Revive();
}

void DialogSecondChance::OnNo() {
    // Set before the two ways out part, so both the stage change and the end of an endless match
    // start from normal speed.
    engine::Time::SetTimeScale(1.0f);
    Hide();
    ::PlayController* play = ::PlayController::Instance();
    if (!DataManager::Instance().MatchData.IsEndless) {
        if (ScreenManager* screens = GameController::ScreenManager.Get())
            screens->OpenStage(ScreenManager::GAME_SCENE::MAIN, [] {
                if (::MainController* main = GameState::MainController())
                    if (GameState* defeat = main->GameDefeat.Get()) defeat->Open();
            });
        return;
    }
    if (play) {
        // Cleared before the call, so GameOver already finds no second chance left to offer.
        play->NumSecondChance = 0;
        play->GameOver();
    }
    engine::Log::Info("关卡失败");
    // Only declined endless matches get this far. With level number 4 the page is named
    // "Level_start_4_lose".
    QelAdManager::Instance().ShowPage(QelAdType::Use_other, 0,
                                      "Level_start_" + std::to_string(LoadController::levelNum) + "_lose");
}
