/*
 * Derives world position, rotation and scale from stored local values, and edits the tree those
 * values hang on. Nothing is cached: world reads climb the parent chain, so their cost grows with
 * depth and they follow a moved ancestor at once. World setters convert into the parent's space
 * and end in the local setters, which tell the layout about changes. Sibling order lives in the
 * parent's child list or, for a root, in its scene's root list.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270; the next step turns 359.99995 into 0, so rounding
    // noise around zero does not read as a full turn.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
glm::vec3 ToEuler(const glm::quat& q) {
    // The angles may differ from those set, as the middle one stays within ±90: (0, 120, 0) can
    // read back as (180, 60, 180), the same rotation.
    glm::vec3 e = glm::degrees(glm::eulerAngles(q));
    return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
}
glm::quat FromEuler(const glm::vec3& deg) {
    return glm::quat(glm::radians(deg));
}
} // namespace

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    // Applies right to left: with scale 2, a 90 degree z turn and position (5, 0, 0), point (1, 0,
    // 0) goes to (2, 0, 0), (0, 2, 0), then (5, 2, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition) * glm::toMat4(_localRotation) *
                  glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->LocalToWorldMatrix() * m : m;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    return glm::vec3(_parent->LocalToWorldMatrix() * glm::vec4(_localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& p) {
    if (!_parent) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(p, 1.0f)));
}

glm::quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    // World is parent times local, so the parent's inverse goes on the left: 90 degrees about z
    // under a parent at 30 stores 60.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies per axis and ignores rotation, so it is only approximate when a turned child sits
    // under an unevenly scaled parent.
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return Rotation() * d;
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}

void Transform::RotateZ(float degrees) {
    SetLocalRotation(_localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// Hands out the live list, not a copy, so edits reorder the real siblings; null for a root without
// a scene.
std::vector<Transform*>* Transform::SiblingList() {
    if (_parent) return &_parent->_children;
    GameObject* g = GetGameObject();
    if (!g || !g->_scene) return nullptr;
    g->_scene->Roots(); // no holes in it
    return &g->_scene->_roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(this)) return; // would make a loop
    // World pose and active state must be read before relinking, since they depend on the old
    // parent.
    glm::vec3 pos = Position();
    glm::quat rot = Rotation();
    glm::vec3 scale = LossyScale();
    GameObject* me = GetGameObject();
    bool wasActive = me->ActiveInHierarchy();
    // Leaving or joining a laid-out tree changes that tree's layout.
    if (_laidOut || (_parent && _parent->_laidOut) || (parent && parent->_laidOut)) LayoutChanges::Raise();

    if (_parent)
        std::erase(_parent->_children, this);
    else if (me->_scene)
        me->_scene->RemoveRoot(this);
    _parent = parent;
    if (parent) {
        // A child lives in its parent's scene.
        GameObject* pg = parent->GetGameObject();
        if (pg->_scene != me->_scene) me->MoveToScene(pg->_scene);
        parent->_children.push_back(this);
    } else if (me->_scene) {
        me->_scene->AddRoot(this);
    }
    // Runs after relinking because the setters convert through the new parent; when false, the
    // local values stay and the object may jump.
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale 3 under a parent scale of 2 stores 1.5; a zero parent axis keeps the world
        // value instead of dividing by it.
        SetLocalScale(glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    me->OnHierarchyActiveChanged(wasActive);
}

// Empty parts are skipped, so "A//B" equals "A/B" and an empty path gives this transform. The
// first child with a matching name is taken without backtracking.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->GetGameObject()->Name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

// Counts the transform itself as its own child; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto* list = const_cast<Transform*>(this)->SiblingList();
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list) return;
    list->erase(std::remove(list->begin(), list->end(), this), list->end());
    // Clamped after removal, so the index counts the other siblings: moving A to 1 in A, B, C
    // gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
    if (!_parent) GetGameObject()->_scene->RenumberRoots();
    LayoutInputChanged(); // draw order is sibling order
}

void Transform::Visit(FieldVisitor& v) {
    v.Field("Position", _localPosition);
    // Content writes the angle about the screen normal; a full quaternion is accepted too.
    glm::vec3 euler = LocalEulerAngles();
    glm::vec3 before = euler;
    v.Field("Rotation", euler);
    // Written back only if the visitor changed it, so a plain read does not disturb the quaternion
    // by a round trip through angles.
    if (euler != before) SetLocalEulerAngles(euler);
    v.Field("Scale", _localScale);
    // Position and scale were visited in place, bypassing their setters, so the layout is told
    // here.
    LayoutInputChanged();
}

} // namespace engine
