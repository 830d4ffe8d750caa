#pragma once
// The pictures of the parts the home screens show, in one place: power cores by rank and id,
// skill icons, pieces, pilot portraits, the ships' construct skeletons, the wing-ship skeleton,
// card pictures by type and level and the drone skeleton. One lives in the main scene; the
// upgrade and cards pages and their dialogs find it with Current().
#include "app/BaseController.h"
#include "engine/AssetRef.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"

#include <vector>

class Part;
namespace engine {
class Image;
class SkeletonGraphic;
} // namespace engine

class PartArt : public BaseController {
    SKYVANE_COMPONENT(PartArt)
public:
    using Sprites = std::vector<engine::AssetRef<engine::Sprite>>;

    Sprites PowerCoreSprites;   // rank x 4 + id
    Sprites ShipSkillSprites;   // skill 0 of each ship (by id), then the rank-S and rank-SS skills
    Sprites TinySkillSprites;   // the same for wing ships
    Sprites CoreSkillSprites;   // the same for power cores
    Sprites AvatarSprites;      // pilot portrait per main ship
    Sprites SpriteShipItem;     // a ship's piece, by id
    Sprites SpriteTinyShipItem; // a wing ship's piece, by id
    Sprites PowerCore;          // a power core's piece, by id
    Sprites SpritesCardCommon, SpritesCardRare, SpritesCardLegend;           // by card type
    Sprites VipSprites;                                                      // by VIP rank
    std::vector<engine::AssetRef<engine::SkeletonData>> ShipsConstructAsset; // by ship id
    engine::AssetRef<engine::SkeletonData> TinyAsset;
    engine::AssetRef<engine::SkeletonData> DroneAsset;

    void Visit(engine::FieldVisitor& v) override;

    static PartArt* Current();

    // Null where the list has no such entry; ranks and ids outside their lists give null, never a crash.
    engine::Sprite* GetPowerCoreSprite(int rank, int id) const;
    engine::Sprite* GetSkillSprite(const Part& part, int skillId) const;
    engine::Sprite* GetPieceSprite(const Part& part) const;
    engine::Sprite* GetAvatar(int shipId) const;
    engine::Sprite* GetCardSprite(int cardType, int level) const;
    engine::Sprite* GetVipSprite(int index) const;
    engine::SkeletonData* GetConstruct(int shipId) const;

    static engine::Sprite* At(const Sprites& list, int index);

    // Shows `part` at `rank` in the one view of its kind (main ship: its construct skeleton
    // with the rank's skin; wing ship: the wing skeleton's skin; power core: its picture) and
    // hides the other two. Any view may be absent.
    void ShowPart(const Part& part, int rank, engine::SkeletonGraphic* ship, engine::SkeletonGraphic* tiny,
                  engine::Image* core) const;
};
