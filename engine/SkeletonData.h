#pragma once
// Skeleton data: bones, slots, skins and animations, loaded from "Skeletons/..." content
// paths (.json) and shared, read-only, by every Skeleton that shows it.
//
// File format (JSON; members not listed here are an error, so typos show up):
//
// {
//   "scale": 0.01,            optional, default 1: multiplies every length in the file
//                             (bone and attachment positions, translate keys), so parts
//                             can be placed in pixels and shown in world units
//   "bones": [                parents before children; the first bone is the root
//     { "name": "root" },
//     { "name": "body", "parent": "root",
//       "x": 0, "y": 20,      position in the parent's space (y up)
//       "rotation": 0,        degrees, counter-clockwise
//       "scaleX": 1, "scaleY": 1 }
//   ],
//   "slots": [                in draw order, back to front
//     { "name": "body", "bone": "body",
//       "attachment": "body", the attachment shown in the setup pose; absent: nothing
//       "color": "#FFFFFFFF",   #RRGGBB or #RRGGBBAA, default white
//       "blend": "normal" }     or "additive" (glows, flames)
//   ],
//   "skins": {                "default" is searched after the active skin
//     "default": {
//       "body": {             slot name
//         "body": {           attachment name
//           "sprite": "Sprites/Test/Skeleton/body",   content path of the sprite
//           "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1,   in the bone's space
//           "color": "#FFFFFF" }
//       }
//     },
//     "red": { ... }
//   },
//   "animations": {
//     "idle": {
//       "duration": 1.0,      optional, default: the last key's time
//       "bones": {
//         "wingL": {
//           "translate": [ { "time": 0, "x": 0, "y": 0 }, ... ],   added to the setup position
//           "rotate":    [ { "time": 0, "angle": 0 }, ... ],       degrees added to the setup rotation
//           "scale":     [ { "time": 0, "x": 1, "y": 1 }, ... ]    multiplies the setup scale
//         }
//       },
//       "slots": {
//         "body": {
//           "color":      [ { "time": 0, "color": "#FFFFFFFF" }, ... ],   replaces the slot colour
//           "attachment": [ { "time": 0, "name": "body_hit" }, ... ]      always stepped; null hides
//         }
//       }
//     }
//   }
// }
//
// Keys are in seconds, in increasing time order. Between two keys values are interpolated
// linearly ("curve": "stepped" on a key holds its value until the next key). Angles are
// interpolated as written, so 0 -> 360 is one full turn. Before the first key a timeline
// holds the first key's value, after the last key the last one's.
#include "engine/AssetRef.h"

#include <array>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Skeleton;

struct BoneData {
    std::string Name;
    int Parent = -1; // index into SkeletonData::Bones, -1 for the root
    float X = 0, Y = 0, Rotation = 0, ScaleX = 1, ScaleY = 1;
};

struct SlotData {
    std::string Name;
    int Bone = 0;
    std::string Attachment; // empty: nothing shown in the setup pose
    glm::vec4 Color{1.0f};
    bool Additive = false;
};

// A sprite on a slot, placed in its bone's space.
struct AttachmentData {
    std::string Name;
    std::string Sprite; // content path
    float X = 0, Y = 0, Rotation = 0, ScaleX = 1, ScaleY = 1;
    glm::vec4 Color{1.0f};
};

struct SkinData {
    std::string Name;
    // slot index -> attachment name -> attachment
    std::map<int, std::map<std::string, AttachmentData, std::less<>>> Attachments;
    const AttachmentData* Find(int slot, std::string_view attachment) const;
};

// One key of a timeline: up to four values (x/y, an angle, or a colour).
struct Keyframe {
    float Time = 0;
    std::array<float, 4> Value{};
    bool Stepped = false;
};

struct Timeline {
    enum class Kind { Translate, Rotate, Scale, Color };
    Kind Type = Kind::Translate;
    int Target = 0; // bone index, or slot index for colours
    std::vector<Keyframe> Keys;
    // The value at `time`.
    std::array<float, 4> Sample(float time) const;
};

struct AttachmentKey {
    float Time = 0;
    std::string Name; // empty: hidden
};

struct AttachmentTimeline {
    int Slot = 0;
    std::vector<AttachmentKey> Keys;
    const std::string& Sample(float time) const;
};

struct Animation {
    std::string Name;
    float Duration = 0;
    std::vector<Timeline> Timelines;
    std::vector<AttachmentTimeline> Attachments;
    // Poses `skeleton` at `time` (seconds into the animation) over what it holds.
    void Apply(Skeleton& skeleton, float time) const;
};

class SkeletonData {
public:
    // The cached data for a content path ("Skeletons/Boss/boss1"), or null (logged once) when
    // the file is missing or not a valid skeleton.
    static SkeletonData* Load(std::string_view contentPath);
    // Reads a skeleton from JSON text; null with `error` set (naming the place) when invalid.
    static std::unique_ptr<SkeletonData> Parse(const std::string& json, std::string name, std::string& error);

    std::string Name;
    std::vector<BoneData> Bones;
    std::vector<SlotData> Slots;
    std::vector<SkinData> Skins; // "default" first when the file has one
    std::vector<Animation> Animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkinData* DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view name) const;
};

template <> struct AssetLoader<SkeletonData> {
    static SkeletonData* Load(const std::string& path) { return SkeletonData::Load(path); }
};

} // namespace engine
