#include "match/MeteoriteGroup.h"

#include "combat/Meteorite.h"
#include "combat/PlayerMoving.h"

SKYVANE_REGISTER_COMPONENT(MeteoriteGroup);

void MeteoriteGroup::SpawnMeteorite() {}
const engine::GameObject*
MeteoriteGroup::ChooseTemplate(const std::vector<engine::AssetRef<engine::GameObject>>&, MateoriteGroupType) {
    return nullptr;
}
Borders MeteoriteGroup::FieldBorders() {
    return {};
}
void MeteoriteGroup::ShapeBody(Meteorite&, bool) {}
void MeteoriteGroup::Visit(engine::FieldVisitor& v) {

    v.Field("MeteoriteOjs", MeteoriteOjs);
    v.Field("NumWave", NumWave);
    v.Field("Type", Type);
    v.Field("Level", Level);
}
