#pragma once
// A diagonal meteorite shower: the rows are laid out in a group turned 35 degrees (the other
// way when mirrored), so the rocks fall slanted across the screen at slightly varied speeds.
#include "match/MeteoriteGroup.h"

class MeteoriteGroup2 : public IngameObject {
    SKYVANE_COMPONENT(MeteoriteGroup2)
public:
    static constexpr float ANGLE = 35.0f;

    std::vector<engine::AssetRef<engine::GameObject>> MeteoriteOjs; // big, medium, small
    int NumWave = 1;
    MateoriteGroupType Type = MateoriteGroupType::MIX;
    int Level = 0;
    bool IsFlipHorizontal = false;

    void SpawnMeteorite();

    void Visit(engine::FieldVisitor& v) override;
};
