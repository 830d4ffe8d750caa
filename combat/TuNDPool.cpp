#include "combat/TuNDPool.h"

#include "combat/PoolMember.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/World.h"

#include <string>

std::unordered_map<engine::Handle, std::unique_ptr<TuNDPool::Pool>, TuNDPool::HandleHash>* TuNDPool::pools =
    nullptr;

namespace {

// The persistent root parked objects wait under. Kept by handle: a new world makes a new one.
engine::Ref<engine::GameObject> g_parking;
// Objects all pools have made. Parking and returning an object must never grow a list, so
// the lists it moves between get room for all of them whenever a new one is made.
size_t g_pooledObjects = 0;

// Puts `obj` under `parent` (or at the root of the open scene) keeping its local values.
void PlaceUnder(engine::GameObject* obj, engine::Transform* parent) {
    engine::Transform& t = obj->transform();
    if (parent) {
        t.SetParent(parent, false);
        return;
    }
    engine::World& world = engine::World::Current();
    engine::Scene& open = world.ActiveScene();
    t.SetParent(nullptr, false);
    if (obj->GetScene() != &open) {
        obj->MoveToScene(&open);
        open.AddRoot(&t);
    }
}

} // namespace

TuNDPool::Pool::Pool(const engine::GameObject* prefab_, int initialQty)
    : prefab(const_cast<engine::GameObject*>(prefab_)) {
    inactive.reserve(initialQty > 0 ? static_cast<size_t>(initialQty) : 0);
}

engine::GameObject* TuNDPool::Pool::Spawn(engine::Transform* parent) {
    engine::GameObject* obj = nullptr;
    while (!obj && !inactive.empty()) {
        // Something may have removed a parked object meanwhile (a scene that owned it, a
        // stray Destroy): skip it.
        obj = inactive.back().Get();
        inactive.pop_back();
        if (obj && obj->IsDestroying()) obj = nullptr;
    }
    if (!obj) {
        const engine::GameObject* source = prefab.Get();
        if (!source) return nullptr;
        obj = engine::Instantiate(source, parent);
        if (!obj) return nullptr;
        obj->Name = source->Name + " (" + std::to_string(nextId++) + ")";
        PoolMember* member = obj->AddComponent<PoolMember>();
        member->myPool = source->GetHandle();
        ++g_pooledObjects;
        if (inactive.capacity() < static_cast<size_t>(nextId))
            inactive.reserve(2 * static_cast<size_t>(nextId));
        if (engine::Transform* park = ParkingRoot()) park->ReserveChildren(g_pooledObjects);
        engine::World& world = engine::World::Current();
        world.ActiveScene().ReserveMore(g_pooledObjects);
        world.PersistentScene().ReserveMore(g_pooledObjects);
    } else {
        PlaceUnder(obj, parent);
    }
    obj->SetActive(true);
    return obj;
}

void TuNDPool::Pool::Despawn(engine::GameObject* obj) {
    obj->SetActive(false);
    // A reused object starts clean: nothing left animating it.
    engine::Tweens::Kill(*obj);
    if (engine::Transform* park = ParkingRoot()) obj->transform().SetParent(park, false);
    inactive.emplace_back(obj);
}

void TuNDPool::Init(const engine::GameObject* prefab, int qty) {
    if (!pools) pools = new std::unordered_map<engine::Handle, std::unique_ptr<Pool>, HandleHash>();
    if (!prefab) return;
    engine::Handle key = prefab->GetHandle();
    if (pools->find(key) != pools->end()) return;
    // Templates of a closed world have gone with it; so have their pools' objects.
    std::erase_if(*pools, [](const auto& entry) { return !entry.second->prefab; });
    (*pools)[key] = std::make_unique<Pool>(prefab, qty);
}

void TuNDPool::Preload(const engine::GameObject* prefab, engine::Transform* parent, int qty) {
    Init(prefab, qty);
    Pool* pool = Find(prefab);
    if (!pool) return;
    std::vector<engine::GameObject*> made;
    made.reserve(qty > 0 ? static_cast<size_t>(qty) : 0);
    for (int i = 0; i < qty; ++i)
        if (engine::GameObject* obj = pool->Spawn(parent)) made.push_back(obj);
    for (engine::GameObject* obj : made)
        pool->Despawn(obj);
}

engine::GameObject* TuNDPool::Spawn(const engine::GameObject* prefab, engine::Transform* parent) {
    if (!prefab) {
        engine::Log::Warning("TuNDPool: spawn of a missing template");
        return nullptr;
    }
    Init(prefab, DEFAULT_POOL_SIZE);
    return (*pools)[prefab->GetHandle()]->Spawn(parent);
}

void TuNDPool::Despawn(engine::GameObject* obj) {
    if (!obj || obj->IsDestroying()) return;
    PoolMember* member = obj->GetComponent<PoolMember>();
    Pool* pool = nullptr;
    if (member && pools) {
        auto it = pools->find(member->myPool);
        if (it != pools->end() && it->second->prefab) pool = it->second.get();
    }
    if (!pool) {
        engine::Destroy(obj);
        return;
    }
    // Parked already (a second finish in the same frame): once is enough.
    if (!obj->ActiveSelf() && obj->transform().Parent() == ParkingRoot()) return;
    pool->Despawn(obj);
}

TuNDPool::Pool* TuNDPool::Find(const engine::GameObject* prefab) {
    if (!pools || !prefab) return nullptr;
    auto it = pools->find(prefab->GetHandle());
    return it == pools->end() ? nullptr : it->second.get();
}

engine::Transform* TuNDPool::ParkingRoot() {
    if (!engine::World::Exists()) return nullptr;
    if (engine::GameObject* park = g_parking.Get()) return park->GetTransform();
    engine::World& world = engine::World::Current();
    engine::GameObject* park = engine::GameObject::Create("TuNDPool", &world.PersistentScene());
    park->SetActive(false);
    g_parking = park;
    return park->GetTransform();
}
