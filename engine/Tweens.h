#pragma once
// Making tweens. Every factory returns a handle (Tween.h) whose setters chain:
//
//     engine::Tweens::Move(transform, {0.0f, 8.0f, 0.0f}, 0.8f)
//         .SetEase(engine::Ease::InBack)
//         .SetDelay(0.2f)
//         .OnComplete([this] { Finish(); });
//
// A tween is bound to what it animates: it ends, without completing, when that object is
// destroyed, and Tweens::Kill(object) ends it too (killing a game object's tweens includes
// those of its components, its transform's moves among them). The tween checks its target
// before every write, so it never touches a destroyed object.
//
// Other components' values are tweened through To(), with a getter and a setter bound to
// that component. This is how the renderer and UI toolkit add their own tweens (fades,
// fill amounts, sizes) without anything new here; a sprite fade, for instance:
//
//     engine::Tween Fade(SpriteRenderer& sprite, float alpha, float seconds) {
//         return engine::Tweens::To(
//             sprite, [&sprite] { return sprite.Color.a; }, [&sprite](float a) { sprite.Color.a = a; },
//             alpha, seconds);
//     }
//
// Capturing the component by reference is safe: getter and setter only run while it lives.
// Value types: float, glm::vec2, glm::vec3, glm::vec4.
#include "engine/Sequence.h"
#include "engine/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>
#include <utility>

namespace engine {

class Transform;

namespace tween_values {
inline glm::vec4 Pack(float v) {
    return {v, 0.0f, 0.0f, 0.0f};
}
inline glm::vec4 Pack(const glm::vec2& v) {
    return {v, 0.0f, 0.0f};
}
inline glm::vec4 Pack(const glm::vec3& v) {
    return {v, 0.0f};
}
inline glm::vec4 Pack(const glm::vec4& v) {
    return v;
}
template <class T> T Unpack(const glm::vec4& v) {
    if constexpr (std::is_same_v<T, float>)
        return v.x;
    else
        return T(v);
}
template <class T>
concept Value = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4>;
} // namespace tween_values

class Tweens {
public:
    // World position.
    static Tween Move(Transform& target, const glm::vec3& to, float seconds);
    static Tween MoveX(Transform& target, float x, float seconds);
    static Tween MoveY(Transform& target, float y, float seconds);
    // Position relative to the parent.
    static Tween LocalMove(Transform& target, const glm::vec3& to, float seconds);
    static Tween LocalMoveX(Transform& target, float x, float seconds);
    static Tween LocalMoveY(Transform& target, float y, float seconds);
    // Local scale; the float form scales all three axes alike.
    static Tween Scale(Transform& target, const glm::vec3& to, float seconds);
    static Tween Scale(Transform& target, float to, float seconds);
    static Tween ScaleX(Transform& target, float x, float seconds);
    static Tween ScaleY(Transform& target, float y, float seconds);
    // The z (screen) angle in degrees, world or local; x and y angles stay.
    static Tween Rotate(Transform& target, float zDegrees, float seconds,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& target, float zDegrees, float seconds,
                             RotateMode mode = RotateMode::Shortest);

    // A float counted from `from` to `to`, handed to `set` at every step. Bind it to the object
    // it writes into with SetTarget.
    template <class Set> static Tween Number(float from, float to, float seconds, Set set) {
        TweenManager* m = Manager();
        if (!m) return {};
        glm::vec4 start = tween_values::Pack(from);
        return Tween(m->CreateValue(
            nullptr, {}, [s = std::move(set)](const glm::vec4& v) mutable { s(v.x); }, &start,
            tween_values::Pack(to), seconds));
    }

    // Any value of `target` through a getter (read when the tween starts) and a setter.
    template <class T, class Get, class Set>
    requires tween_values::Value<T>
    static Tween To(const Object& target, Get get, Set set, const T& to, float seconds) {
        TweenManager* m = Manager();
        if (!m) return {};
        return Tween(m->CreateValue(
            &target, [g = std::move(get)]() mutable { return tween_values::Pack(T(g())); },
            [s = std::move(set)](const glm::vec4& v) mutable { s(tween_values::Unpack<T>(v)); }, nullptr,
            tween_values::Pack(to), seconds));
    }
    // A colour (RGBA) through getter and setter.
    template <class Get, class Set>
    static Tween Color(const Object& target, Get get, Set set, const glm::vec4& to, float seconds) {
        return To<glm::vec4>(target, std::move(get), std::move(set), to, seconds);
    }

    static Sequence NewSequence();

    // Ends every tween and sequence bound to `target`.
    static void Kill(const Object& target, bool complete = false);
    static void KillAll(bool complete = false);

private:
    static TweenManager* Manager(); // the world's, or null (logged) when there is no world
    static Tween Transforms(TweenKind kind, Transform& target, const glm::vec4& to, uint8_t axes,
                            float seconds);
};

} // namespace engine
