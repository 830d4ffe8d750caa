/*
 * Runs the result dialog that closes an endless match. Show stops game time, pays the coins and
 * resets the labels; OnShowComplete then counts those labels up from the match data. The button's
 * node is held back for a while, and its click leads to OnNext, which hides the dialog, starts the
 * closing adverts and opens the main stage. The portrait, the button delay and the advert steps
 * come from DialogVictory, so a change there alters this dialog too.
 */
#include "match/DialogGameOver.h"

#include "app/GameController.h"
#include "app/LoadController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/DialogVictory.h"
#include "match/GameVictory.h"
#include "services/QelAdManager.h"
#include "ui/GameState.h"
#include "ui/MainController.h"

SKYVANE_REGISTER_COMPONENT(DialogGameOver);

void DialogGameOver::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonNext", ButtonNext);
    v.Field("ButtonNext_Node", ButtonNext_Node);
    v.Field("TextDestroy", TextDestroy);
    v.Field("TextCoin", TextCoin);
    v.Field("TextTime", TextTime);
    v.Field("ImageGirl", ImageGirl);
    v.Field("TextX2", TextX2);
}

void DialogGameOver::Start() {
    Popup::Start();
    // The listener looks the dialog up again at click time, so it never acts on one that has been
    // destroyed.
    engine::Ref<DialogGameOver> self(this);
    if (engine::Button* b = ButtonNext.Get())
        b->OnClick.AddListener([self] {
            if (auto* d = self.Get()) d->OnNext();
        });
}

void DialogGameOver::Show() {
    Popup::Show();
    engine::Time::SetTimeScale(0.0f);
    GameVictory::PayCoins(TextX2.Get());
    if (engine::Text* t = TextCoin.Get()) t->SetText("");
    if (engine::Text* t = TextDestroy.Get()) t->SetText("0");
    if (engine::Text* t = TextTime.Get()) t->SetText("00:00");
    if (engine::Image* girl = ImageGirl.Get())
        if (engine::Sprite* s = DialogVictory::PilotPortrait()) girl->SetSprite(s);
    QelAdManager& ads = QelAdManager::Instance();
    ads.HideBannerAd();
    ads.ShowNativeAd(QelAdPosition::Bottom, 0);
    DialogVictory::HoldButton(ButtonNext_Node.Get());
}

void DialogGameOver::ShowBtn() {
    if (engine::GameObject* g = ButtonNext_Node.Get()) g->SetActive(true);
}

void DialogGameOver::OnShowComplete() {
    const MatchData& match = DataManager::Instance().MatchData;
    TweenNumber(0, match.EnemyDestroy, TextDestroy.Get(), DialogVictory::COUNT_TIME);
    TweenNumber(0, static_cast<int>(match.CoinColect), TextCoin.Get(), DialogVictory::COUNT_TIME, "", 0.5f);
    // The cast cuts off part of a second: 83.9 s counts up to 83.
    TweenTime(0, static_cast<int>(match.TimePlay), TextTime.Get(), DialogVictory::COUNT_TIME, 0.25f);
}

void DialogGameOver::OnNext() {
    Hide();
    DialogVictory::LeaveAdverts();
    if (ScreenManager* screens = GameController::ScreenManager.Get())
        screens->OpenStage(ScreenManager::GAME_SCENE::MAIN, [] {
            if (::MainController* main = GameState::MainController()) main->AfterPlayEndless();
        });
    // Must stay after LeaveAdverts, which reads the level number to decide on the advert page.
    LoadController::levelNum = 0;
}
