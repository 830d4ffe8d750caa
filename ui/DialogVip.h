#pragma once
// The VIP ladder: a page per tier (0 to 6) with its two benefits, its one-time reward (coins,
// gems and a legendary card level) and the VIP points towards it. The arrows (or a swipe of the
// pages) move between tiers; a tier's reward can be claimed once the rank has reached it.
#include "ui/Popup.h"
#include "ui/ShopUtil.h"

class ProgressBar;
class RewardItem;

class DialogVip : public Popup {
    SKYVANE_COMPONENT(DialogVip)
public:
    static constexpr int TIERS = 7;
    engine::Ref<engine::Button> ButtonClose, ButtonClaim, ButtonPrev, ButtonNext;
    engine::Ref<engine::GameObject> ClaimDisable, GoBenefit, Vip1;
    std::vector<engine::Ref<engine::Text>> TextBenefit;
    engine::Ref<engine::Text> TextVip, TextProgress, TextCoin, TextGem;
    engine::Ref<engine::Image> ImageProgress, ImageBadge, ImageCard, ImageAvatar;
    engine::Ref<engine::GameObject> CardItem;
    shop::Sprites VipSprites, CardSprites;
    float WProgress = 400.0f;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void Show(int vipTier);
    void SetFocus(int tier);
    int Tier() const { return _vipTier; }
    // Pays tier `tier`'s reward once, when the rank has reached it. Returns whether it paid.
    static bool ClaimTier(int tier);
    static bool CanClaim(int tier);

private:
    int _vipTier = 0;
};
