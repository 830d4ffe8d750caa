/*
 * Runs the match HUD: Start wires the buttons and hides what this match does not use, Open hands
 * the quests to their banners, and Update keeps the kill count and the layout current. Button
 * presses go to the player or, for a pause, stop time, set the match status and show the dialog;
 * the count-down hands control back through Resume. References are checked where they are used, so
 * an absent part is passed over, and code that runs after a wait fetches them again.
 */
#include "match/UIPlay.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/Player.h"
#include "combat/PowerCore.h"
#include "combat/PrefabController.h"
#include "combat/Shield.h"
#include "data/DataManager.h"
#include "data/QuestRules.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/BossBar.h"
#include "match/DialogPause.h"
#include "match/PlayController.h"
#include "match/QuestInGame.h"
#include "match/UIHPBar.h"
#include "ui/DialogManager.h"

#if __has_include("bosses/BossIncoming.h")
#include "bosses/BossIncoming.h"
// Both the show and the hide path test this, so a banner opened by its BossIncoming component is
// also closed by it.
#define SKYVANE_HAS_BOSS_INCOMING 1
#endif

#include <algorithm>
#include <string>

SKYVANE_REGISTER_COMPONENT(UIPlay);

namespace {

bool Taken(BoosterType booster) {
    return DataManager::Instance().ListBoosters[static_cast<int>(booster)];
}

void Play(const char* clip) {
    if (AudioController* audio = GameController::AudioController.Get()) audio->PlayOneShot(clip);
}

void ShowObject(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

} // namespace

UIPlay* UIPlay::Instance() {
    return _instance.Get();
}

void UIPlay::Awake() {
    _instance = this;
}

void UIPlay::OnDestroy() {
    // Clears the pointer only if it is still this one: a HUD that woke later keeps its place.
    if (_instance.Get() == this) _instance.Reset();
}

void UIPlay::Start() {
    if (engine::Button* b = ButtonPause.Get()) b->OnClick.AddListener([this] { ShowPause(); });
    if (engine::Button* b = ButtonActivePowercore.Get()) b->OnClick.AddListener([this] { OnSkill(); });
    if (engine::Button* b = ButtonBoosterShield.Get()) {
        b->OnClick.AddListener([this] { OnShield(); });
        ShowObject(b, Taken(BoosterType::SHIELD));
    }
    if (engine::Button* b = ButtonBoosterClear.Get()) {
        b->OnClick.AddListener([this] { OnClear(); });
        ShowObject(b, Taken(BoosterType::CLEAR_ENEMY));
    }
    ShowObject(ButtonPause.Get(), !::PlayController::IsTutorial());
    // Update reads this active state, so the kill count is written only while the text is shown.
    ShowObject(TextEnermyKill.Get(), DataManager::Instance().MatchData.IsEndless);
    ShowObject(TextCountDown.Get(), false);
    ShowObject(Defeat.Get(), false);
    if (engine::GameObject* banner = BossIncoming.Get()) banner->SetActive(false);
    Layout();
}

void UIPlay::Update() {
    if (engine::Text* kills = TextEnermyKill.Get(); kills && kills->gameObject().ActiveSelf())
        kills->SetText(std::to_string(DataManager::Instance().MatchData.EnemyDestroy));
    glm::ivec2 screen(engine::Screen::Width(), engine::Screen::Height());
    // Layout stores the size it worked for, so this runs once for each change of screen size.
    if (screen != _laidOutFor) Layout();
}

void UIPlay::Layout() {
    glm::vec2 screen = engine::Screen::Size();
    _laidOutFor = glm::ivec2(engine::Screen::Width(), engine::Screen::Height());
    glm::vec2 layout = GameController::TrulySizeScreen(screen);
    const bool wide = GameController::WidePhone(screen);
    // The HUD keeps the 720 x 1280 design area of the play field; the rest of the screen is
    // the frame, in the stage's colour.
    float insetX = wide ? std::max(0.0f, (layout.x - engine::Canvas::DESIGN_WIDTH) / 2.0f) : 0.0f;
    // One axis at most is inset. A wide layout of 900 x 1280 gives insetX = (900 - 720) / 2 = 90;
    // a tall one of 720 x 1560 gives insetY = (1560 - 1280) / 2 = 140.
    float insetY = wide ? 0.0f : std::max(0.0f, (layout.y - engine::Canvas::DESIGN_HEIGHT) / 2.0f);
    if (engine::RectTransform* area = PlayCanvas.Get()) {
        // Anchored to the parent's corners, the area follows its size; the offsets push each edge
        // inwards, hence the minus signs for the top right corner.
        area->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
        area->SetOffsetMin(glm::vec2(insetX, insetY));
        area->SetOffsetMax(glm::vec2(-insetX, -insetY));
    }
    // Each bar hangs on its outer edge: the pivot lies there and the anchors stretch it along that
    // edge, so a size of 0 means full length and the inset is the thickness.
    auto frame = [](engine::Image* image, bool shown, glm::vec2 min, glm::vec2 max, glm::vec2 pivot,
                    glm::vec2 size) {
        if (!image) return;
        image->gameObject().SetActive(shown);
        if (!shown) return;
        auto* rect = engine::RectTransform::Of(image->gameObject());
        if (!rect) return;
        rect->SetAnchors(min, max);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(glm::vec2(0.0f));
        rect->SetSizeDelta(size);
    };
    frame(ImageTop.Get(), insetY > 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, insetY});
    frame(ImageBot.Get(), insetY > 0, {0, 0}, {1, 0}, {0.5f, 0}, {0, insetY});
    frame(ImageLeft.Get(), insetX > 0, {0, 0}, {0, 1}, {0, 0.5f}, {insetX, 0});
    frame(ImageRight.Get(), insetX > 0, {1, 0}, {1, 1}, {1, 0.5f}, {insetX, 0});
}

void UIPlay::Open() {
    std::vector<QuestInfo*> quests = DataManager::Instance().Get3QuestInfos();
    const bool endless = DataManager::Instance().MatchData.IsEndless;
    for (size_t i = 0; i < QuestInGames.size(); ++i) {
        QuestInGame* banner = QuestInGames[i].Get();
        if (!banner) continue;
        // With fewer quests than banners, the banners left over get null and are destroyed below.
        QuestInfo* quest = i < quests.size() ? quests[i] : nullptr;
        if (quest && QuestRules::IsIngame(*quest) && !endless && quest->Status == 0 &&
            !QuestRules::IsDone(*quest)) {
            banner->gameObject().SetActive(true);
            // The delay goes by slot, not by banners shown: if slot 1 is dropped, slot 2 still
            // waits QUEST_DELAY + 2 * QUEST_STEP.
            banner->Open(*quest, QUEST_DELAY + QUEST_STEP * static_cast<float>(i));
        } else {
            engine::Destroy(banner->GetGameObject());
        }
    }
}

void UIPlay::ShowPause() {
    ::PlayController* play = ::PlayController::Instance();
    if (!play || !play->IsPlaying()) return;
    DialogManager* dialogs = GameController::DialogManager.Get();
    ::DialogPause* dialog = dialogs ? dialogs->DialogPause() : nullptr;
    // Without its dialog a pause could never be left: the match goes on.
    if (!dialog) return;
    // Comes after the checks, so an early return does not leave time stopped.
    engine::Time::SetTimeScale(0.0f);
    play->GameStatus = ::PlayController::Game_Status::PAUSE;
    dialog->Show();
}

void UIPlay::OnSkill() {
    // The value last given to SetSkillCooldownTime; presses do nothing until it is 0 or less.
    if (_cooldownP > 0) return;
    if (::Player* player = ::Player::Instance())
        if (PowerCore* core = player->PowerCore.Get()) core->ActiveSkill();
}

void UIPlay::OnShield() {
    // Hidden at the first press, so the booster cannot be pressed a second time.
    ShowObject(ButtonBoosterShield.Get(), false);
    if (::Player* player = ::Player::Instance())
        if (::Shield* shield = player->Shield.Get()) shield->ActiveShield();
}

void UIPlay::OnClear() {
    ShowObject(ButtonBoosterClear.Get(), false);
    if (::Player* player = ::Player::Instance()) player->ActiveClearEnemy();
    engine::Time::SetTimeScale(CLEAR_TIME_SCALE);
}

void UIPlay::ShowCountDown() {
    StartCoroutine(_ShowCountDown());
}

// Waits in real time because a paused match has time scale 0, at which a scaled wait would not
// end. The count takes three seconds, and only then is the match resumed.
engine::Routine UIPlay::_ShowCountDown() {
    engine::Text* text = TextCountDown.Get();
    ShowObject(text, true);
    for (const char* step : {"3", "2", "1"}) {
        // Fetched again at each step, as the text may be gone after a wait.
        if ((text = TextCountDown.Get())) text->SetText(step);
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
    Play("Audios/Effect/revive");
    ShowObject(TextCountDown.Get(), false);
    if (::PlayController* play = ::PlayController::Instance()) play->Resume(false);
}

void UIPlay::ShowDefeat() {
    engine::RectTransform* banner = Defeat.Get();
    if (!banner) return;
    banner->gameObject().SetActive(true);
    banner->transform().SetLocalScale(glm::vec3(0.0f));
    // Unscaled, so the banner grows even while game time is slowed or stopped.
    engine::Tweens::Scale(banner->transform(), 1.0f, DEFEAT_SCALE_TIME).SetUnscaled();
}

void UIPlay::ShowBossIncoming() {
    // The sound comes before the tutorial check: a tutorial plays the warning but shows neither
    // bar nor banner.
    Play("Audios/Effect/bosswarning");
    if (::PlayController::IsTutorial()) return;
    if (::BossBar* bar = BossBar.Get()) bar->Warn(BOSS_BANNER_TIME);
    engine::GameObject* banner = BossIncoming.Get();
    if (!banner) return;
#ifdef SKYVANE_HAS_BOSS_INCOMING
    if (auto* incoming = banner->GetComponent<::BossIncoming>()) {
        incoming->Show();
        StartCoroutine(_HideBossIncoming());
        return;
    }
#endif
    banner->SetActive(true);
    StartCoroutine(_HideBossIncoming());
}

engine::Routine UIPlay::_HideBossIncoming() {
    // Scaled time: a pause holds the banner as well.
    co_await engine::WaitForSeconds{BOSS_BANNER_TIME};
    engine::GameObject* banner = BossIncoming.Get();
    if (!banner) co_return;
#ifdef SKYVANE_HAS_BOSS_INCOMING
    if (auto* incoming = banner->GetComponent<::BossIncoming>()) {
        incoming->Hide();
        co_return;
    }
#endif
    banner->SetActive(false);
}

void UIPlay::UpdateAvatar(int id) {
    engine::Image* avatar = ImageAvtar.Get();
    PrefabController* prefabs = PrefabController::Instance();
    // An id outside SpriteAvatar leaves the present picture.
    if (!avatar || !prefabs || id < 0 || id >= static_cast<int>(prefabs->SpriteAvatar.size())) return;
    avatar->SetSprite(prefabs->SpriteAvatar[id].Get());
}

void UIPlay::SetSkillCooldownTime(float time) {
    _cooldownP = time;
    // Only the fill is clamped: 1.5 shows as full, yet OnSkill still sees 1.5.
    if (engine::Image* fill = ImageReload.Get()) fill->FillAmount = std::clamp(time, 0.0f, 1.0f);
}

void UIPlay::SetBuffType(int id) {
    engine::Button* button = ButtonActivePowercore.Get();
    if (!button) return;
    // An id without a sprite keeps the old icon; only NO_SKILL_BUFF or a tutorial hides the
    // button.
    if (id >= 0 && id < static_cast<int>(BuffSprites.size()))
        if (auto* icon = button->GetComponent<engine::Image>()) icon->SetSprite(BuffSprites[id].Get());
    ShowObject(button, id != NO_SKILL_BUFF && !::PlayController::IsTutorial());
}

// Hidden bars are coloured too, so they already match when Layout shows them later.
void UIPlay::SetBorderColor(glm::vec4 color) {
    for (engine::Image* image : {ImageTop.Get(), ImageBot.Get(), ImageLeft.Get(), ImageRight.Get()})
        if (image) image->Color = color;
}

void UIPlay::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonPause", ButtonPause);
    v.Field("UIHPBar", UIHPBar);
    v.Field("BossIncoming", BossIncoming);
    v.Field("BossBar", BossBar);
    v.Field("ButtonActivePowercore", ButtonActivePowercore);
    v.Field("ButtonBoosterShield", ButtonBoosterShield);
    v.Field("ButtonBoosterClear", ButtonBoosterClear);
    v.Field("Defeat", Defeat);
    v.Field("ImageReload", ImageReload);
    v.Field("BuffSprites", BuffSprites);
    v.Field("ImageAvtar", ImageAvtar);
    v.Field("TextCountDown", TextCountDown);
    v.Field("QuestInGames", QuestInGames);
    v.Field("TextEnermyKill", TextEnermyKill);
    v.Field("ImageTop", ImageTop);
    v.Field("ImageBot", ImageBot);
    v.Field("ImageLeft", ImageLeft);
    v.Field("ImageRight", ImageRight);
    v.Field("PlayCanvas", PlayCanvas);
}
