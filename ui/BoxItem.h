#pragma once
// One reward cell of the box opening: a background (plain for boosters, coins and gems; a
// pieces frame for keys and part pieces), the reward's icon, its amount and, for a top draw,
// a glow.
#include "app/BaseController.h"
#include "data/BoxItemInfo.h"
#include "ui/ShopUtil.h"

class BoxItem : public BaseController {
    SKYVANE_COMPONENT(BoxItem)
public:
    engine::Ref<engine::Image> ImageBackground, ImagIcon;
    engine::Ref<engine::GameObject> ImagePiece, GoEfect;
    engine::Ref<engine::Text> TextAmount;
    engine::AssetRef<engine::Sprite> SpriteBkgNormal, SpriteBkgPieces;
    // Icons: by BoxItemType 0..8, then the part pictures by part id.
    shop::Sprites IconRewardBox, SpriteShipItem, SpriteTinyShipItem, PowerCore;

    void Visit(engine::FieldVisitor& v) override;
    void SetInfo(const BoxItemInfo& info, bool isEffect);
};
