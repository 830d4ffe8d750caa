/*
 * Two parts drift at random on either side of the body, each tied to an eye anchor by a pair of
 * beams. A coroutine picks new targets for both at a fixed pace, while LateUpdate redraws the
 * beams from current positions every frame, so the beams need no knowledge of the movement. The
 * opening only holds back fire and hits; the drifting starts at once.
 */
#include "bosses/MiniBoss4.h"

#include "combat/MainPart.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

#include <glm/geometric.hpp>

SKYVANE_REGISTER_COMPONENT(MiniBoss4);

void MiniBoss4::Visit(engine::FieldVisitor& v) {
    Boss::Visit(v);
    v.Field("LineRendererL", LineRendererL);
    v.Field("LineRendererL2", LineRendererL2);
    v.Field("LineRendererR", LineRendererR);
    v.Field("LineRendererR2", LineRendererR2);
    v.Field("EyeConnect1", EyeConnect1);
    v.Field("EyeConnect2", EyeConnect2);
    v.Field("_textureScrollSpeed", _textureScrollSpeed);
    v.Field("_textureLengthScale", _textureLengthScale);
}

void MiniBoss4::Start() {
    Boss::Start();
    IsShoot = false;
    StartCoroutine(_AppearMainPart());
    MainPartMove();
    // Only parts 2 and 3 are shielded here, and the opening coroutine lifts it from the same two.
    SetPartHittable(2, false);
    SetPartHittable(3, false);
    if (!LineRendererL || !LineRendererL2 || !LineRendererR || !LineRendererR2 || !EyeConnect1 ||
        !EyeConnect2)
        engine::Log::Error("boss {}: a beam or an eye anchor is missing, that side draws no beams",
                           gameObject().Name);
}

engine::Routine MiniBoss4::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    IsShoot = !IsDead;
    SetPartHittable(2, true);
    SetPartHittable(3, true);
}

void MiniBoss4::MainPartMove() {
    StartCoroutine(_MainPartMove());
}

void MiniBoss4::Drift(int id, float minX, float maxX) {
    if (id >= static_cast<int>(MainParts.size())) return;
    MainPart* p = MainParts[id].Get();
    if (!p || p->IsDead) return;
    // X and y are drawn at random; z is kept, so the part stays at its depth.
    const glm::vec3 to(engine::Random::Range(minX, maxX), engine::Random::Range(LOW_Y, HIGH_Y),
                       p->transform().LocalPosition().z);
    engine::Tweens::LocalMove(p->transform(), to, MOVE_TIME);
}

engine::Routine MiniBoss4::_MainPartMove() {
    for (;;) {
        // The two ranges mirror each other, giving each part its own side.
        Drift(2, -FAR_X, -NEAR_X);
        Drift(3, NEAR_X, FAR_X);
        // Waits as long as a move lasts, so the next target is picked when the last one is
        // reached. A dead part is passed over by Drift while the other goes on.
        co_await engine::WaitForSeconds{MOVE_TIME};
    }
}

void MiniBoss4::LateUpdate() {
    UpdateSide(2, EyeConnect1.Get(), LineRendererL.Get(), LineRendererL2.Get());
    UpdateSide(3, EyeConnect2.Get(), LineRendererR.Get(), LineRendererR2.Get());
}

void MiniBoss4::UpdateSide(int id, engine::Transform* eye, engine::LineRenderer* first,
                           engine::LineRenderer* second) {
    MainPart* p = id < static_cast<int>(MainParts.size()) ? MainParts[id].Get() : nullptr;
    // A fallen or absent part switches its beams off. This comes before the check for missing
    // references, so one beam is still hidden when the other is not set.
    if (!p || p->IsDead) {
        for (engine::LineRenderer* beam : {first, second})
            if (beam && beam->gameObject().ActiveSelf()) beam->gameObject().SetActive(false);
        return;
    }
    if (!eye || !first || !second) return;
    engine::GameObject* body = p->AliveBody.Get();
    const glm::vec3 from = eye->Position();
    // The beam ends on the part's living body when it has one, otherwise on the part itself.
    const glm::vec3 to = body ? body->transform().Position() : p->transform().Position();
    const float d = glm::distance(first->GetPosition(0), first->GetPosition(1));
    const float step = engine::Time::deltaTime() * _textureScrollSpeed;
    for (engine::LineRenderer* beam : {first, second}) {
        // Ties the texture to the beam's length: a distance of 6 with a length scale of 3 gives 2.
        // A scale of zero or less gives 1 and avoids the division.
        beam->TextureScale = {_textureLengthScale > 0 ? d / _textureLengthScale : 1.0f, 1.0f};
        beam->TextureOffset.x -= step;
    }
    first->SetPositionCount(2);
    first->SetPosition(0, from);
    first->SetPosition(1, to);
    // The second beam runs from the part back to the eye, so the same offset step scrolls its
    // texture the opposite way.
    second->SetPositionCount(2);
    second->SetPosition(0, to);
    second->SetPosition(1, from);
}
