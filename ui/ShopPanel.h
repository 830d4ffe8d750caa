#pragma once
// The shop page (page 4 of the swipe menu): the daily free gift, coins for gems, free gems for
// a rewarded video, the daily sale pack, premium, the gem packs and the three daily item offers
// (ItemOfferProduct). The day's gift, sale and offers roll over at local midnight, checked
// when the page opens and once a second while it shows.
#include "data/OfferInfo.h"
#include "ui/GameState.h"
#include "ui/ShopUtil.h"

#include <array>

struct PurchaseGrant;
class DialogConfirmPurchase;
class ProductItem;
class ProductItemSale;
namespace engine {
class ScrollRect;
}

// One of the day's item offers, bought with gems after a confirmation.
class ItemOfferProduct : public BaseController {
    SKYVANE_COMPONENT(ItemOfferProduct)
public:
    engine::Ref<engine::Text> TextPrice, TextOldPrice, TextValue, TextCurrentValue;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::GameObject> GoAvaiable, GoPurchased, GoPieces;
    engine::AssetRef<engine::Sprite> SpriteKey;
    shop::Sprites BoxsSprite, SpriteShipItem, SpriteTinyShipItem, PowerCore;
    int Index = 0; // which of the day's OfferInfos this item shows

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void SetOfferInfo(const OfferInfo& offerInfo);
    // The confirmed purchase: pays the gems and grants the offer once. False when refused.
    bool Buy();

private:
    OfferInfo* Live() const;
    // The sprite of the pieces badge that piece offers fly to the upgrade tab.
    engine::Sprite* PiecesBadge(const DialogConfirmPurchase* confirm) const;
};

class ShopPanel : public GameState {
    SKYVANE_COMPONENT(ShopPanel)
public:
    // Coins for gems: gems paid, coins received, by pack.
    static constexpr std::array<int, 3> COIN_PACK_GEMS = {100, 1000, 5000};
    static constexpr std::array<int, 3> COIN_PACK_COINS = {5000, 70000, 500000};
    static constexpr int FREE_GEMS = 10000;

    engine::Ref<engine::Button> ButtonVipInfo, ButtonFreeGift, ButtonBuyCoin1, ButtonBuyCoin2, ButtonBuyCoin3,
        ButtonBuyDiamond;
    engine::Ref<engine::Text> TextTimeReset, TextValue;
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Ref<engine::Image> FreeGiftImage;
    engine::Ref<engine::GameObject> GoClaimGift, GoClaimedGift;
    engine::Ref<::ProductItemSale> ProductItemSale;
    engine::Ref<ProductItem> ProductPremium;
    std::vector<engine::Ref<ItemOfferProduct>> ItemOfferProducts;
    shop::Sprites IconPrize, BoxsSprite, IconPackage;

    void Visit(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void Open() override;
    void RefreshInfo();
    // What the screens show after a product was granted: the thanks dialog, the closed offer,
    // the premium badge, the bought sale item.
    void OnPurchaseGranted(const PurchaseGrant& grant);
    // The free gift of the day; a second claim the same day does nothing. Returns whether it paid.
    bool ClaimFreeGift();
    bool BuyCoins(int pack);

private:
    void RollOver();
    float _time = 0.0f;
};
