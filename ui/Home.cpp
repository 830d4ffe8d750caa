/*
 * Fills the home page from the saved profile and the current rules, and wires its buttons to
 * dialogs, the upgrade page and the stage map. Start adds the listeners, draws the page once and
 * starts the endless decorations; Open draws it again whenever the page is shown. InitInfo is the
 * main refresh and calls the VIP, premium and box checks itself, while InitDrone is called
 * separately beside it. Widgets, dialogs and controllers are looked up at the moment of use, and a
 * missing one is skipped.
 */
#include "ui/Home.h"

#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsController.h"
#include "services/QelAdManager.h"
#include "ui/DialogBox.h"
#include "ui/DialogDrone.h"
#include "ui/DialogManager.h"
#include "ui/DialogOpenChest.h"
#include "ui/DialogPremium.h"
#include "ui/DialogRank.h"
#include "ui/DialogVip.h"
#include "ui/MainController.h"
#include "ui/SelectStage.h"
#include "ui/Tab.h"
#include "ui/Toast.h"
#include "ui/UpgradePanel.h"

SKYVANE_REGISTER_COMPONENT(Home);

namespace {
constexpr int DRONE_STAGE = 24;   // drones open after the 25th stage
constexpr int STARTER_STAGE = 3;  // the starter package is offered from the 4th stage on
constexpr float SHIP_BOB = 14.0f; // the ship floats up and down this far

DataGame& Game() {
    return Preference::Instance().DataGame;
}
// An index outside the list, negative ones included, gives null instead of reading past the end.
engine::Sprite* At(const Home::Sprites& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get()
                                                                  : nullptr;
}
// A null sprite leaves the present picture in place, so a gap in a sprite list does not blank the
// image.
void SetSprite(engine::Image* image, engine::Sprite* sprite) {
    if (image && sprite) image->SetSprite(sprite);
}
} // namespace

// A new reference or sprite list needs its own line here, or a visitor does not reach it.
void Home::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonPlay", ButtonPlay);
    v.Field("ButtonSelectMain", ButtonSelectMain);
    v.Field("ButtonSelectSub", ButtonSelectSub);
    v.Field("ButtonSelectPowerCore", ButtonSelectPowerCore);
    v.Field("ImageShip", ImageShip);
    v.Field("ImageTinyShipLeft", ImageTinyShipLeft);
    v.Field("ImageTinyShipRight", ImageTinyShipRight);
    v.Field("ImagePowercore", ImagePowercore);
    v.Field("ImageAvatar", ImageAvatar);
    v.Field("ButtonDailyBonus", ButtonDailyBonus);
    v.Field("ButtonRank", ButtonRank);
    v.Field("ButtonBox", ButtonBox);
    v.Field("ButtonVip", ButtonVip);
    v.Field("ButtonDrone", ButtonDrone);
    v.Field("ButtonStarterPackage", ButtonStarterPackage);
    v.Field("TextName", TextName);
    v.Field("VipDot", VipDot);
    v.Field("PremiumGroup", PremiumGroup);
    v.Field("ImageRotateIcon", ImageRotateIcon);
    v.Field("BoxDot", BoxDot);
    v.Field("TextRemainPremium", TextRemainPremium);
    v.Field("BoxEff", BoxEff);
    v.Field("Decorations", Decorations);
    v.Field("ShipSprites", ShipSprites);
    v.Field("TinySprites", TinySprites);
    v.Field("PowerCoreSprites", PowerCoreSprites);
    v.Field("AvatarSprites", AvatarSprites);
    v.Field("VipSprites", VipSprites);
}

// The tab bar and the upgrade panel are handled independently: if one is missing, the other still
// responds.
void Home::FocusUpgrade(int part) {
    ::MainController* main = GameState::MainController();
    if (!main) return;
    if (Tab* tab = main->TabOption.Get()) tab->SetFocus(MainController::UPGRADE_TAB);
    // Then the upgrade page's own tab bar: main ship, wing ship or power core.
    if (::UpgradePanel* panel = main->UpgradePanel.Get()) panel->Open(part);
}

void Home::Start() {
    GameState::Start();
    if (engine::Button* b = ButtonPlay.Get())
        b->OnClick.AddListener([this] {
            ShowMap();
            QelAdManager::Instance().ShowAD(QelAdType::Open_Start);
        });
    if (engine::Button* b = ButtonRank.Get())
        b->OnClick.AddListener([] {
            if (auto* dialogs = GameController::DialogManager.Get())
                if (DialogRank* rank = dialogs->DialogRank()) rank->Show();
        });
    if (engine::Button* b = ButtonBox.Get())
        b->OnClick.AddListener([] {
            if (auto* dialogs = GameController::DialogManager.Get())
                if (::DialogBox* box = dialogs->DialogBox()) box->Show();
            if (auto* analytics = GameController::AnalyticsController.Get())
                analytics->LogEvent("click_button_box");
        });
    if (engine::Button* b = ButtonDailyBonus.Get())
        b->OnClick.AddListener([this] {
            if (auto* dialogs = GameController::DialogManager.Get())
                if (::DialogDailyBonus* bonus = dialogs->DialogDailyBonus()) bonus->Show();
            // The button hides on the press itself, whether or not a dialog was found. InitInfo
            // brings it back for as long as IsDailyBonus is set.
            if (engine::Button* self = ButtonDailyBonus.Get()) self->gameObject().SetActive(false);
        });
    if (engine::Button* b = ButtonVip.Get())
        b->OnClick.AddListener([] {
            if (auto* dialogs = GameController::DialogManager.Get())
                if (::DialogVip* vip = dialogs->DialogVip()) vip->Show();
        });
    if (engine::Button* b = ButtonStarterPackage.Get())
        b->OnClick.AddListener([] {
            if (auto* dialogs = GameController::DialogManager.Get())
                if (::DialogStarterPackage* offer = dialogs->DialogStarterPackage()) offer->Show();
        });
    if (engine::Button* b = ButtonSelectMain.Get()) b->OnClick.AddListener([] { FocusUpgrade(0); });
    if (engine::Button* b = ButtonSelectSub.Get()) b->OnClick.AddListener([] { FocusUpgrade(1); });
    if (engine::Button* b = ButtonSelectPowerCore.Get()) b->OnClick.AddListener([] { FocusUpgrade(2); });
    if (engine::Button* b = ButtonDrone.Get())
        b->OnClick.AddListener([] {
            // Must agree with the lock test in InitDrone: a last completed stage of 24 gives the
            // toast, 25 opens the dialog.
            if (DataManager::Instance().LastCompleteStage() > DRONE_STAGE) {
                if (auto* dialogs = GameController::DialogManager.Get())
                    if (::DialogDrone* drones = dialogs->DialogDrone()) drones->Show();
                return;
            }
            if (auto* dialogs = GameController::DialogManager.Get())
                if (::Toast* toast = dialogs->Toast()) toast->Show(std::string(TextData::REQUIRE_DRONE));
        });
    // Start draws the page itself, so it is filled even if Open has not been called.
    InitInfo();
    StartCoroutine(_Decorate());
    StartCoroutine(_WobbleBox());
    InitDrone();
    // The ship floats gently on its page.
    if (engine::Image* ship = ImageShip.Get()) {
        engine::Transform& t = ship->transform();
        const glm::vec3 p = t.LocalPosition();
        // The height is read once, before the tween starts, and the ship moves between that height
        // and 14 units above it, not below. Each way takes 1.6 s, so a full cycle lasts 3.2 s.
        engine::Tweens::LocalMoveY(t, p.y + SHIP_BOB, 1.6f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    _started = true;
}

// One round lasts 2.0 + 0.7 + 0.7 = 3.4 s. A twinkle grows for 0.35 s and shrinks for 0.35 s, so
// one pair finishes about when the next begins.
engine::Routine Home::_Decorate() {
    auto twinkle = [this](size_t i) {
        // A list with fewer than six entries is allowed; the absent twinkles are skipped.
        if (i >= Decorations.size()) return;
        engine::Transform* t = Decorations[i].Get();
        if (!t) return;
        // Ends any tween still running on this object first, so that two of them do not write its
        // scale at once.
        engine::Tweens::Kill(t->gameObject());
        t->SetLocalScale(glm::vec3(0.2f));
        engine::Tweens::Scale(*t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).OnComplete([t] {
            engine::Tweens::Scale(*t, 0.2f, 0.35f);
        });
    };
    while (true) {
        co_await engine::WaitForSeconds{2.0f};
        twinkle(0), twinkle(3);
        co_await engine::WaitForSeconds{0.7f};
        twinkle(1), twinkle(4);
        co_await engine::WaitForSeconds{0.7f};
        twinkle(2), twinkle(5);
    }
}

// Repeats about once a second. The swing takes 0.1 + 0.2 + 0.1 = 0.4 s and the width pulse 2 x
// 0.25 = 0.5 s, so the waits let both end before the next round.
engine::Routine Home::_WobbleBox() {
    while (true) {
        co_await engine::WaitForSeconds{0.5f};
        engine::Transform* box = BoxEff.Get();
        // The box is looked up again after the wait; once it is missing, the routine ends and does
        // not resume.
        if (!box) co_return;
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::LocalRotate(*box, -10.0f, 0.1f))
            .Append(engine::Tweens::LocalRotate(*box, 10.0f, 0.2f))
            .Append(engine::Tweens::LocalRotate(*box, 0.0f, 0.1f))
            .SetTarget(box->gameObject());
        // Two yoyo loops go out to 1.05 and back to the starting width, so repeated pulses do not
        // add up.
        engine::Tweens::ScaleX(*box, 1.05f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
        co_await engine::WaitForSeconds{0.5f};
    }
}

// Parts, rewards or stages may have changed while another page was showing, so the pictures and
// marks are rebuilt here. The swipe menu that ShowMap hid also comes back.
void Home::Open() {
    GameState::Open();
    InitInfo();
    InitDrone();
    if (::MainController* main = GameState::MainController()) main->ShowSwipeMenu(true);
}

void Home::InitInfo() {
    DataManager& rules = DataManager::Instance();
    const Profile& profile = Game().PlayerProfile;
    const Part* ship = profile.GetShipInfo(rules.CurrentShip);
    const Part* tiny = profile.GetTinyInfo(rules.CurrentTinyShip);
    const Part* core = profile.GetPowerCoreInfo(rules.CurrentPowerCore);
    // A part with no record counts as rank 0. The clamp keeps the index within one ship's three
    // pictures: ship 2 at rank 1 uses 7, but an unclamped rank 3 would give 9, the first picture
    // of ship 3.
    const int shipRank = ship ? std::clamp(ship->Rank, 0, 2) : 0;
    const int tinyRank = tiny ? std::clamp(tiny->Rank, 0, 2) : 0;
    const int coreRank = core ? std::clamp(core->Rank, 0, 2) : 0;
    SetSprite(ImageShip.Get(), At(ShipSprites, rules.CurrentShip * 3 + shipRank));
    SetSprite(ImageTinyShipLeft.Get(), At(TinySprites, rules.CurrentTinyShip * 3 + tinyRank));
    SetSprite(ImageTinyShipRight.Get(), At(TinySprites, rules.CurrentTinyShip * 3 + tinyRank));
    // Cores are grouped by rank, not by id: core 1 at rank 2 uses 2 x 4 + 1 = 9. This holds for
    // ids 0 to 3; an id of 4 would run into the next rank.
    SetSprite(ImagePowercore.Get(), At(PowerCoreSprites, coreRank * 4 + rules.CurrentPowerCore));
    SetSprite(ImageAvatar.Get(), At(AvatarSprites, rules.CurrentShip));
    if (engine::Text* t = TextName.Get())
        t->SetText(std::string(TextData::At(TextData::SHIP_NAME, rules.CurrentShip)));
    if (engine::Button* b = ButtonDailyBonus.Get()) b->gameObject().SetActive(Game().IsDailyBonus);
    CheckVipWarning();
    InitPremium();
    const TutorialInfo& lessons = Game().TutorialInfo;
    if (engine::GameObject* icon = ImageRotateIcon.Get())
        icon->SetActive(lessons.FirstChangePart && !lessons.FirstUpgrade);
    CheckBoxWarning();
}

// Besides setting the dot, this unlocks cards in the saved profile, so calling it is not a pure
// display refresh. Repeating it is harmless, as it sets the same flags to true again.
void Home::CheckVipWarning() {
    DataGame& game = Game();
    Profile& profile = game.PlayerProfile;
    if (engine::Button* b = ButtonVip.Get())
        if (auto* image = b->gameObject().GetComponent<engine::Image>())
            SetSprite(image, At(VipSprites, profile.VipRank));
    bool due = false;
    const auto& cards = DataManager::Instance().VipRewardCard;
    // Starts at level 1, so entry 0 of the table is not used. With five entries, rank 3 visits
    // levels 1 to 3, and rank 6 stops at level 4.
    for (int level = 1; level <= profile.VipRank && level < static_cast<int>(cards.size()); ++level) {
        const int card = cards[static_cast<size_t>(level)];
        // A negative card number unlocks nothing, and slot 2 is written only if the card has at
        // least three slots.
        if (card >= 0 && static_cast<size_t>(card) < profile.CardsInfo.size() &&
            profile.CardsInfo[static_cast<size_t>(card)].IsUnlock.size() > 2)
            profile.CardsInfo[static_cast<size_t>(card)].IsUnlock[2] = true;
        // Tested apart from the card: a reached level without a card still lights the dot while
        // its reward is unclaimed. Levels beyond the end of the receiver list are not counted.
        if (static_cast<size_t>(level) < profile.VipRewardReceiver.size() &&
            !profile.VipRewardReceiver[static_cast<size_t>(level)])
            due = true;
    }
    if (engine::GameObject* dot = VipDot.Get()) dot->SetActive(due);
}

void Home::InitPremium() {
    DataGame& game = Game();
    DataManager& rules = DataManager::Instance();
    if (engine::GameObject* group = PremiumGroup.Get()) group->SetActive(game.IsPremium);
    if (engine::Text* t = TextRemainPremium.Get())
        t->SetText(TextData::Format(TextData::DAY_REMAIN, rules.PremiumDayRemain));
    if (engine::Button* b = ButtonStarterPackage.Get()) {
        // The offer stays hidden once bought or while the last completed stage is below 3. From
        // stage 3 on, it shows to players without premium.
        if (game.StarterPackPurchased || rules.LastCompleteStage() < STARTER_STAGE)
            b->gameObject().SetActive(false);
        else
            b->gameObject().SetActive(!game.IsPremium);
    }
}

void Home::CheckBoxWarning() {
    const Profile& p = Game().PlayerProfile;
    // Any one condition is enough: 20 keys light the dot with no box in hand, while 19 keys need
    // at least one box.
    if (engine::GameObject* dot = BoxDot.Get())
        dot->SetActive(p.NumKey >= 20 || p.NumNormalBox > 0 || p.NumSuperBox > 0);
}

// This changes only the look. A greyed button still takes presses, and its listener in Start
// answers them with the toast.
void Home::InitDrone() {
    engine::Button* b = ButtonDrone.Get();
    if (!b) return;
    const bool locked = DataManager::Instance().LastCompleteStage() <= DRONE_STAGE;
    std::vector<engine::Image*> images;
    b->gameObject().GetComponentsInChildren(images, true);
    for (engine::Image* image : images)
        image->Grey = locked;
}

void Home::ShowMap() {
    ::MainController* main = GameState::MainController();
    // Hides the swipe menu before the map opens. Home itself is not closed here.
    if (main) main->ShowSwipeMenu(false);
    if (main)
        if (::SelectStage* map = main->SelectStage.Get()) map->Open();
}
