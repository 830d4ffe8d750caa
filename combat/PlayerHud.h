#pragma once
// The match HUD as the player's ship drives it: the health and booster gauge (UIHPBar) and
// the skill button, portrait and buff icon (UIPlay), reached through the scene's match
// controller. Every call is skipped when the scene has no HUD.
class PlayerHud {
public:
    static void SetHPPercent(float percent);
    static void SetBoostNum(int num);
    static void SetAura(float time);
    static void SetSkillCooldownTime(float fraction);
    static void SetBuffType(int id);
    static void UpdateAvatar(int id);
};
