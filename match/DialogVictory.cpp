/*
 * Shows the result of a won match and supplies helpers that other result dialogs share. Show
 * resets the labels, puts up the native advert and holds the Next button back; OnShowComplete
 * counts the figures up; OnNext starts the closing adverts and opens the victory screen in the
 * main stage. The static helpers need no dialog instance, which lets delayed work finish after the
 * dialog has gone. CreateDot is a separate, self-renewing chain of sparkles that recycles its
 * images through a small pool.
 */
#include "match/DialogVictory.h"

#include "app/GameController.h"
#include "app/LoadController.h"
#include "app/ScreenManager.h"
#include "combat/Player.h"
#include "combat/PrefabController.h"
#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "services/AdsController.h"
#include "services/QelAdManager.h"
#include "ui/GameState.h"
#include "ui/Later.h"
#include "ui/MainController.h"

SKYVANE_REGISTER_COMPONENT(DialogVictory);

void DialogVictory::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonNext", ButtonNext);
    v.Field("ButtonNext_Node", ButtonNext_Node);
    v.Field("ImageEff", ImageEff);
    v.Field("TextPercentDestroy", TextPercentDestroy);
    v.Field("TextScore", TextScore);
    v.Field("TextTime", TextTime);
    v.Field("ImageGirl", ImageGirl);
}

// Multiplying before dividing keeps the result from collapsing to 0: 7 of 9 gives 700 / 9 = 77,
// while 7 / 9 alone would already be 0.
int DialogVictory::PercentDestroyed(int destroyed, int total) {
    return total > 0 ? destroyed * 100 / total : 0;
}

engine::Sprite* DialogVictory::PilotPortrait() {
    PrefabController* prefabs = PrefabController::Instance();
    if (!prefabs) return nullptr;
    const ::Player* player = ::Player::Instance();
    // The fighter in play wins over the selected ship, which only stands in when there is no
    // player object.
    const int ship = player ? player->CurrentShip : DataManager::Instance().CurrentShip;
    const auto& list = prefabs->SpriteCharacters;
    // A ship number outside the portrait list gives null, and callers then keep the picture
    // already set.
    return ship >= 0 && static_cast<size_t>(ship) < list.size() ? list[static_cast<size_t>(ship)].Get()
                                                                : nullptr;
}

void DialogVictory::HoldButton(engine::GameObject* node) {
    if (!node) return;
    node->SetActive(false);
    // The node may be destroyed during the wait, so the callback holds a Ref and checks it.
    engine::Ref<engine::GameObject> held(node);
    // Real seconds: the game-over dialog stands the game still.
    ui::Later(
        BUTTON_DELAY,
        [held] {
            if (engine::GameObject* g = held.Get()) g->SetActive(true);
        },
        true);
}

void DialogVictory::OnClose() {
    QelAdManager& ads = QelAdManager::Instance();
    ads.HideNativeAd();
    ads.ShowBannerAd(QelAdSize::Default, QelAdPosition::Bottom, 0);
    if (AdsController* adverts = GameController::AdsController.Get()) adverts->ShowInterstitial();
}

void DialogVictory::LeaveAdverts() {
    // Level 2 shows no page, level 3 does. Callers must reset the level number only after this
    // call.
    if (LoadController::levelNum > 2) QelAdManager::Instance().ShowAD(QelAdType::Show_native);
    // The callback captures nothing and OnClose is static, so the layout is restored even if the
    // dialog is gone by then.
    ui::Later(CLOSE_DELAY, [] { OnClose(); });
}

void DialogVictory::Start() {
    Popup::Start();
    engine::Ref<DialogVictory> self(this);
    if (engine::Button* b = ButtonNext.Get())
        b->OnClick.AddListener([self] {
            if (auto* d = self.Get()) d->OnNext();
        });
}

void DialogVictory::Show() {
    Popup::Show();
    if (engine::Text* t = TextPercentDestroy.Get()) t->SetText("0%");
    if (engine::Text* t = TextScore.Get()) t->SetText("0");
    if (engine::Text* t = TextTime.Get()) t->SetText("00:00");
    if (engine::Image* girl = ImageGirl.Get())
        if (engine::Sprite* s = PilotPortrait()) girl->SetSprite(s);
    QelAdManager& ads = QelAdManager::Instance();
    ads.HideBannerAd();
    ads.ShowNativeAd(QelAdPosition::Bottom, 0);
    engine::Log::Info("关卡成功");
    ads.ShowPage(QelAdType::Use_other, 0, "Level_start_" + std::to_string(LoadController::levelNum) + "_win");
    HoldButton(ButtonNext_Node.Get());
}

void DialogVictory::ShowBtn() {
    if (engine::GameObject* g = ButtonNext_Node.Get()) g->SetActive(true);
}

void DialogVictory::OnShowComplete() {
    const MatchData& match = DataManager::Instance().MatchData;
    TweenNumber(0, PercentDestroyed(match.EnemyDestroy, match.TotalEnemy), TextPercentDestroy.Get(),
                COUNT_TIME, "%");
    TweenNumber(0, match.Score, TextScore.Get(), COUNT_TIME, "", 0.25f);
    TweenTime(0, static_cast<int>(match.TimePlay), TextTime.Get(), COUNT_TIME, 0.5f);
}

void DialogVictory::OnNext() {
    Hide();
    LeaveAdverts();
    if (ScreenManager* screens = GameController::ScreenManager.Get())
        screens->OpenStage(ScreenManager::GAME_SCENE::MAIN, [] {
            if (::MainController* main = GameState::MainController())
                if (GameState* victory = main->GameVictory.Get()) victory->Open();
        });
    // Reset last, since LeaveAdverts above still needs the number of the level just played.
    LoadController::levelNum = 0;
}

void DialogVictory::CreateDot() {
    engine::Image* original = ImageEff.Get();
    engine::Image* portrait = ImageGirl.Get();
    if (!original || !portrait) return;
    engine::Image* dot = nullptr;
    // Takes waiting sparkles from the back of the pool and drops any whose image no longer exists,
    // until a live one turns up or the pool is empty.
    while (!_dots.empty() && !dot) {
        dot = _dots.back().Get();
        _dots.pop_back();
    }
    if (!dot) {
        // Copies hang under the portrait, so the local positions below are relative to it and they
        // go when it goes.
        engine::GameObject* copy = engine::Instantiate(&original->gameObject(), &portrait->transform());
        dot = copy ? copy->GetComponent<engine::Image>() : nullptr;
        if (!dot) return;
    }
    dot->gameObject().SetActive(true);
    engine::Transform& t = dot->transform();
    t.SetLocalPosition({0.0f, static_cast<float>(engine::Random::Range(-15, 15)), 0.0f});
    t.SetLocalScale(glm::vec3(0.0f));
    // Zero alpha and zero scale keep the sparkle unseen until its delay has passed.
    dot->Color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    const float delay = engine::Random::Range(0.0f, 2.0f);
    const float duration = engine::Random::Range(1.0f, 2.0f);
    const float half = portrait->GetRectTransform()->GetRect().Width / 2;
    const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    engine::Ref<engine::Image> ref(dot);
    // Fading and moving end together, because 0.2 and duration - 0.2 add up to the duration. With
    // a delay of 0.7 and a duration of 1.5, both finish at 2.2 s. The duration is at least 1, so
    // the fade-out never gets a negative time.
    engine::Tweens::NewSequence()
        .AppendInterval(delay)
        .AppendCallback([ref] {
            if (engine::Image* d = ref.Get())
                d->transform().SetLocalScale(glm::vec3(engine::Random::Range(0.5f, 1.0f)));
        })
        .Append(engine::UiTweens::Fade(*dot, 1.0f, 0.2f))
        .Append(engine::UiTweens::Fade(*dot, 0.0f, duration - 0.2f))
        .SetTarget(*dot);
    engine::Ref<DialogVictory> self(this);
    // The finished sparkle goes into the pool before CreateDot runs, so the next round picks up
    // the same image instead of making another copy. The chain stops if the dialog or the image
    // has gone.
    engine::Tweens::LocalMoveX(t, side * half, duration).SetDelay(delay).OnComplete([self, ref] {
        DialogVictory* dialog = self.Get();
        engine::Image* d = ref.Get();
        if (!dialog || !d) return;
        d->gameObject().SetActive(false);
        dialog->_dots.emplace_back(d);
        dialog->CreateDot();
    });
}
