#pragma once
// A straight meteorite shower: rows of rocks from the pool across the fighter's movement
// borders, just above the top, each row a little higher than the last. The group object only
// lays them out and goes.
#include "combat/IngameObject.h"
#include "engine/AssetRef.h"

#include <vector>

enum class MateoriteGroupType { BIG = 0, MEDIUM = 1, SMALL = 2, MIX = 3 };
SKYVANE_ENUM_NAMES(MateoriteGroupType, "BIG", "MEDIUM", "SMALL", "MIX");

class Meteorite;
struct Borders;

class MeteoriteGroup : public IngameObject {
    SKYVANE_COMPONENT(MeteoriteGroup)
public:
    std::vector<engine::AssetRef<engine::GameObject>> MeteoriteOjs; // big, medium, small
    int NumWave = 1;
    MateoriteGroupType Type = MateoriteGroupType::MIX;
    int Level = 0;

    void SpawnMeteorite();

    // The template for one rock: a random one for MIX, else Type's, swapped for a random one
    // a quarter of the time. Null when the group has none.
    static const engine::GameObject*
    ChooseTemplate(const std::vector<engine::AssetRef<engine::GameObject>>& ojs, MateoriteGroupType type);
    // The fighter's movement borders (what the showers span), or a default field when the
    // scene has no fighter.
    static Borders FieldBorders();
    // Body rotation and scale every shower gives its rocks.
    static void ShapeBody(Meteorite& meteorite, bool rotate);

    void Visit(engine::FieldVisitor& v) override;
};
