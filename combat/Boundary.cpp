#include "combat/Boundary.h"

#include "combat/MainFighter.h"
#include "combat/MatchContext.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"

SKYVANE_REGISTER_COMPONENT(Boundary);

namespace {

PlayerMoving* FighterMoving() {
    ::Player* player = ::Player::Instance();
    ::MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
    if (!fighter) return nullptr;
    if (PlayerMoving* moving = fighter->PlayerMoving.Get()) return moving;
    return fighter->GetComponent<PlayerMoving>();
}

bool MatchPlaying() {
    MatchContext* match = MatchContext::Current();
    return match && match->IsPlaying();
}

} // namespace

void Boundary::Start() {
    boundareCollider = GetComponent<engine::BoxCollider2D>();
    engine::BoxCollider2D* box = boundareCollider.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!box || !camera) return;
    // The visible field with margin, for a camera centred on the origin.
    glm::vec3 corner = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    box->Size = 1.5f * (2.0f * glm::vec2(corner));
    // The catcher is a touch area, not a body: out of the contact pass it does not pair with
    // everything on the field every frame. Its shape still answers where a press lands.
    box->SetEnabled(false);
    // A finger already down when the field opens (put on the loading screen) is a press too.
    _pressed = engine::Input::PointerHeld();
}

void Boundary::Update() {
    // The collider's press and release: a press counts when it lands on the collider, its
    // release wherever the pointer is then.
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::BoxCollider2D* box = boundareCollider.Get();
        glm::vec3 p = engine::Input::PointerWorldPoint();
        if (box && box->gameObject().ActiveInHierarchy() && box->OverlapPoint({p.x, p.y})) {
            _pressed = true;
            OnTouchDown();
        }
    }
    if (engine::Input::GetMouseButtonUp(0) && _pressed) {
        _pressed = false;
        OnTouchUp();
        return;
    }
    // A press the field could not take yet (or whose steering the fighter's entry ended) steers
    // once it can.
    if (_pressed && engine::Input::PointerHeld())
        if (PlayerMoving* moving = FighterMoving(); moving && !moving->IsMove) OnTouchDown();
}

void Boundary::OnTouchDown() {
    if (PlayerMoving::IsPointerOverGameObject()) return;
    PlayerMoving* moving = FighterMoving();
    if (!moving || !MatchPlaying()) return;
    engine::Time::SetTimeScale(1.0f);
    moving->CaculOffset();
    moving->IsMove = true;
}

void Boundary::OnTouchUp() {
    if (PlayerMoving* moving = FighterMoving()) moving->IsMove = false;
    if (!PlayerMoving::IsPointerOverGameObject() && MatchPlaying()) engine::Time::SetTimeScale(SLOW_MOTION);
}
