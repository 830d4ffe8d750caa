#pragma once
// A set of root objects with their children. The world has the open scene, the scene of
// objects kept across scene changes, and the store of loaded templates.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    enum class Kind { Open, Persistent, Templates };

    Scene(std::string name, Kind kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Kind GetKind() const { return _kind; }
    // Objects of a live scene get their hooks; a scene being built or a template store does not.
    bool IsLive() const { return _kind != Kind::Templates && !_building; }
    void SetBuilding(bool building) { _building = building; }

    // Root objects in order. Removing a root leaves a hole that the next look closes (so adding
    // and removing roots, which pooled objects do all the time, costs the same however many
    // roots there are).
    const std::vector<Transform*>& Roots() const {
        if (_holes) CloseHoles();
        return _roots;
    }
    size_t ObjectCount() const { return _objects.size(); }

    // Engine plumbing: ownership and root order (objects move between scenes through these).
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
    // Room for `extra` more objects (and roots) without growing: pooled objects move between
    // scenes all the time. Grows by doubling, so calling it often stays cheap.
    void ReserveMore(size_t extra);

private:
    friend class Transform;

    std::string _name;
    Kind _kind;
    bool _building = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
    // Closes the holes removed roots left, keeping the order, and renumbers every root's slot.
    void CloseHoles() const;
    // After the order changed (a root's sibling index set): every root's slot renumbered.
    void RenumberRoots();

    mutable std::vector<Transform*> _roots; // null where a root was removed
    mutable size_t _holes = 0;
};

} // namespace engine
