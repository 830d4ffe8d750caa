/*
 * Shows one VIP tier at a time, lets the player move between tiers and pays a tier's reward. A
 * swipe and the arrows take the same path: the pager's page change calls SetFocus, which dims the
 * other badges, takes _vipTier from the pager and calls ShowTier to fill in the details. Without a
 * pager, GoToTier sets _vipTier and calls ShowTier itself. Tiers count from 0 and double as page
 * indices and as indices into the reward tables in DataManager, so those must agree in order and
 * cover all TIERS entries.
 */
#include "ui/DialogVip.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/FormatUtil.h"
#include "data/Grant.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/DialogManager.h"
#include "ui/Home.h"
#include "ui/MainController.h"
#include "ui/ProgressBar.h"
#include "ui/RewardItem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(DialogVip);

namespace {
// The pages of the strip, in order (active children of its content).
std::vector<engine::RectTransform*> Pages(const engine::PageScroller* pager) {
    // A hidden page is skipped, which shifts the index of the pages after it; with no pager or
    // content the list is empty.
    std::vector<engine::RectTransform*> out;
    engine::RectTransform* content = pager ? pager->Content.Get() : nullptr;
    if (!content) return out;
    for (engine::Transform* t : content->transform().Children())
        if (t->gameObject().ActiveSelf())
            if (auto* rt = t->gameObject().GetComponent<engine::RectTransform>()) out.push_back(rt);
    return out;
}
// The badge is the first Image the search returns, so another Image placed ahead of it in the page
// would be scaled and dimmed instead.
engine::Image* BadgeOf(engine::RectTransform* page) {
    if (!page) return nullptr;
    std::vector<engine::Image*> images;
    page->gameObject().GetComponentsInChildren(images, true);
    return images.empty() ? nullptr : images.front();
}
} // namespace

void DialogVip::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("ButtonClaim", ButtonClaim);
    v.Field("ButtonPrev", ButtonPrev);
    v.Field("ButtonNext", ButtonNext);
    v.Field("HorizontalScrollSnap", HorizontalScrollSnap);
    v.Field("RewardItems", RewardItems);
    v.Field("TextBenefit", TextBenefit);
    v.Field("ProgressBar", ProgressBar);
    v.Field("ClaimDisable", ClaimDisable);
    v.Field("GoBenefit", GoBenefit);
    v.Field("Vip1", Vip1);
    v.Field("TextVip", TextVip);
    v.Field("ImageAvatar", ImageAvatar);
    v.Field("SpritesCardLegend", SpritesCardLegend);
    v.Field("SpriteCharacters", SpriteCharacters);
}

void DialogVip::Start() {
    Popup::Start();
    shop::Wire(ButtonClose, this, [](DialogVip& d) { d.Hide(); });
    shop::Wire(ButtonPrev, this, [](DialogVip& d) { d.GoToTier(d._vipTier - 1); });
    shop::Wire(ButtonNext, this, [](DialogVip& d) { d.GoToTier(d._vipTier + 1); });
    shop::Wire(ButtonClaim, this, [](DialogVip& d) { d.OnClaim(); });
    if (engine::PageScroller* pager = HorizontalScrollSnap.Get()) {
        engine::Ref<DialogVip> self(this);
        pager->OnPageChanged.AddListener([self](int page) {
            if (DialogVip* d = self.Get()) d->SetFocus(d->PageImage(page));
        });
    }
}

void DialogVip::Update() {
    Popup::Update();
    UpdateScale();
}

void DialogVip::Show() {
    Show(shop::Player().VipRank);
}

void DialogVip::Show(int vipTier) {
    // Set before the popup opens because OnLoadComplete reads it; the panels stay hidden until
    // ShowTier chooses one.
    _vipTier = std::clamp(vipTier, 0, TIERS - 1);
    shop::Show(GoBenefit, false);
    shop::Show(Vip1, false);
    shop::SetSprite(ImageAvatar, shop::At(SpriteCharacters, shop::Player().DefaultShip));
    Popup::Show();
}

void DialogVip::OnLoadComplete() {
    GoToTier(_vipTier, true);
}

void DialogVip::GoToTier(int tier, bool instant) {
    tier = std::clamp(tier, 0, TIERS - 1);
    if (engine::PageScroller* pager = HorizontalScrollSnap.Get()) {
        pager->SetPage(tier, instant); // its page change focuses the tier
        UpdateScale();
        return;
    }
    _vipTier = tier;
    ShowTier();
}

engine::Image* DialogVip::PageImage(int tier) const {
    const std::vector<engine::RectTransform*> pages = Pages(HorizontalScrollSnap.Get());
    return tier >= 0 && static_cast<size_t>(tier) < pages.size() ? BadgeOf(pages[static_cast<size_t>(tier)])
                                                                 : nullptr;
}

// Linear falloff with a floor. For pages 400 wide, an offset of 200 gives 1 - 200/800 = 0.75; an
// offset of 400 gives 0.5, which is raised to MIN_SCALE. The floor is reached at 0.6 of a page
// width, here 240.
float DialogVip::ScaleAt(float offset, float pageWidth) {
    if (pageWidth <= 0.0f) return 1.0f;
    return std::clamp(1.0f - std::abs(offset) / (2.0f * pageWidth), MIN_SCALE, 1.0f);
}

void DialogVip::UpdateScale() {
    engine::PageScroller* pager = HorizontalScrollSnap.Get();
    engine::RectTransform* content = pager ? pager->Content.Get() : nullptr;
    if (!content) return;
    const float width = pager->PageWidth();
    // The strip moves opposite to the pages: with it at -800, the page at x 800 is centred (offset
    // 0) and the page at 1200 is 400 away.
    const float strip = content->AnchoredPosition().x;
    // Pages are centred on their x, so a page sits at the centre when strip + page x is 0.
    for (engine::RectTransform* page : Pages(pager))
        if (engine::Image* badge = BadgeOf(page))
            badge->transform().SetLocalScale(glm::vec3(ScaleAt(strip + page->AnchoredPosition().x, width)));
}

void DialogVip::SetFocus(engine::Image* vipIcon) {
    for (engine::RectTransform* page : Pages(HorizontalScrollSnap.Get()))
        if (engine::Image* badge = BadgeOf(page)) {
            // Stops a fade still running on this badge, so two fades do not fight over its alpha
            // when pages change quickly.
            engine::Tweens::Kill(*badge);
            engine::UiTweens::Fade(*badge, badge == vipIcon ? 1.0f : DIM_ALPHA, FADE_TIME);
        }
    // The tier comes from the pager, not from vipIcon; the icon only decides which badge is
    // bright, and a null one dims them all.
    if (engine::PageScroller* pager = HorizontalScrollSnap.Get()) _vipTier = pager->CurrentPage();
    _vipTier = std::clamp(_vipTier, 0, TIERS - 1);
    ShowTier();
}

// Tier 0 has no reward, and a reward list too short to hold the tier counts as not yet claimed. At
// rank 3 with only tier 2 taken, tiers 1 and 3 can be claimed.
bool DialogVip::CanClaim(int tier) {
    const Profile& p = shop::Player();
    return tier >= 1 && tier < TIERS && p.VipRank >= tier &&
           (static_cast<size_t>(tier) >= p.VipRewardReceiver.size() ||
            !p.VipRewardReceiver[static_cast<size_t>(tier)]);
}

bool DialogVip::ClaimTier(int tier) {
    if (!CanClaim(tier)) return false;
    Profile& p = shop::Player();
    DataManager& rules = DataManager::Instance();
    // Grown before the write, as a short list passes CanClaim; the new flags start as not claimed.
    if (p.VipRewardReceiver.size() <= static_cast<size_t>(tier)) p.VipRewardReceiver.resize(TIERS, false);
    p.VipRewardReceiver[static_cast<size_t>(tier)] = true;
    AddSaturated(p.Gem, rules.VipRewardGem[static_cast<size_t>(tier)]);
    AddSaturated(p.Coin, rules.VipRewardCoin[static_cast<size_t>(tier)]);
    const int card = rules.VipRewardCard[static_cast<size_t>(tier)];
    // A negative card means the tier has none. Index 2 is the third flag, so the card needs at
    // least three of them for the unlock to apply.
    if (card >= 0 && static_cast<size_t>(card) < p.CardsInfo.size() &&
        p.CardsInfo[static_cast<size_t>(card)].IsUnlock.size() > 2)
        p.CardsInfo[static_cast<size_t>(card)].IsUnlock[2] = true;
    return true;
}

void DialogVip::OnClaim() {
    // ClaimTier checks the right to claim again, so a second click pays nothing and skips the
    // effects.
    if (!ClaimTier(_vipTier)) return;
    shop::Show(ButtonClaim, false);
    shop::Show(ClaimDisable, true);
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot("Audios/Effect/quest");
    if (auto* dialogs = GameController::DialogManager.Get()) {
        dialogs->StartGemEffect(shop::PositionOf(ButtonClaim));
        dialogs->StartCoinEffect(shop::PositionOf(ButtonClaim));
    }
    if (::MainController* main = GameState::MainController())
        if (::Home* home = main->Home.Get()) home->CheckVipWarning();
}

void DialogVip::ShowTier() {
    const Profile& p = shop::Player();
    DataManager& rules = DataManager::Instance();
    const auto t = static_cast<size_t>(_vipTier);
    shop::SetText(TextVip, fmt::format("VIP {}", _vipTier + 1));
    shop::Show(ButtonPrev, _vipTier > 0);
    shop::Show(ButtonNext, _vipTier < TIERS - 1);
    if (::ProgressBar* bar = ProgressBar.Get()) bar->SetProgress(p.VipPoint, rules.VipPointRequire[t]);
    // The first tier has its own panel in place of benefits and reward, so nothing below applies
    // to it.
    if (_vipTier == 0) {
        shop::Show(GoBenefit, false);
        shop::Show(Vip1, true);
        return;
    }
    shop::Show(GoBenefit, true);
    shop::Show(Vip1, false);
    // All rows are shown again first, because the card row may have been hidden by a tier without
    // a card.
    for (auto& item : RewardItems)
        shop::Show(item, true);
    if (TextBenefit.size() > 0)
        shop::SetText(TextBenefit[0], std::string(TextData::At(TextData::VIP_BENEFIT1, _vipTier)));
    if (TextBenefit.size() > 1)
        shop::SetText(TextBenefit[1], std::string(TextData::At(TextData::VIP_BENEFIT2, _vipTier)));
    if (RewardItems.size() > 0 && RewardItems[0])
        shop::SetText(RewardItems[0]->Textvalue,
                      fmt::format("+{}", FormatUtil::FormatMoneyDetail(rules.VipRewardCoin[t])));
    if (RewardItems.size() > 1 && RewardItems[1])
        shop::SetText(RewardItems[1]->Textvalue,
                      fmt::format("+{}", FormatUtil::FormatMoneyDetail(rules.VipRewardGem[t])));
    if (RewardItems.size() > 2 && RewardItems[2]) {
        const int card = rules.VipRewardCard[t];
        shop::Show(RewardItems[2], card >= 0);
        shop::SetSprite(RewardItems[2]->ImageIcon, shop::At(SpritesCardLegend, card));
    }
    const bool claim = CanClaim(_vipTier);
    shop::Show(ButtonClaim, claim);
    shop::Show(ClaimDisable, !claim);
}
