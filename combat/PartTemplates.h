#pragma once
// Where the player's ship, wing-ship and power-core templates live, and the hook that lets
// the rules service read their balance records (DataManager::SetPartInfoProvider).
#include "data/GameEnums.h"

#include <string>

struct PartInfo;

namespace PartTemplates {

constexpr int SHIP_COUNT = 6;
constexpr int TINY_COUNT = 6;
constexpr int POWER_CORE_COUNT = 4;

// Content paths: "Prefabs/Ships/Ship0", "Prefabs/Tiny/Tiny0", "Prefabs/PowerCores/PowerCore0".
std::string ShipPath(int id);
std::string TinyPath(int id);
std::string PowerCorePath(int id);
// The match skeleton of main ships at `rank` (0..2), one skin per ship: "Skeletons/Ships/ShipIngame0".
std::string ShipSkeletonPath(int rank);

// The balance record of a template: for MAIN the first main part (its WeaponMainPlayer) of
// ship `id`, for SUB wing ship `id`, for COREPOWER core `id`. Null when the id has no
// template (logged once by the content loader). The record lives as long as the loaded
// template (the current world's template store).
const PartInfo* FindPartInfo(PartType kind, int id);

// Points DataManager::SetPartInfoProvider at FindPartInfo. The app's start-up calls it once.
void InstallPartInfoProvider();

} // namespace PartTemplates
