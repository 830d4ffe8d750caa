#pragma once
// Searches of the open scenes by component type. Kept apart from GameObject.h, which would
// otherwise bring World.h (and everything it includes) into every unit that names an object.
#include "engine/GameObject.h"
#include "engine/World.h"

#include <vector>

namespace engine {

// The first component of type T in the open scenes (active objects only unless asked).
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Current().ForEachLiveRoot([&](Transform* root) {
        if (!found) found = root->GetGameObject()->GetComponentInChildren<T>(includeInactive);
    });
    return found;
}
template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    World::Current().ForEachLiveRoot(
        [&](Transform* root) { root->GetGameObject()->GetComponentsInChildren(out, includeInactive); });
}

} // namespace engine
