/*
 * Counts down _blockTime and ties the fighter's IsImmortal flag to it. ActiveShield sets the flag
 * and the time, Update follows the fighter and runs the time down, and Drop hides the shield and
 * clears the flag.
 */
#include "combat/Shield.h"

#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"

#include <algorithm>
#include <string>

SKYVANE_REGISTER_COMPONENT(Shield);

void Shield::Visit(engine::FieldVisitor& v) {
    v.Field("TextValue", TextValue);
    v.Field("TimeShield", TimeShield);
    v.Field("Player", Player);
}

namespace {
MainFighter* FighterOf(const engine::Ref<Player>& player) {
    ::Player* p = player.Get();
    // The Player field wins if set; otherwise the global instance is used.
    if (!p) p = Player::Instance();
    return p ? p->MainFighter.Get() : nullptr;
}
} // namespace

void Shield::ActiveShield() {
    MainFighter* fighter = FighterOf(Player);
    if (fighter) transform().SetPosition(fighter->transform().Position());
    gameObject().SetActive(true);
    // Set, not added: a second call while the shield is up restarts the full time.
    _blockTime = TimeShield;
    if (fighter) fighter->IsImmortal = true;
}

void Shield::Update() {
    if (_blockTime <= 0) return;
    MainFighter* fighter = FighterOf(Player);
    if (fighter) transform().SetPosition(fighter->transform().Position());
    _blockTime -= engine::Time::deltaTime();
    if (engine::TextRenderer* text = TextValue.Get()) {
        // 1.5 of 3 seconds shows 50%. The cast cuts off fractions, and the max below hides the
        // negative value of the last frame.
        const int percent = TimeShield > 0 ? static_cast<int>(_blockTime / TimeShield * 100.0f) : 0;
        text->SetText(std::to_string(std::max(percent, 0)) + "%");
    }
    if (_blockTime <= 0) Drop();
}

void Shield::Drop() {
    _blockTime = 0;
    gameObject().SetActive(false);
    if (MainFighter* fighter = FighterOf(Player)) fighter->IsImmortal = false;
}
