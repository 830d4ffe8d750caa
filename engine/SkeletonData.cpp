/*
 * Loads skeletons from JSON and samples their animations. Load checks a cache, reads the file and
 * gives the text to Parse, where a Reader fills a SkeletonData and the first problem found is
 * thrown as a ParseError and turned into an error string. Sections are read in the order bones,
 * slots, skins, animations, because later ones refer to earlier ones and names are resolved to
 * indices on the spot. At play time Animation::Apply uses those indices directly to write sampled
 * values into a skeleton's local pose.
 */
#include "engine/SkeletonData.h"

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace engine {

using nlohmann::json;

const AttachmentData* SkinData::Find(int slot, std::string_view attachment) const {
    auto it = Attachments.find(slot);
    if (it == Attachments.end()) return nullptr;
    auto a = it->second.find(attachment);
    return a == it->second.end() ? nullptr : &a->second;
}

// Holds the first value before the first key and the last value after the last; between keys it
// blends linearly. Keys at 1 and 3 with values 10 and 20, sampled at 1.5, give f = 0.25 and 12.5.
// Keys must be sorted by time, which the reader enforces.
std::array<float, 4> Timeline::Sample(float time) const {
    if (Keys.empty()) return {};
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // Finds the first key strictly later than time. The two range checks above ensure that it is
    // neither the first key nor the end, so both it and its predecessor exist. Where inner keys
    // share a time, the last of them becomes a, which makes a sudden jump.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // A stepped key holds its value until the next one; the time comparison keeps the division
    // below from a zero or negative span.
    if (a.Stepped || b.Time <= a.Time) return a.Value;
    float f = (time - a.Time) / (b.Time - a.Time);
    std::array<float, 4> v;
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = a.Value[i] + (b.Value[i] - a.Value[i]) * f;
    return v;
}

// Names cannot be blended, so the latest key at or before time wins, and the first key also covers
// the time before it. The reference points into this timeline, or to the static empty string when
// there are no keys.
const std::string& AttachmentTimeline::Sample(float time) const {
    static const std::string none;
    if (Keys.empty()) return none;
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                 [](float t, const AttachmentKey& k) { return t < k.Time; });
    return next == Keys.begin() ? Keys.front().Name : (next - 1)->Name;
}

// Offsets and angles are added to the setup pose, scales multiply it, and colours and attachments
// replace the slot's value: a setup X of 5 with a key of 3 gives 8. Since nothing builds on the
// current pose, applying twice does not accumulate. Targets are used as indices without a check,
// so the skeleton must come from the same data.
void Animation::Apply(Skeleton& skeleton, float time) const {
    auto& bones = skeleton.Bones();
    auto& slots = skeleton.Slots();
    for (const Timeline& t : Timelines) {
        auto v = t.Sample(time);
        // Handled before the bone lookup because Target is a slot index for colours and a bone
        // index for the other kinds.
        if (t.Type == Timeline::Kind::Color) {
            slots[t.Target].Color = {v[0], v[1], v[2], v[3]};
            continue;
        }
        Bone& b = bones[t.Target];
        const BoneData& setup = *b.Data;
        switch (t.Type) {
        case Timeline::Kind::Translate:
            b.X = setup.X + v[0];
            b.Y = setup.Y + v[1];
            break;
        case Timeline::Kind::Rotate:
            b.Rotation = setup.Rotation + v[0];
            break;
        case Timeline::Kind::Scale:
            b.ScaleX = setup.ScaleX * v[0];
            b.ScaleY = setup.ScaleY * v[1];
            break;
        case Timeline::Kind::Color:
            break;
        }
    }
    // A sampled empty name hides the slot, as GetAttachment finds nothing for it.
    for (const AttachmentTimeline& t : Attachments)
        slots[t.Slot].Attachment = t.Sample(time);
}

// Gives -1 when absent, which the reader tests for. While bones are being read it sees only those
// already added, and the parent check depends on that.
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < Bones.size(); ++i)
        if (Bones[i].Name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].Name == name) return static_cast<int>(i);
    return -1;
}

const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const SkinData& s : Skins)
        if (s.Name == name) return &s;
    return nullptr;
}

// The pointer refers to an element of the Animations vector, so it holds only while that vector is
// left unchanged.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : Animations)
        if (a.Name == name) return &a;
    return nullptr;
}

namespace {

// A problem in the document, with where it is ("bones[2].parent").
struct ParseError {
    std::string Where;
    std::string Message;
};

// Being noreturn lets callers such as Stepped end on a failure without a return value.
[[noreturn]] void Fail(const std::string& where, std::string message) {
    throw ParseError{where, std::move(message)};
}

// Rejecting unknown members turns a misspelt key into an error; otherwise it would silently fall
// back to the default. Returns its argument so that the check can wrap an expression.
const json& Object(const json& v, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!v.is_object()) Fail(where, "expected an object");
    for (auto it = v.begin(); it != v.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
            Fail(where, "unknown member '" + it.key() + "'");
    return v;
}

// Only an absent key gives the fallback. An explicit null is not a number and fails, unlike in
// Text, where null counts as absent.
float Number(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(where + "." + key, "expected a number");
    return it->get<float>();
}

std::string Text(const json& obj, const char* key, const std::string& where, bool required) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        if (required) Fail(where, std::string("missing '") + key + "'");
        return {};
    }
    if (!it->is_string()) Fail(where + "." + key, "expected a string");
    return it->get<std::string>();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An absent colour is opaque white. #FF8000 gives 255 / 255 = 1, 128 / 255 = about 0.502 and 0,
// with alpha left at 1.
glm::vec4 Color(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return glm::vec4(1.0f);
    // A value that is not a string becomes empty here, so the length check below rejects it with
    // the same message.
    std::string s = it->is_string() ? it->get<std::string>() : std::string();
    if (s.size() != 7 && s.size() != 9) Fail(where + "." + key, "expected a colour #RRGGBB or #RRGGBBAA");
    glm::vec4 c(1.0f);
    // Seven characters give three rounds and leave alpha alone; nine give a fourth round that sets
    // it.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (s[0] != '#' || hi < 0 || lo < 0) Fail(where + "." + key, "bad colour '" + s + "'");
        c[static_cast<int>(i)] = float(hi * 16 + lo) / 255.0f;
    }
    return c;
}

bool Stepped(const json& key, const std::string& where) {
    std::string curve = Text(key, "curve", where, false);
    if (curve.empty() || curve == "linear") return false;
    if (curve == "stepped") return true;
    Fail(where + ".curve", "unknown curve '" + curve + "' (linear, stepped)");
}

const json& Array(const json& v, const std::string& where) {
    if (!v.is_array()) Fail(where, "expected an array");
    return v;
}

// Equal times are accepted, which allows a jump within a timeline. An omitted time is 0, so it
// fails after any key with a later time.
float KeyTime(const json& key, const std::string& where, float previous) {
    float t = Number(key, "time", 0.0f, where);
    if (t < 0) Fail(where + ".time", "negative time");
    if (t < previous) Fail(where + ".time", "keys out of time order");
    return t;
}

// Fills the referenced SkeletonData in place. A failure leaves it half filled, so the caller has
// to discard it, as Parse does.
class Reader {
public:
    explicit Reader(SkeletonData& d) : _d(d) {}

    void Read(const json& root) {
        Object(root, "skeleton", {"scale", "bones", "slots", "skins", "animations"});
        _scale = Number(root, "scale", 1.0f, "skeleton");
        // The negated comparison would also refuse NaN. The scale is applied to positions and
        // translations only, not to angles or scale factors.
        if (!(_scale > 0)) Fail("skeleton.scale", "must be above 0");
        if (!root.contains("bones") || root["bones"].empty()) Fail("skeleton", "no bones");
        ReadBones(Array(root["bones"], "bones"));
        if (root.contains("slots")) ReadSlots(Array(root["slots"], "slots"));
        if (root.contains("skins")) ReadSkins(root["skins"]);
        // Needs the skins to be loaded. It runs even when the document has none, in which case any
        // slot that names an attachment is an error.
        CheckSetupAttachments();
        if (root.contains("animations")) ReadAnimations(root["animations"]);
    }

private:
    void ReadBones(const json& bones) {
        for (size_t i = 0; i < bones.size(); ++i) {
            std::string where = "bones[" + std::to_string(i) + "]";
            const json& b =
                Object(bones[i], where, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
            BoneData bone;
            bone.Name = Text(b, "name", where, true);
            if (_d.FindBone(bone.Name) >= 0) Fail(where, "second bone named '" + bone.Name + "'");
            std::string parent = Text(b, "parent", where, false);
            if (!parent.empty()) {
                // Searches only the bones read so far, so a parent's index is always lower than
                // its child's; a bone naming itself or a later one fails.
                // Skeleton::UpdateWorldTransform relies on this to finish in one pass.
                bone.Parent = _d.FindBone(parent);
                if (bone.Parent < 0) Fail(where + ".parent", "no bone '" + parent + "' before this one");
            }
            // With a document scale of 0.01, an x of 250 is stored as 2.5.
            bone.X = Number(b, "x", 0, where) * _scale;
            bone.Y = Number(b, "y", 0, where) * _scale;
            bone.Rotation = Number(b, "rotation", 0, where);
            bone.ScaleX = Number(b, "scaleX", 1, where);
            bone.ScaleY = Number(b, "scaleY", 1, where);
            _d.Bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const json& slots) {
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string where = "slots[" + std::to_string(i) + "]";
            const json& s = Object(slots[i], where, {"name", "bone", "attachment", "color", "blend"});
            SlotData slot;
            slot.Name = Text(s, "name", where, true);
            if (_d.FindSlot(slot.Name) >= 0) Fail(where, "second slot named '" + slot.Name + "'");
            std::string bone = Text(s, "bone", where, true);
            // Stored as an index, which Skeleton uses directly to reach the bone's world
            // transform.
            slot.Bone = _d.FindBone(bone);
            if (slot.Bone < 0) Fail(where + ".bone", "no bone '" + bone + "'");
            slot.Attachment = Text(s, "attachment", where, false);
            slot.Color = Color(s, "color", where);
            std::string blend = Text(s, "blend", where, false);
            if (blend == "additive")
                slot.Additive = true;
            else if (!blend.empty() && blend != "normal")
                Fail(where + ".blend", "unknown blend '" + blend + "' (normal, additive)");
            _d.Slots.push_back(std::move(slot));
        }
    }

    void ReadSkins(const json& skins) {
        if (!skins.is_object()) Fail("skins", "expected an object of skins by name");
        // "default" first, so it is found quickly and listed first.
        std::vector<std::string> names;
        // Names are collected first because the JSON object cannot be reordered in place; the
        // partition then moves just the default skin and keeps the others in their order.
        for (auto it = skins.begin(); it != skins.end(); ++it)
            names.push_back(it.key());
        std::stable_partition(names.begin(), names.end(),
                              [](const std::string& n) { return n == "default"; });
        for (const std::string& name : names) {
            std::string where = "skins." + name;
            const json& skin = skins[name];
            if (!skin.is_object()) Fail(where, "expected an object of slots");
            SkinData data;
            data.Name = name;
            for (auto s = skin.begin(); s != skin.end(); ++s) {
                std::string slotWhere = where + "." + s.key();
                int slot = _d.FindSlot(s.key());
                if (slot < 0) Fail(slotWhere, "no slot '" + s.key() + "'");
                if (!s->is_object()) Fail(slotWhere, "expected an object of attachments");
                for (auto a = s->begin(); a != s->end(); ++a) {
                    std::string aw = slotWhere + "." + a.key();
                    const json& at =
                        Object(*a, aw, {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "color"});
                    AttachmentData att;
                    att.Name = a.key();
                    att.Sprite = Text(at, "sprite", aw, true);
                    att.X = Number(at, "x", 0, aw) * _scale;
                    att.Y = Number(at, "y", 0, aw) * _scale;
                    att.Rotation = Number(at, "rotation", 0, aw);
                    att.ScaleX = Number(at, "scaleX", 1, aw);
                    att.ScaleY = Number(at, "scaleY", 1, aw);
                    att.Color = Color(at, "color", aw);
                    // std::move is only a cast, so att.Name is still intact when it serves as the
                    // key; the contents move in the assignment itself.
                    data.Attachments[slot][att.Name] = std::move(att);
                }
            }
            _d.Skins.push_back(std::move(data));
        }
    }

    // An attachment name must be provided by some skin, or it is a typo that would draw nothing.
    void CheckAttachmentName(int slot, const std::string& name, const std::string& where) {
        // An empty name means that the slot shows nothing, which is valid. Otherwise one skin
        // having the name is enough; under a skin without it, and with no default to fall back on,
        // the slot draws nothing.
        if (name.empty()) return;
        for (const SkinData& skin : _d.Skins)
            if (skin.Find(slot, name)) return;
        Fail(where, "no skin has attachment '" + name + "' for slot '" + _d.Slots[slot].Name + "'");
    }

    void CheckSetupAttachments() {
        for (size_t i = 0; i < _d.Slots.size(); ++i)
            CheckAttachmentName(static_cast<int>(i), _d.Slots[i].Attachment,
                                "slots[" + std::to_string(i) + "].attachment");
    }

    // Packs each kind into the same four floats, leaving unused ones at 0. Omitted members take
    // the neutral value of their kind, 0 for offsets and angles and 1 for scales, so they leave
    // the setup value as it is. An omitted colour is white and replaces the slot's own.
    Timeline ReadKeys(const json& keys, const std::string& where, Timeline::Kind kind, int target) {
        Timeline t;
        t.Type = kind;
        t.Target = target;
        Array(keys, where);
        // ReadAnimations calls Keys.back() on every timeline it has collected, so an empty one
        // must not get through.
        if (keys.empty()) Fail(where, "no keys");
        float previous = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string kw = where + "[" + std::to_string(i) + "]";
            Keyframe k;
            switch (kind) {
            case Timeline::Kind::Translate:
                Object(keys[i], kw, {"time", "x", "y", "curve"});
                // Offsets are scaled like the bones' setup positions, since the two are added
                // together in Animation::Apply.
                k.Value = {Number(keys[i], "x", 0, kw) * _scale, Number(keys[i], "y", 0, kw) * _scale, 0, 0};
                break;
            case Timeline::Kind::Rotate:
                Object(keys[i], kw, {"time", "angle", "curve"});
                k.Value = {Number(keys[i], "angle", 0, kw), 0, 0, 0};
                break;
            case Timeline::Kind::Scale:
                Object(keys[i], kw, {"time", "x", "y", "curve"});
                k.Value = {Number(keys[i], "x", 1, kw), Number(keys[i], "y", 1, kw), 0, 0};
                break;
            case Timeline::Kind::Color: {
                Object(keys[i], kw, {"time", "color", "curve"});
                glm::vec4 c = Color(keys[i], "color", kw);
                k.Value = {c.r, c.g, c.b, c.a};
                break;
            }
            }
            // KeyTime receives the old value of previous before the assignment updates it for the
            // next key.
            k.Time = previous = KeyTime(keys[i], kw, previous);
            k.Stepped = Stepped(keys[i], kw);
            t.Keys.push_back(k);
        }
        return t;
    }

    // Resolves bone and slot names to indices, gathers the timelines and then settles the
    // duration. Numeric tracks go into Timelines and attachment names into a list of their own, as
    // names are not interpolated.
    void ReadAnimations(const json& animations) {
        if (!animations.is_object()) Fail("animations", "expected an object of animations by name");
        for (auto it = animations.begin(); it != animations.end(); ++it) {
            std::string where = "animations." + it.key();
            const json& a = Object(*it, where, {"duration", "bones", "slots"});
            Animation anim;
            anim.Name = it.key();
            float lastKey = 0;
            if (a.contains("bones")) {
                const json& bones = a["bones"];
                if (!bones.is_object()) Fail(where + ".bones", "expected an object of bones");
                for (auto b = bones.begin(); b != bones.end(); ++b) {
                    std::string bw = where + ".bones." + b.key();
                    int bone = _d.FindBone(b.key());
                    if (bone < 0) Fail(bw, "no bone '" + b.key() + "'");
                    Object(*b, bw, {"translate", "rotate", "scale"});
                    struct {
                        const char* Key;
                        Timeline::Kind Kind;
                    } kinds[] = {{"translate", Timeline::Kind::Translate},
                                 {"rotate", Timeline::Kind::Rotate},
                                 {"scale", Timeline::Kind::Scale}};
                    // Missing channels create no timeline, so the animation leaves those values to
                    // the setup pose or to a lower track.
                    for (auto& k : kinds)
                        if (b->contains(k.Key))
                            anim.Timelines.push_back(ReadKeys((*b)[k.Key], bw + "." + k.Key, k.Kind, bone));
                }
            }
            if (a.contains("slots")) {
                const json& slots = a["slots"];
                if (!slots.is_object()) Fail(where + ".slots", "expected an object of slots");
                for (auto s = slots.begin(); s != slots.end(); ++s) {
                    std::string sw = where + ".slots." + s.key();
                    int slot = _d.FindSlot(s.key());
                    if (slot < 0) Fail(sw, "no slot '" + s.key() + "'");
                    Object(*s, sw, {"color", "attachment"});
                    if (s->contains("color"))
                        anim.Timelines.push_back(
                            ReadKeys((*s)["color"], sw + ".color", Timeline::Kind::Color, slot));
                    if (s->contains("attachment"))
                        ReadAttachmentKeys((*s)["attachment"], sw + ".attachment", slot, anim);
                }
            }
            // The default length is the latest key of all timelines: a last bone key at 0.8 and a
            // last attachment key at 1.2 give 1.2.
            for (const Timeline& t : anim.Timelines)
                lastKey = std::max(lastKey, t.Keys.back().Time);
            for (const AttachmentTimeline& t : anim.Attachments)
                lastKey = std::max(lastKey, t.Keys.back().Time);
            // An authored duration wins over the last key. A longer one holds the final values
            // until the end; a shorter one ends or loops before the later keys are reached.
            anim.Duration = Number(a, "duration", lastKey, where);
            if (anim.Duration < 0) Fail(where + ".duration", "negative duration");
            _d.Animations.push_back(std::move(anim));
        }
    }

    void ReadAttachmentKeys(const json& keys, const std::string& where, int slot, Animation& anim) {
        Array(keys, where);
        if (keys.empty()) Fail(where, "no keys");
        AttachmentTimeline t;
        t.Slot = slot;
        float previous = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string kw = where + "[" + std::to_string(i) + "]";
            Object(keys[i], kw, {"time", "name"});
            AttachmentKey k;
            k.Time = previous = KeyTime(keys[i], kw, previous);
            // A missing or null name reads as empty, which is how a key hides the slot from its
            // time on.
            k.Name = Text(keys[i], "name", kw, false);
            CheckAttachmentName(slot, k.Name, kw + ".name");
            t.Keys.push_back(std::move(k));
        }
        anim.Attachments.push_back(std::move(t));
    }

    SkeletonData& _d;
    float _scale = 1.0f;
};

// Skeletons by content root and path; a failed path is kept as null so it is logged once.
std::unordered_map<std::string, std::unique_ptr<SkeletonData>>& Cache() {
    // The map owns the skeletons through unique_ptr, so pointers given out by Load stay valid when
    // it grows. Nothing here removes entries.
    static std::unordered_map<std::string, std::unique_ptr<SkeletonData>> cache;
    return cache;
}

} // namespace

// Returns null and sets error on failure; on success error is left as it was. The two handlers
// cover problems in the skeleton's content and errors raised by the JSON library, such as bad
// syntax; other exceptions pass through.
std::unique_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, std::string name,
                                                  std::string& error) {
    auto data = std::make_unique<SkeletonData>();
    data->Name = std::move(name);
    try {
        json root = json::parse(text);
        Reader(*data).Read(root);
    } catch (const ParseError& e) {
        error = e.Where + ": " + e.Message;
        return nullptr;
    } catch (const json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return data;
}

SkeletonData* SkeletonData::Load(std::string_view contentPath) {
    // The root is part of the key, so the same path under a different content root is loaded
    // separately.
    std::string key = Content::Root().string() + '|' + std::string(contentPath);
    auto& cache = Cache();
    // A hit may hold null from an earlier failure, which is returned without trying the file
    // again, even if it has since changed.
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();

    // Stays null through each failing branch below, and that null is what gets cached.
    std::unique_ptr<SkeletonData> data;
    auto file = Content::Find(contentPath, {".json"});
    std::string text;
    if (file.empty()) {
        Log::Error("skeleton '{}' not found under {}", contentPath, Content::Root().string());
    } else if (!Content::ReadFile(file, text)) {
        Log::Error("skeleton '{}' cannot be read: {}", contentPath, file.string());
    } else {
        std::string error;
        data = Parse(text, std::string(contentPath), error);
        if (!data) Log::Error("skeleton '{}' is invalid ({}): {}", contentPath, file.string(), error);
    }
    // Taken before the move, which leaves data empty.
    SkeletonData* raw = data.get();
    cache[key] = std::move(data);
    return raw;
}

} // namespace engine
