#include "ui/DialogVip.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/FormatUtil.h"
#include "data/Grant.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "ui/DialogManager.h"
#include "ui/Home.h"
#include "ui/MainController.h"

#include <algorithm>
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(DialogVip);

void DialogVip::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("ButtonClaim", ButtonClaim);
    v.Field("ButtonPrev", ButtonPrev);
    v.Field("ButtonNext", ButtonNext);
    v.Field("ClaimDisable", ClaimDisable);
    v.Field("GoBenefit", GoBenefit);
    v.Field("Vip1", Vip1);
    v.Field("TextBenefit", TextBenefit);
    v.Field("TextVip", TextVip);
    v.Field("TextProgress", TextProgress);
    v.Field("TextCoin", TextCoin);
    v.Field("TextGem", TextGem);
    v.Field("ImageProgress", ImageProgress);
    v.Field("ImageBadge", ImageBadge);
    v.Field("ImageCard", ImageCard);
    v.Field("ImageAvatar", ImageAvatar);
    v.Field("CardItem", CardItem);
    v.Field("VipSprites", VipSprites);
    v.Field("CardSprites", CardSprites);
    v.Field("WProgress", WProgress);
}

void DialogVip::Start() {
    Popup::Start();
    shop::Wire(ButtonClose, this, [](DialogVip& d) { d.Hide(); });
    shop::Wire(ButtonPrev, this, [](DialogVip& d) { d.SetFocus(d._vipTier - 1); });
    shop::Wire(ButtonNext, this, [](DialogVip& d) { d.SetFocus(d._vipTier + 1); });
    shop::Wire(ButtonClaim, this, [](DialogVip& d) {
        if (!ClaimTier(d._vipTier)) return;
        if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot("Audios/Effect/quest");
        if (auto* dialogs = GameController::DialogManager.Get()) {
            dialogs->StartGemEffect(shop::PositionOf(d.ButtonClaim));
            dialogs->StartCoinEffect(shop::PositionOf(d.ButtonClaim));
        }
        if (::MainController* main = GameState::MainController())
            if (::Home* home = main->Home.Get()) home->CheckVipWarning();
        d.SetFocus(d._vipTier);
    });
}

void DialogVip::Show() {
    Show(shop::Player().VipRank);
}

void DialogVip::Show(int vipTier) {
    shop::Show(GoBenefit, false);
    shop::Show(Vip1, false);
    Popup::Show();
    SetFocus(vipTier);
}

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
    if (p.VipRewardReceiver.size() <= static_cast<size_t>(tier)) p.VipRewardReceiver.resize(TIERS, false);
    p.VipRewardReceiver[static_cast<size_t>(tier)] = true;
    AddSaturated(p.Gem, rules.VipRewardGem[static_cast<size_t>(tier)]);
    AddSaturated(p.Coin, rules.VipRewardCoin[static_cast<size_t>(tier)]);
    const int card = rules.VipRewardCard[static_cast<size_t>(tier)];
    if (card >= 0 && static_cast<size_t>(card) < p.CardsInfo.size() &&
        p.CardsInfo[static_cast<size_t>(card)].IsUnlock.size() > 2)
        p.CardsInfo[static_cast<size_t>(card)].IsUnlock[2] = true;
    return true;
}

void DialogVip::SetFocus(int tier) {
    _vipTier = std::clamp(tier, 0, TIERS - 1);
    const Profile& p = shop::Player();
    DataManager& rules = DataManager::Instance();
    const auto t = static_cast<size_t>(_vipTier);
    shop::SetText(TextVip, fmt::format("VIP {}", _vipTier + 1));
    shop::SetSprite(ImageBadge, shop::At(VipSprites, _vipTier));
    shop::Show(ButtonPrev, _vipTier > 0);
    shop::Show(ButtonNext, _vipTier < TIERS - 1);
    const int require = rules.VipPointRequire[t];
    shop::SetText(TextProgress, fmt::format("{}/{}", p.VipPoint, require));
    if (engine::Image* bar = ImageProgress.Get())
        if (auto* rt = bar->gameObject().GetComponent<engine::RectTransform>()) {
            const float f =
                require > 0
                    ? std::clamp(static_cast<float>(p.VipPoint) / static_cast<float>(require), 0.0f, 1.0f)
                    : 1.0f;
            rt->SetSizeDelta(glm::vec2(WProgress * f, rt->SizeDelta().y));
        }
    if (_vipTier == 0) {
        shop::Show(GoBenefit, false);
        shop::Show(Vip1, true);
        shop::Show(ButtonClaim, false);
        shop::Show(ClaimDisable, false);
        return;
    }
    shop::Show(GoBenefit, true);
    shop::Show(Vip1, false);
    if (TextBenefit.size() > 0)
        shop::SetText(TextBenefit[0], std::string(TextData::At(TextData::VIP_BENEFIT1, _vipTier)));
    if (TextBenefit.size() > 1)
        shop::SetText(TextBenefit[1], std::string(TextData::At(TextData::VIP_BENEFIT2, _vipTier)));
    shop::SetText(TextCoin, fmt::format("+{}", FormatUtil::FormatMoneyDetail(rules.VipRewardCoin[t])));
    shop::SetText(TextGem, fmt::format("+{}", FormatUtil::FormatMoneyDetail(rules.VipRewardGem[t])));
    const int card = rules.VipRewardCard[t];
    shop::Show(CardItem, card >= 0);
    shop::SetSprite(ImageCard, shop::At(CardSprites, card));
    const bool claim = CanClaim(_vipTier);
    shop::Show(ButtonClaim, claim);
    shop::Show(ClaimDisable, !claim);
}
