#pragma once
// The object pool for bullets, meteorites and bomb rockets, keyed by template. Parked objects
// stay inactive under a persistent root, so they survive scene changes and later matches
// reuse them; the pool never shrinks. A pooled object removed while out (or while parked) is
// skipped, never revived.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class TuNDPool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    class Pool {
    public:
        Pool(const engine::GameObject* prefab, int initialQty);

        engine::Ref<engine::GameObject> prefab;                // the template this pool copies
        std::vector<engine::Ref<engine::GameObject>> inactive; // parked objects, used as a stack
        int nextId = 1;

        // A parked object that still exists, or a new copy named "<template> (<nextId>)".
        // Activated and put under `parent` (local values kept, not the world position).
        engine::GameObject* Spawn(engine::Transform* parent);
        // Deactivates, stops its tweens and parks it.
        void Despawn(engine::GameObject* obj);
    };

    struct HandleHash {
        size_t operator()(const engine::Handle& h) const {
            return (static_cast<size_t>(h.Generation) << 32) ^ h.Index;
        }
    };
    // Template handle -> pool; made on first use, kept for the whole run. Pools whose
    // template has gone (its world closed) are dropped when the next pool is made.
    static std::unordered_map<engine::Handle, std::unique_ptr<Pool>, HandleHash>* pools;

    static void Init(const engine::GameObject* prefab, int qty = DEFAULT_POOL_SIZE);
    // Makes `qty` objects up front and parks them.
    static void Preload(const engine::GameObject* prefab, engine::Transform* parent, int qty = 1);
    // Null only for a null template.
    static engine::GameObject* Spawn(const engine::GameObject* prefab, engine::Transform* parent);
    template <class T> static T* Spawn(const T* prefabComponent, engine::Transform* parent);
    // An object that is not a pool member (or whose pool has gone) is destroyed.
    static void Despawn(engine::GameObject* obj);

    // The pool of a template, or null.
    static Pool* Find(const engine::GameObject* prefab);
    // Where parked objects wait (a persistent, inactive root); made on demand.
    static engine::Transform* ParkingRoot();
};

template <class T> T* TuNDPool::Spawn(const T* prefabComponent, engine::Transform* parent) {
    if (!prefabComponent) return nullptr;
    engine::GameObject* obj = Spawn(prefabComponent->GetGameObject(), parent);
    return obj ? obj->template GetComponent<T>() : nullptr;
}
