#pragma once
// The scene registry of item and effect templates and of the sprites and skeletons the screens
// pick by id. It makes every item on the play field (coins, power-ups, ship, wing-ship, drone,
// regen and aura items) and the small reward flashes of the dialog layer.
//
// Reached as GameController::PrefabController: a copy in the "Play" scene registers itself
// there while no other is live.
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine
class ItemObject;
class Part;
class MatchContext;

// A look for UI images and skeletons (the locked grey look, or the plain one). The engine has no
// shader materials; this is what the screens apply.
struct UiMaterial {
    bool Grey = false;
    void Visit(engine::FieldVisitor& v) { v.Field("Grey", Grey); }
};

class PrefabController : public engine::Component {
    SKYVANE_COMPONENT(PrefabController)
public:
    using Template = engine::AssetRef<engine::GameObject>;
    using SpriteRef = engine::AssetRef<engine::Sprite>;
    using Sprites = std::vector<SpriteRef>;
    using SkeletonRef = engine::AssetRef<engine::SkeletonData>;

    // Player templates (copies of those of Player).
    std::vector<Template> PrefabMainFightter, PrefabTinyShip, PrefabPowercore, PrefabDrones;

    // Item and effect templates.
    Template CoinPrefab, PowerUpPrefab, ShipItemPrefab, TinyItemPrefab, DroneItemPrefab, AuraItemPrefab,
        RegenItemPrefab, StunEffect, StarEffectPrefab, PowerUpEffect;
    // What one coin of an enemy's GoldEarn is worth when picked up: the count of coin pieces
    // stays GoldEarn, so a stage can pay more without filling the screen with coins.
    float CoinValue = 1;

    // Power-core sprites by rank (0, 1, 2 and above), each indexed by core id.
    Sprites PowerCore, PowerCore1, PowerCore2;
    // Item sprites by id.
    Sprites SpriteDroneItem, SpriteShipItem, SpriteTinyShipItem;

    // User-interface sprites.
    Sprites SpritesCardCommon, SpritesCardRare, SpritesCardLegend, SpritesVip;
    SpriteRef SpriteStarYSmall, SpriteStarBSmall, SpriteBkgPartItem, SpriteBkgPartItemLock;
    Sprites SpriteCharacters, SpriteAvatar, QuestSprites, IconBoosterSprites, IconPrize, IconPackage,
        IconRewardBox, BoxsSprite;

    // Skill icons.
    Sprites SpriteMainShipSkill;
    SpriteRef SpriteMainShipSkillS, SpriteMainShipSkillSS;
    Sprites SpriteTinyShipSkill;
    SpriteRef SpriteTinyShipSkillS, SpriteTinyShipSkillSS;
    Sprites SpritePowerCoreSkill;
    SpriteRef SpritePowerCoreSkillS, SpritePowerCoreSkillSS;

    // Skeleton data: the assembly skeletons by ship id, the in-match ones by ship rank, the wings.
    std::vector<SkeletonRef> ShipsConstructAsset, ShipsIngameAsset;
    SkeletonRef TinyAsset;

    // Looks: ScaleScaleMaterial is the locked (grey) look, NormalSpinMaterial the plain one.
    UiMaterial ScaleScaleMaterial{true};
    UiMaterial NormalSpinMaterial{false};

    // The registered controller (GameController::PrefabController), or null.
    static PrefabController* Instance();

    // `goldPiece` coins together worth `value`, popping out around `position`, each added to
    // the match's ListItem (when there is one); MatchData.AllCoin += value. No coins for goldPiece <= 0.
    void CreateCoins(float value, glm::vec3 position, int goldPiece, ::MatchContext* playController);
    // Each returns the new item (null when the template is missing). The caller adds it to
    // MatchContext::ListItem.
    ItemObject* CreatePowerUp(glm::vec3 position, bool isMove);
    ItemObject* CreateShipItem(glm::vec3 position, int id);
    ItemObject* CreateTinyShipItem(glm::vec3 position, int id);
    ItemObject* CreateDroneItem(glm::vec3 position, int id);
    ItemObject* CreateRegenItem(glm::vec3 position);
    ItemObject* CreateAuraItem(glm::vec3 position);

    // The reward flashes of the dialog layer: a flash 0.5 above `rectTransform`, and a star
    // flying to the slot `rectTransform` after `delay` seconds.
    void StartPowupEffect(engine::RectTransform* rectTransform);
    void StartStarEffect(engine::RectTransform* rectTransform, float delay);

    // PowerCore[id] for rank 0, PowerCore1[id] for rank 1, PowerCore2[id] above. Null when
    // the id is outside the table.
    engine::Sprite* GetPowerCoreSprite(int rank, int id) const;
    // By the part's Type (0 ship, 1 wing, 2 core): skill 0 the per-id icon, 1 the S icon, 2 the
    // SS icon; anything else SpriteMainShipSkillS.
    engine::Sprite* GetSkillSprite(const Part& part, int skillId) const;

    void Awake() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    ItemObject* CreateItem(const Template& prefab, glm::vec3 position, const char* what);
    static engine::Sprite* At(const Sprites& sprites, int index);
    // The dialog layer the reward flashes go under (DialogManager.ParentDialog), or null.
    static engine::RectTransform* DialogLayer();
};
