/*
 * Fills one reward cell from a BoxItemInfo: the kind chooses the frame, the icon list and the
 * piece mark, while the id chooses the picture for part pieces.
 */
#include "ui/BoxItem.h"

#include "data/FormatUtil.h"
#include "engine/ComponentRegistry.h"
#include "ui/DialogBox.h"

SKYVANE_REGISTER_COMPONENT(BoxItem);

void BoxItem::Visit(engine::FieldVisitor& v) {
    v.Field("ImageBackground", ImageBackground);
    v.Field("ImagePiece", ImagePiece);
    v.Field("ImagIcon", ImagIcon);
    v.Field("TextAmount", TextAmount);
    v.Field("SpriteBkgNormal", SpriteBkgNormal);
    v.Field("SpriteBkgPieces", SpriteBkgPieces);
    v.Field("GoEfect", GoEfect);
    v.Field("IconRewardBox", IconRewardBox);
    v.Field("SpriteShipItem", SpriteShipItem);
    v.Field("SpriteTinyShipItem", SpriteTinyShipItem);
    v.Field("PowerCore", PowerCore);
}

void BoxItem::SetInfo(const BoxItemInfo& info, bool isEffect) {
    const int kind = info.BoxItemType;
    // Depends on the order of BoxItemType: kinds before KEY get the plain frame, KEY and those
    // after it the pieces frame. The piece mark further down starts after KEY, so a key has the
    // frame without the mark. A new kind must be placed with both comparisons in mind.
    shop::SetSprite(ImageBackground, kind < static_cast<int>(BoxItemType::KEY) ? SpriteBkgNormal.Get()
                                                                               : SpriteBkgPieces.Get());
    engine::Sprite* icon = nullptr;
    switch (static_cast<BoxItemType>(kind)) {
    case BoxItemType::SHIP_PIECES:
        icon = shop::At(SpriteShipItem, info.Id);
        break;
    case BoxItemType::TINYSHIP_PIECES:
        icon = shop::At(SpriteTinyShipItem, info.Id);
        break;
    case BoxItemType::POWERCORE_PIECES:
        icon = shop::At(PowerCore, info.Id);
        break;
    // Other kinds have no part id, so the kind itself is the index into IconRewardBox.
    default:
        icon = shop::At(IconRewardBox, kind);
        break;
    }
    shop::SetSprite(ImagIcon, icon);
    shop::Show(ImagePiece, kind > static_cast<int>(BoxItemType::KEY));
    shop::SetText(TextAmount, FormatUtil::FormatMoneyDetail(info.Amount));
    shop::Show(GoEfect, isEffect);
}
