#pragma once
// The player's fighter. MainParts by position: 0 its own gun, 1 and 2 the wing ships, 3 the
// extra gun shown from level 10 of entry 0.
#include "combat/Character.h"

#include <string_view>

namespace engine {
class Transform;
}
class Magnet;
class PlayerMoving;
class PowerCore;

class MainFighter : public Character {
    SKYVANE_COMPONENT(MainFighter)
public:
    using Character::OnHit;
    // A hit jolts the screen (CameraController::Rumble; off with the shake setting).
    static constexpr float HIT_RUMBLE = 0.09f; // world units
    static constexpr float HIT_RUMBLE_TIME = 0.25f;

    engine::Ref<engine::Transform> TinyL, TinyR; // anchors the wing ships follow
    engine::Ref<::PowerCore> PowerCore;
    engine::Ref<engine::GameObject> AuraEffect; // inactive outside the super state
    engine::Ref<::PlayerMoving> PlayerMoving;   // looked up on creation
    engine::Ref<::Magnet> Magnet;               // looked up on creation

    void Awake() override;
    void Reset() override;
    void OnHit(float damage, bool isImpact) override;
    void AddHp(float hp, bool showHpBar) override;
    void Destruction() override;
    void AddBooster(int amount) override;

    void SetAura(float time);
    void UpdateUI();
    void OnWin();
    void TransformToNextBooster();

    float AuraTime() const { return _auraTime; }

    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void ShowFirstTimeHint(bool& flag, std::string_view text);

    float _maxAuraTime = 0;
    float _auraTime = 0;
};
