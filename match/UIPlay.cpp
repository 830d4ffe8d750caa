#include "match/UIPlay.h"
#include "engine/Content.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/QuestInGame.h"
#include "match/UIHPBar.h"

SKYVANE_REGISTER_COMPONENT(UIPlay);

UIPlay* UIPlay::Instance() {
    return _instance.Get();
}
void UIPlay::Open() {}
void UIPlay::ShowCountDown() {}
void UIPlay::ShowDefeat() {}
void UIPlay::ShowBossIncoming() {}
void UIPlay::UpdateAvatar(int) {}
void UIPlay::SetSkillCooldownTime(float time) {
    _cooldownP = time;
}
void UIPlay::SetBuffType(int) {}
void UIPlay::SetBorderColor(glm::vec4) {}
void UIPlay::Layout() {}
void UIPlay::Awake() {
    _instance = this;
}
void UIPlay::Start() {}
void UIPlay::Update() {}
void UIPlay::OnDestroy() {}
void UIPlay::Visit(engine::FieldVisitor&) {}
void UIPlay::OnPause() {}
void UIPlay::OnResume() {}
void UIPlay::OnSkill() {}
void UIPlay::OnShield() {}
void UIPlay::OnClear() {}
engine::Routine UIPlay::_ShowCountDown() {
    co_return;
}
engine::Routine UIPlay::_HideBossIncoming() {
    co_return;
}
