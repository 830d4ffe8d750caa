/*
 * Flies a helper beside the fighter for a limited time. Setup must come first: it stores the
 * fighter, without which Update does nothing, and works out the bubble's strength and the lifetime
 * from Level. Update then redraws the link, moves the bubble, steers towards the target chosen by
 * SearchTarget or the hover point, and counts the lifetime down. Dismiss ends it all, with a last
 * flight that destroys the object.
 */
#include "combat/Drone.h"

#include "combat/BulletproofShield.h"
#include "combat/CharacterShooting.h"
#include "combat/ItemObject.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "combat/PlayerMoving.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

#include <algorithm>
#include <glm/geometric.hpp>

SKYVANE_REGISTER_COMPONENT(Drone);

namespace {
constexpr float ARRIVED = 0.3f; // close enough to the destination to hover
const glm::vec3 HOVER_OFFSET{-2.0f, 1.0f, 0.0f};
constexpr float BELOW_ENEMY = 3.0f;
} // namespace

// The lifetime, the fighter and the current target are left out: Setup and SearchTarget supply
// them at run time.
void Drone::Visit(engine::FieldVisitor& v) {
    IngameObject::Visit(v);
    v.Field("Speed", Speed);
    v.Field("IsConnectPlayer", IsConnectPlayer);
    v.Field("IsAutoFindEnemy", IsAutoFindEnemy);
    v.Field("LineRendererConnect1", LineRendererConnect1);
    v.Field("LineRendererConnect2", LineRendererConnect2);
    v.Field("Start1", Start1);
    v.Field("Start2", Start2);
    v.Field("MainParts", MainParts);
    v.Field("PlayerShield", PlayerShield);
    v.Field("Level", Level);
    v.Field("_textureScrollSpeed", _textureScrollSpeed);
    v.Field("_textureLengthScale", _textureLengthScale);
}

engine::Transform* Drone::Target() const {
    return _target.Get();
}

// Level has to be set before this call, since both values below are worked out from it once.
void Drone::Setup(::MainFighter* fighter) {
    // The guns belong to the fighter: they follow its booster counter and super state.
    for (auto& part : MainParts)
        if (MainPart* p = part.Get()) p->Setup(fighter);
    ChaPa = fighter;
    const MainPart* first = MainParts.empty() ? nullptr : MainParts[0].Get();
    // Without a first gun there is no PartInfo to read: a new drone's lifetime stays 0 and its
    // first Update with a fighter dismisses it.
    if (!first) return;
    const ::PartInfo& info = first->PartInfo;
    if (engine::GameObject* bubble = PlayerShield.Get())
        if (auto* shield = bubble->GetComponent<BulletproofShield>()) {
            shield->Shield = info.Value1 + info.IncreaseValue1 * static_cast<float>(Level);
            shield->IsDead = false;
            shield->Parent = this;
        }
    // With Value2 = 10, IncreaseValue2 = 2 and Level 3 the drone stays 16 s.
    _timeAlive = info.Value2 + info.IncreaseValue2 * static_cast<float>(Level);
}

void Drone::UpdateLink(engine::LineRenderer* line, glm::vec3 from, glm::vec3 to) {
    if (!line) return;
    if (line->PositionCount() < 2) line->SetPositionCount(2);
    // Tiling from the length the link had before this frame's move.
    float length = glm::distance(line->GetPosition(0), line->GetPosition(1));
    // Guards the division against a zero or negative authored scale. At the default 2, a link 5
    // units long shows 2.5 repeats of the texture.
    float scale = _textureLengthScale > 0.0f ? _textureLengthScale : 1.0f;
    line->TextureScale = {length / scale, 1.0f};
    line->TextureOffset.x -= engine::Time::deltaTime() * _textureScrollSpeed;
    line->SetPosition(0, from);
    line->SetPosition(1, to);
}

void Drone::Update() {
    ::MainFighter* fighter = ChaPa.Get();
    // Without a fighter the lifetime does not run down either.
    if (!fighter) return;
    float dt = engine::Time::deltaTime();
    glm::vec3 fighterPos = fighter->transform().Position();
    glm::vec3 position = transform().Position();

    if (IsConnectPlayer) {
        UpdateLink(LineRendererConnect1.Get(), fighterPos, position);
        // The second line runs the other way, so the same scrolling moves its texture in the
        // opposite direction.
        UpdateLink(LineRendererConnect2.Get(), position, fighterPos);
        if (engine::GameObject* s = Start1.Get()) s->transform().SetPosition(fighterPos);
        if (engine::GameObject* s = Start2.Get()) s->transform().SetPosition(position);
    }
    if (engine::GameObject* bubble = PlayerShield.Get()) bubble->transform().SetPosition(fighterPos);

    glm::vec3 destination = fighterPos + HOVER_OFFSET;
    // The Ref empties when the target's object is gone, and the drone falls back to its hover
    // point.
    if (engine::Transform* target = _target.Get()) {
        destination = target->Position();
        if (IsAutoFindEnemy) destination.y -= BELOW_ENEMY;
    }
    PlayerMoving* moving = fighter->PlayerMoving.Get();
    if (!moving) moving = fighter->GetComponent<PlayerMoving>();
    if (moving) {
        const ::Borders& b = moving->Borders;
        // std::clamp needs its lower bound no greater than the upper one; the inner max keeps that
        // true even if the borders are reversed.
        destination.x = std::clamp(destination.x, b.MinX, std::max(b.MinX, b.MaxX));
        destination.y = std::clamp(destination.y, b.MinY, std::max(b.MinY, b.MaxY));
    }
    destination.z = 0.0f;

    glm::vec3 way = destination - position;
    float distance = glm::length(way);
    // Inside ARRIVED the drone rests instead of trembling around the point, and the division never
    // meets a zero distance.
    if (distance > ARRIVED) transform().SetPosition(position + way / distance * Speed * dt);

    _timeUD += dt;
    if (_timeUD >= 1.0f) {
        _timeUD = 1.0f;
        SearchTarget();
    }

    _timeAlive -= dt;
    if (_timeAlive <= 0.0f && !IsDead) Dismiss();
}

// Takes the first item in list order that is on screen and may be collected automatically, not the
// nearest. With IsAutoFindEnemy a strongest enemy, if there is one, replaces that item. When
// nothing is found the previous target is kept.
void Drone::SearchTarget() {
    MatchContext* match = MatchContext::Current();
    if (!match) return;
    for (auto& ref : match->ListItem) {
        ItemObject* item = ref.Get();
        if (item && item->IsInsideCamera() && item->IsAutoCollect()) {
            _target = &item->transform();
            break;
        }
    }
    if (IsAutoFindEnemy)
        if (IngameObject* enemy = match->FindStrongEnemy()) _target = &enemy->transform();
}

void Drone::Dismiss() {
    if (_leaving) return; // the bubble breaking and the time running out may both ask
    _leaving = true;
    if (engine::GameObject* bubble = PlayerShield.Get()) bubble->SetActive(false);
    if (engine::LineRenderer* line = LineRendererConnect1.Get()) line->SetEnabled(false);
    // Also stops Update from asking for another dismissal once the time is below zero.
    IsDead = true;
    for (auto& part : MainParts) {
        MainPart* p = part.Get();
        if (!p) continue;
        if (::CharacterShooting* emitter = p->CharacterShooting.Get()) emitter->SetEnabled(false);
    }
    if (engine::Collider2D* collider = Collider2D.Get()) collider->SetEnabled(false);
    // The object may be destroyed before the flight ends, so the callback checks it through a Ref.
    engine::Ref<engine::GameObject> self(GetGameObject());
    engine::Tweens::MoveY(transform(), LEAVE_Y, LEAVE_TIME).OnComplete([self] {
        if (engine::GameObject* g = self.Get()) engine::Destroy(g);
    });
}
