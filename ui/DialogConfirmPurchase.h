#pragma once
// Asks before buying one of the day's item offers with gems; OK runs the buy step.
#include "data/OfferInfo.h"
#include "ui/Popup.h"
#include "ui/ShopUtil.h"

#include <functional>

class DialogConfirmPurchase : public Popup {
    SKYVANE_COMPONENT(DialogConfirmPurchase)
public:
    engine::Ref<engine::Button> ButtonCancel, ButtonOk;
    engine::Ref<engine::Text> TextDes, TextValue;
    engine::Ref<engine::GameObject> GoPieces;
    engine::Ref<engine::Image> ImageIcon;
    engine::AssetRef<engine::Sprite> SpriteKey;
    shop::Sprites BoxsSprite, SpriteShipItem, SpriteTinyShipItem, PowerCore;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show(const OfferInfo& offerInfo, std::function<void()> callBack);
    // The offer's description as shown (upper-cased).
    static std::string Describe(const OfferInfo& offer);

private:
    OfferInfo _offerInfo;
    std::function<void()> _callBack;
};
