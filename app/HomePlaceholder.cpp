/*
 * Shows the saved coins, gems and energy and leads on to the play scene. The figures are read from
 * the profile every frame, so a change made elsewhere appears without any signal. Opening the
 * stage starts the menu loop and writes the save document.
 */
#include "app/HomePlaceholder.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "data/FormatUtil.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(HomePlaceholder);

void HomePlaceholder::Visit(engine::FieldVisitor& v) {
    v.Field("TextCoin", TextCoin);
    v.Field("TextGem", TextGem);
    v.Field("TextEnergy", TextEnergy);
    v.Field("ButtonPlay", ButtonPlay);
}

void HomePlaceholder::Start() {
    StageController::Start();
    if (engine::Button* play = ButtonPlay.Get())
        play->OnClick.AddListener([] {
            // Looked up at the click, not when the listener is added; with no manager the button
            // does nothing.
            if (auto* screens = GameController::ScreenManager.Get())
                screens->OpenStage(ScreenManager::GAME_SCENE::PLAY);
        });
    Refresh();
}

void HomePlaceholder::Update() {
    Refresh();
}

void HomePlaceholder::Refresh() {
    const Profile& profile = Preference::Instance().DataGame.PlayerProfile;
    if (engine::Text* t = TextCoin.Get()) t->SetText(FormatUtil::FormatMoney(profile.Coin));
    if (engine::Text* t = TextGem.Get()) t->SetText(FormatUtil::FormatMoney(profile.Gem));
    // Energy 7 with a maximum of 20 reads "7/20".
    if (engine::Text* t = TextEnergy.Get())
        t->SetText(fmt::format("{}/{}", profile.Energy, DataManager::Instance().MaxEnergy()));
}

void HomePlaceholder::OnStageOpen() {
    if (auto* audio = GameController::AudioController.Get()) audio->PlayLoop("Audios/ss_menu");
    Preference::Instance().SaveData();
}
