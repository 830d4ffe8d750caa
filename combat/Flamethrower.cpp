/*
 * Bursts a flame each time the gun under its part fires its callback. Start hooks Appear into that
 * callback and hides the flame; Appear starts a flash on the part's body and sets the time to
 * show. Update then plays the flash, shows the flame and later hides it, with -1 marking a step
 * that is not pending. Contacts go to Burn, which hurts the fighter only while the flame is shown.
 */
#include "combat/Flamethrower.h"

#include "combat/CharacterShooting.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Player.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

SKYVANE_REGISTER_COMPONENT(Flamethrower);

void Flamethrower::Visit(engine::FieldVisitor& v) {
    v.Field("MainPart", MainPart);
}

void Flamethrower::Awake() {
    if (!MainPart) MainPart = gameObject().GetComponentInParent<::MainPart>();
}

void Flamethrower::Start() {
    std::vector<engine::Renderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers)
        _renderers.emplace_back(r);
    std::vector<engine::Collider2D*> triggers;
    gameObject().GetComponentsInChildren(triggers, true);
    for (engine::Collider2D* c : triggers)
        _triggers.emplace_back(c);

    ::MainPart* part = MainPart.Get();
    CharacterShooting* gun =
        part ? part->GetGameObject()->GetComponentInChildren<CharacterShooting>(true) : nullptr;
    if (gun) {
        // A gun's own callback (a boss's animation) still runs, before the burst.
        CharacterShooting::CallBack before = std::move(gun->ShootCallBack);
        // The callback holds a Ref instead of a bare pointer, so if the gun outlives this
        // component only the earlier callback runs.
        const engine::Ref<Flamethrower> self = this;
        gun->ShootCallBack = [before = std::move(before), self]() {
            if (before) before();
            if (Flamethrower* flame = self.Get()) flame->Appear();
        };
    } else {
        engine::Log::Warning("Flamethrower on '{}': no gun under its part to burst with", gameObject().Name);
    }
    Show(false);
}

// Switches the renderers and triggers, not the object itself, so Update keeps running while the
// flame is hidden and can show it again.
void Flamethrower::Show(bool show) {
    _shown = show;
    for (auto& r : _renderers)
        if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(show);
    for (auto& c : _triggers)
        if (engine::Collider2D* trigger = c.Get()) trigger->SetEnabled(show);
}

void Flamethrower::Flash(float alpha) {
    ::MainPart* part = MainPart.Get();
    engine::GameObject* body = part ? part->AliveBody.Get() : nullptr;
    engine::SpriteRenderer* sprite = body ? body->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Replaces the whole colour, so any tint on the body becomes white.
    if (sprite) sprite->Color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
}

void Flamethrower::Appear() {
    const double now = engine::Time::time();
    _flashAt = now;
    Flash(1.0f);
    // Another call before the flame shows restarts both the flash and this wait.
    _showAt = now + SHOW_AFTER;
}

void Flamethrower::Update() {
    const double now = engine::Time::time();
    _time = std::max(0.0f, _time - engine::Time::deltaTime());
    if (_flashAt >= 0) {
        // Down to FLASH_ALPHA and back, FLASH_STEPS fades in all, ending opaque.
        const float steps = static_cast<float>(now - _flashAt) / FLASH_STEP;
        if (steps >= FLASH_STEPS) {
            _flashAt = -1;
            Flash(1.0f);
        } else {
            // Even steps fade towards FLASH_ALPHA and odd ones back: at 1.25 steps k is 1 and f is
            // 0.25, so the body is 0.75 of the way to dim.
            const int k = static_cast<int>(steps);
            const float f = steps - static_cast<float>(k);
            const float towardsDim = k % 2 == 0 ? f : 1.0f - f;
            Flash(1.0f + (FLASH_ALPHA - 1.0f) * towardsDim);
        }
    }
    if (_showAt >= 0 && now >= _showAt) {
        _showAt = -1;
        // Counted from the frame that shows the flame, so a late frame does not shorten the burn.
        _hideAt = now + BURN_TIME;
        Show(true);
    }
    if (_hideAt >= 0 && now >= _hideAt) {
        _hideAt = -1;
        Show(false);
    }
}

void Flamethrower::Burn(engine::Collider2D& other) {
    // Enter and stay contacts share this one cooldown, so entering again does not burn any sooner.
    if (!_shown || _time > 0.0f || !other.GetGameObject() || !other.gameObject().CompareTag("Player")) return;
    ::MainPart* part = MainPart.Get();
    if (!part) return;
    Player* player = Player::Instance();
    MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
    if (!fighter) fighter = other.GetComponent<MainFighter>();
    if (!fighter) return;
    // Set only when a fighter was found; a contact without one leaves the next free to burn.
    _time = HIT_COOLDOWN;
    fighter->OnHit(part->GetDamage(), true);
}

void Flamethrower::OnTriggerEnter2D(engine::Collider2D& other) {
    Burn(other);
}

void Flamethrower::OnTriggerStay2D(engine::Collider2D& other) {
    Burn(other);
}
