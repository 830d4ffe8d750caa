#include "combat/PowerCore.h"

#include "combat/Character.h"
#include "combat/CharacterShooting.h"
#include "combat/MatchContext.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"

#include <algorithm>
#include <string>

SKYVANE_REGISTER_COMPONENT(PowerCore);

void PowerCore::Visit(engine::FieldVisitor& v) {
    MainPart::Visit(v);
    v.Field("EffectBuff", EffectBuff);
    v.Field("Shield", Shield);
    v.Field("TextPerCent", TextPerCent);
    v.Field("Id", Id);
}

// The core's values count one level more than its saved level.
float PowerCore::Value1() const {
    return PartInfo.Value1 + PartInfo.IncreaseValue1 * static_cast<float>(PartLevel + 1);
}

float PowerCore::Value2() const {
    return PartInfo.Value2 + PartInfo.IncreaseValue2 * static_cast<float>(PartLevel + 1);
}

float PowerCore::Value3() const {
    return PartInfo.Value3 - PartInfo.IncreaseValue3 * static_cast<float>(PartLevel + 1);
}

float PowerCore::BlockDamage() const {
    return Id == 3 ? Value2() : 0.0f;
}

void PowerCore::ActiveSkill() {
    // Using the skill ends any slow motion.
    engine::Time::SetTimeScale(1);
    _cooldownTime = std::max(Value3(), 10.0f);
    if (const engine::GameObject* effect = EffectBuff.Get())
        if (engine::Transform* parent = transform().Parent())
            engine::Instantiate(effect, transform().Position(), glm::quat(1, 0, 0, 0), parent);
    switch (Id) {
    case 0:
        Regen();
        break;
    case 1:
        Shoot();
        break;
    case 2:
        ActiveShield();
        break;
    default:
        break; // the armour core is passive
    }
}

void PowerCore::Regen() {
    if (::Character* owner = Character.Get()) owner->AddPercentHp(Value2(), true);
}

void PowerCore::Regen2() {
    if (::Character* owner = Character.Get()) owner->AddPercentHp(1, false);
}

void PowerCore::Shoot() {
    if (::CharacterShooting* emitter = CharacterShooting.Get()) emitter->ActiveShoot();
}

void PowerCore::ActiveShield() {
    _blockTime = Value2();
    if (::Character* owner = Character.Get()) owner->IsImmortal = true;
    if (engine::GameObject* shield = Shield.Get()) shield->SetActive(true);
    if (engine::TextRenderer* text = TextPerCent.Get()) text->gameObject().SetActive(true);
}

void PowerCore::SetPerCentText(const std::string& value) {
    if (engine::TextRenderer* text = TextPerCent.Get()) text->SetText(value);
}

void PowerCore::Update() {
    const float dt = engine::Time::deltaTime();
    if (_cooldownTime > 0) {
        _cooldownTime = std::max(0.0f, _cooldownTime - dt);
        // The fraction is of Value3, so a cooldown raised to the 10 s floor starts above 1.
        // A core authored without a cooldown length counts down from the floor instead of
        // handing the HUD a division by zero.
        const float length = Value3() > 0 ? Value3() : 10.0f;
        if (MatchContext* match = MatchContext::Current())
            match->SetSkillCooldownTime(_cooldownTime / length);
    }
    if (_blockTime > 0) {
        _blockTime -= dt;
        const float length = Value2();
        const int percent = length > 0 ? static_cast<int>(_blockTime / length * 100.0f) : 0;
        SetPerCentText(std::to_string(std::max(percent, 0)) + "%");
        if (_blockTime <= 0) {
            _blockTime = 0;
            if (engine::GameObject* shield = Shield.Get()) shield->SetActive(false);
            if (engine::TextRenderer* text = TextPerCent.Get()) text->gameObject().SetActive(false);
            if (::Character* owner = Character.Get()) owner->IsImmortal = false;
        }
    }
    // Level-10 regeneration counts fixed physics steps, not frame time: 1 % per 50 frames.
    // While the game stands still (pause, hints) nothing heals.
    if (Id == 0 && PartLevel >= 10 && engine::Time::timeScale() > 0) {
        _1Second += engine::Time::fixedDeltaTime();
        if (_1Second >= 1) {
            Regen2();
            _1Second = 0;
        }
    }
}
