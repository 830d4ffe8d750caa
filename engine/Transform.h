#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include "engine/Component.h"
#include "engine/LayoutChanges.h"

#include <algorithm>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Transform : public Component {
    SKYVANE_COMPONENT(Transform)
public:
    Transform() = default;

    // Local values, relative to the parent.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        if (_laidOut && p != _localPosition) LayoutChanges::Raise();
        _localPosition = p;
    }
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        if (_laidOut && q != _localRotation) LayoutChanges::Raise();
        _localRotation = q;
    }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        if (_laidOut && s != _localScale) LayoutChanges::Raise();
        _localScale = s;
    }
    // Euler angles in degrees (z is the screen-normal angle, counter-clockwise).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;

    void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }
    // Turns about z by `degrees` (counter-clockwise).
    void RotateZ(float degrees);

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    // Keeps the world pose by default, as dragging in an editor would.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    const std::vector<Transform*>& Children() const { return _children; }
    // A child by "A/B/C" path of names below this transform, or null.
    Transform* Find(std::string_view path) const;
    Transform* Root();
    bool IsChildOf(const Transform* other) const;
    // Room for `n` children without growing (pools that park many objects here); doubles.
    void ReserveChildren(size_t n) {
        if (n > _children.capacity()) _children.reserve(std::max(n, _children.capacity() * 2));
    }

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    void Visit(FieldVisitor& v) override;

    // Engine plumbing: a UI layout pass has seen this object, so from now on a change to its
    // pose, parent, children, active state or components raises the layout generation.
    void MarkLaidOut() { _laidOut = true; }
    bool IsLaidOut() const { return _laidOut; }
    // Raises the layout generation if a layout has seen this object.
    void LayoutInputChanged() const {
        if (_laidOut) LayoutChanges::Raise();
    }

private:
    friend class GameObject;
    friend struct Lifecycle;
    friend class Scene;
    friend class World;
    std::vector<Transform*>* SiblingList();

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    size_t _rootSlot = SIZE_MAX; // where a root stands in its scene's roots (see Scene)
    std::vector<Transform*> _children;
    bool _laidOut = false;
};

} // namespace engine
