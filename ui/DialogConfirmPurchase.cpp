/*
 * Builds the confirmation for an item offer from its type, Id, value and price, and runs the
 * caller's purchase step on OK. Show stores that step, picks the icon and takes the wording from
 * Describe, which adds the player's present stock to the name. The wording is fixed when Show
 * runs, so counts that change later appear only at the next Show. Payment and delivery are left
 * entirely to the stored step.
 */
#include "ui/DialogConfirmPurchase.h"

#include "data/TextData.h"
#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(DialogConfirmPurchase);

namespace {
// An id that is negative or past the end of the saved parts counts as 0 pieces, so an offer for
// something the player has no record of can still be described.
int PiecesOf(const std::vector<Part>& parts, int id) {
    return id >= 0 && static_cast<size_t>(id) < parts.size() ? parts[static_cast<size_t>(id)].Piece : 0;
}
// The owned count over the goal, coloured (the markup itself stays as it is: only words are
// upper-cased).
std::string Counter(int have, int of) {
    return fmt::format(" <color=#FF8700>{}/{}</color>", have, of);
}
std::string Upper(std::string text) {
    // std::toupper is undefined for negative values other than EOF, and plain char may be signed,
    // so each byte goes in as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
} // namespace

void DialogConfirmPurchase::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonCancel", ButtonCancel);
    v.Field("ButtonOk", ButtonOk);
    v.Field("TextDes", TextDes);
    v.Field("TextValue", TextValue);
    v.Field("GoPieces", GoPieces);
    v.Field("SpriteKey", SpriteKey);
    v.Field("ImageIcon", ImageIcon);
    v.Field("BoxsSprite", BoxsSprite);
    v.Field("SpriteShipItem", SpriteShipItem);
    v.Field("SpriteTinyShipItem", SpriteTinyShipItem);
    v.Field("PowerCore", PowerCore);
}

void DialogConfirmPurchase::Start() {
    Popup::Start();
    shop::Wire(ButtonOk, this, [](DialogConfirmPurchase& d) {
        // The step is copied out first and run after Hide, so it can show another dialog, or this
        // one again, without being closed by this press. An empty step just closes the dialog.
        auto call = d._callBack;
        d.Hide();
        if (call) call();
    });
    shop::Wire(ButtonCancel, this, [](DialogConfirmPurchase& d) { d.Hide(); });
}

// Joins the upper-cased name with the owned count over the goal, 20 for keys and 40 for pieces.
// With 12 pieces of a ship, the text is its name, then "SHIP PIECES", then 12/40 in colour. A
// super box has no counter, and a type outside the cases gives an empty text.
std::string DialogConfirmPurchase::Describe(const OfferInfo& offer) {
    const Profile& p = shop::Player();
    auto name = [](auto list, int id) { return std::string(TextData::At(list, id)); };
    switch (offer.OfferType) {
    case OfferType::SUPER_BOX:
        return Upper(name(TextData::BOXS_NAME, 1));
    case OfferType::KEY:
        return Upper(name(TextData::BOXS_NAME, 2) + " KEY") + Counter(p.NumKey, 20);
    case OfferType::SHIP_PIECES:
        return Upper(name(TextData::SHIP_NAME, offer.Id) + " Ship PIECES") +
               Counter(PiecesOf(p.ShipParts, offer.Id), 40);
    case OfferType::TINY_PIECES:
        return Upper(name(TextData::TINY_NAME, offer.Id) + " Sub Ship PIECES") +
               Counter(PiecesOf(p.TinyParts, offer.Id), 40);
    case OfferType::CORE_PIECES:
        return Upper(name(TextData::POWERCORE_NAME, offer.Id) + " PIECES") +
               Counter(PiecesOf(p.PowerCoreParts, offer.Id), 40);
    }
    return "";
}

void DialogConfirmPurchase::Show(const OfferInfo& offerInfo, std::function<void()> callBack) {
    Popup::Show();
    _offerInfo = offerInfo;
    _callBack = std::move(callBack);
    // The pieces marker is shown for ship, tiny ship and core pieces, and hidden for the super box
    // and the key.
    const bool pieces = offerInfo.OfferType != OfferType::SUPER_BOX && offerInfo.OfferType != OfferType::KEY;
    shop::Show(GoPieces, pieces);
    engine::Sprite* icon = nullptr;
    switch (offerInfo.OfferType) {
    case OfferType::SUPER_BOX:
        // Index 1 is the super box, matching the index Describe uses in BOXS_NAME; the two must
        // stay in step.
        icon = shop::At(BoxsSprite, 1);
        break;
    case OfferType::KEY:
        icon = SpriteKey.Get();
        break;
    case OfferType::SHIP_PIECES:
        icon = shop::At(SpriteShipItem, offerInfo.Id);
        break;
    case OfferType::TINY_PIECES:
        icon = shop::At(SpriteTinyShipItem, offerInfo.Id);
        break;
    case OfferType::CORE_PIECES:
        icon = shop::At(PowerCore, offerInfo.Id);
        break;
    }
    shop::SetSprite(ImageIcon, icon);
    shop::SetText(TextDes, Describe(offerInfo));
    // The price goes on the OK button's own label as a bare number, while TextValue shows the
    // amount bought, such as "+5".
    if (engine::Button* b = ButtonOk.Get())
        if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>(true))
            label->SetText(std::to_string(offerInfo.Price));
    shop::SetText(TextValue, fmt::format("+{}", offerInfo.Value));
}
