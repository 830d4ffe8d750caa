#pragma once
// Behaviour on a game object. The engine calls the hooks; a component is owned by its
// object, declares its authored fields in Visit, and is copied by Instantiate.
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Routine;
class World;

struct RoutineHandle {
    uint32_t Index = 0;
    uint32_t Generation = 0;
    explicit operator bool() const { return Generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& GetWorld() const;

    // The enabled switch (a disabled component gets no Update; its routines go on).
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // True between Destroy(component) (or its object's Destroy) and its removal.
    bool IsBeingDestroyed() const { return _destroying; }

    // Component type name as content writes it ("SpriteRenderer").
    virtual const char* TypeName() const = 0;
    // A fresh copy of this component (authored and runtime fields), not yet on an object.
    virtual Component* CloneRaw() const = 0;
    // Authored fields.
    virtual void Visit(FieldVisitor&) {}
    // Rules of the authored template this component sits on that its fields alone cannot say
    // ("at least three paths"): each broken rule appends one sentence. Called by the content
    // validator once the template is built and its references resolved.
    virtual void CheckContent(std::vector<std::string>&) const {}

    // Hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // A small number of this component's class, its own for each class with SKYVANE_COMPONENT
    // (0 for one without): lookups by type remember per class what it is.
    virtual uint32_t ClassIndex() const { return 0; }
    static uint32_t NewClassIndex();
    // Whether this type overrides OnTriggerStay2D (SKYVANE_COMPONENT works it out): physics
    // tells a lasting contact only to objects with such a component.
    virtual bool ListensToTriggerStay() const { return true; }
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines bound to this component's object: they stop when it is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Convenience lookups on the owning object.
    template <class T> T* GetComponent() const;
    bool CompareTag(std::string_view tag) const;

protected:
    Component(const Component& other) : Object(CopyTag{}), _enabled(other._enabled) {}

private:
    friend class GameObject;
    friend struct Lifecycle;
    friend class World;
    friend class RoutineScheduler;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable delivered and OnDisable still due
    bool _destroying = false;
    int32_t _updateIndex = -1; // slot in the world's update list while enabled
    std::vector<RoutineHandle> _routines;
};

// Gives a component its TypeName and copy; use in the class body: SKYVANE_COMPONENT(PlayerMoving)
#define SKYVANE_COMPONENT(Type)                                                                              \
public:                                                                                                      \
    static constexpr const char* TYPE_NAME = #Type;                                                          \
    const char* TypeName() const override {                                                                  \
        return TYPE_NAME;                                                                                    \
    }                                                                                                        \
    ::engine::Component* CloneRaw() const override {                                                         \
        return new Type(*this);                                                                              \
    }                                                                                                        \
    uint32_t ClassIndex() const override {                                                                   \
        static const uint32_t index = ::engine::Component::NewClassIndex();                                  \
        return index;                                                                                        \
    }                                                                                                        \
    bool ListensToTriggerStay() const override {                                                             \
        return !std::is_same_v<decltype(&Type::OnTriggerStay2D),                                             \
                               void (::engine::Component::*)(::engine::Collider2D&)>;                        \
    }                                                                                                        \
                                                                                                             \
private:

} // namespace engine
