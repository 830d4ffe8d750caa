/*
 * Holds the pose maths of a skeleton. Bones and slots are copied from the setup data into local
 * values, which callers or animations then change; UpdateWorldTransform turns the bones' locals
 * into world maps, and the drawing helpers combine those maps with an attachment's own placement.
 * World maps are not refreshed when a local value changes, so UpdateWorldTransform has to run
 * after posing and before anything reads them. The skeleton keeps raw pointers into its data,
 * which must outlive it.
 */
#include "engine/Skeleton.h"

#include <cmath>

namespace engine {

namespace {
constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
}

// The argument is applied first, then this map. With A = D = 2, B = C = 0 and X = 10 here, a local
// X of 3 ends up at 2 * 3 + 10 = 16.
BoneTransform BoneTransform::operator*(const BoneTransform& l) const {
    return {A * l.A + B * l.C, A * l.B + B * l.D,     C * l.A + D * l.C,
            C * l.B + D * l.D, A * l.X + B * l.Y + X, C * l.X + D * l.Y + Y};
}

// (A, C) is the scaled, rotated x axis and (B, D) the y axis. At 90 degrees with scale (2, 1) they
// are (0, 2) and (-1, 0), so the point (1, 0) lands at (0, 2) before the offset.
BoneTransform BoneTransform::FromLocal(float x, float y, float rotationDegrees, float scaleX, float scaleY) {
    float c = std::cos(rotationDegrees * DEG_TO_RAD);
    float s = std::sin(rotationDegrees * DEG_TO_RAD);
    return {c * scaleX, -s * scaleY, s * scaleX, c * scaleY, x, y};
}

float BoneTransform::RotationDegrees() const {
    return std::atan2(C, A) / DEG_TO_RAD;
}
float BoneTransform::ScaleX() const {
    return std::hypot(A, C);
}
float BoneTransform::ScaleY() const {
    float sx = ScaleX();
    // Determinant over x length: local scales (2, -3) give -6 / 2 = -3. With a zero x axis there
    // is nothing to divide by, so the unsigned length of the y axis is used.
    return sx > 0 ? (A * D - B * C) / sx : std::hypot(B, D);
}

void Bone::SetToSetupPose() {
    X = Data->X;
    Y = Data->Y;
    Rotation = Data->Rotation;
    ScaleX = Data->ScaleX;
    ScaleY = Data->ScaleY;
}

void Slot::SetToSetupPose() {
    Color = Data->Color;
    Attachment = Data->Attachment;
}

Skeleton::Skeleton(const SkeletonData* data) : _data(data) {
    if (!_data) return;
    _bones.resize(_data->Bones.size());
    for (size_t i = 0; i < _bones.size(); ++i) {
        // Points into the data's own vector, so that vector must not be resized while this
        // skeleton lives.
        _bones[i].Data = &_data->Bones[i];
        _bones[i].Parent = _data->Bones[i].Parent;
    }
    _slots.resize(_data->Slots.size());
    for (size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].Data = &_data->Slots[i];
        _slots[i].Index = static_cast<int>(i);
        _slots[i].Bone = _data->Slots[i].Bone;
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : _bones)
        if (b.Name() == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : _slots)
        if (s.Name() == name) return &s;
    return nullptr;
}

// Slots keep their attachment names; GetAttachment resolves them against the new skin at the next
// lookup, so no slot has to be touched here.
bool Skeleton::SetSkin(std::string_view name) {
    if (!_data) return false;
    if (name.empty()) {
        _skin = nullptr;
        return true;
    }
    const SkinData* skin = _data->FindSkin(name);
    if (!skin) return false;
    _skin = skin;
    return true;
}

const std::string& Skeleton::SkinName() const {
    // A reference is returned, so the no-skin case needs a string that outlives the call.
    static const std::string none;
    return _skin ? _skin->Name : none;
}

const AttachmentData* Skeleton::GetAttachment(const Slot& slot) const {
    if (!_data || slot.Attachment.empty()) return nullptr;
    if (_skin)
        if (const AttachmentData* a = _skin->Find(slot.Index, slot.Attachment)) return a;
    if (const SkinData* def = _data->DefaultSkin()) return def->Find(slot.Index, slot.Attachment);
    return nullptr;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : _bones)
        b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : _slots)
        s.SetToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the data, so one pass suffices.
    for (Bone& b : _bones) {
        BoneTransform local = BoneTransform::FromLocal(b.X, b.Y, b.Rotation, b.ScaleX, b.ScaleY);
        b.World = b.Parent >= 0 ? _bones[b.Parent].World * local : local;
    }
}

BoneTransform Skeleton::AttachmentWorld(const Slot& slot, const AttachmentData& a) const {
    return _bones[slot.Bone].World * BoneTransform::FromLocal(a.X, a.Y, a.Rotation, a.ScaleX, a.ScaleY);
}

// The pivot becomes the local origin, y pointing up: size (10, 20) with pivot (0.5, 0) spans x
// from -5 to 5 and y from 0 to 20.
std::array<glm::vec2, 4> Skeleton::QuadCorners(const Slot& slot, const AttachmentData& attachment,
                                               glm::vec2 size, glm::vec2 pivot) const {
    float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    BoneTransform place = AttachmentWorld(slot, attachment);
    return {place.Apply({x0, y1}), place.Apply({x1, y1}), place.Apply({x1, y0}), place.Apply({x0, y0})};
}

glm::vec4 Skeleton::FinalColor(const Slot& slot, const AttachmentData& a) const {
    return Color * slot.Color * a.Color;
}

} // namespace engine
