#pragma once
// The match HUD: pause, the power-core skill button with its cooldown fill, the shield and
// screen-clear booster buttons, the health gauge, the boss and defeat banners, the revive
// countdown, the quest banners of the match start, the endless kill counter and the coloured
// frame around the play field on screens that are not 9:16.
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class QuestInGame;
class UIHPBar;
class BossBar;

class UIPlay : public engine::Component {
    SKYVANE_COMPONENT(UIPlay)
public:
    static constexpr float QUEST_DELAY = 0.2f;
    static constexpr float QUEST_STEP = 0.3f;
    static constexpr float BOSS_BANNER_TIME = 2.5f;
    static constexpr float DEFEAT_SCALE_TIME = 0.3f;
    static constexpr float CLEAR_TIME_SCALE = 0.2f;
    static constexpr int NO_SKILL_BUFF = 3; // the core without an active skill

    engine::Ref<engine::Button> ButtonPause;
    engine::Ref<::UIHPBar> UIHPBar;
    engine::Ref<engine::GameObject> BossIncoming; // the boss banner
    engine::Ref<::BossBar> BossBar;               // may be absent
    engine::Ref<engine::Button> ButtonActivePowercore;
    engine::Ref<engine::Button> ButtonBoosterShield;
    engine::Ref<engine::Button> ButtonBoosterClear;
    engine::Ref<engine::RectTransform> Defeat;
    engine::Ref<engine::Image> ImageReload;
    std::vector<engine::AssetRef<engine::Sprite>> BuffSprites;
    engine::Ref<engine::Image> ImageAvtar;
    engine::Ref<engine::Text> TextCountDown;
    std::vector<engine::Ref<QuestInGame>> QuestInGames;
    engine::Ref<engine::Text> TextEnermyKill;
    engine::Ref<engine::Image> ImageTop;
    engine::Ref<engine::Image> ImageBot;
    engine::Ref<engine::Image> ImageLeft;
    engine::Ref<engine::Image> ImageRight;
    engine::Ref<engine::RectTransform> PlayCanvas; // the design-sized area everything sits in

    // The HUD of the open match, or null.
    static UIPlay* Instance();

    void Open();
    // Pauses the match and shows the pause dialog (the pause button, Escape, focus loss).
    void ShowPause();
    void ShowCountDown();
    void ShowDefeat();
    void ShowBossIncoming();
    void UpdateAvatar(int id);
    void SetSkillCooldownTime(float time);
    void SetBuffType(int id);
    void SetBorderColor(glm::vec4 color);
    // Lays the HUD out for the current screen (wide phones: by height with side insets).
    void Layout();

    float CooldownP() const { return _cooldownP; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void OnSkill();
    void OnShield();
    void OnClear();
    engine::Routine _ShowCountDown();
    engine::Routine _HideBossIncoming();

    float _cooldownP = 0;
    glm::ivec2 _laidOutFor{0, 0};
    static inline engine::Ref<UIPlay> _instance;
};
