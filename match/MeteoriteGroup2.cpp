#include "match/MeteoriteGroup2.h"

SKYVANE_REGISTER_COMPONENT(MeteoriteGroup2);

void MeteoriteGroup2::SpawnMeteorite() {}
void MeteoriteGroup2::Visit(engine::FieldVisitor& v) {

    v.Field("MeteoriteOjs", MeteoriteOjs);
    v.Field("NumWave", NumWave);
    v.Field("Type", Type);
    v.Field("Level", Level);
    v.Field("IsFlipHorizontal", IsFlipHorizontal);
}
