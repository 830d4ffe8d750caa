/*
 * Runs two prize dialogs built on the same card component, plus the stage map's button that leads
 * to one of them. A card gets its prize and amount when its dialog is shown, turns over later as
 * pure display, and pays that stored amount into the player's profile on claim. The star button
 * empties the star count, closes the map and shows the chest dialog, whose claim opens the map
 * again. In both dialogs a few flags enforce the order show, then open or pick, then claim, so a
 * repeated click cannot pay twice. Resting animations loop forever, so they are killed before new
 * ones start on the same object.
 */
#include "ui/DialogOpenChest.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Grant.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "services/AnalyticsController.h"
#include "ui/DialogManager.h"
#include "ui/Home.h"
#include "ui/MainController.h"
#include "ui/SelectStage.h"
#include "ui/Toast.h"
#include "ui/TwinklingStars.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(DailyBonusItem);
SKYVANE_REGISTER_COMPONENT(DialogOpenChest);
SKYVANE_REGISTER_COMPONENT(DialogDailyBonus);

namespace {
// Without an audio controller the clip is skipped, so callers need no check of their own.
void PlayClip(const char* clip) {
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot(clip);
}
void LogEvent(const char* name) {
    if (auto* a = GameController::AnalyticsController.Get()) a->LogEvent(name);
}
// The burst or flight that shows a granted prize: coins, gems and energy fly to their counters,
// a booster's icon (the card's own: prize ids 0 to 5 are the boosters) to `boosterTarget`, the
// button that leads to the match it is for.
void FlyPrize(DialogManager& dialogs, const DailyBonusItem& card, engine::Sprite* boosterIcon,
              const engine::Button* boosterTarget) {
    // World position of the card, read when the flight starts; the coin, gem and energy effects
    // get just its x and y. A booster without a target button flies to the world origin.
    const glm::vec3 at = card.transform().Position();
    const int id = card.PrizeId;
    if (id >= 0 && id <= 5 && boosterIcon)
        dialogs.StartItemEffect(boosterIcon, at,
                                boosterTarget ? boosterTarget->transform().Position() : glm::vec3(0.0f));
    if (id >= 6 && id <= 9) dialogs.StartCoinEffect(glm::vec2(at));
    if (id == 10 || id == 11) dialogs.StartGemEffect(glm::vec2(at));
    if (id == 12) dialogs.StartEnergyEffect(glm::vec2(at));
}
// A chest that waits to be opened, forever: a pause, a wiggle (turning and widening a little),
// a hop of `hop` over `restY` and a landing with a bounce.
void Wiggle(engine::Transform& chest, float restY, float hop) {
    // The widening is inserted at 0.5 s, the end of the first pause, so it runs alongside the
    // turns instead of after them: out and back in two loops of 0.25 s. The sequence never ends by
    // itself; tying it to the chest's game object lets the callers stop it with a kill on that
    // object, which they do before starting another.
    engine::Tweens::NewSequence()
        .AppendInterval(0.5f)
        .Append(engine::Tweens::LocalRotate(chest, -10.0f, 0.1f))
        .Append(engine::Tweens::LocalRotate(chest, 10.0f, 0.2f))
        .Append(engine::Tweens::LocalRotate(chest, 0.0f, 0.1f))
        .Insert(0.5f, engine::Tweens::ScaleX(chest, 1.05f, 0.25f).SetLoops(2, engine::LoopType::Yoyo))
        .Append(engine::Tweens::LocalMoveY(chest, restY + hop, 0.25f))
        .Append(engine::Tweens::LocalMoveY(chest, restY, 0.25f).SetEase(engine::Ease::OutBounce))
        .AppendInterval(0.5f)
        .SetLoops(-1)
        .SetTarget(chest.gameObject());
}
} // namespace

void DailyBonusItem::Visit(engine::FieldVisitor& v) {
    // PrizeId and Value are not listed here because SetInfo fills them each time a dialog is
    // shown. Id does come from the layout, and it is what OpenCard compares with the picked id.
    v.Field("Button", Button);
    v.Field("Id", Id);
    v.Field("Content", Content);
    v.Field("ImageBack", ImageBack);
    v.Field("ImageFront", ImageFront);
    v.Field("ImageFocus", ImageFocus);
    v.Field("ImageBlur", ImageBlur);
    v.Field("ImageIcon", ImageIcon);
    v.Field("TextValue", TextValue);
}

int DailyBonusItem::DrawValue(int prizeId) {
    if (prizeId >= 0 && prizeId <= 5) return 1;
    // The integer range leaves out its upper bound, so this gives 5 to 14; likewise the coin line
    // below multiplies 1 to 9 by 1000. An id outside 0 to 12 is worth 0.
    if (prizeId == 10 || prizeId == 11) return engine::Random::Range(5, 15);
    if (prizeId >= 6 && prizeId <= 9) return 1000 * engine::Random::Range(1, 10);
    if (prizeId == 12) return engine::Random::Range(4, 10);
    return 0;
}

// Pays exactly the value passed in and draws nothing, so the player gets what the card showed. An
// id outside 0 to 12 changes nothing.
void DailyBonusItem::Grant(int prizeId, int value) {
    Profile& p = shop::Player();
    if (prizeId >= 0 && prizeId <= 5) {
        // A profile may hold fewer than six booster counters. With an empty list and prize 3, the
        // list grows to six zeros and then entry 3 becomes 1; counters already there keep their
        // values.
        if (p.NumBoosters.size() <= static_cast<size_t>(prizeId)) p.NumBoosters.resize(6, 0);
        AddSaturated(p.NumBoosters[static_cast<size_t>(prizeId)], value);
    } else if (prizeId >= 6 && prizeId <= 9) {
        AddSaturated(p.Coin, value);
    } else if (prizeId == 10 || prizeId == 11) {
        AddSaturated(p.Gem, value);
    } else if (prizeId == 12) {
        AddSaturated(p.Energy, value);
    }
}

// The amount is drawn here, before the card is turned, and kept in Value for the later Grant. A
// coin card that draws 7 stores 7000 and reads " +7000"; boosters are single, so their text stays
// empty.
void DailyBonusItem::SetInfo(int prizeId, engine::Sprite* sprite) {
    PrizeId = prizeId;
    Value = DrawValue(prizeId);
    shop::SetText(TextValue, prizeId <= 5 ? std::string() : " +" + std::to_string(Value));
    shop::SetSprite(ImageIcon, sprite);
}

void DailyBonusItem::Start() {
    BaseController::Start();
    // From the first time the card shows, it breathes and sways a little, forever.
    engine::Transform* content = Content.Get();
    if (!content) return;
    // The sway is applied to the inner content because OpenCard, Reset and the dealing animate the
    // card's own transform; on one shared transform the two would overwrite each other's scale.
    // Target and duration are random per card, so neighbouring cards do not move in step.
    engine::Tweens::Scale(
        *content, glm::vec3(engine::Random::Range(0.95f, 1.0f), engine::Random::Range(0.95f, 1.0f), 1.0f),
        engine::Random::Range(0.7f, 1.5f))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // Whole degrees from -3 to 2. The duration is drawn separately from that of the scaling, so
    // the two motions drift apart.
    engine::Tweens::LocalRotate(*content, static_cast<float>(engine::Random::Range(-3, 3)),
                                engine::Random::Range(0.7f, 1.5f))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Called with the picked id on each card of the daily bonus, and with the card's index by the
// chest. The card compares that id with its own to choose between the focused and the dimmed look;
// the prize itself was fixed earlier in SetInfo.
void DailyBonusItem::OpenCard(int id) {
    const bool chosen = id == Id;
    // Locked as soon as the turn is requested, so a card still waiting out its delay cannot be
    // clicked. Reset unlocks it.
    if (engine::Button* b = Button.Get()) b->Interactable = false;
    _tweenerFlip.Kill();
    engine::Transform& t = transform();
    const float delay = chosen ? 0.0f : engine::Random::Range(0.5f, 1.0f);
    engine::Ref<DailyBonusItem> self(this);
    _tweenerFlip = engine::Tweens::NewSequence()
                       .AppendInterval(delay)
                       .Append(engine::Tweens::ScaleX(t, 0.0f, FLIP_HALF).SetEase(engine::Ease::OutBack))
                       .AppendCallback([self, chosen] {
                           // Runs when the card's width has reached 0, so the change from back to
                           // face is not seen. The card is looked up again through its reference
                           // because it may be gone by the time the sequence gets here.
                           DailyBonusItem* c = self.Get();
                           if (!c) return;
                           shop::Show(c->ImageBack, false);
                           shop::Show(c->ImageIcon, true);
                           shop::Show(c->TextValue, true);
                           shop::Show(c->ImageFocus, chosen);
                           shop::Show(c->ImageFront, !chosen);
                           shop::Show(c->ImageBlur, !chosen);
                       })
                       .Append(engine::Tweens::ScaleX(t, 1.0f, FLIP_HALF).SetEase(engine::Ease::OutBack))
                       .SetTarget(gameObject());
}

void DailyBonusItem::Reset() {
    // The flip must be stopped first: its callback would otherwise turn the card face up again
    // after the reset. The scale is restored below because a flip stopped halfway leaves the card
    // narrow.
    _tweenerFlip.Kill();
    shop::Show(ImageBack, true);
    shop::Show(ImageFront, false);
    shop::Show(ImageFocus, false);
    shop::Show(ImageIcon, false);
    shop::Show(ImageBlur, false);
    shop::Show(TextValue, false);
    transform().SetLocalScale(glm::vec3(1.0f));
    if (engine::Button* b = Button.Get()) b->Interactable = true;
}

// --- DialogOpenChest -------------------------------------------------------------------------

void DialogOpenChest::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonOpen", ButtonOpen);
    v.Field("ButtonClaim", ButtonClaim);
    v.Field("ImageChest", ImageChest);
    v.Field("ImageChestOpen", ImageChestOpen);
    v.Field("Chest", Chest);
    v.Field("Cards", Cards);
    v.Field("IconPrize", IconPrize);
    v.Field("SpriteStar", SpriteStar);
}

void DialogOpenChest::Start() {
    Popup::Start();
    twinkle::Start(Group.Get(), SpriteStar.Get());
    shop::Wire(ButtonOpen, this, [](DialogOpenChest& d) { d.OnOpen(); });
    shop::Wire(ButtonClaim, this, [](DialogOpenChest& d) { d.OnClaim(); });
}

// Energy is forced in just when the draw lacks it, which also keeps the ids distinct. With energy
// 5 and a draw of 2, 7, 11, a random slot of 1 gives 2, 12, 11; with energy 6 the draw is left
// alone.
std::vector<int> DialogOpenChest::DealPrizes(int energy) {
    std::vector<int> ids = DataManager::RandomNumbers(CARDS, static_cast<int>(PrizeId::SIZE));
    constexpr int ENERGY = static_cast<int>(PrizeId::ENERGY);
    if (energy <= 5 && std::find(ids.begin(), ids.end(), ENERGY) == ids.end())
        ids[static_cast<size_t>(engine::Random::Range(0, CARDS))] = ENERGY;
    return ids;
}

engine::Transform* DialogOpenChest::ChestTransform() const {
    if (engine::Transform* t = Chest.Get()) return t;
    engine::GameObject* closed = ImageChest.Get();
    return closed ? &closed->transform() : nullptr;
}

// A missing card keeps a zero entry, so positions stay aligned with the indexes of Cards.
void DialogOpenChest::RecordCardPositions() {
    _cardPosition.assign(Cards.size(), glm::vec3(0.0f));
    for (size_t j = 0; j < Cards.size(); ++j)
        if (DailyBonusItem* card = Cards[j].Get()) _cardPosition[j] = card->transform().LocalPosition();
}

// Prizes and amounts are settled here, before the chest is opened; OnOpen and DealCard just reveal
// them. The cards are left inactive until DealCard lets them out.
void DialogOpenChest::Show() {
    Popup::Show();
    shop::Show(ImageChest, true);
    shop::Show(ImageChestOpen, false);
    shop::Show(ButtonOpen, true);
    shop::Show(ButtonClaim, false);
    // A card dealt last time may still be on its way: its resting place is the layout's.
    for (auto& ref : Cards)
        if (DailyBonusItem* card = ref.Get()) engine::Tweens::Kill(card->transform().gameObject());
    // Positions are read after the card tweens are killed and before any card is placed. Once
    // there is one entry per card, later shows reuse them, since dealing moves the cards away from
    // their places.
    if (_cardPosition.size() != Cards.size()) RecordCardPositions();
    const std::vector<int> ids = DealPrizes(shop::Player().Energy);
    for (size_t j = 0; j < Cards.size() && j < ids.size(); ++j)
        if (DailyBonusItem* card = Cards[j].Get()) {
            card->Reset();
            card->SetInfo(ids[j], shop::At(IconPrize, ids[j]));
            card->transform().SetLocalPosition(_cardPosition[j]);
            card->gameObject().SetActive(false);
        }
    // Clearing _claimed is what makes the dialog usable: it starts out true, so OnOpen and OnClaim
    // do nothing before the first show.
    _claimed = false;
    _dealing = false;
    _dealt = false;
    Idle();
}

void DialogOpenChest::OnShowComplete() {
    RecordCardPositions();
}

void DialogOpenChest::Idle() {
    engine::Transform* chest = ChestTransform();
    if (!chest) return;
    engine::Tweens::Kill(chest->gameObject());
    // The resting height is recorded once, on the first call, before any hop has moved the chest.
    // Reading it again later could catch the chest in mid-hop, and each show would then leave it a
    // little higher.
    if (!_restKnown) {
        _restKnown = true;
        _restY = chest->LocalPosition().y;
    }
    chest->SetLocalEulerAngles(glm::vec3(0.0f));
    chest->SetLocalPosition(glm::vec3(chest->LocalPosition().x, _restY, chest->LocalPosition().z));
    chest->SetLocalScale(glm::vec3(1.0f));
    // Waits, wiggles (turning and widening a little), hops and lands with a bounce.
    Wiggle(*chest, _restY, IDLE_HOP);
}

void DialogOpenChest::OnOpen() {
    // Refuses a second opening in each later phase: cards coming out, cards out, prizes paid.
    if (_dealing || _dealt || _claimed) return;
    _dealing = true;
    engine::Transform* chest = ChestTransform();
    if (chest) {
        // The endless idle wiggle has to stop here, or it would fight the deal over the same
        // rotation, scale and height. Turn and scale are then reset, as the kill can leave them
        // halfway.
        engine::Tweens::Kill(chest->gameObject());
        chest->SetLocalEulerAngles(glm::vec3(0.0f));
        chest->SetLocalScale(glm::vec3(1.0f));
    }
    PlayClip("Audios/Effect/lootbox");
    LogEvent("open_star_chest");
    shop::Show(ButtonOpen, false);
    engine::Ref<DialogOpenChest> self(this);
    // With no chest to animate, there is no timeline to wait for: the cards all come out at once
    // and claiming is possible immediately.
    if (!chest) {
        for (size_t k = 0; k < Cards.size(); ++k)
            DealCard(k);
        _dealing = false;
        _dealt = true;
        shop::Show(ButtonClaim, true);
        return;
    }
    // One timeline for the three cards: shake (a turn each way while swelling), hop up and let
    // the card out, drop back, pause before the next.
    engine::Sequence deal = engine::Tweens::NewSequence();
    for (size_t k = 0; k < Cards.size(); ++k) {
        if (k > 0) deal.AppendInterval(CARD_PAUSE);
        // Taken after the pause and before the turns are appended, so the swelling inserted at
        // this time starts together with the first turn. It lasts two loops of 0.25 s, up to 1.2
        // and back.
        const float at = deal.Duration();
        deal.Append(engine::Tweens::LocalRotate(*chest, -10.0f, 0.1f))
            .Append(engine::Tweens::LocalRotate(*chest, 10.0f, 0.2f))
            .Append(engine::Tweens::LocalRotate(*chest, 0.0f, 0.1f))
            .Insert(at, engine::Tweens::Scale(*chest, 1.2f, CARD_TIME).SetLoops(2, engine::LoopType::Yoyo))
            .Append(engine::Tweens::LocalMoveY(*chest, _restY + DEAL_HOP, CARD_TIME))
            .AppendCallback([self, k] {
                if (DialogOpenChest* d = self.Get()) d->DealCard(k);
            })
            .Append(engine::Tweens::LocalMoveY(*chest, _restY, 0.15f));
    }
    // Claiming opens when the chest has dropped back, 0.15 s after the last card was let out. That
    // card is then still growing (0.25 s) and not yet turned, which does not matter for paying
    // because its value was set in Show. The sequence belongs to the chest object, so Idle on the
    // next show also ends an unfinished deal and its callbacks cannot mark the new cards as dealt.
    deal.AppendCallback([self] {
            if (DialogOpenChest* d = self.Get()) {
                d->_dealing = false;
                d->_dealt = true;
                shop::Show(d->ButtonClaim, true);
            }
        })
        .SetTarget(chest->gameObject());
}

// Index 0 also swaps the closed chest for the open one, so the cards have to be dealt starting
// from 0. This happens even if the first card itself is missing.
void DialogOpenChest::DealCard(size_t k) {
    if (k == 0) {
        shop::Show(ImageChest, false);
        shop::Show(ImageChestOpen, true);
    }
    DailyBonusItem* card = k < Cards.size() ? Cards[k].Get() : nullptr;
    if (!card) return;
    engine::Transform& t = card->transform();
    card->gameObject().SetActive(true);
    t.SetLocalScale(glm::vec3(0.0f));
    // The start is set in world space, as chest and card may have different parents, while the
    // flight ends at the recorded local position.
    if (engine::GameObject* open = ImageChestOpen.Get()) t.SetPosition(open->transform().Position());
    engine::Tweens::LocalMove(t, CardPosition(k), CARD_TIME);
    const int id = static_cast<int>(k);
    engine::Ref<DailyBonusItem> held(card);
    engine::Tweens::Scale(t, 1.0f, CARD_TIME).OnComplete([held, id] {
        if (DailyBonusItem* c = held.Get()) {
            // The index serves as the picked id, so a card whose Id equals its index turns at once
            // with the focus frame. The turn waits for the growth to end because both animate the
            // scale of the same transform.
            c->OpenCard(id);
            PlayClip("Audios/Effect/card");
        }
    });
}

bool DialogOpenChest::OnClaim() {
    if (_claimed || !_dealt) return false; // the cards are paid once, and only once dealt
    // Set before anything else happens, so a further click during the closing pays nothing.
    _claimed = true;
    Hide();
    PlayClip("Audios/Effect/quest");
    ::SelectStage* map = nullptr;
    if (::MainController* main = GameState::MainController())
        if ((map = main->SelectStage.Get())) map->Open();
    auto* dialogs = GameController::DialogManager.Get();
    for (auto& ref : Cards)
        if (DailyBonusItem* card = ref.Get()) {
            // The profile is credited before the flight and whether or not a dialog manager
            // exists; the flight is display only. Boosters fly to the map's continue button, which
            // is why the map is opened first.
            DailyBonusItem::Grant(card->PrizeId, card->Value);
            if (dialogs)
                FlyPrize(*dialogs, *card, shop::At(IconPrize, card->PrizeId),
                         map ? map->ButtonContinue.Get() : nullptr);
        }
    return true;
}

// --- DialogDailyBonus ------------------------------------------------------------------------

void DialogDailyBonus::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("Text", Text);
    v.Field("ButtonClaim", ButtonClaim);
    v.Field("Items", Items);
    v.Field("IconPrize", IconPrize);
    v.Field("SpriteStar", SpriteStar);
    v.Field("ImageAvatar", ImageAvatar);
    v.Field("SpriteCharacters", SpriteCharacters);
}

void DialogDailyBonus::Start() {
    Popup::Start();
    twinkle::Start(Group.Get(), SpriteStar.Get());
    for (auto& ref : Items)
        if (DailyBonusItem* card = ref.Get()) {
            // Copied into the handler by value, so each button reports its own card's id to
            // ShowResult.
            const int id = card->Id;
            shop::Wire(card->Button, this, [id](DialogDailyBonus& d) { d.ShowResult(id); });
        }
    shop::Wire(ButtonClaim, this, [](DialogDailyBonus& d) { d.OnClaim(); });
}

void DialogDailyBonus::Show() {
    Popup::Show();
    shop::SetText(Text, std::string(TextData::CHOOSE_CARD));
    shop::Show(ButtonClaim, false);
    for (auto& ref : Items)
        if (DailyBonusItem* card = ref.Get()) card->Reset();
    shop::SetSprite(ImageAvatar, shop::At(SpriteCharacters, shop::Player().DefaultShip));
    // Back sets this flag again if the player leaves without picking.
    shop::Game().IsDailyBonus = false; // the day's pick is used up on opening
    _chooseItem = nullptr;
    _claimed = false;
    // One number per card out of the 13 prize ids. All cards get a prize and an amount now, so the
    // ones not picked can later show what they held.
    const std::vector<int> ids = DataManager::RandomNumbers(static_cast<int>(Items.size()), 13);
    for (size_t j = 0; j < Items.size() && j < ids.size(); ++j)
        if (DailyBonusItem* card = Items[j].Get()) card->SetInfo(ids[j], shop::At(IconPrize, ids[j]));
}

void DialogDailyBonus::ShowResult(int id) {
    if (_chooseItem || _claimed) return; // one pick
    PlayClip("Audios/Effect/card");
    // Each card gets the picked id: the match turns at once, the others follow after 0.5 to 1 s.
    // Remembering the matching card blocks a second pick and lets OnClaim pay; if no card has this
    // id, claiming stays refused.
    for (auto& ref : Items)
        if (DailyBonusItem* card = ref.Get()) {
            card->OpenCard(id);
            if (card->Id == id) _chooseItem = card;
        }
    shop::Show(ButtonClaim, true);
    shop::SetText(Text, std::string(TextData::COMEBACK_TOMORROW));
}

bool DialogDailyBonus::Back() {
    if (_chooseItem || _claimed) return false;
    shop::Game().IsDailyBonus = true; // nothing picked: the pick is not used up
    Hide();
    return true;
}

bool DialogDailyBonus::OnClaim() {
    // Nothing is paid without a pick. _claimed starts true and is cleared by Show, so a claim
    // before the first show is refused too.
    if (_claimed || !_chooseItem) return false;
    _claimed = true;
    Hide();
    PlayClip("Audios/Effect/quest");
    DailyBonusItem::Grant(_chooseItem->PrizeId, _chooseItem->Value);
    if (auto* dialogs = GameController::DialogManager.Get()) {
        ::MainController* main = GameState::MainController();
        ::Home* home = main ? main->Home.Get() : nullptr;
        FlyPrize(*dialogs, *_chooseItem, shop::At(IconPrize, _chooseItem->PrizeId),
                 home ? home->ButtonPlay.Get() : nullptr);
    }
    LogEvent("open_lucky_card");
    return true;
}

// --- StarChest -------------------------------------------------------------------------------

SKYVANE_REGISTER_COMPONENT(StarChest);

void StarChest::Visit(engine::FieldVisitor& v) {
    v.Field("_button", _button);
    v.Field("TextProgress", TextProgress);
    v.Field("ImageProgress", ImageProgress);
    v.Field("WProgress", WProgress);
    v.Field("ImageChess", ImageChess);
}

void StarChest::Start() {
    BaseController::Start();
    shop::Wire(_button, this, [](StarChest& c) { c.OnClick(); });
}

void StarChest::SetProgress(int star) {
    // At least 1, because the bar's width is divided by it. The star count is then limited to the
    // requirement: 45 stars of 30 read "30/30" and fill the bar exactly.
    const int require = std::max(1, DataManager::Instance().StarChestRequire());
    star = std::clamp(star, 0, require);
    if (engine::Image* bar = ImageProgress.Get())
        if (auto* rt = bar->gameObject().GetComponent<engine::RectTransform>()) {
            // Ends a bar animation still running from an earlier call, so two of them do not pull
            // at the same size. The new width is a share of WProgress: 10 stars of 30 at 150 give
            // 50. The height stays as it is.
            engine::Tweens::Kill(*rt);
            engine::UiTweens::Size(
                *rt,
                glm::vec2(WProgress * static_cast<float>(star) / static_cast<float>(require),
                          rt->SizeDelta().y),
                BAR_TIME);
        }
    shop::SetText(TextProgress, std::to_string(star) + "/" + std::to_string(require));
    engine::Transform* chest = ImageChess.Get();
    if (!chest) return;
    // Runs on every call, full or not, so a chest that is no longer full stops wiggling and
    // returns to its recorded place. That place is stored on the first call, before any hop.
    engine::Tweens::Kill(chest->gameObject());
    if (!_restKnown) {
        _restKnown = true;
        _restY = chest->LocalPosition().y;
    }
    chest->SetLocalEulerAngles(glm::vec3(0.0f));
    chest->SetLocalScale(glm::vec3(1.0f));
    chest->SetLocalPosition(glm::vec3(chest->LocalPosition().x, _restY, chest->LocalPosition().z));
    if (star < require) return;
    // Ready: it wiggles (turning and widening a little), hops and lands with a bounce, forever.
    Wiggle(*chest, _restY, HOP);
}

bool StarChest::OnClick() {
    DataGame& game = shop::Game();
    const int require = DataManager::Instance().StarChestRequire();
    auto* dialogs = GameController::DialogManager.Get();
    if (game.StarColect < require) {
        if (dialogs)
            if (::Toast* toast = dialogs->Toast())
                toast->Show("Collect " + std::to_string(require) + " stars to open chest");
        return false;
    }
    // Stars beyond the requirement are not carried over: 35 of 30 also goes to 0. The SetProgress
    // call that follows empties the bar and stops the wiggle.
    game.StarColect = 0;
    SetProgress(0);
    if (::MainController* main = GameState::MainController())
        if (::SelectStage* map = main->SelectStage.Get()) map->Close();
    if (dialogs)
        if (DialogOpenChest* chest = dialogs->DialogOpenChest()) chest->Show();
    return true;
}
