#pragma once
// The VIP ladder: a page per tier (0 to 6) in a paged strip, each tier's badge shrinking and
// dimming away from the centre; under it the focused tier's two benefits, its one-time reward
// (coins, gems and a legendary card level) and the VIP points towards it. A swipe of the strip
// or the arrows move between tiers; a tier's reward can be claimed once the rank has reached it.
#include "ui/Popup.h"
#include "ui/ShopUtil.h"

namespace engine {
class PageScroller;
}
class ProgressBar;
class RewardItem;

class DialogVip : public Popup {
    SKYVANE_COMPONENT(DialogVip)
public:
    static constexpr int TIERS = 7;
    static constexpr float MIN_SCALE = 0.7f; // a badge away from the centre
    static constexpr float DIM_ALPHA = 0.5f; // every badge but the focused one
    static constexpr float FADE_TIME = 0.2f;

    engine::Ref<engine::Button> ButtonClose, ButtonClaim, ButtonPrev, ButtonNext;
    engine::Ref<engine::PageScroller> HorizontalScrollSnap;
    std::vector<engine::Ref<RewardItem>> RewardItems; // coins, gems, card
    std::vector<engine::Ref<engine::Text>> TextBenefit;
    engine::Ref<::ProgressBar> ProgressBar;
    engine::Ref<engine::GameObject> ClaimDisable, GoBenefit, Vip1;
    engine::Ref<engine::Text> TextVip;
    engine::Ref<engine::Image> ImageAvatar;
    shop::Sprites SpritesCardLegend, SpriteCharacters;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void Show() override;
    void Show(int vipTier);
    void OnLoadComplete() override;
    // Turns the strip to a tier (the arrows); the page change focuses it.
    void GoToTier(int tier, bool instant = false);
    // Focuses the current page: its badge bright, the others dimmed, and its tier's details.
    void SetFocus(engine::Image* vipIcon);
    // Each badge's scale by its distance from the strip's centre: 1 there, down to 0.7.
    void UpdateScale();
    int Tier() const { return _vipTier; }
    // The badge image of page `tier` (null when absent).
    engine::Image* PageImage(int tier) const;
    // Pays tier `tier`'s reward once, when the rank has reached it. Returns whether it paid.
    static bool ClaimTier(int tier);
    static bool CanClaim(int tier);
    // The scale of a badge `offset` from the centre, pages `pageWidth` wide.
    static float ScaleAt(float offset, float pageWidth);

private:
    void ShowTier();
    void OnClaim();
    int _vipTier = 0;
};
