/*
 * Owns a scene's objects and keeps its roots in order; each object and root stores its own index,
 * so removal needs no search. Objects are unordered, while a removed root leaves a null until
 * CloseHoles packs the list. Adopt and Release don't touch the roots.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, Kind kind) : _name(std::move(name)), _kind(kind) {}

Scene::~Scene() {
    // Components may look at their neighbours while going: drop references first.
    _roots.clear();
    _holes = 0;
    _objects.clear();
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_sceneIndex = _objects.size();
    object->_scene = this;
    _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t i = object->_sceneIndex;
    if (i >= _objects.size() || _objects[i].get() != object) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(_objects[i]);
    // The last object fills the gap: releasing slot 1 of 4 moves slot 3's object there.
    if (i + 1 != _objects.size()) {
        _objects[i] = std::move(_objects.back());
        _objects[i]->_sceneIndex = i;
    }
    _objects.pop_back();
    return owned;
}

void Scene::ReserveMore(size_t extra) {
    auto grow = [extra](auto& v) {
        size_t need = v.size() + extra;
        // Reserving only the exact need could reallocate on every call; capacity 100 with need 101
        // grows to 200.
        if (need > v.capacity()) v.reserve(std::max(need, v.capacity() * 2));
    };
    grow(_roots);
    grow(_objects);
}

void Scene::AddRoot(Transform* t) {
    if (t->_rootSlot < _roots.size() && _roots[t->_rootSlot] == t) return; // already one
    t->_rootSlot = _roots.size();
    _roots.push_back(t);
}

void Scene::RemoveRoot(Transform* t) {
    const size_t slot = t->_rootSlot;
    // The slot may belong to another scene's list, so the pointer must match too.
    if (slot >= _roots.size() || _roots[slot] != t) return; // not a root here
    _roots[slot] = nullptr;
    t->_rootSlot = SIZE_MAX;
    ++_holes;
    // Keep the holes from piling up between looks.
    if (_holes > 64 && _holes * 2 > _roots.size()) CloseHoles();
}

void Scene::CloseHoles() const {
    size_t n = 0;
    for (Transform* t : _roots)
        if (t) {
            // n never passes the read position, so no unread root is overwritten: {A, null, B}
            // becomes {A, B}.
            t->_rootSlot = n;
            _roots[n++] = t;
        }
    _roots.resize(n);
    _holes = 0;
}

void Scene::RenumberRoots() {
    CloseHoles();
}

} // namespace engine
