/*
 * Looks the HUD widgets up afresh on each call and keeps no pointer between calls, so a scene
 * change cannot leave a stale one behind. Health, boost and aura go one step further than the
 * rest, from UIPlay to its UIHPBar, and are dropped if either is missing.
 */
#include "combat/PlayerHud.h"

#include "engine/GameObject.h"
#include "match/PlayController.h"
#include "match/UIHPBar.h"
#include "match/UIPlay.h"

namespace {
UIPlay* Hud() {
    PlayController* pc = PlayController::Instance();
    return pc ? pc->UIPlay.Get() : nullptr;
}
UIHPBar* Gauge() {
    UIPlay* hud = Hud();
    return hud ? hud->UIHPBar.Get() : nullptr;
}
} // namespace

void PlayerHud::SetHPPercent(float percent) {
    if (UIHPBar* gauge = Gauge()) gauge->SetHPPercent(percent);
}

void PlayerHud::SetBoostNum(int num) {
    if (UIHPBar* gauge = Gauge()) gauge->SetBoostNum(num);
}

void PlayerHud::SetAura(float time) {
    if (UIHPBar* gauge = Gauge()) gauge->SetAura(time);
}

void PlayerHud::SetSkillCooldownTime(float fraction) {
    if (UIPlay* hud = Hud()) hud->SetSkillCooldownTime(fraction);
}

void PlayerHud::SetBuffType(int id) {
    if (UIPlay* hud = Hud()) hud->SetBuffType(id);
}

void PlayerHud::UpdateAvatar(int id) {
    if (UIPlay* hud = Hud()) hud->UpdateAvatar(id);
}
