#include "match/UIHPBar.h"
#include "engine/Content.h"

#include "engine/ui/Image.h"

SKYVANE_REGISTER_COMPONENT(UIHPBar);

void UIHPBar::SetHPPercent(float) {}
void UIHPBar::SetBoostNum(int) {}
void UIHPBar::SetAura(float) {}
int UIHPBar::ShownPips() const {
    return 0;
}
void UIHPBar::Start() {}
void UIHPBar::Visit(engine::FieldVisitor& v) {
    v.Field("ImageHp", ImageHp);
    v.Field("ImagePower", ImagePower);
    v.Field("ImageAura", ImageAura);
    v.Field("TextX2HP", TextX2HP);
}
