/*
 * Runs the shop page: the daily free gift, coin packs, gems for a rewarded video, the sale product
 * and the daily offer cards. RefreshInfo redraws the page from the saved game, and Open, the
 * countdown in Update and a gift claim first check for a new day, so yesterday's goods are not
 * shown or paid. Each ItemOfferProduct finds its entry in the shared OfferInfos list by Index,
 * which RefreshInfo assigns. Coin packs and offers are charged through GameController::Purchase
 * before anything is granted, while product grants arrive through the PurchaseGranted signal and
 * are merely presented here.
 */
#include "ui/ShopPanel.h"

#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/DateTime.h"
#include "data/FormatUtil.h"
#include "data/GameClock.h"
#include "data/Grant.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "services/AnalyticsController.h"
#include "services/PurchaseController.h"
#include "services/QelAdManager.h"
#include "ui/DialogBox.h"
#include "ui/DialogConfirmPurchase.h"
#include "ui/DialogManager.h"
#include "ui/DialogOpenBox.h"
#include "ui/DialogPremium.h"
#include "ui/DialogPurchaseSuccess.h"
#include "ui/DialogVip.h"
#include "ui/Home.h"
#include "ui/MainController.h"
#include "ui/ProductItem.h"
#include "ui/Tab.h"
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(ItemOfferProduct);
SKYVANE_REGISTER_COMPONENT(ShopPanel);

namespace {
DialogManager* Dialogs() {
    return GameController::DialogManager.Get();
}
// An id outside the list counts as 0 pieces, so a card can still be drawn for it.
int PiecesOf(const std::vector<Part>& parts, int id) {
    return id >= 0 && static_cast<size_t>(id) < parts.size() ? parts[static_cast<size_t>(id)].Piece : 0;
}
// Gives the world position of a tab's button, the target of the reward flights. If the controller,
// tab bar or button is missing, the origin is returned.
glm::vec3 TabButtonPosition(int tab) {
    if (::MainController* main = GameState::MainController())
        if (::Tab* t = main->TabOption.Get())
            if (tab >= 0 && static_cast<size_t>(tab) < t->Buttons.size())
                if (engine::Button* b = t->Buttons[static_cast<size_t>(tab)].Get())
                    return b->transform().Position();
    return glm::vec3(0.0f);
}
} // namespace

// --- ItemOfferProduct ----------------------------------------------------------------------

void ItemOfferProduct::Visit(engine::FieldVisitor& v) {
    v.Field("TextPrice", TextPrice);
    v.Field("Button", Button);
    v.Field("TextOldPrice", TextOldPrice);
    v.Field("TextValue", TextValue);
    v.Field("ImageIcon", ImageIcon);
    v.Field("GoAvaiable", GoAvaiable);
    v.Field("GoPurchased", GoPurchased);
    v.Field("GoPieces", GoPieces);
    v.Field("SpriteKey", SpriteKey);
    v.Field("TextCurrentValue", TextCurrentValue);
    v.Field("BoxsSprite", BoxsSprite);
    v.Field("SpriteShipItem", SpriteShipItem);
    v.Field("SpriteTinyShipItem", SpriteTinyShipItem);
    v.Field("PowerCore", PowerCore);
    v.Field("Index", Index);
}

void ItemOfferProduct::Start() {
    BaseController::Start();
    shop::Wire(Button, this, [](ItemOfferProduct& item) {
        OfferInfo* offer = item.Live();
        // A press on a card without an entry, or on one already bought, does nothing.
        if (!offer || offer->IsPurchased) return;
        DialogManager* dialogs = Dialogs();
        DialogConfirmPurchase* confirm = dialogs ? dialogs->DialogConfirmPurchase() : nullptr;
        // The confirmation answers later, so the callback keeps a Ref to the card and looks it up
        // again before buying.
        engine::Ref<ItemOfferProduct> held(&item);
        auto buy = [held] {
            if (ItemOfferProduct* i = held.Get()) i->Buy();
        };
        // Without a confirmation dialog the purchase goes through at once. Buy repeats the checks
        // either way, because the offer may have changed or been bought while the dialog was open.
        if (confirm)
            confirm->Show(*offer, buy);
        else
            buy();
    });
}

// Looks for a picture for the flying pieces: the card's own badge first, then the one in the
// confirmation dialog. A badge without an image or sprite is passed over, and null means that no
// flight is started.
engine::Sprite* ItemOfferProduct::PiecesBadge(const DialogConfirmPurchase* confirm) const {
    for (engine::GameObject* badge : {GoPieces.Get(), confirm ? confirm->GoPieces.Get() : nullptr})
        if (engine::Image* image = badge ? badge->GetComponent<engine::Image>() : nullptr)
            if (image->GetSprite()) return image->GetSprite();
    return nullptr;
}

// Returns the card's entry in the saved offer list, or null when the list is unset or Index lies
// outside it. The pointer leads into the list, which may be replaced when the offers are renewed,
// so it is fetched afresh for each press and purchase and not stored.
OfferInfo* ItemOfferProduct::Live() const {
    auto& offers = shop::Game().OfferInfos;
    if (!offers || Index < 0 || static_cast<size_t>(Index) >= offers->size()) return nullptr;
    return &(*offers)[static_cast<size_t>(Index)];
}

void ItemOfferProduct::SetOfferInfo(const OfferInfo& offer) {
    const Profile& p = shop::Player();
    // Sets the common layout first, since a card may have shown another kind before. The cases
    // below change just what differs for their kind.
    shop::Show(TextCurrentValue, true);
    shop::Show(TextOldPrice, false);
    shop::Show(GoPieces, true);
    switch (offer.OfferType) {
    case OfferType::SUPER_BOX:
        shop::Show(TextOldPrice, true);
        shop::SetText(TextOldPrice, "200");
        shop::Show(TextCurrentValue, false);
        shop::Show(GoPieces, false);
        shop::SetSprite(ImageIcon, shop::At(BoxsSprite, 1));
        break;
    case OfferType::KEY:
        shop::Show(GoPieces, false);
        shop::SetSprite(ImageIcon, SpriteKey.Get());
        // Shows the player's stock against a goal, not the amount on offer: with 7 keys it reads
        // "7/20". The piece kinds do the same against 40, and the amount on offer goes into
        // TextValue below.
        shop::SetText(TextCurrentValue, std::to_string(p.NumKey) + "/20");
        break;
    case OfferType::SHIP_PIECES:
        shop::SetSprite(ImageIcon, shop::At(SpriteShipItem, offer.Id));
        shop::SetText(TextCurrentValue, std::to_string(PiecesOf(p.ShipParts, offer.Id)) + "/40");
        break;
    case OfferType::TINY_PIECES:
        shop::SetSprite(ImageIcon, shop::At(SpriteTinyShipItem, offer.Id));
        shop::SetText(TextCurrentValue, std::to_string(PiecesOf(p.TinyParts, offer.Id)) + "/40");
        break;
    case OfferType::CORE_PIECES:
        shop::SetSprite(ImageIcon, shop::At(PowerCore, offer.Id));
        shop::SetText(TextCurrentValue, std::to_string(PiecesOf(p.PowerCoreParts, offer.Id)) + "/40");
        break;
    }
    shop::Show(GoPurchased, offer.IsPurchased);
    shop::Show(GoAvaiable, !offer.IsPurchased);
    shop::SetText(TextPrice, std::to_string(offer.Price));
    shop::SetText(TextValue, fmt::format("+{}", offer.Value));
}

// Pays for and grants the card's offer. The order matters: a failed payment returns before
// anything has changed, and after a successful one the offer is marked as bought before the grant
// and the effects. Returns true when the purchase went through.
bool ItemOfferProduct::Buy() {
    OfferInfo* offer = Live();
    if (!offer || offer->IsPurchased) return false;
    if (!GameController::Purchase(false, offer->Price)) return false;
    offer->IsPurchased = true;
    Profile& p = shop::Player();
    DialogManager* dialogs = Dialogs();
    // The flights start where the player confirmed: the confirmation dialog's icon.
    DialogConfirmPurchase* confirm = dialogs ? dialogs->DialogConfirmPurchase() : nullptr;
    // Falls back to the card's button, or to the origin, when the dialog has no icon to start
    // from.
    glm::vec2 from = Button ? glm::vec2(Button->transform().Position()) : glm::vec2(0.0f);
    if (confirm && confirm->ImageIcon) from = glm::vec2(confirm->ImageIcon->transform().Position());
    // At most 20 icons fly, however large the amount: an offer of 50 adds 50 but sends 20.
    auto fly = [&](engine::Sprite* sprite, int tab) {
        if (dialogs && sprite)
            dialogs->StartMoneyEffect(from, sprite, TabButtonPosition(tab), std::min(offer->Value, 20));
    };
    // The id is the index into the part list of the offer's kind and is checked before use.
    auto piece = [&](std::vector<Part>& parts) {
        if (offer->Id >= 0 && static_cast<size_t>(offer->Id) < parts.size())
            AddSaturated(parts[static_cast<size_t>(offer->Id)].Piece, offer->Value);
    };
    switch (offer->OfferType) {
    case OfferType::SUPER_BOX:
        AddSaturated(p.NumSuperBox, offer->Value);
        // The box screen opens right after the box is added to the profile, so the new box is
        // already counted there.
        if (dialogs)
            if (DialogOpenBox* box = dialogs->DialogOpenBox()) box->Show(1);
        break;
    case OfferType::KEY:
        AddSaturated(p.NumKey, offer->Value);
        fly(SpriteKey.Get(), 2);
        break;
    case OfferType::SHIP_PIECES:
        piece(p.ShipParts);
        break;
    case OfferType::TINY_PIECES:
        piece(p.TinyParts);
        break;
    case OfferType::CORE_PIECES:
        piece(p.PowerCoreParts);
        break;
    }
    // Relies on the order of the enum: the three piece kinds must be numbered from SHIP_PIECES up,
    // with SUPER_BOX and KEY below it. A new kind that isn't made of pieces has to go below as
    // well, or it would send a piece flight to tab 1.
    if (offer->OfferType >= OfferType::SHIP_PIECES) fly(PiecesBadge(confirm), 1);
    // Redraws the card from its entry, which now shows it as purchased and with the new stock.
    SetOfferInfo(*offer);
    return true;
}

// --- ShopPanel -------------------------------------------------------------------------------

void ShopPanel::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonVipInfo", ButtonVipInfo);
    v.Field("TextTimeReset", TextTimeReset);
    v.Field("ScrollRect", ScrollRect);
    v.Field("FreeGiftImage", FreeGiftImage);
    v.Field("GoClaimGift", GoClaimGift);
    v.Field("GoClaimedGift", GoClaimedGift);
    v.Field("ButtonFreeGift", ButtonFreeGift);
    v.Field("TextValue", TextValue);
    v.Field("ButtonBuyCoin1", ButtonBuyCoin1);
    v.Field("ButtonBuyCoin2", ButtonBuyCoin2);
    v.Field("ButtonBuyCoin3", ButtonBuyCoin3);
    v.Field("ButtonBuyDiamond", ButtonBuyDiamond);
    v.Field("ProductItemSale", ProductItemSale);
    v.Field("ProductPremium", ProductPremium);
    v.Field("ItemOfferProducts", ItemOfferProducts);
    v.Field("IconPrize", IconPrize);
    v.Field("BoxsSprite", BoxsSprite);
    v.Field("IconPackage", IconPackage);
}

void ShopPanel::Awake() {
    GameState::Awake();
    GameController::PurchaseGranted.Connect(*this,
                                            [this](const PurchaseGrant& grant) { OnPurchaseGranted(grant); });
}

// Presents a finished grant and adds nothing to the profile itself. The starter package and the
// offer package have their own presentation and return early; other products share the success
// dialog and the VIP check, and premium then also closes its dialog and leaves the shop page.
void ShopPanel::OnPurchaseGranted(const PurchaseGrant& grant) {
    DialogManager* dialogs = Dialogs();
    ::MainController* main = GameState::MainController();
    ::Home* home = main ? main->Home.Get() : nullptr;
    if (grant.ProductId == PurchaseController::StarterPackage) {
        if (dialogs)
            if (DialogStarterPackage* d = dialogs->DialogStarterPackage()) d->Hide();
        if (home) shop::Show(home->ButtonStarterPackage, false);
        if (dialogs)
            if (DialogPurchaseSuccess* d = dialogs->DialogPurchaseSuccess())
                d->Show(grant.Gems, grant.VipPoints, DialogPurchaseSuccess::STARTER_ICON);
        return;
    }
    if (grant.ProductId == PurchaseController::OfferPackage) {
        // The evolution screens show the new rank; here the bursts.
        if (dialogs) {
            dialogs->StartCoinEffect(glm::vec2(0.0f));
            dialogs->StartGemEffect(glm::vec2(0.0f));
        }
        return;
    }
    // Marks the sale card as bought only when the grant says that the sale was applied, not for
    // each purchase of that product.
    if (grant.SaleApplied)
        if (::ProductItemSale* sale = ProductItemSale.Get()) sale->SetPurchase(true);
    if (dialogs)
        if (DialogPurchaseSuccess* d = dialogs->DialogPurchaseSuccess())
            d->Show(grant.Gems, grant.VipPoints, grant.CatalogueId);
    if (home) home->CheckVipWarning();
    if (grant.ProductId == PurchaseController::ProductPremium) {
        if (dialogs)
            if (DialogPremium* d = dialogs->DialogPremium()) d->Hide();
        if (home) home->InitPremium();
        shop::Show(ProductPremium, false);
    }
}

void ShopPanel::Start() {
    GameState::Start();
    shop::Wire(ButtonVipInfo, this, [](ShopPanel&) {
        if (DialogManager* d = Dialogs())
            if (DialogVip* vip = d->DialogVip()) vip->Show(1);
    });
    shop::Wire(ButtonFreeGift, this, [](ShopPanel& s) { s.ClaimFreeGift(); });
    shop::Wire(ButtonBuyCoin1, this, [](ShopPanel& s) { s.BuyCoins(0); });
    shop::Wire(ButtonBuyCoin2, this, [](ShopPanel& s) { s.BuyCoins(1); });
    shop::Wire(ButtonBuyCoin3, this, [](ShopPanel& s) { s.BuyCoins(2); });
    shop::Wire(ButtonBuyDiamond, this, [](ShopPanel& s) {
        // The video ends long after the press, so the callback keeps a Ref to the page. The gems
        // depend just on a finished video and are added even if the page is gone by then; the page
        // is needed only as the starting point of the effect.
        engine::Ref<ShopPanel> held(&s);
        QelAdManager::Instance().ShowRewardVideo([held](QelShowResult result) {
            if (result != QelShowResult::Finished) return;
            AddSaturated(shop::Player().Gem, FREE_GEMS);
            if (ShopPanel* shopPage = held.Get())
                if (DialogManager* d = Dialogs())
                    d->StartGemEffect(shop::PositionOf(shopPage->ButtonBuyDiamond));
        });
    });
    if (ProductItem* premium = ProductPremium.Get()) {
        // The product id comes from PurchaseController and replaces the one authored on the card,
        // before the price is set.
        premium->ProductId = PurchaseController::ProductPremium;
        premium->SetPrice();
    }
}

void ShopPanel::Open() {
    GameState::Open();
    if (::MainController* main = GameState::MainController()) main->ShowSwipeMenu(true);
    // Hides the button's whole parent, not just the button, once the player has a VIP rank.
    if (engine::Button* b = ButtonVipInfo.Get())
        if (engine::Transform* parent = b->transform().Parent())
            parent->gameObject().SetActive(shop::Player().VipRank <= 0);
    // The new day is set up before RefreshInfo, so the page draws today's gift, sale and offers
    // straight away.
    if (DataManager::Instance().NextDay()) DataManager::Instance().InitDaily();
    RefreshInfo();
    shop::Show(ProductPremium, !shop::Game().IsPremium);
}

// Changes the day while the page is in use. The daily data comes first, since the redraw at the
// end reads it.
void ShopPanel::RollOver() {
    DataManager::Instance().InitDaily();
    if (::MainController* main = GameState::MainController()) main->CheckDailyPremium();
    RefreshInfo();
}

void ShopPanel::Update() {
    // Works about once a second. Dropping the remainder does no harm, because the countdown is
    // computed from the clock each time and errors don't add up.
    _time += engine::Time::deltaTime();
    if (_time < 1.0f) return;
    _time = 0.0f;
    const DateTime now = GameClock::Now();
    // Takes today's date at 0:00 and adds one day, which also carries over the end of a month or
    // year. At 23:30:00 the difference is 1800 s; the cast drops fractions of a second.
    const DateTime midnight = DateTime(now.Year(), now.Month(), now.Day()).AddDays(1);
    shop::SetText(TextTimeReset,
                  TextData::Format(TextData::RESET_QUEST2, FormatUtil::FormatTime(static_cast<int64_t>(
                                                               (midnight - now).TotalSeconds()))));
    // Catches midnight passing while the shop stays open, at the next tick.
    if (DataManager::Instance().NextDay()) RollOver();
}

// Redraws the whole page from the saved game; run it after any change to the daily data.
void ShopPanel::RefreshInfo() {
    DataGame& game = shop::Game();
    shop::Show(GoClaimGift, !game.IsClaimedGiftDaily);
    shop::Show(GoClaimedGift, game.IsClaimedGiftDaily);
    engine::Sprite* gift = nullptr;
    // The gift ids are the same as in ClaimFreeGift: 0 coins, 1 gems, 2 energy, anything else a
    // normal box. The two switches must stay in step, or the picture would promise a different
    // gift from the one paid.
    switch (game.DailyGiftId) {
    case 0:
        gift = shop::At(IconPrize, 6);
        break;
    case 1:
        gift = shop::At(IconPrize, 10);
        break;
    case 2:
        gift = shop::At(IconPrize, 12);
        break;
    default:
        gift = shop::At(BoxsSprite, 0);
        break;
    }
    shop::SetSprite(FreeGiftImage, gift);
    shop::SetText(TextValue, fmt::format("+{}", game.DailyGiftValue));

    if (::ProductItemSale* sale = ProductItemSale.Get()) {
        const ::ProductInfo* product = DataManager::Instance().GetProductInfo(game.ProductSale);
        // The sale card needs a catalogue entry and an id that PurchaseController knows as a
        // product. Premium is left out, as it has its own card.
        const bool onSale = product && PurchaseController::IsProduct(game.ProductSale) &&
                            game.ProductSale != PurchaseController::ProductPremium;
        sale->gameObject().SetActive(onSale);
        if (onSale) {
            sale->ProductId = product->ProductId;
            sale->Value = product->Value;
            sale->VipPoint = product->VipPoint;
            sale->Price = product->Price;
            shop::SetText(sale->TextOldValue, FormatUtil::FormatMoneyDetail(product->Value));
            // The product is widened to 64 bits before multiplying, so a large pack times the
            // factor cannot overflow int. A factor below 1 counts as 1; a value of 500 with factor
            // 3 shows 1500.
            shop::SetText(sale->TextValue,
                          FormatUtil::FormatMoneyDetail(static_cast<int64_t>(product->Value) *
                                                        std::max(1, game.SaleValue)));
            shop::SetText(sale->TextVipPoint, fmt::format("+{} VIP POINT", product->VipPoint));
            shop::SetText(sale->TextSale, fmt::format("x{}", game.SaleValue));
            shop::SetSprite(sale->ImageIcon, shop::At(IconPackage, product->Id));
            sale->SetPurchase(game.PurchaseSale);
            sale->SetPrice();
        }
    }
    std::vector<ProductItem*> products;
    gameObject().GetComponentsInChildren(products, true);
    for (ProductItem* item : products)
        item->SetPrice();
    // Draws new offers when there are none, before the cards below are tied to their entries.
    if (!game.OfferInfos || game.OfferInfos->empty()) DataManager::Instance().RandomItemOffer();
    for (size_t i = 0; i < ItemOfferProducts.size(); ++i)
        if (ItemOfferProduct* item = ItemOfferProducts[i].Get()) {
            // The card's place in the row picks its offer. A card past the end of the list is not
            // redrawn, and Live returns null for it, so pressing it does nothing.
            item->Index = static_cast<int>(i);
            if (game.OfferInfos && i < game.OfferInfos->size()) item->SetOfferInfo((*game.OfferInfos)[i]);
        }
}

// Pays today's gift and returns true, or returns false when it was already claimed.
bool ShopPanel::ClaimFreeGift() {
    DataGame& game = shop::Game();
    // A claim across midnight belongs to the new day: roll over first, then pay that day's gift.
    if (DataManager::Instance().NextDay()) RollOver();
    // Checked after the roll-over, because the flag belongs to the day and a new day brings its
    // own gift.
    if (game.IsClaimedGiftDaily) return false;
    // The claim is recorded before the payout, so a second call on the same day is turned away
    // above.
    game.IsClaimedGiftDaily = true;
    shop::Show(GoClaimGift, false);
    shop::Show(GoClaimedGift, true);
    Profile& p = game.PlayerProfile;
    DialogManager* dialogs = Dialogs();
    const glm::vec2 from = shop::PositionOf(ButtonFreeGift);
    switch (game.DailyGiftId) {
    case 0:
        AddSaturated(p.Coin, game.DailyGiftValue);
        if (dialogs) dialogs->StartCoinEffect(from);
        break;
    case 1:
        AddSaturated(p.Gem, game.DailyGiftValue);
        if (dialogs) dialogs->StartGemEffect(from);
        break;
    case 2:
        AddSaturated(p.Energy, game.DailyGiftValue);
        if (dialogs) dialogs->StartEnergyEffect(from);
        break;
    default:
        engine::Log::Info("领取箱子");
        // The box is added before its screen opens, as with the super box offer.
        AddSaturated(p.NumNormalBox, game.DailyGiftValue);
        if (dialogs)
            if (DialogOpenBox* box = dialogs->DialogOpenBox()) box->Show(0);
        break;
    }
    // With the gift taken, the shop's reminder dot goes out.
    if (::MainController* main = GameState::MainController())
        if (engine::Image* dot = main->DotShop.Get()) dot->gameObject().SetActive(false);
    if (auto* analytics = GameController::AnalyticsController.Get()) analytics->LogEvent("claim_free_gift");
    return true;
}

// Exchanges gems for coin pack 0, 1 or 2. The range check comes first because pack indexes both
// the price and the coin table, and a failed payment returns false with no coins added.
bool ShopPanel::BuyCoins(int pack) {
    if (pack < 0 || pack > 2) return false;
    if (!GameController::Purchase(false, COIN_PACK_GEMS[static_cast<size_t>(pack)])) return false;
    AddSaturated(shop::Player().Coin, COIN_PACK_COINS[static_cast<size_t>(pack)]);
    // The coins burst from the button of the pack that was bought.
    const engine::Ref<engine::Button>& b = pack == 0   ? ButtonBuyCoin1
                                           : pack == 1 ? ButtonBuyCoin2
                                                       : ButtonBuyCoin3;
    if (DialogManager* d = Dialogs()) d->StartCoinEffect(shop::PositionOf(b));
    return true;
}
