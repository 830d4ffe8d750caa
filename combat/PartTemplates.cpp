/*
 * Builds content paths for player templates and reads their balance records. FindPartInfo checks
 * the id, loads the prefab through the matching path and returns a pointer into the template
 * itself, not a copy. InstallPartInfoProvider hands that function to DataManager, so the data side
 * can ask for records by kind and id.
 */
#include "combat/PartTemplates.h"

#include "combat/CharacterPart.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "data/DataManager.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <algorithm>
#include <string>

namespace PartTemplates {

std::string ShipPath(int id) {
    return "Prefabs/Ships/Ship" + std::to_string(id);
}

std::string TinyPath(int id) {
    return "Prefabs/Tiny/Tiny" + std::to_string(id);
}

std::string PowerCorePath(int id) {
    return "Prefabs/PowerCores/PowerCore" + std::to_string(id);
}

// Ranks outside 0..2 take the nearest skeleton, so rank 5 gives ShipIngame2 and -1 gives
// ShipIngame0.
std::string ShipSkeletonPath(int rank) {
    return "Skeletons/Ships/ShipIngame" + std::to_string(std::clamp(rank, 0, 2));
}

namespace {
bool InRange(int id, int count) {
    return id >= 0 && id < count;
}
} // namespace

// Each failed step, from a bad id to a template without the expected component, ends in null, so
// callers must check the result.
const PartInfo* FindPartInfo(PartType kind, int id) {
    // Templates live in a world's template store; without a world there is nothing to read.
    if (!engine::World::Exists()) return nullptr;
    switch (kind) {
    case PartType::MAIN: {
        // Ids are tested before the path is built; with six ships, 6 is refused without asking the
        // loader.
        if (!InRange(id, SHIP_COUNT)) return nullptr;
        const engine::GameObject* ship = engine::Content::LoadPrefab(ShipPath(id));
        const MainFighter* fighter = ship ? ship->GetComponent<MainFighter>() : nullptr;
        if (!fighter || fighter->MainParts.empty()) return nullptr;
        // Inside a template the reference resolves to the template's own part.
        const MainPart* gun = fighter->MainParts[0].Get();
        return gun ? &gun->PartInfo : nullptr;
    }
    case PartType::SUB: {
        if (!InRange(id, TINY_COUNT)) return nullptr;
        const engine::GameObject* wing = engine::Content::LoadPrefab(TinyPath(id));
        const MainPart* part = wing ? wing->GetComponent<MainPart>() : nullptr;
        return part ? &part->PartInfo : nullptr;
    }
    case PartType::COREPOWER: {
        if (!InRange(id, POWER_CORE_COUNT)) return nullptr;
        const engine::GameObject* core = engine::Content::LoadPrefab(PowerCorePath(id));
        const CharacterPart* part = core ? core->GetComponent<CharacterPart>() : nullptr;
        return part ? &part->PartInfo : nullptr;
    }
    case PartType::NONE:
        break;
    }
    return nullptr;
}

void InstallPartInfoProvider() {
    DataManager::Instance().SetPartInfoProvider(&FindPartInfo);
}

} // namespace PartTemplates
