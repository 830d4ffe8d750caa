#pragma once
// A posed instance of SkeletonData: the current local values of every bone, their world
// transforms, every slot's colour and attachment, the active skin and a whole-skeleton tint.
// Only maths: the play field (SkeletonAnimation) and the UI draw from the same pose.
//
// "World" here is the skeleton's own space (the root bone's parent is the origin); the
// drawing component maps it through its object's transform.
#include "engine/SkeletonData.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace engine {

// A 2D affine map: p' = (A·x + B·y + X, C·x + D·y + Y).
struct BoneTransform {
    float A = 1, B = 0, C = 0, D = 1, X = 0, Y = 0;
    glm::vec2 Apply(glm::vec2 p) const { return {A * p.x + B * p.y + X, C * p.x + D * p.y + Y}; }
    // this ∘ local
    BoneTransform operator*(const BoneTransform& local) const;
    static BoneTransform FromLocal(float x, float y, float rotationDegrees, float scaleX, float scaleY);
    // Rotation of the x axis (degrees) and the axis lengths (scale Y signed by the determinant,
    // so a mirror shows as a negative Y scale).
    float RotationDegrees() const;
    float ScaleX() const;
    float ScaleY() const;
};

struct Bone {
    const BoneData* Data = nullptr;
    int Parent = -1;
    // Current local pose.
    float X = 0, Y = 0, Rotation = 0, ScaleX = 1, ScaleY = 1;
    // From UpdateWorldTransform.
    BoneTransform World;

    const std::string& Name() const { return Data->Name; }
    glm::vec2 WorldPosition() const { return {World.X, World.Y}; }
    float WorldRotation() const { return World.RotationDegrees(); }
    glm::vec2 LocalToWorld(glm::vec2 p) const { return World.Apply(p); }
    void SetToSetupPose();
};

struct Slot {
    const SlotData* Data = nullptr;
    int Index = 0;
    int Bone = 0; // index into Skeleton::Bones()
    glm::vec4 Color{1.0f};
    std::string Attachment; // attachment name, empty when nothing is shown

    const std::string& Name() const { return Data->Name; }
    void SetToSetupPose();
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData* data = nullptr);

    const SkeletonData* Data() const { return _data; }
    bool IsEmpty() const { return !_data; }

    std::vector<Bone>& Bones() { return _bones; }
    const std::vector<Bone>& Bones() const { return _bones; }
    std::vector<Slot>& Slots() { return _slots; }
    const std::vector<Slot>& Slots() const { return _slots; }
    // Slots in draw order (back to front).
    const std::vector<Slot>& DrawOrder() const { return _slots; }

    Bone* FindBone(std::string_view name);
    // The first slot with exactly this name, or null.
    Slot* FindSlot(std::string_view name);
    const Bone& BoneOf(const Slot& slot) const { return _bones[slot.Bone]; }

    // The active skin; empty name for the default skin only. False (skin unchanged) when the
    // data has no skin of that name.
    bool SetSkin(std::string_view name);
    const SkinData* Skin() const { return _skin; }
    const std::string& SkinName() const;
    // The attachment a slot shows: its name looked up in the active skin, then "default".
    const AttachmentData* GetAttachment(const Slot& slot) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Recomputes every bone's world transform from the local values, parents first.
    void UpdateWorldTransform();

    // Tint of the whole skeleton, multiplied into every slot's colour when drawn.
    glm::vec4 Color{1.0f};

    // What a renderer needs for one slot: where the attachment goes and its final colour.
    BoneTransform AttachmentWorld(const Slot& slot, const AttachmentData& attachment) const;
    // The corners of a picture of `size` (skeleton units) with `pivot` (0..1 from its
    // bottom-left) placed as the attachment: top-left, top-right, bottom-right, bottom-left.
    std::array<glm::vec2, 4> QuadCorners(const Slot& slot, const AttachmentData& attachment, glm::vec2 size,
                                         glm::vec2 pivot) const;
    glm::vec4 FinalColor(const Slot& slot, const AttachmentData& attachment) const;

private:
    const SkeletonData* _data = nullptr;
    const SkinData* _skin = nullptr;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

} // namespace engine
