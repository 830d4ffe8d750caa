#pragma once
// The white flash of a hit ship: its pictures glow white for a moment and fade back. The owner
// calls Trigger on each hit and Tick every frame; the pictures (up to MAX_PICTURES sprites of
// the object and its children, two levels down, not other hit ships' parts) are found at the
// first hit and kept, so a busy fight allocates nothing.
#include "engine/Ref.h"

#include <array>

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

class HitFlash {
public:
    static constexpr float TIME = 0.09f;     // seconds of game time from full white to none
    static constexpr float STRENGTH = 0.85f; // how white at the start
    static constexpr int MAX_PICTURES = 4;

    void Trigger(engine::GameObject& root);
    void Tick(float deltaTime);
    bool IsFlashing() const { return _left > 0.0f; }

private:
    void Collect(engine::Transform& t, int depth, bool root);
    void Apply(float amount);

    std::array<engine::Ref<engine::SpriteRenderer>, MAX_PICTURES> _pictures{};
    int _count = 0;
    bool _collected = false;
    float _left = 0.0f;
};
