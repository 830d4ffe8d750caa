#pragma once
// A named object of a scene: tag, layer, active flag, a Transform and its components.
// Owned by its scene; components are owned by their object.
#include "engine/Component.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Prefab;

class GameObject final : public Object {
public:
    std::string Name;
    std::string Tag = "Untagged";
    int Layer = 0;

    ~GameObject() override;

    // Makes a new object at the root of the active scene (or of `scene`).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);

    Transform& transform() const { return *_transform; }
    Transform* GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    World& GetWorld() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view tag) const { return Tag == tag; }
    // True between Destroy and the end of the frame.
    bool IsDestroying() const { return _destroying; }
    // Templates are loaded content: never awake, never updated; Instantiate copies them.
    bool IsTemplate() const;

    template <class T, class... A> T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponentRaw(new T(std::forward<A>(args)...)));
    }
    Component* AddComponentRaw(Component* c);

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (T* t = As<T>(*c); t && !c->_destroying) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (T* t = As<T>(*c); t && !c->_destroying) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto t = GetComponent<T>()) return t;
        for (Transform* child : _transform->Children())
            if (auto t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (Transform* child : _transform->Children())
            child->GetGameObject()->GetComponentsInChildren(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g;
             g = g->_transform->Parent() ? g->_transform->Parent()->GetGameObject() : nullptr)
            if (auto t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // `c` as a T, or null. Whether a component class is a T is worked out once per pair of
    // classes (by the class's index) and remembered, so a lookup is no cast chain per component.
    template <class T> static T* As(Component& c) {
        if constexpr (std::is_same_v<T, Component>) {
            return &c;
        } else if constexpr (!std::is_base_of_v<Component, T>) {
            return dynamic_cast<T*>(&c); // an interface beside Component: a cross cast
        } else {
            const uint32_t index = c.ClassIndex();
            if (index == 0) return dynamic_cast<T*>(&c);
            static std::vector<int8_t> isA; // by class index: -1 not known yet, 0 no, 1 yes
            if (index >= isA.size()) isA.resize(index + 1, -1);
            int8_t& known = isA[index];
            if (known < 0) known = dynamic_cast<T*>(&c) != nullptr;
            return known ? static_cast<T*>(&c) : nullptr;
        }
    }

    // Finds an active object by name ("A/B" searches below a root named A) in the open scenes.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class Scene;
    friend struct Lifecycle;
    friend class World;
    friend class Component;
    friend class Transform;
    GameObject(std::string name, Scene* scene);

public:
    // Engine plumbing: moves this object and its children to another scene's ownership.
    void MoveToScene(Scene* scene);

private:
    void OnHierarchyActiveChanged(bool wasActive);

    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _destroying = false;
    size_t _sceneIndex = 0; // position in the scene's object list
};

// Copies a template or a live object (with its children) into the active scene, or under
// `parent`. References inside the copy point into the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
template <class T> T* Instantiate(const T* component, Transform* parent = nullptr) {
    if (!component) return nullptr;
    GameObject* copy = Instantiate(component->GetGameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}
// Copies without running any hook: into `scene` as a root, or under `parent`. The copy keeps
// the original's name. Content loading builds with this.
GameObject* CopyHierarchy(const GameObject* original, Scene* scene, Transform* parent = nullptr);
// Deferred to the end of the frame (children go too).
void Destroy(GameObject* object);
void Destroy(Component* component);
void Destroy(GameObject* object, float delaySeconds);
// Keeps the root object across scene changes.
void DontDestroyOnLoad(GameObject* object);

template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T> RefTarget MakeRefTarget() {
    if constexpr (std::is_same_v<T, GameObject>) {
        return {"GameObject", [](GameObject* g) -> Object* { return g; }};
    } else {
        constexpr const char* name = [] {
            if constexpr (requires { T::TYPE_NAME; })
                return T::TYPE_NAME;
            else
                return "Component";
        }();
        return {name, [](GameObject* g) -> Object* { return g->GetComponent<T>(); }};
    }
}

} // namespace engine
