#pragma once
// The fighter's timed shield: while up, the fighter is immortal and the shield follows it.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class TextRenderer;
}
class Player;

class Shield : public engine::Component {
    SKYVANE_COMPONENT(Shield)
public:
    engine::Ref<engine::TextRenderer> TextValue; // may be absent
    float TimeShield = 3;
    engine::Ref<::Player> Player;

    void ActiveShield();
    float BlockTime() const { return _blockTime; }

    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void Drop();
    float _blockTime = 0;
};
