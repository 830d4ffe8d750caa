/*
 * Looks up the picture or skeleton that belongs to a part, card or rank and can put a part on
 * screen. The getters turn ids into list positions and go through bounds checks, so a bad id ends
 * as null. ShowPart builds on them: it picks the view for the part's kind, hides the others and
 * fills in the skin, animation or sprite. Callers reach the shared instance through Current().
 */
#include "ui/PartArt.h"

#include "data/Part.h"
#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(PartArt);

void PartArt::Visit(engine::FieldVisitor& v) {
    v.Field("PowerCoreSprites", PowerCoreSprites);
    v.Field("ShipSkillSprites", ShipSkillSprites);
    v.Field("TinySkillSprites", TinySkillSprites);
    v.Field("CoreSkillSprites", CoreSkillSprites);
    v.Field("AvatarSprites", AvatarSprites);
    v.Field("SpriteShipItem", SpriteShipItem);
    v.Field("SpriteTinyShipItem", SpriteTinyShipItem);
    v.Field("PowerCore", PowerCore);
    v.Field("SpritesCardCommon", SpritesCardCommon);
    v.Field("SpritesCardRare", SpritesCardRare);
    v.Field("SpritesCardLegend", SpritesCardLegend);
    v.Field("VipSprites", VipSprites);
    v.Field("ShipsConstructAsset", ShipsConstructAsset);
    v.Field("TinyAsset", TinyAsset);
    v.Field("DroneAsset", DroneAsset);
}

// The search runs only while the cached reference is empty, so a PartArt that went with its scene
// is looked for again on the next call. The result is null when none is found.
PartArt* PartArt::Current() {
    static engine::Ref<PartArt> cached;
    if (!cached) cached = engine::FindObjectOfType<PartArt>(true);
    return cached.Get();
}

// The negative test must come before the cast, which would turn -1 into a huge position. An entry
// in range may still be null if nothing is assigned to it.
engine::Sprite* PartArt::At(const Sprites& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get()
                                                                  : nullptr;
}

engine::Sprite* PartArt::GetPowerCoreSprite(int rank, int id) const {
    // The limit on id matters even when the position exists: rank 0 with id 4 would give 4, which
    // is the first core of rank 1. Rank 2 with id 1 gives 9.
    if (rank < 0 || rank > 2 || id < 0 || id > 3) return nullptr;
    return At(PowerCoreSprites, rank * 4 + id);
}

engine::Sprite* PartArt::GetSkillSprite(const Part& part, int skillId) const {
    const Sprites* list = part.Type == 0   ? &ShipSkillSprites
                          : part.Type == 1 ? &TinySkillSprites
                          : part.Type == 2 ? &CoreSkillSprites
                                           : nullptr;
    if (!list || skillId < 0 || skillId > 2) return nullptr;
    // The list holds one own skill per part, then the two rank skills every part of the kind shares.
    const int own = static_cast<int>(list->size()) - 2;
    // Bounded by `own` and not by the list size, otherwise a part id of 6 in that example would
    // show a shared rank skill as its own.
    if (skillId == 0) return part.Id >= 0 && part.Id < own ? At(*list, part.Id) : nullptr;
    return At(*list, own + skillId - 1);
}

engine::Sprite* PartArt::GetPieceSprite(const Part& part) const {
    switch (part.Type) {
    case 0:
        return At(SpriteShipItem, part.Id);
    case 1:
        return At(SpriteTinyShipItem, part.Id);
    case 2:
        return At(PowerCore, part.Id);
    default:
        return nullptr;
    }
}

engine::Sprite* PartArt::GetAvatar(int shipId) const {
    return At(AvatarSprites, shipId);
}

engine::Sprite* PartArt::GetCardSprite(int cardType, int level) const {
    const Sprites* list = level == 0   ? &SpritesCardCommon
                          : level == 1 ? &SpritesCardRare
                          : level == 2 ? &SpritesCardLegend
                                       : nullptr;
    return list ? At(*list, cardType) : nullptr;
}

engine::Sprite* PartArt::GetVipSprite(int index) const {
    return At(VipSprites, index);
}

engine::SkeletonData* PartArt::GetConstruct(int shipId) const {
    return shipId >= 0 && static_cast<size_t>(shipId) < ShipsConstructAsset.size()
               ? ShipsConstructAsset[static_cast<size_t>(shipId)].Get()
               : nullptr;
}

void PartArt::ShowPart(const Part& part, int rank, engine::SkeletonGraphic* ship,
                       engine::SkeletonGraphic* tiny, engine::Image* core) const {
    // Clamped here because the skin name is asked for by rank: 5 is shown as 2, and -1 as 0.
    rank = std::clamp(rank, 0, 2);
    // All three views are switched before one is filled, so a part of another type leaves them all
    // hidden.
    if (ship) ship->gameObject().SetActive(part.Type == 0);
    if (tiny) tiny->gameObject().SetActive(part.Type == 1);
    if (core) core->gameObject().SetActive(part.Type == 2);
    if (part.Type == 0 && ship) {
        // The skeleton is replaced only when it differs, and a ship without one keeps what the
        // view had. This comes before the skin, which is looked up by name in the skeleton.
        if (engine::SkeletonData* data = GetConstruct(part.Id); data && ship->GetSkeletonData() != data)
            ship->SetSkeletonData(data);
        ship->SetSkin(part.GetNameSkin(rank));
        // Resets the slots after the skin change, so that they take their attachments from the new
        // skin and not from the one shown before.
        ship->SetSlotsToSetupPose();
        if (ship->HasAnimation("idle")) ship->SetAnimation(0, "idle", true);
    } else if (part.Type == 1 && tiny) {
        // All wing ships share this one skeleton; the part shown is told apart by its skin alone.
        if (TinyAsset.Get() && tiny->GetSkeletonData() != TinyAsset.Get())
            tiny->SetSkeletonData(TinyAsset.Get());
        tiny->SetSkin(part.GetNameSkin(rank));
        tiny->SetSlotsToSetupPose();
        if (tiny->HasAnimation("fly")) tiny->SetAnimation(0, "fly", true);
    } else if (part.Type == 2 && core) {
        // Without a sprite for this rank and id the view keeps its earlier picture.
        if (engine::Sprite* s = GetPowerCoreSprite(rank, part.Id)) core->SetSprite(s);
    }
}
