#include "match/ParallaxBackground.h"

#include "combat/MainFighter.h"

SKYVANE_REGISTER_COMPONENT(ParallaxBackground);

void ParallaxBackground::Start() {}
void ParallaxBackground::Update() {}
void ParallaxBackground::Drift(engine::Transform*, float, float) {}
void ParallaxBackground::Visit(engine::FieldVisitor& v) {
    v.Field("Land", Land);
    v.Field("Cloud1", Cloud1);
    v.Field("Cloud2", Cloud2);
    v.Field("BorderColor", BorderColor);
    v.Field("LandScrollSpeed", LandScrollSpeed);
    v.Field("CloudScrollSpeed", CloudScrollSpeed);
    v.Field("TileHeight", TileHeight);
}
