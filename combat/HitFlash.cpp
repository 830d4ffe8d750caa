/*
 * Whitens a few sprites on a hit and fades them linearly. Trigger gathers the sprites once and
 * sets full strength, Tick counts the time down, and both write through Apply, which passes over
 * sprites that have gone.
 */
#include "combat/HitFlash.h"

#include "combat/HPBar.h"
#include "combat/IngameObject.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

#include <algorithm>

void HitFlash::Collect(engine::Transform& t, int depth, bool root) {
    engine::GameObject* g = t.GetGameObject();
    if (!g) return;
    // Another hittable object (a boss's weapon part) flashes on its own hits.
    if (!root && g->GetComponent<IngameObject>()) return;
    if (g->GetComponent<HPBar>()) return; // the bar keeps its colours
    if (auto* sprite = g->GetComponent<engine::SpriteRenderer>(); sprite && _count < MAX_PICTURES)
        _pictures[_count++] = engine::Ref<engine::SpriteRenderer>(sprite);
    // The root is depth 0, so grandchildren are the last level searched.
    if (depth >= 2) return;
    for (size_t i = 0; i < t.ChildCount() && _count < MAX_PICTURES; ++i)
        if (engine::Transform* child = t.GetChild(i)) Collect(*child, depth + 1, false);
}

void HitFlash::Trigger(engine::GameObject& root) {
    if (!_collected) {
        _collected = true;
        Collect(root.transform(), 0, true);
    }
    // A new hit restarts the fade instead of adding to it.
    _left = TIME;
    Apply(STRENGTH);
}

void HitFlash::Tick(float deltaTime) {
    if (_left <= 0.0f) return;
    _left = std::max(0.0f, _left - deltaTime);
    // With 0.03 s left the amount is 0.85 * 0.03 / 0.09, about 0.28; the clamp above makes the
    // last write exactly 0.
    Apply(STRENGTH * _left / TIME);
}

void HitFlash::Apply(float amount) {
    for (int i = 0; i < _count; ++i)
        if (engine::SpriteRenderer* s = _pictures[i].Get()) s->Flash = amount;
}
