/*
 * Creates, copies, moves, finds and switches scene objects, and runs component hooks through one
 * helper struct. An activity change compares the hierarchy state before and after, and walks the
 * subtree only when that state flipped in a live scene. Instantiate copies a whole tree without
 * hooks, points its inner references at the copies, sets the pose and only then switches it on.
 * Destroying is merely scheduled here; the World carries it out.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {
bool Live(const GameObject* g) {
    return g->GetScene() && g->GetScene()->IsLive();
}

// Points references that lead into the original hierarchy at the matching copies.
class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const std::unordered_map<uint32_t, Object*>& map) : _map(map) {}
    void RefValue(RefBase& ref, const RefTarget&) override {
        Handle h = ref.GetHandle();
        auto it = _map.find(h.Index);
        // The map is keyed by index alone, so the handle must also still resolve before it is
        // rebound. A reference that leads outside the copied tree has no entry and keeps its
        // target.
        if (it != _map.end() && Object::Resolve(h)) BindRef(ref, it->second->GetHandle());
    }

private:
    // Held by reference, so the map must outlive the visitor; Copy keeps both on its stack.
    const std::unordered_map<uint32_t, Object*>& _map;
};
} // namespace

// The one place that runs the object hooks; a friend of GameObject, Component and Transform.
struct Lifecycle {
    static bool IsTransform(const Component* c) { return c == c->GetGameObject()->GetTransform(); }

    static void EnableComponent(Component* c) {
        // Set before the hook runs: if OnEnable switches the object off, DeactivateTree finds the
        // flag and calls OnDisable.
        c->_enabledCalled = true;
        World::Current().RegisterEnabled(c);
        c->OnEnable();
    }

    static void DisableComponent(Component* c) {
        // Cleared first, so a deactivation started from inside OnDisable does not disable the
        // component twice.
        c->_enabledCalled = false;
        World::Current().UnregisterEnabled(c);
        c->OnDisable();
    }

    static void AwakeNew(Component* c) {
        GameObject* g = c->GetGameObject();
        c->_awoken = true;
        c->Awake();
        // Read after Awake, which may have disabled or destroyed the component, switched the
        // object off, or already had it enabled.
        if (c->_enabled && !c->_enabledCalled && g->ActiveInHierarchy() && !c->_destroying)
            EnableComponent(c);
    }

    // `g` has just become active in the hierarchy of a live scene.
    static void ActivateTree(GameObject* g) {
        if (!g->_activeSelf || g->_destroying) return;
        // Hooks may add components and so reallocate the vector; an index and a fresh size survive
        // that, an iterator would not. A component added this way was already handled by AwakeNew,
        // and its flags keep it from being awoken or enabled again here.
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (IsTransform(c) || c->_destroying) continue;
            if (!c->_awoken) {
                c->_awoken = true;
                c->Awake();
                if (!g->ActiveInHierarchy()) return; // Awake switched us off
            }
            if (c->_enabled && !c->_enabledCalled && !c->_destroying) EnableComponent(c);
            // OnEnable may have switched the object off. DeactivateTree has then disabled what was
            // enabled so far, and going on would enable components of an inactive object.
            if (!g->ActiveInHierarchy()) return;
        }
        // Hooks may re-parent children: walk a copy and skip those that moved away.
        std::vector<Ref<GameObject>> children;
        for (Transform* t : g->_transform->_children)
            children.emplace_back(t->GetGameObject());
        for (auto& child : children) {
            GameObject* cg = child.Get();
            if (cg && cg->_transform->_parent == g->_transform) ActivateTree(cg);
        }
    }

    // `g` is about to stop being active in the hierarchy.
    static void DeactivateTree(GameObject* g) {
        if (!g->_activeSelf) return; // its subtree was inactive already
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            // Only a component whose OnEnable ran gets OnDisable, but coroutines stop on the
            // others as well.
            if (c->_enabledCalled) DisableComponent(c);
            c->StopAllCoroutines();
        }
        // Copied because OnDisable may re-parent a child and change the list during the loop.
        std::vector<Transform*> children = g->_transform->_children;
        for (Transform* t : children)
            DeactivateTree(t->GetGameObject());
    }

    // Copies one object and its descendants depth first, leaving out what is being destroyed. It
    // notes each original's handle index with its copy in map, and each new object in made.
    // References are not remapped yet, as they may lead to a part that has no copy so far. For a
    // root with two children, each object holding a Transform and one more component, made ends
    // with 3 entries and map with 9.
    static GameObject* CopyTree(const GameObject* src, Scene* scene,
                                std::unordered_map<uint32_t, Object*>& map, std::vector<GameObject*>& made) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(src->Name, scene));
        GameObject* g = owned.get();
        scene->Adopt(std::move(owned));
        made.push_back(g);
        g->Tag = src->Tag;
        g->Layer = src->Layer;
        g->_activeSelf = src->_activeSelf; // not in the hierarchy yet: no hooks run
        const Transform& st = *src->_transform;
        Transform& t = *g->_transform;
        // The new object already has its own Transform from the constructor, so the pose is copied
        // field by field and the component loop below skips the original's Transform.
        t._localPosition = st._localPosition;
        t._localRotation = st._localRotation;
        t._localScale = st._localScale;
        map[src->GetHandle().Index] = g;
        map[st.GetHandle().Index] = &t;
        for (auto& c : src->_components) {
            if (c.get() == src->_transform || c->_destroying) continue;
            Component* copy = c->CloneRaw();
            copy->_gameObject = g;
            // The clone must start as never awoken: with _awoken left true, ActivateTree would
            // skip its Awake.
            copy->_awoken = copy->_started = copy->_enabledCalled = copy->_destroying = false;
            copy->_updateIndex = -1;
            copy->_routines.clear();
            g->_components.emplace_back(copy);
            map[c->GetHandle().Index] = copy;
        }
        for (Transform* child : st._children) {
            if (child->GetGameObject()->_destroying) continue;
            GameObject* cg = CopyTree(child->GetGameObject(), scene, map, made);
            cg->_transform->_parent = &t;
            t._children.push_back(cg->_transform);
        }
        return g;
    }

    static GameObject* Copy(const GameObject* original, Scene* scene, Transform* parent) {
        std::unordered_map<uint32_t, Object*> map;
        std::vector<GameObject*> made;
        GameObject* root = CopyTree(original, scene, map, made);
        RemapVisitor remap(map);
        for (GameObject* g : made)
            for (auto& c : g->_components)
                c->Visit(remap);
        // Linking comes after remapping and writes the lists directly, so the copied local pose
        // stays as it is and no activity change is reported.
        if (parent) {
            root->_transform->_parent = parent;
            parent->_children.push_back(root->_transform);
            parent->LayoutInputChanged();
        } else {
            scene->AddRoot(root->_transform);
        }
        return root;
    }

    static GameObject* Instantiate(const GameObject* original, Transform* parent, const glm::vec3* position,
                                   const glm::quat* rotation) {
        if (!original) {
            Log::Error("Instantiate: the original is missing");
            return nullptr;
        }
        World& world = World::Current();
        // Without a parent the copy goes to the active scene, whichever scene the original belongs
        // to; a template's copy thus lands among live objects.
        Scene* scene = parent ? parent->GetGameObject()->GetScene() : &world.ActiveScene();
        // Hook the copy in switched off, then switch it on so activation runs once, with the
        // final pose already in place.
        bool keepActive = original->_activeSelf;
        GameObject* root = Copy(original, scene, parent);
        // Written straight to the flag so that SetActive(true) below sees a change. With the flag
        // still on, it would return early and no component would awake.
        root->_activeSelf = false;
        root->Name = original->Name + "(Clone)";
        if (position) root->_transform->SetPosition(*position);
        if (rotation) root->_transform->SetRotation(*rotation);
        if (keepActive) root->SetActive(true);
        return root;
    }
};

// The Transform is owned by _components like the rest and _transform only points at it. It is
// added directly, not through AddComponentRaw, so no hook runs during construction.
GameObject::GameObject(std::string name, Scene* scene) : Name(std::move(name)), _scene(scene) {
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    _transform->_gameObject = this;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = &World::Current().ActiveScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* g = owned.get();
    // The scene takes ownership first; g stays valid because the object itself does not move.
    scene->Adopt(std::move(owned));
    scene->AddRoot(g->_transform);
    return g;
}

World& GameObject::GetWorld() const {
    return World::Current();
}

bool GameObject::IsTemplate() const {
    return _scene && _scene->GetKind() == Scene::Kind::Templates;
}

// Walks from this object up to its root; one switched-off ancestor makes everything below it
// inactive.
bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g;) {
        if (!g->_activeSelf) return false;
        Transform* p = g->_transform->Parent();
        g = p ? p->GetGameObject() : nullptr;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    _transform->LayoutInputChanged();
    bool wasActive = ActiveInHierarchy();
    if (!active) {
        // DeactivateTree returns at once when the object's own flag is off, so the flag is cleared
        // only afterwards.
        if (wasActive && Live(this)) Lifecycle::DeactivateTree(this);
        _activeSelf = false;
        return;
    }
    _activeSelf = true;
    // Under an inactive parent only the flag changes. The hooks wait until that parent is switched
    // on and ActivateTree comes down to this object.
    if (!wasActive && ActiveInHierarchy() && Live(this)) Lifecycle::ActivateTree(this);
}

// For changes that come from outside the object's own flag. The caller passes the state it read
// before the change; if both states match, no hook runs.
void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    if (!Live(this)) return;
    bool now = ActiveInHierarchy();
    if (wasActive && !now)
        Lifecycle::DeactivateTree(this);
    else if (!wasActive && now)
        Lifecycle::ActivateTree(this);
}

// Takes ownership of c at once. In an inactive object or a scene that is not live, Awake waits for
// ActivateTree.
Component* GameObject::AddComponentRaw(Component* c) {
    std::unique_ptr<Component> owned(c);
    c->_gameObject = this;
    _components.push_back(std::move(owned));
    _transform->LayoutInputChanged();
    if (Live(this) && ActiveInHierarchy()) Lifecycle::AwakeNew(c);
    return c;
}

// Moves ownership of this object and then of its children, one by one. The object is not added to
// the new scene's roots: the caller does that for the topmost one, as DontDestroyOnLoad does.
void GameObject::MoveToScene(Scene* scene) {
    if (_scene == scene) return;
    if (_scene) {
        _scene->RemoveRoot(_transform);
        // The owning pointer passes from one scene to the other, so the object is not freed in
        // between.
        auto owned = _scene->Release(this);
        _scene = scene;
        scene->Adopt(std::move(owned));
    } else {
        _scene = scene;
    }
    for (Transform* t : _transform->Children())
        t->GetGameObject()->MoveToScene(scene);
}

// A plain name is searched depth first, and the first match wins; inactive or dying objects are
// skipped with everything below them. In a path only the first part is compared with the roots:
// for "A/B/C", each root named A is asked for "B/C" until one yields an active object.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (!World::Exists()) return nullptr;
    size_t slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        World::Current().ForEachLiveRoot([&](Transform* root) {
            // The walk over the roots is not cut short, so once something is found the remaining
            // calls return here.
            if (found || root->GetGameObject()->Name != first) return;
            Transform* t = root->Find(nameOrPath.substr(slash + 1));
            if (t && t->GetGameObject()->ActiveInHierarchy()) found = t->GetGameObject();
        });
        return found;
    }
    std::function<void(Transform*)> search = [&](Transform* t) {
        if (found) return;
        GameObject* g = t->GetGameObject();
        if (!g->_activeSelf || g->_destroying) return;
        if (g->Name == nameOrPath) {
            found = g;
            return;
        }
        for (Transform* c : t->Children())
            search(c);
    };
    World::Current().ForEachLiveRoot([&](Transform* root) { search(root); });
    return found;
}

// Appends to out without clearing it, parents before their children. An inactive object hides its
// whole subtree.
void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    if (!World::Exists()) return;
    std::function<void(Transform*)> search = [&](Transform* t) {
        GameObject* g = t->GetGameObject();
        if (!g->_activeSelf || g->_destroying) return;
        if (g->Tag == tag) out.push_back(g);
        for (Transform* c : t->Children())
            search(c);
    };
    World::Current().ForEachLiveRoot([&](Transform* root) { search(root); });
}

// Collects every match and takes the first, so it costs a full walk of the open scenes.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> all;
    FindGameObjectsWithTag(tag, all);
    return all.empty() ? nullptr : all.front();
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return Lifecycle::Instantiate(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Lifecycle::Instantiate(original, parent, &position, &rotation);
}

// The scene owns the copies even when a parent is given, so the parent should belong to that same
// scene.
GameObject* CopyHierarchy(const GameObject* original, Scene* scene, Transform* parent) {
    if (!original || !scene) return nullptr;
    return Lifecycle::Copy(original, scene, parent);
}

void Destroy(GameObject* object) {
    if (object) World::Current().ScheduleDestroy(object);
}
void Destroy(GameObject* object, float delaySeconds) {
    if (object) World::Current().ScheduleDestroy(object, delaySeconds);
}
void Destroy(Component* component) {
    if (!component) return;
    // Code throughout follows _transform without a null check, so a Transform has to live as long
    // as its object.
    if (component == component->GetGameObject()->GetTransform()) {
        Log::Warning("Destroy: a Transform cannot be removed from its object ({})",
                     component->GetGameObject()->Name);
        return;
    }
    World::Current().ScheduleDestroy(component);
}

// Works on the whole tree: given a child, it moves the root with everything below. An object
// already there returns early, which keeps its root from being listed twice.
void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform().Root()->GetGameObject();
    Scene& persistent = World::Current().PersistentScene();
    if (root->GetScene() == &persistent) return;
    root->MoveToScene(&persistent);
    persistent.AddRoot(root->GetTransform());
}

} // namespace engine
