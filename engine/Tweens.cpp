/*
 * Turns each call into a slot in the current world's TweenManager and wraps the returned id in a
 * handle. The transform factories differ only in kind, axis mask and how they pack the goal into a
 * vec4; all of them go through Transforms. Without a world, making a tween logs an error and
 * yields an empty handle, while killing does nothing.
 */
#include "engine/Tweens.h"

#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// One bit per axis: x 1, y 2, z 4, so XYZ is 1 + 2 + 4 = 7.
constexpr uint8_t X = 1, Y = 2, XYZ = 7;
}

TweenManager* Tweens::Manager() {
    TweenManager* m = TweenManager::Current();
    if (!m) Log::Error("a tween was made with no world running; it does nothing");
    return m;
}

Tween Tweens::Transforms(TweenKind kind, Transform& target, const glm::vec4& to, uint8_t axes,
                         float seconds) {
    TweenManager* m = Manager();
    return m ? Tween(m->CreateTransform(kind, target, to, axes, seconds)) : Tween();
}

Tween Tweens::Move(Transform& target, const glm::vec3& to, float seconds) {
    return Transforms(TweenKind::Move, target, glm::vec4(to, 0.0f), XYZ, seconds);
}
// The zeros only fill the vector: mask 1 keeps y and z unwritten, so a MoveY can run on the same
// transform at once.
Tween Tweens::MoveX(Transform& target, float x, float seconds) {
    return Transforms(TweenKind::Move, target, {x, 0.0f, 0.0f, 0.0f}, X, seconds);
}
Tween Tweens::MoveY(Transform& target, float y, float seconds) {
    return Transforms(TweenKind::Move, target, {0.0f, y, 0.0f, 0.0f}, Y, seconds);
}

Tween Tweens::LocalMove(Transform& target, const glm::vec3& to, float seconds) {
    return Transforms(TweenKind::LocalMove, target, glm::vec4(to, 0.0f), XYZ, seconds);
}
Tween Tweens::LocalMoveX(Transform& target, float x, float seconds) {
    return Transforms(TweenKind::LocalMove, target, {x, 0.0f, 0.0f, 0.0f}, X, seconds);
}
Tween Tweens::LocalMoveY(Transform& target, float y, float seconds) {
    return Transforms(TweenKind::LocalMove, target, {0.0f, y, 0.0f, 0.0f}, Y, seconds);
}

Tween Tweens::Scale(Transform& target, const glm::vec3& to, float seconds) {
    return Transforms(TweenKind::Scale, target, glm::vec4(to, 0.0f), XYZ, seconds);
}
Tween Tweens::Scale(Transform& target, float to, float seconds) {
    return Transforms(TweenKind::Scale, target, {to, to, to, 0.0f}, XYZ, seconds);
}
Tween Tweens::ScaleX(Transform& target, float x, float seconds) {
    return Transforms(TweenKind::Scale, target, {x, 0.0f, 0.0f, 0.0f}, X, seconds);
}
Tween Tweens::ScaleY(Transform& target, float y, float seconds) {
    return Transforms(TweenKind::Scale, target, {0.0f, y, 0.0f, 0.0f}, Y, seconds);
}

// The angle travels in the x component, whatever the mask says. The mode is set afterwards because
// CreateTransform takes none. From 350 to 10 degrees, Shortest turns 20 forwards and FullTurn 340
// backwards.
Tween Tweens::Rotate(Transform& target, float zDegrees, float seconds, RotateMode mode) {
    Tween t = Transforms(TweenKind::Rotate, target, {zDegrees, 0.0f, 0.0f, 0.0f}, XYZ, seconds);
    // Asks Current() rather than Manager(), so a missing world is logged once, not twice.
    if (TweenManager* m = TweenManager::Current()) m->SetRotateMode(t.Id(), mode);
    return t;
}
Tween Tweens::LocalRotate(Transform& target, float zDegrees, float seconds, RotateMode mode) {
    Tween t = Transforms(TweenKind::LocalRotate, target, {zDegrees, 0.0f, 0.0f, 0.0f}, XYZ, seconds);
    if (TweenManager* m = TweenManager::Current()) m->SetRotateMode(t.Id(), mode);
    return t;
}

Sequence Tweens::NewSequence() {
    TweenManager* m = Manager();
    return m ? Sequence(m->CreateSequence()) : Sequence();
}

// With no world there is nothing to end, so this stays quiet.
void Tweens::Kill(const Object& target, bool complete) {
    if (TweenManager* m = TweenManager::Current()) m->KillTarget(target.GetHandle(), complete);
}

void Tweens::KillAll(bool complete) {
    if (TweenManager* m = TweenManager::Current()) m->KillAll(complete);
}

} // namespace engine
