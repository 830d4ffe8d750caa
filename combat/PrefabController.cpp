/*
 * Spawns the item and effect objects of a match from authored templates and looks up sprites by
 * id. The item makers all go through CreateItem, which returns null when no usable item came out,
 * so each maker must check before it sets an id, a sprite or a tally. Sprite tables are read
 * through At, which turns a bad index into null. The running totals go to DataManager's MatchData,
 * while the dialog-layer effects touch neither the match nor its totals. Awake claims the shared
 * GameController::PrefabController slot and OnDestroy gives it up.
 */
#include "combat/PrefabController.h"
#include "combat/MatchContext.h"
#include "engine/ComponentRegistry.h"

#include "app/GameController.h"
#include "combat/ItemObject.h"
#include "combat/PowerUpEffect.h"
#include "combat/StarEffect.h"
#include "data/DataManager.h"
#include "data/Part.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "ui/DialogManager.h"

SKYVANE_REGISTER_COMPONENT(PrefabController);

namespace {
// How far the coins of one death spread per piece, before the pop-out's own
// jitter.
constexpr float COIN_SPREAD_PER_PIECE = 0.06f;
} // namespace

PrefabController* PrefabController::Instance() {
    return GameController::PrefabController.Get();
}

void PrefabController::Awake() {
    // The first copy to wake keeps the slot. A later one stays unregistered, so Instance() does
    // not change under callers while the first is live.
    if (!GameController::PrefabController) GameController::PrefabController = this;
}

void PrefabController::OnDestroy() {
    // Only the registered copy clears the slot. Without the test, destroying a spare copy would
    // unregister the one still in use.
    if (GameController::PrefabController.Get() == this) GameController::PrefabController.Reset();
}

// Shared by the item makers. `what` only names the kind of item in the warnings. Null means either
// that the template is missing or that its instance carries no ItemObject; both are logged here,
// so callers need not log again.
ItemObject* PrefabController::CreateItem(const Template& prefab, glm::vec3 position, const char* what) {
    const engine::GameObject* source = prefab.Get();
    if (!source) {
        engine::Log::Warning("PrefabController: no {} template", what);
        return nullptr;
    }
    // Passing the template's own local rotation keeps an authored tilt, which a fixed rotation
    // would lose.
    engine::GameObject* obj = engine::Instantiate(source, position, source->transform().LocalRotation());
    ItemObject* item = obj ? obj->GetComponent<ItemObject>() : nullptr;
    if (!item) {
        engine::Log::Warning("PrefabController: the {} template '{}' has no ItemObject", what, prefab.Path);
        // An instance without an ItemObject could not be returned to the caller, so it is
        // destroyed instead of being left in the scene.
        if (obj) engine::Destroy(obj);
    }
    return item;
}

// Scales `value` by CoinValue, then splits it evenly over the pieces. With value 10, CoinValue 2
// and goldPiece 5 the total is 20, each coin is worth 4, and the spread is 5 * 0.06 = 0.3, so each
// target lies within 0.3 of `position` on x and y. More pieces scatter wider, and z stays the
// same.
void PrefabController::CreateCoins(float value, glm::vec3 position, int goldPiece,
                                   ::MatchContext* playController) {
    value *= CoinValue;
    // This test also guards the division below against a count of zero.
    if (goldPiece > 0) {
        float spread = goldPiece * COIN_SPREAD_PER_PIECE;
        float pieceValue = value / static_cast<float>(goldPiece);
        for (int i = 0; i < goldPiece; ++i) {
            ItemObject* coin = CreateItem(CoinPrefab, position, "coin");
            // Every piece uses the same template, so after one failure the rest would only repeat
            // the warning.
            if (!coin) break;
            coin->Value = pieceValue;
            glm::vec3 to = position + glm::vec3(engine::Random::Range(-spread, spread),
                                                engine::Random::Range(-spread, spread), 0.0f);
            coin->OnStartMove(to);
            // Coins are listed here because this method returns nothing; the other makers hand
            // their item back for the caller to list.
            if (playController) playController->ListItem.emplace_back(coin);
        }
    }
    // Added once, after scaling and outside the loop, so the tally counts coins when they are
    // dropped, not when they are picked up, and does not depend on how many pieces were made.
    DataManager::Instance().MatchData.AllCoin += value;
}

ItemObject* PrefabController::CreatePowerUp(glm::vec3 position, bool isMove) {
    ItemObject* item = CreateItem(PowerUpPrefab, position, "power-up");
    // The target is the spawn point itself. With isMove false the item is returned without its
    // movement started.
    if (item && isMove) item->OnStartMove(position);
    if (item) DataManager::Instance().MatchData.AllPowerUp += 1;
    return item;
}

// The id is stored even when it has no sprite. In that case the item keeps the look of its
// template, so an id beyond SpriteShipItem still gives an item.
ItemObject* PrefabController::CreateShipItem(glm::vec3 position, int id) {
    ItemObject* item = CreateItem(ShipItemPrefab, position, "ship item");
    if (!item) return nullptr;
    item->Id = id;
    if (engine::Sprite* s = At(SpriteShipItem, id))
        if (auto* r = item->SpriteRenderer.Get()) r->SetSprite(s);
    item->OnStartMove(position);
    return item;
}

// Works as CreateShipItem does, with the wing-ship template and sprite table.
ItemObject* PrefabController::CreateTinyShipItem(glm::vec3 position, int id) {
    ItemObject* item = CreateItem(TinyItemPrefab, position, "wing-ship item");
    if (!item) return nullptr;
    item->Id = id;
    if (engine::Sprite* s = At(SpriteTinyShipItem, id))
        if (auto* r = item->SpriteRenderer.Get()) r->SetSprite(s);
    item->OnStartMove(position);
    return item;
}

// Again the same steps, with the drone template and sprite table.
ItemObject* PrefabController::CreateDroneItem(glm::vec3 position, int id) {
    ItemObject* item = CreateItem(DroneItemPrefab, position, "drone item");
    if (!item) return nullptr;
    item->Id = id;
    if (engine::Sprite* s = At(SpriteDroneItem, id))
        if (auto* r = item->SpriteRenderer.Get()) r->SetSprite(s);
    item->OnStartMove(position);
    return item;
}

// Takes no id and does not call OnStartMove, unlike the ship, wing-ship and drone makers. AllRegen
// grows only when an item was really made.
ItemObject* PrefabController::CreateRegenItem(glm::vec3 position) {
    ItemObject* item = CreateItem(RegenItemPrefab, position, "regen item");
    if (item) DataManager::Instance().MatchData.AllRegen += 1;
    return item;
}

// Follows CreateRegenItem, but the tally it raises is AllSuper.
ItemObject* PrefabController::CreateAuraItem(glm::vec3 position) {
    ItemObject* item = CreateItem(AuraItemPrefab, position, "aura item");
    if (item) DataManager::Instance().MatchData.AllSuper += 1;
    return item;
}

// Null both when there is no dialog manager and when the manager has no layer set, so callers have
// one case to handle.
engine::RectTransform* PrefabController::DialogLayer() {
    DialogManager* dialogs = GameController::DialogManager.Get();
    return dialogs ? dialogs->ParentDialog.Get() : nullptr;
}

void PrefabController::StartPowupEffect(engine::RectTransform* rectTransform) {
    const engine::GameObject* source = PowerUpEffect.Get();
    engine::RectTransform* layer = DialogLayer();
    if (!source || !rectTransform) return;
    // Without a dialog layer the flash is still created, just with no parent.
    engine::GameObject* obj =
        engine::Instantiate(source, layer ? layer->GetGameObject()->GetTransform() : nullptr);
    if (!obj) return;
    // The leading :: names the component type; inside this class the plain name means the template
    // member PowerUpEffect.
    if (auto* effect = obj->GetComponent<::PowerUpEffect>())
        effect->Show(rectTransform->transform().Position());
}

void PrefabController::StartStarEffect(engine::RectTransform* rectTransform, float delay) {
    StarEffect::Fly(StarEffectPrefab.Get(), rectTransform, delay);
}

// For a table of 4 sprites, indices 0 to 3 are looked up, while -1 and 4 give null. The negative
// test comes first because the cast to size_t would turn -1 into a huge index.
engine::Sprite* PrefabController::At(const Sprites& sprites, int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return nullptr;
    return sprites[static_cast<size_t>(index)].Get();
}

// A negative rank counts as 0, and any rank from 2 up shares the PowerCore2 table, so only the id
// can fall out of range.
engine::Sprite* PrefabController::GetPowerCoreSprite(int rank, int id) const {
    if (rank <= 0) return At(PowerCore, id);
    if (rank == 1) return At(PowerCore1, id);
    return At(PowerCore2, id);
}

// Skill 0 has an icon per part id, while the S and SS icons are shared by all parts of a type.
// Type 1 with Id 2 and skill 0 gives SpriteTinyShipSkill[2]; skill 3 breaks out of the switch to
// the fallback at the end. An id outside its table returns null directly and does not reach that
// fallback.
engine::Sprite* PrefabController::GetSkillSprite(const Part& part, int skillId) const {
    switch (part.Type) {
    case 0:
        if (skillId == 0) return At(SpriteMainShipSkill, part.Id);
        if (skillId == 1) return SpriteMainShipSkillS.Get();
        if (skillId == 2) return SpriteMainShipSkillSS.Get();
        break;
    case 1:
        if (skillId == 0) return At(SpriteTinyShipSkill, part.Id);
        if (skillId == 1) return SpriteTinyShipSkillS.Get();
        if (skillId == 2) return SpriteTinyShipSkillSS.Get();
        break;
    case 2:
        if (skillId == 0) return At(SpritePowerCoreSkill, part.Id);
        if (skillId == 1) return SpritePowerCoreSkillS.Get();
        if (skillId == 2) return SpritePowerCoreSkillSS.Get();
        break;
    default:
        break;
    }
    return SpriteMainShipSkillS.Get();
}

// A template or table added to the class must be listed here too, or the visitor will not see it.
void PrefabController::Visit(engine::FieldVisitor& v) {
    v.Field("PrefabMainFightter", PrefabMainFightter);
    v.Field("PrefabTinyShip", PrefabTinyShip);
    v.Field("PrefabPowercore", PrefabPowercore);
    v.Field("PrefabDrones", PrefabDrones);
    v.Field("CoinPrefab", CoinPrefab);
    v.Field("CoinValue", CoinValue);
    v.Field("PowerUpPrefab", PowerUpPrefab);
    v.Field("ShipItemPrefab", ShipItemPrefab);
    v.Field("TinyItemPrefab", TinyItemPrefab);
    v.Field("DroneItemPrefab", DroneItemPrefab);
    v.Field("AuraItemPrefab", AuraItemPrefab);
    v.Field("RegenItemPrefab", RegenItemPrefab);
    v.Field("StunEffect", StunEffect);
    v.Field("StarEffectPrefab", StarEffectPrefab);
    v.Field("PowerUpEffect", PowerUpEffect);
    v.Field("PowerCore", PowerCore);
    v.Field("PowerCore1", PowerCore1);
    v.Field("PowerCore2", PowerCore2);
    v.Field("SpriteDroneItem", SpriteDroneItem);
    v.Field("SpriteShipItem", SpriteShipItem);
    v.Field("SpriteTinyShipItem", SpriteTinyShipItem);
    v.Field("SpritesCardCommon", SpritesCardCommon);
    v.Field("SpritesCardRare", SpritesCardRare);
    v.Field("SpritesCardLegend", SpritesCardLegend);
    v.Field("SpritesVip", SpritesVip);
    v.Field("SpriteStarYSmall", SpriteStarYSmall);
    v.Field("SpriteStarBSmall", SpriteStarBSmall);
    v.Field("SpriteBkgPartItem", SpriteBkgPartItem);
    v.Field("SpriteBkgPartItemLock", SpriteBkgPartItemLock);
    v.Field("SpriteCharacters", SpriteCharacters);
    v.Field("SpriteAvatar", SpriteAvatar);
    v.Field("QuestSprites", QuestSprites);
    v.Field("IconBoosterSprites", IconBoosterSprites);
    v.Field("IconPrize", IconPrize);
    v.Field("IconPackage", IconPackage);
    v.Field("IconRewardBox", IconRewardBox);
    v.Field("BoxsSprite", BoxsSprite);
    v.Field("SpriteMainShipSkill", SpriteMainShipSkill);
    v.Field("SpriteMainShipSkillS", SpriteMainShipSkillS);
    v.Field("SpriteMainShipSkillSS", SpriteMainShipSkillSS);
    v.Field("SpriteTinyShipSkill", SpriteTinyShipSkill);
    v.Field("SpriteTinyShipSkillS", SpriteTinyShipSkillS);
    v.Field("SpriteTinyShipSkillSS", SpriteTinyShipSkillSS);
    v.Field("SpritePowerCoreSkill", SpritePowerCoreSkill);
    v.Field("SpritePowerCoreSkillS", SpritePowerCoreSkillS);
    v.Field("SpritePowerCoreSkillSS", SpritePowerCoreSkillSS);
    v.Field("ShipsConstructAsset", ShipsConstructAsset);
    v.Field("ShipsIngameAsset", ShipsIngameAsset);
    v.Field("TinyAsset", TinyAsset);
    v.Field("ScaleScaleMaterial", ScaleScaleMaterial);
    v.Field("NormalSpinMaterial", NormalSpinMaterial);
}
