/*
 * Draws the detail card of one part and carries out what its buttons ask. SetInfo is the entry: it
 * keeps a pointer to the save's Part record, and SetLevel, SetStar and SetDefault then draw from
 * it. Upgrade leaves the decision to UpgradeRules::UpgradePart and shows the outcome, with a full
 * redraw through RefeshInfo after an unlock and a partial one after a level gain. ConfirmDefault
 * ends in Change, which sets the part being flown and returns to the home tab. Upgrade, Change and
 * ConfirmDefault do nothing while no part is set.
 */
#include "ui/UpgradeItem.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/FormatUtil.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "rules/UpgradeRules.h"
#include "services/AnalyticsController.h"
#include "ui/DialogEvolution.h"
#include "ui/DialogManager.h"
#include "ui/DialogNewDevice.h"
#include "ui/DialogReplacePlane.h"
#include "ui/Home.h"
#include "ui/MainController.h"
#include "ui/PartArt.h"
#include "ui/ProgressBar.h"
#include "ui/SelectPart.h"
#include "ui/SkillDetail.h"
#include "ui/Tab.h"
#include "ui/Toast.h"
#include "ui/UpgradePanel.h"

SKYVANE_REGISTER_COMPONENT(UpgradeItem);

namespace {
// A reference, so writes through it reach the save document itself.
DataGame& Game() {
    return Preference::Instance().DataGame;
}
void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
template <class C> void Show(const engine::Ref<C>& c, bool on) {
    if (C* p = c.Get()) p->gameObject().SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
// Indexed by Part::Type, so the order must stay ship, sub, core.
const char* KIND_EVENT[] = {"upgrade_ship", "upgrade_sub", "upgrade_power_core"};
// A locked skeleton is drawn as a dark silhouette.
const glm::vec4 LOCKED_TINT{0.16f, 0.18f, 0.26f, 1.0f};
} // namespace

using UpgradeRules::CurrentIdOf;
using UpgradeRules::DefaultIdOf;
using UpgradeRules::RecordOf;

// SkillDetail is not listed here: UpgradePanel::Open hands it to the card.
void UpgradeItem::Visit(engine::FieldVisitor& v) {
    v.Field("SelectPart", SelectPart);
    v.Field("SkeletonGraphicIcon", SkeletonGraphicIcon);
    v.Field("ImagePowerCore1", ImagePowerCore1);
    v.Field("TextName", TextName);
    v.Field("TextDescription", TextDescription);
    v.Field("ImageStars", ImageStars);
    v.Field("ImageLevel", ImageLevel);
    v.Field("ButtonUpgradeCoin", ButtonUpgradeCoin);
    v.Field("ButtonUpgradeGem", ButtonUpgradeGem);
    v.Field("TextPriceCoin", TextPriceCoin);
    v.Field("TextPriceGem", TextPriceGem);
    v.Field("TextCurrentLevel", TextCurrentLevel);
    v.Field("TextMaxRank", TextMaxRank);
    v.Field("ProgressBarPiece", ProgressBarPiece);
    v.Field("ButtonUpgradeStar", ButtonUpgradeStar);
    v.Field("ImageUp", ImageUp);
    v.Field("TextPower", TextPower);
    v.Field("ImageDefault", ImageDefault);
    v.Field("ButtonDefault", ButtonDefault);
    v.Field("ButtonSwicth", ButtonSwicth);
    v.Field("ButtonSwicthFree", ButtonSwicthFree);
    v.Field("TextSwicth", TextSwicth);
    v.Field("TextSelected", TextSelected);
    v.Field("TextUpgrade", TextUpgrade);
    v.Field("ImageAvatar", ImageAvatar);
    v.Field("Skills", Skills);
    v.Field("TextPriceSwitch", TextPriceSwitch);
    v.Field("TextDiscount", TextDiscount);
    v.Field("EffectPowerUp", EffectPowerUp);
}

void UpgradeItem::Start() {
    BaseController::Start();
    Bind();
}

// Runs from Start and from SetInfo, whichever comes first. The flag keeps a second call from
// adding the listeners again, which would make one press upgrade or pay twice.
void UpgradeItem::Bind() {
    if (_bound) return;
    _bound = true;
    if (auto* b = ButtonUpgradeCoin.Get()) b->OnClick.AddListener([this] { Upgrade(true); });
    if (auto* b = ButtonUpgradeGem.Get()) b->OnClick.AddListener([this] { Upgrade(false); });
    if (auto* b = ButtonSwicth.Get())
        b->OnClick.AddListener([this] {
            // Change charges nothing, so it must wait for the payment to succeed; the free button
            // below calls it directly.
            if (GameController::Purchase(true, PriceSwitch())) Change();
        });
    if (auto* b = ButtonSwicthFree.Get()) b->OnClick.AddListener([this] { Change(); });
    if (auto* b = ButtonDefault.Get())
        b->OnClick.AddListener([this] {
            ::SelectPart* row = SelectPart.Get();
            // With a row, the part in focus there is looked up at the time of the press; without
            // one the card's own part is used. An id with no record opens nothing.
            Part* focused = _itemInfo && row ? RecordOf(_itemInfo->Type, row->FocusId) : _itemInfo;
            if (!focused) return;
            if (auto* dialogs = GameController::DialogManager.Get())
                if (auto* dialog = dialogs->DialogReplacePlane())
                    dialog->Show(
                        focused, [this] { ConfirmDefault(); }, PriceDefault());
        });
    if (auto* b = ButtonUpgradeStar.Get())
        b->OnClick.AddListener([this] {
            if (!_itemInfo) return;
            auto* dialogs = GameController::DialogManager.Get();
            // A locked part cannot evolve: the press ends here, before the event and the dialog.
            if (!_itemInfo->IsUnlock) {
                if (dialogs)
                    if (::Toast* toast = dialogs->Toast()) toast->Show(std::string(TextData::UNLOCK_REQUIRE));
                return;
            }
            if (auto* analytics = GameController::AnalyticsController.Get())
                analytics->LogEvent("click_evotution");
            if (dialogs)
                if (auto* dialog = dialogs->DialogEvolution()) dialog->Show(_itemInfo, this);
        });
    // k is captured by value, so each trigger keeps its own skill index after the loop ends.
    // Triggers past the third are ignored. A press shows the detail and the release hides it.
    for (size_t k = 0; k < Skills.size() && k < 3; ++k)
        if (engine::EventTrigger* trigger = Skills[k].Get()) {
            trigger->PointerDown.AddListener(
                [this, k](engine::PointerEventData&) { ShowSkill(static_cast<int>(k)); });
            trigger->PointerUp.AddListener([this](engine::PointerEventData&) { OnSkillUp(); });
        }
}

int UpgradeItem::PriceSwitch() const {
    return UpgradeRules::PriceSwitch(_itemInfo ? _itemInfo->Id : 0);
}

int UpgradeItem::PriceDefault() const {
    return UpgradeRules::PriceDefault(_itemInfo ? _itemInfo->Id : 0);
}

// The pointer is kept and the record is not copied, so it must outlive its stay on the card.
// _itemInfo is set before the calls below because they read it. A null part is stored, but the
// card keeps its last look.
void UpgradeItem::SetInfo(Part* info, int idDefault, int idCurrent) {
    Bind();
    _itemInfo = info;
    _idDefault = idDefault;
    _idCurrent = idCurrent;
    if (!info) return;
    const DataGame& game = Game();
    // SetLevel goes first because it writes the clamped level back to the record: the stars and
    // the button text below then read the corrected value.
    SetLevel(info->Level);
    SetStar(info->Level / 10);
    SetDefault(idDefault, idCurrent);

    const int rank = std::clamp(info->Rank, 0, 2);
    Show(TextMaxRank.Get(), rank == 2);
    // Rank SS is the last: there is nothing left to evolve into.
    Show(ButtonUpgradeStar, rank < 2);
    // The first three stars are not touched here. Rank 1 shows indexes 3 and 4, and rank 2 shows
    // index 5 as well.
    for (size_t i = 3; i < ImageStars.size(); ++i)
        Show(ImageStars[i], i < 5 ? rank > 0 : rank > 1);
    const int pieces = std::max(0, info->Piece);
    if (ProgressBar* bar = ProgressBarPiece.Get()) {
        bar->gameObject().SetActive(rank < 2);
        bar->SetProgress(pieces, UpgradeRules::EVOLVE_PIECES);
    }
    if (engine::Image* up = ImageUp.Get()) {
        // The pulse loops forever, so it is killed and the scale reset before each redraw;
        // otherwise the next part could inherit an enlarged image, or a second pulse would run on
        // top of the first.
        engine::Tweens::Kill(up->gameObject());
        up->transform().SetLocalScale(glm::vec3(1.0f));
        up->gameObject().SetActive(rank < 2 && pieces >= UpgradeRules::EVOLVE_PIECES);
        if (rank < 2 && pieces >= UpgradeRules::EVOLVE_PIECES)
            engine::Tweens::Scale(up->transform(), 1.2f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    Show(TextDiscount.Get(), game.IsPremium);
    if (engine::Text* t = TextUpgrade.Get())
        t->SetText(std::string(!info->IsUnlock                   ? TextData::UNLOCK_PART
                               : info->Level >= info->MaxLevel() ? TextData::MAX_LEVEL
                                                                 : TextData::UPGRADE_PART));

    PartArt* art = PartArt::Current();
    engine::SkeletonGraphic* icon = SkeletonGraphicIcon.Get();
    switch (info->Type) {
    case 0:
        SetText(TextName.Get(), std::string(TextData::At(TextData::SHIP_NAME, info->Id)));
        SetText(TextDescription.Get(), std::string(TextData::At(TextData::SHIP_DES, info->Id)));
        if (icon) {
            icon->SetSkeletonData(art ? art->GetConstruct(info->Id) : nullptr);
            icon->SetSkin(info->NameSkin());
            icon->SetToSetupPose();
            // A redraw within the 2.1 s would otherwise leave the older sequence alive, and it
            // would cut the new "construct" short by starting "idle".
            _tween.Kill();
            SetAnim(icon, "construct", false);
            _tween = engine::Tweens::NewSequence()
                         .AppendInterval(IDLE_DELAY)
                         .AppendCallback([this] { SetAnim(SkeletonGraphicIcon.Get(), "idle", true); })
                         .SetTarget(gameObject());
        }
        if (engine::Image* avatar = ImageAvatar.Get()) {
            if (art)
                if (engine::Sprite* s = art->GetAvatar(info->Id)) avatar->SetSprite(s);
            avatar->Grey = !info->IsUnlock;
            avatar->Color = info->IsUnlock ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.75f);
        }
        break;
    case 1:
        SetText(TextName.Get(), std::string(TextData::At(TextData::TINY_NAME, info->Id)));
        SetText(TextDescription.Get(), std::string(TextData::At(TextData::TINE_DES, info->Id)));
        if (icon) {
            // Wing ships share one skeleton asset and differ by skin, so the data is set only when
            // the icon holds another asset.
            if (art && icon->GetSkeletonData() != art->TinyAsset.Get())
                icon->SetSkeletonData(art->TinyAsset.Get());
            icon->SetSkin(info->NameSkin());
            icon->SetSlotsToSetupPose();
            SetAnim(icon, "fly", true);
        }
        break;
    // Types other than 0 and 1 are drawn as a power core, its sprite chosen with the clamped rank,
    // 0 to 2.
    default:
        SetText(TextName.Get(), std::string(TextData::At(TextData::POWERCORE_NAME, info->Id)));
        SetText(TextDescription.Get(), std::string(TextData::At(TextData::POWERCORE_DES, info->Id)));
        if (engine::Image* core = ImagePowerCore1.Get()) {
            if (art)
                if (engine::Sprite* s = art->GetPowerCoreSprite(rank, info->Id)) core->SetSprite(s);
            core->Grey = !info->IsUnlock;
            core->Color = info->IsUnlock ? glm::vec4(1.0f) : glm::vec4(0.5f, 0.5f, 0.5f, 0.5f);
        }
        break;
    }
    if (icon) icon->SetSkeletonColor(info->IsUnlock ? glm::vec4(1.0f) : LOCKED_TINT);
    SetText(TextPriceSwitch.Get(), FormatUtil::FormatMoneyDetail(PriceSwitch()));
}

// Redraws with the ids last given to SetInfo. The panel gets false so that the row's icons are
// updated without the focus moving to the current part and away from the one being viewed.
void UpgradeItem::RefeshInfo() {
    SetInfo(_itemInfo, _idDefault, _idCurrent);
    if (::MainController* main = GameState::MainController())
        if (::UpgradePanel* panel = main->UpgradePanel.Get()) panel->RefeshInfo(false);
}

// Shows the level and writes it back into the record. With a MaxLevel of 30, a saved 35 becomes
// 30, is shown as 30/30 and hides both upgrade buttons of an unlocked part.
void UpgradeItem::SetLevel(int level) {
    if (!_itemInfo) return;
    Part& part = *_itemInfo;
    // A damaged save may hold any level: what is shown and sold stays within the rank's range.
    const int max = part.MaxLevel();
    const int shown = std::clamp(level, 0, max);
    if (shown != level) engine::Log::Warning("{} {}: level {} shown as {}", part.Type, part.Id, level, shown);
    // Stored before UpgradePrice and Strength are called, since they are given the record and not
    // the clamped local.
    part.Level = shown;
    if (shown >= max && part.IsUnlock) SetText(TextUpgrade.Get(), std::string(TextData::MAX_LEVEL));

    const int lit = UpgradeRules::LitSegments(shown);
    for (size_t i = 0; i < ImageLevel.size(); ++i)
        if (engine::Image* seg = ImageLevel[i].Get())
            seg->Color = static_cast<int>(i) < lit ? SEGMENT_ON : SEGMENT_OFF;
    SetText(TextCurrentLevel.Get(), std::to_string(shown) + "/" + std::to_string(max));
    // A locked part keeps its buttons at any level, as they are what unlocks it.
    const bool canUpgrade = shown < max || !part.IsUnlock;
    Show(ButtonUpgradeGem, canUpgrade);
    Show(ButtonUpgradeCoin, canUpgrade);

    const UpgradeRules::Price price = UpgradeRules::UpgradePrice(part, Game().IsPremium);
    _priceUpgradeCoin = price.Coin;
    _priceUpgradeGem = price.Gem;
    SetText(TextPower.Get(), std::to_string(UpgradeRules::Strength(part)));
    SetText(TextPriceCoin.Get(), FormatUtil::FormatMoneyDetail(_priceUpgradeCoin));
    SetText(TextPriceGem.Get(), FormatUtil::FormatMoneyDetail(_priceUpgradeGem));

    PartArt* art = PartArt::Current();
    // The first skill is earned at level 10, the second at rank 1, the third at rank 2; one not
    // yet earned stays on the card in grey.
    const bool earned[3] = {shown >= 10, part.Rank > 0, part.Rank >= 2};
    for (size_t k = 0; k < Skills.size() && k < 3; ++k)
        if (engine::EventTrigger* skill = Skills[k].Get())
            if (auto* image = skill->gameObject().GetComponent<engine::Image>()) {
                if (art)
                    if (engine::Sprite* s = art->GetSkillSprite(part, static_cast<int>(k)))
                        image->SetSprite(s);
                image->Grey = !earned[k];
            }
}

// Lights the stars by count, without changing which are visible. Callers pass the level divided by
// ten: level 37 gives 3, so indexes 0 to 2 turn white and the rest dark.
void UpgradeItem::SetStar(int star) {
    const int lit = std::clamp(star, 0, 6);
    for (size_t i = 0; i < ImageStars.size(); ++i)
        if (engine::Image* s = ImageStars[i].Get())
            s->Color = static_cast<int>(i) < lit ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);
}

// Chooses the default and switch controls from the two ids. Viewing unlocked part 2 with default 1
// and current 2, the card offers to make it the default, hides both switch buttons and shows the
// selected mark.
void UpgradeItem::SetDefault(int idDefault, int idCurrent) {
    if (!_itemInfo) return;
    const Part& part = *_itemInfo;
    const DataGame& game = Game();
    const bool free =
        UpgradeRules::IsSwitchFree(game.PlayerProfile.VipRank, game.IsPremium, idDefault, part.Id);
    Show(ButtonDefault, idDefault != part.Id && part.IsUnlock);
    Show(ImageDefault.Get(), idDefault == part.Id);
    const bool canSwitch = idCurrent != part.Id && part.IsUnlock;
    Show(TextSwicth.Get(), canSwitch);
    Show(ButtonSwicth, canSwitch && !free);
    Show(ButtonSwicthFree, canSwitch && free);
    Show(TextSelected.Get(), idCurrent == part.Id);
}

void UpgradeItem::Upgrade(bool byGold) {
    if (!_itemInfo) return;
    Part& part = *_itemInfo;
    DataGame& game = Game();
    const UpgradeRules::Change change = UpgradeRules::UpgradePart(game, part, byGold);
    switch (change.Result) {
    case UpgradeRules::Outcome::AT_MAXIMUM:
        // Nothing is sold past the maximum, however often the button is pressed.
        SetLevel(part.Level);
        return;
    case UpgradeRules::Outcome::NOT_ENOUGH:
        GameController::RefusePurchase(byGold);
        return;
    default:
        break;
    }
    AudioController* audio = GameController::AudioController.Get();
    AnalyticsController* analytics = GameController::AnalyticsController.Get();
    if (change.Result == UpgradeRules::Outcome::UNLOCKED) {
        if (audio) audio->PlayOneShot("Audios/Effect/unlock");
        // Being unlocked changes the tint, the label, the buttons and the row's icon, so SetLevel
        // alone would not do.
        RefeshInfo();
        if (analytics)
            analytics->LogEvent("unlock_part_type_" + std::to_string(part.Type), "id",
                                std::to_string(part.Id));
        // The reveal flies to the icon only while the page is on screen.
        engine::Transform* target = GetIconTransform();
        if (auto* dialogs = GameController::DialogManager.Get())
            if (auto* reveal = dialogs->DialogNewDevice()) reveal->Show(part, target);
        return;
    }
    if (audio) audio->PlayOneShot("Audios/Effect/upgrade");
    SetLevel(part.Level);
    SetStar(part.Level / 10);
    if (part.Level >= part.MaxLevel()) SetText(TextUpgrade.Get(), std::string(TextData::MAX_LEVEL));
    if (engine::Text* t = TextCurrentLevel.Get()) {
        // Repeated presses would otherwise start from a half-grown label; two yoyo loops bring it
        // back to the scale it started with.
        engine::Tweens::Kill(t->gameObject());
        t->transform().SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::Scale(t->transform(), 1.2f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
    }
    PowerUpEffect();
    if (part.Type == 0) {
        // The flag is tested before it is cleared, so the first ship upgrade alone sends the
        // player home; wing ships and cores leave it set.
        if (game.TutorialInfo.FirstUpgrade) StartCoroutine(_ReturnHome());
        game.TutorialInfo.FirstUpgrade = false;
    }
    if (analytics && part.Type >= 0 && part.Type <= 2)
        analytics->LogEvent(KIND_EVENT[part.Type], "id", std::to_string(part.Id));
    if (::MainController* main = GameState::MainController()) main->CheckAchievementAndQuest();
}

engine::Routine UpgradeItem::_ReturnHome() {
    co_await engine::WaitForSeconds{FIRST_UPGRADE_HOME_DELAY};
    if (::MainController* main = GameState::MainController())
        if (Tab* tab = main->TabOption.Get()) tab->SetFocus(MainController::HOME_TAB);
}

// Grows the flash from 0.4 to 1.4 while it fades out over the same 0.45 s, then hides it. Tweens
// of an earlier flash are killed first, or their end would hide the new one midway.
void UpgradeItem::PowerUpEffect() {
    engine::Image* flash = EffectPowerUp.Get();
    if (!flash) return;
    engine::Tweens::Kill(flash->gameObject());
    flash->gameObject().SetActive(true);
    flash->transform().SetLocalScale(glm::vec3(0.4f));
    flash->SetAlpha(1.0f);
    engine::Tweens::Scale(flash->transform(), 1.4f, 0.45f).SetEase(engine::Ease::OutQuad);
    engine::UiTweens::Fade(*flash, 0.0f, 0.45f).OnComplete([flash] { flash->gameObject().SetActive(false); });
}

// Makes the card's part the one being flown; payment is the caller's affair. Home is filled with
// the new choice before its tab gets the focus.
void UpgradeItem::Change() {
    if (!_itemInfo) return;
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot("Audios/Effect/changeship");
    CurrentIdOf(_itemInfo->Type) = _itemInfo->Id;
    DataGame& game = Game();
    // Tests the current ship, whatever type was just switched; id 0 leaves the flag alone.
    if (DataManager::Instance().CurrentShip != 0) game.TutorialInfo.FirstChangePart = false;
    if (::MainController* main = GameState::MainController()) {
        if (::Home* home = main->Home.Get()) home->InitInfo();
        if (Tab* tab = main->TabOption.Get()) tab->SetFocus(MainController::HOME_TAB);
    }
}

void UpgradeItem::ConfirmDefault() {
    if (!_itemInfo) return;
    DataGame& game = Game();
    const int id = _itemInfo->Id;
    // Premium players skip the purchase; for others a refused one returns before anything is
    // changed.
    if (!game.IsPremium && !GameController::Purchase(false, PriceDefault())) return;
    ::SelectPart* row = SelectPart.Get();
    const int focused = row ? row->FocusId : id;
    DefaultIdOf(_itemInfo->Type) = focused;
    if (row)
        for (auto& ref : row->PartItems)
            if (PartItem* item = ref.Get()) {
                const Part* rec = RecordOf(_itemInfo->Type, item->PartId);
                item->SetInfo(rec && rec->IsUnlock, focused, -1, true);
            }
    SetInfo(_itemInfo, id, id);
    Change();
}

// For a power core the image is preferred, with the skeleton icon as the fallback; null when
// neither is set.
engine::Transform* UpgradeItem::GetIconTransform() {
    if (_itemInfo && _itemInfo->Type == 2)
        if (engine::Image* core = ImagePowerCore1.Get()) return &core->transform();
    if (engine::SkeletonGraphic* icon = SkeletonGraphicIcon.Get()) return &icon->transform();
    return nullptr;
}

// A missing animation is skipped, which leaves the one playing untouched.
void UpgradeItem::SetAnim(engine::SkeletonGraphic* skeleton, std::string_view animName, bool isLoop) {
    if (skeleton && skeleton->HasAnimation(animName)) skeleton->SetAnimation(0, animName, isLoop);
}

void UpgradeItem::ShowSkill(int k) {
    // The leading :: names the class, which the member of the same name hides here.
    if (::SkillDetail* detail = SkillDetail.Get(); detail && _itemInfo) detail->Show(*_itemInfo, this, k);
}

void UpgradeItem::OnSkillDown() {
    ShowSkill(0);
}
void UpgradeItem::OnSkillDown2() {
    ShowSkill(1);
}
void UpgradeItem::OnSkillDown3() {
    ShowSkill(2);
}
void UpgradeItem::OnSkillUp() {
    if (::SkillDetail* detail = SkillDetail.Get()) detail->Hide();
}
