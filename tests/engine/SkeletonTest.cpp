/*
 * Takes 2D skeletal animation from JSON text to drawn pixels and checks it on the way. The first
 * tests parse inline documents into SkeletonData, pose a Skeleton from them, apply an Animation at
 * chosen times or advance tracks by hand in a SkeletonAnimationState. The fixture tests put a
 * SkeletonAnimation component on a game object and let a World step it in 1/60 s frames, and the
 * render fixture reads pixels back from an off-screen device. Skeletons and states built directly
 * are given a plain pointer into data that a local unique_ptr owns, so the data is declared first
 * and outlives them.
 */
#include "engine/Skeleton.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/RenderSystem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonData.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float FRAME = 1.0f / 60;
// Tolerance for positions, scales and colours. World rotations are compared more loosely, to 1e-3
// or more.
constexpr float EPS = 1e-4f;

// Returns null after recording a failure with the parser's message. EXPECT does not stop the
// calling test, and gtest's fatal ASSERT macros need a function returning void, so callers repeat
// a fatal null check before they use the data.
std::unique_ptr<SkeletonData> ParseOrFail(const std::string& json) {
    std::string error;
    auto data = SkeletonData::Parse(json, "test", error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

// A chain that mixes translation, rotation and non-uniform scale at every level: the order
// (translate, then rotate, then scale, parent before child) shows in every position.
const char* CHAIN = R"({
  "bones": [
    { "name": "root", "x": 1, "y": 2, "rotation": 90 },
    { "name": "arm", "parent": "root", "x": 1, "scaleX": 2 },
    { "name": "hand", "parent": "arm", "x": 1, "rotation": 90 },
    { "name": "finger", "parent": "hand", "x": 1, "scaleY": -1 },
    { "name": "side", "parent": "root", "y": 1, "rotation": -90, "scaleX": 3 }
  ]
})";

// Nothing here calls UpdateWorldTransform: a newly built skeleton already has the world transforms
// of its setup pose. Tracing the chain, the arm's x axis in the world is (0, 2), so the hand's
// offset of 1 leads from (1, 3) to (1, 5). The hand's own x axis is (-1, 0), which puts the finger
// at (0, 5).
TEST(SkeletonPoseTest, SetupPoseWorldPositionsFollowParentChains) {
    auto data = ParseOrFail(CHAIN);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data.get());
    struct Case {
        const char* Bone;
        glm::vec2 Position;
        float Rotation;
    } cases[] = {
        {"root", {1, 2}, 90},
        // (1, 0) turned by the root's 90°.
        {"arm", {1, 3}, 90},
        // The arm's x scale doubles the hand's offset; the hand turns on top of the root.
        {"hand", {1, 5}, 180},
        // The hand's x axis is across the arm, so the finger's offset is not stretched.
        {"finger", {0, 5}, 180},
        {"side", {0, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bone);
        const Bone* b = skeleton.FindBone(c.Bone);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->WorldPosition().x, c.Position.x, EPS);
        EXPECT_NEAR(b->WorldPosition().y, c.Position.y, EPS);
        float rotation = b->WorldRotation();
        // Angles count as equal modulo 360. std::remainder brings the difference into -180 to 180,
        // so a result of -180 against an expected 180 gives 0, not 360.
        EXPECT_NEAR(std::remainder(rotation - c.Rotation, 360.0f), 0.0f, 1e-3f);
    }
    // Scales: the arm stretches 2× along its own x; the side bone 3×; the finger is mirrored.
    EXPECT_NEAR(skeleton.FindBone("arm")->World.ScaleX(), 2, EPS);
    EXPECT_NEAR(skeleton.FindBone("side")->World.ScaleX(), 3, EPS);
    // The finger's world axes are (-1, 0) and (0, 2), a left-handed pair, and the mirroring shows
    // as a negative y scale.
    EXPECT_LT(skeleton.FindBone("finger")->World.ScaleY(), 0);
    // A point in the hand's space: its y axis runs back along the arm, stretched by it.
    EXPECT_NEAR(skeleton.FindBone("hand")->LocalToWorld({0, 1}).x, 1, EPS);
    // The hand's y axis is (0, -2) in the world: (1, 5) + (0, -2) = (1, 3), which is the arm's own
    // origin.
    EXPECT_NEAR(skeleton.FindBone("hand")->LocalToWorld({0, 1}).y, 3, EPS);
    // And in the arm's: x stretched and turned up, y turned to the left.
    EXPECT_NEAR(skeleton.FindBone("arm")->LocalToWorld({1, 1}).x, 0, EPS);
    // (1, 3) + (0, 2) for x + (-1, 0) for y = (0, 5).
    EXPECT_NEAR(skeleton.FindBone("arm")->LocalToWorld({1, 1}).y, 5, EPS);
}

// The document's scale of 0.5 applies to lengths, that is the setup x and the translate keys, but
// not to angles or scale factors. A key's curve governs the span after that key, so the stepped
// key at 1 s holds x at 4 until 2 s. The rotate keys begin at 0.5 s, and before that the bone
// keeps its setup 10°.
const char* KEYS = R"({
  "scale": 0.5,
  "bones": [ { "name": "root" }, { "name": "b", "parent": "root", "x": 2, "rotation": 10, "scaleX": 2 } ],
  "slots": [ { "name": "s", "bone": "b", "color": "#FF000080" } ],
  "animations": {
    "move": {
      "bones": {
        "b": {
          "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 4, "curve": "stepped" }, { "time": 2, "x": 8 } ],
          "rotate": [ { "time": 0.5, "angle": 0 }, { "time": 1.5, "angle": 360 } ],
          "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 2, "x": 3, "y": 0.5 } ]
        }
      },
      "slots": { "s": { "color": [ { "time": 0, "color": "#000000" }, { "time": 2, "color": "#FFFFFF00" } ] } }
    }
  }
})";

TEST(SkeletonPoseTest, KeyframesInterpolateAtChosenTimes) {
    auto data = ParseOrFail(KEYS);
    ASSERT_NE(data, nullptr);
    const Animation* move = data->FindAnimation("move");
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->Duration, 2.0f); // the last key
    Skeleton skeleton(data.get());
    // Traced for 1.75 s: x is 1 + 4 × 0.5 = 3, rotation is 10 + 360 = 370, the scale key is 1 + 2
    // × 1.75 / 2 = 2.75 and doubles to 5.5, and red is 1.75 / 2 = 0.875.
    struct Case {
        float Time;
        float X;        // local x: setup (2 × scale 0.5 = 1) + key × 0.5
        float Rotation; // setup 10 + key
        float ScaleX;   // setup 2 × key
        // Colour keys replace the slot's own colour rather than multiply it: at 0 s alpha is 1,
        // although the setup alpha is 128/255.
        float Red;
        float Alpha;
    } cases[] = {
        {0.0f, 1.0f, 10, 2.0f, 0.0f, 1.0f},
        {0.5f, 2.0f, 10, 3.0f, 0.25f, 0.75f},     // halfway to the stepped key
        {1.0f, 3.0f, 190, 4.0f, 0.5f, 0.5f},      // the stepped key holds...
        {1.75f, 3.0f, 370, 5.5f, 0.875f, 0.125f}, // ...until the next; past the last rotate key, its value
        {2.0f, 5.0f, 370, 6.0f, 1.0f, 0.0f},
        {9.0f, 5.0f, 370, 6.0f, 1.0f, 0.0f}, // past the end: the last keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Time);
        // Each case starts from the setup pose, so a value left over from the previous time cannot
        // pass for one that Apply wrote.
        skeleton.SetToSetupPose();
        move->Apply(skeleton, c.Time);
        const Bone& b = *skeleton.FindBone("b");
        EXPECT_NEAR(b.X, c.X, EPS);
        EXPECT_NEAR(b.Y, 0.0f, EPS);
        // Local rotation is not wrapped, so 370 stays 370 and can be compared directly, unlike the
        // world rotations above.
        EXPECT_NEAR(b.Rotation, c.Rotation, EPS);
        EXPECT_NEAR(b.ScaleX, c.ScaleX, EPS);
        const Slot& s = *skeleton.FindSlot("s");
        EXPECT_NEAR(s.Color.r, c.Red, EPS);
        EXPECT_NEAR(s.Color.a, c.Alpha, EPS);
    }
    // Setup values are what the file says, scaled: the slot's colour is its own until animated.
    skeleton.SetToSetupPose();
    EXPECT_NEAR(skeleton.FindBone("b")->X, 1.0f, EPS);
    // The last case left alpha at 0, so reading 0x80 = 128 here shows that the setup pose resets
    // slot colours as well as bones.
    EXPECT_NEAR(skeleton.FindSlot("s")->Color.a, 128 / 255.0f, EPS);
}

// Drives one track by hand through three runs: looping, once, and once at half speed. The Complete
// callback records what was reported, and the list is cleared between runs so each one counts from
// zero.
TEST(SkeletonStateTest, LoopingAndOnceTracks) {
    auto data = ParseOrFail(KEYS);
    ASSERT_NE(data, nullptr);
    SkeletonAnimationState state(data.get());
    std::vector<std::pair<int, std::string>> completed;
    state.Complete = [&](int track, const TrackEntry& e) {
        completed.emplace_back(track, e.Animation->Name);
    };

    ASSERT_TRUE(state.SetAnimation(0, "move", true));
    for (int i = 0; i < 5; ++i)
        state.Update(1.0f); // five seconds of a two-second loop
    // The end of the loop is crossed at 2 s and at 4 s, hence two reports. The fifth second lands
    // 1 s into the third pass.
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_NEAR(state.GetCurrent(0)->AnimationTime(), 1.0f, EPS);

    completed.clear();
    ASSERT_TRUE(state.SetAnimation(0, "move", false));
    state.Update(1.5f);
    EXPECT_TRUE(completed.empty());
    // Track time goes 1.5, 3.0, 4.5. The 2 s end is passed in this second update, and the third
    // one checks that an entry already completed is not reported again.
    state.Update(1.5f);
    state.Update(1.5f);
    ASSERT_EQ(completed.size(), 1u); // once: reported once
    EXPECT_EQ(completed[0], std::make_pair(0, std::string("move")));
    EXPECT_NEAR(state.GetCurrent(0)->AnimationTime(), 2.0f, EPS); // holds the last frame
    EXPECT_TRUE(state.GetCurrent(0)->Completed);

    // The state's time scale: half speed takes twice the time.
    completed.clear();
    state.TimeScale = 0.5f;
    state.SetAnimation(0, "move", false);
    state.Update(3.0f);
    EXPECT_TRUE(completed.empty());
    // Three seconds at half speed are 1.5 s of animation. One more second brings it to exactly 2
    // s, and reaching the duration already counts as complete.
    state.Update(1.0f);
    EXPECT_EQ(completed.size(), 1u);
}

// The callback runs inside Update, so the state must survive having the finished entry replaced
// and a track with a higher index added during the walk. References into the track list held
// across the callback would break here.
TEST(SkeletonStateTest, CompletionHandlerMayStartTheNextAnimation) {
    auto data = ParseOrFail(KEYS);
    ASSERT_NE(data, nullptr);
    SkeletonAnimationState state(data.get());
    int calls = 0;
    state.Complete = [&](int, const TrackEntry&) {
        ++calls;
        state.SetAnimation(3, "move", true); // grows the track list while it is walked
        state.SetAnimation(0, "move", true);
    };
    state.SetAnimation(0, "move", false);
    state.Update(2.5f);
    // One call only: had the new loops been advanced by the same 2.5 s, they would have passed
    // their 2 s end and called the handler again.
    EXPECT_EQ(calls, 1);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_TRUE(state.GetCurrent(0)->Loop);
    EXPECT_NE(state.GetCurrent(3), nullptr);
}

TEST(SkeletonStateTest, UnknownAnimationIsRefusedAndClearTracksKeepsThePose) {
    auto data = ParseOrFail(KEYS);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data.get());
    SkeletonAnimationState state(data.get());
    ASSERT_TRUE(state.SetAnimation(0, "move", false));
    // A refused call returns false and leaves the playing entry alone, both for an unknown name
    // and for a track index out of range. Valid indices end at MAX_TRACKS - 1.
    EXPECT_FALSE(state.SetAnimation(0, "nope", true));
    EXPECT_FALSE(state.SetAnimation(SkeletonAnimationState::MAX_TRACKS, "move", true));
    ASSERT_NE(state.GetCurrent(0), nullptr); // unchanged
    EXPECT_EQ(state.GetCurrent(0)->Animation->Name, "move");

    state.Update(2.0f);
    // Apply returns true while a track poses the skeleton, and false once the tracks are gone. In
    // the second case it writes nothing, so the bone stays where the last frame put it.
    EXPECT_TRUE(state.Apply(skeleton));
    skeleton.UpdateWorldTransform();
    float posed = skeleton.FindBone("b")->X;
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_FALSE(state.Apply(skeleton));
    EXPECT_NEAR(skeleton.FindBone("b")->X, posed, EPS);
}

const char* SKINS = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 1, "rotation": 90 } ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "body", "color": "#808080" },
    { "name": "arm", "bone": "arm", "attachment": "arm" },
    { "name": "hat", "bone": "root", "attachment": "hat" }
  ],
  "skins": {
    "red": { "body": { "body": { "sprite": "Sprites/red_body", "color": "#FF0000" } },
             "hat": { "hat": { "sprite": "Sprites/red_hat" } } },
    "default": { "body": { "body": { "sprite": "Sprites/body" } },
                 "arm": { "arm": { "sprite": "Sprites/arm", "x": 2, "rotation": 45, "scaleX": 0.5 } } }
  },
  "animations": {
    "wave": { "slots": { "arm": { "attachment": [ { "time": 0, "name": "arm" }, { "time": 1, "name": null } ] } } }
  }
})";

TEST(SkeletonPoseTest, SkinsAttachmentsAndTint) {
    auto data = ParseOrFail(SKINS);
    ASSERT_NE(data, nullptr);
    // The default skin is at the front although the document lists "red" first. Lookups fall back
    // to it when the chosen skin has no entry for a slot.
    EXPECT_EQ(data->Skins.front().Name, "default");
    Skeleton skeleton(data.get());
    // Resolves the attachment afresh on each call, so the same helper shows the effect of a skin
    // change, an attachment key or a pose reset. GetAttachment gives null for a slot that shows
    // nothing.
    auto sprite = [&](const char* slot) {
        const AttachmentData* a = skeleton.GetAttachment(*skeleton.FindSlot(slot));
        return a ? a->Sprite : std::string("(none)");
    };
    // Default skin only: the hat exists only in "red".
    EXPECT_EQ(sprite("body"), "Sprites/body");
    EXPECT_EQ(sprite("arm"), "Sprites/arm");
    EXPECT_EQ(sprite("hat"), "(none)");

    ASSERT_TRUE(skeleton.SetSkin("red"));
    EXPECT_EQ(skeleton.SkinName(), "red");
    EXPECT_EQ(sprite("body"), "Sprites/red_body");
    EXPECT_EQ(sprite("arm"), "Sprites/arm"); // not in "red": from the default skin
    EXPECT_EQ(sprite("hat"), "Sprites/red_hat");
    // An unknown skin is refused and the current one stays in use.
    EXPECT_FALSE(skeleton.SetSkin("blue"));
    EXPECT_EQ(skeleton.SkinName(), "red");

    // Attachment placed in its bone's space: 2 along the arm, which points up from (1, 0).
    const Slot& arm = *skeleton.FindSlot("arm");
    // The arm bone sits at (1, 0) turned by 90°, so the attachment's x of 2 leads up to (1, 2).
    // Its own 45° adds to the bone's to make 135°.
    BoneTransform at = skeleton.AttachmentWorld(arm, *skeleton.GetAttachment(arm));
    EXPECT_NEAR(at.X, 1, EPS);
    EXPECT_NEAR(at.Y, 2, EPS);
    EXPECT_NEAR(at.RotationDegrees(), 135, 1e-3f);
    EXPECT_NEAR(at.ScaleX(), 0.5f, EPS);
    // The x scale halves the unit vector before it is turned: 0.5 × cos 135° = -0.35355 and 0.5 ×
    // sin 135° = 0.35355, added to (1, 2).
    glm::vec2 edge = at.Apply({1, 0}); // half a unit along 135°
    EXPECT_NEAR(edge.x, 1 - 0.35355f, EPS);
    EXPECT_NEAR(edge.y, 2 + 0.35355f, EPS);

    // Tint: skeleton × slot × attachment.
    skeleton.Color = {1, 0.5f, 1, 0.5f};
    const Slot& body = *skeleton.FindSlot("body");
    // Channel by channel: red is 1 × 128/255 × 1, green is 0.5 × 128/255 × 0 = 0, and alpha is 0.5
    // × 1 × 1. The pure red attachment comes from the "red" skin chosen above.
    glm::vec4 c = skeleton.FinalColor(body, *skeleton.GetAttachment(body));
    EXPECT_NEAR(c.r, 128 / 255.0f, EPS);
    EXPECT_NEAR(c.g, 0.0f, EPS);
    EXPECT_NEAR(c.a, 0.5f, EPS);

    // An attachment key of null hides the slot; the setup pose brings it back.
    data->FindAnimation("wave")->Apply(skeleton, 1.0f);
    EXPECT_EQ(sprite("arm"), "(none)");
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(sprite("arm"), "Sprites/arm");
}

// Parsing is strict: unknown members, wrong types, dangling names, empty key lists and keys out of
// time order refuse the whole document instead of being skipped. A parent must also stand before
// its child, so bone "a" naming "b" is refused although "b" follows it in the list.
TEST(SkeletonDataTest, BrokenDocumentsAreRefusedWithThePlace) {
    struct Case {
        const char* Json;
        // A fragment, usually the path of the offending value such as bones[0].x, or a part of the
        // message. Rewording the parser's errors means updating these.
        const char* Where; // must appear in the error
    } cases[] = {
        {"not json", "parse"},
        {"[]", "expected an object"},
        {R"({"bones": []})", "no bones"},
        {R"({"bones": [{"name": "a"}], "colour": 1})", "unknown member 'colour'"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "bones[0].parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "second bone named 'a'"},
        {R"({"bones": [{"x": 1}]})", "missing 'name'"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x"},
        {R"({"scale": 0, "bones": [{"name": "a"}]})", "scale"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "slots[0].bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12345"}]})",
         "slots[0].color"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
         "no skin has attachment 'x'"},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"t": {}}}})", "skins.default.t"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"x": 1}}}}})",
         "missing 'sprite'"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"q": {}}}}})",
         "animations.go.bones.q"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"spin": []}}}}})",
         "unknown member 'spin'"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"rotate": []}}}}})", "no keys"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"rotate":
             [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}}})",
         "rotate[1].time"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"rotate":
             [{"time": 0, "angle": 0, "curve": "bezier"}]}}}}})",
         "unknown curve"},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"duration": -1}}})", "negative duration"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "animations": {"go": {"slots": {"s": {"attachment": [{"time": 0, "name": "ghost"}]}}}}})",
         "attachment[0].name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        std::string error;
        // A refusal has two halves: no data is returned, and the error text says where the trouble
        // is.
        EXPECT_EQ(SkeletonData::Parse(c.Json, "bad", error), nullptr);
        EXPECT_NE(error.find(c.Where), std::string::npos) << error;
    }
}

// Base for tests that run the component in a world. Objects can be created once SetUp has made the
// scene. Tests may capture the log into the member string, so TearDown ends the capture before
// that string is destroyed with the fixture.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    World world;
    std::string log;
    void SetUp() override { world.NewScene("T"); }
    void TearDown() override { Log::SetCapture(nullptr); }

    // Creates the object in the current scene and gives it the sample skeleton. The returned
    // pointer is not owned by the test.
    SkeletonAnimation* MakeFighter(const char* name = "Fighter") {
        GameObject* g = GameObject::Create(name);
        auto* anim = g->AddComponent<SkeletonAnimation>();
        anim->SetSkeletonData(SkeletonData::Load("Skeletons/Test/fighter"));
        return anim;
    }
    // The small margin keeps rounding from adding a frame. For 0.5 s the thirtieth step starts at
    // about 0.4833 and runs; the sum then reaches about 0.5, which is not below 0.4999, so the
    // loop stops at 30 frames.
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME)
            world.Step(FRAME);
    }
};

// Drawn off-screen at the default 100 pixels per unit: the fighter at the centre of a 720 x 1280
// frame, its body 100 x 140 pixels around (360, 640).
class SkeletonRenderTest : public SkeletonAnimationTest {
protected:
    // Borrowed: the world owns the render system, and this pointer is kept to read its device and
    // its list of drawn items.
    RenderSystem* render = nullptr;
    // The base SetUp goes first because the camera needs a scene to be created in. The opaque
    // black background makes a pixel that nothing covered read as (0, 0, 0).
    void SetUp() override {
        SkeletonAnimationTest::SetUp();
        render = world.AddSystem(std::make_unique<RenderSystem>(RenderDevice::CreateOffscreen(720, 1280)));
        GameObject* cam = GameObject::Create("Camera");
        cam->Tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->BackgroundColor = {0, 0, 0, 1};
    }
    // Red, green, blue of a frame pixel.
    glm::ivec3 Pixel(int x, int y) const {
        // The pixel is packed with red in the top byte, then green, blue and alpha. Alpha is
        // dropped. Shifts bind tighter than &, so p >> 16 & 0xFF is (p >> 16) & 0xFF.
        uint32_t p = render->Device()->ReadPixel(x, y);
        return {int(p >> 24), int(p >> 16 & 0xFF), int(p >> 8 & 0xFF)};
    }
    // Allows 6 steps of 255 per channel, so small rounding in blending or texture sampling does
    // not fail a test.
    static void ExpectNear(glm::ivec3 got, glm::ivec3 want) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], want[i], 6)
                << "channel " << i << " of (" << got.r << ", " << got.g << ", " << got.b << ")";
    }
};

// Pixels change only when a frame is drawn, so each change to the fighter is followed by a Step
// before reading. Pixel y grows downwards: (360, 660) is 0.2 units below the body's centre.
TEST_F(SkeletonRenderTest, SlotsAreDrawnAtTheirBonesWithSkinAndTint) {
    SkeletonAnimation* fighter = MakeFighter();
    world.Step(FRAME);
    const glm::ivec3 BODY{0x5b, 0x7f, 0xa8}, WING{0x4a, 0x6a, 0x90}, BLACK{0, 0, 0};
    ExpectNear(Pixel(360, 660), BODY);
    // Each wing 0.62 units out from the centre, the right one mirrored by its bone.
    ExpectNear(Pixel(298, 650), WING);
    // 0.62 units at 100 pixels each are 62 pixels: 360 - 62 = 298 on the left, 360 + 62 = 422 on
    // the right.
    ExpectNear(Pixel(422, 650), WING);
    ExpectNear(Pixel(200, 640), BLACK);
    ASSERT_FALSE(render->LastDrawn().empty());
    EXPECT_EQ(render->LastDrawn().back(), fighter);

    fighter->SetSkin("gold");
    fighter->SetColor({1, 0, 1, 1}); // no green
    world.Step(FRAME);
    // The gold body's colour is (0xd9, 0xa5, 0x3a), as the later check shows untinted. A tint with
    // zero green takes out the middle channel and leaves the others.
    ExpectNear(Pixel(360, 660), {0xd9, 0, 0x3a});

    // Moved and turned with its object: the body is now 2 units right, lying on its side.
    fighter->SetColor(glm::vec4(1.0f));
    fighter->transform().SetPosition({2, 0, 0});
    fighter->transform().SetLocalEulerAngles({0, 0, 90});
    world.Step(FRAME);
    // The same point of the body as before: 0.2 below the centre becomes 0.2 to the right after a
    // quarter turn. The centre is now at 360 + 200 = 560, so the point lies at pixel 580.
    ExpectNear(Pixel(580, 640), {0xd9, 0xa5, 0x3a});
    ExpectNear(Pixel(360, 660), BLACK);
}

// Plays the sample file through the component, with time coming from World::Step alone. The
// numbers checked here belong to that file's keys, so editing the asset can fail this test without
// any change in the code.
TEST_F(SkeletonAnimationTest, SampleFighterPlaysIdleAndHit) {
    SkeletonAnimation* fighter = MakeFighter();
    ASSERT_NE(fighter->GetSkeletonData(), nullptr);
    EXPECT_FLOAT_EQ(fighter->AnimationDuration("idle"), 1.0f);
    EXPECT_FLOAT_EQ(fighter->AnimationDuration("hit"), 0.3f);

    ASSERT_TRUE(fighter->SetAnimation(0, "idle", true));
    StepSeconds(0.5f); // the top of the bob: body up 6 px, left wing up 12°
    const Bone& body = *fighter->FindBone("body");
    EXPECT_NEAR(body.WorldPosition().y, 0.06f, 1e-3f);
    EXPECT_NEAR(fighter->FindBone("wingL")->WorldRotation(), 12.0f, 0.1f);
    // The wings flap as mirror images: a point of the left wing and the same point of the right.
    const Skeleton& pose = fighter->GetSkeleton();
    // Both points lie off the wing's axes, so they show whether the picture itself is mirrored and
    // not just the position of its bone.
    for (glm::vec2 p : {glm::vec2(-0.36f, -0.28f), glm::vec2(0.4f, 0.2f)}) {
        const Slot& l = *fighter->FindSlot("wingL");
        const Slot& r = *fighter->FindSlot("wingR");
        glm::vec2 left = pose.AttachmentWorld(l, *pose.GetAttachment(l)).Apply(p);
        glm::vec2 right = pose.AttachmentWorld(r, *pose.GetAttachment(r)).Apply(p);
        EXPECT_NEAR(left.x, -right.x, 1e-4f);
        EXPECT_NEAR(left.y, right.y, 1e-4f);
    }
    StepSeconds(1.0f); // looping: the same place one loop later
    EXPECT_NEAR(fighter->FindBone("body")->WorldPosition().y, 0.06f, 1e-3f);

    std::vector<std::string> done;
    // Set only now, after idle has passed its loop end once, so the list holds just what ends from
    // here on.
    fighter->OnComplete = [&](int, const TrackEntry& e) { done.push_back(e.Animation->Name); };
    ASSERT_TRUE(fighter->SetAnimation(0, "hit", false));
    StepSeconds(0.1f);
    EXPECT_NEAR(fighter->FindSlot("body")->Color.g, 0x60 / 255.0f, 0.02f);
    EXPECT_NEAR(fighter->FindBone("body")->World.ScaleX(), 1.1f, 0.005f);
    // Total time in "hit" becomes 0.6 s, twice its 0.3 s length. It is still reported once, and
    // its last key brings the slot's green back to full.
    StepSeconds(0.5f);
    EXPECT_EQ(done, std::vector<std::string>{"hit"});
    EXPECT_NEAR(fighter->FindSlot("body")->Color.g, 1.0f, EPS);
}

// Reads the position without stepping the world, so it must come from the object's present
// transform and the current pose, not from values stored in the last frame.
TEST_F(SkeletonAnimationTest, SlotBonePositionsGoThroughTheObjectTransform) {
    SkeletonAnimation* fighter = MakeFighter();
    fighter->transform().SetPosition({2, 3, 0});
    fighter->transform().SetLocalEulerAngles({0, 0, 90});
    fighter->transform().SetLocalScale({2, 2, 1});
    Slot* gun = fighter->FindSlot("gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(fighter->GetSkeleton().GetAttachment(*gun), nullptr); // a mount point, nothing drawn
    // The gun bone is 0.7 above the body; turned 90° and doubled: 1.4 to the left.
    glm::vec3 p = fighter->WorldPosition(*gun);
    // The offset (0, 0.7) doubles to (0, 1.4), a 90° turn makes it (-1.4, 0), and adding the
    // object's (2, 3) gives (0.6, 3).
    EXPECT_NEAR(p.x, 2 - 1.4f, 1e-3f);
    EXPECT_NEAR(p.y, 3, 1e-3f);
    EXPECT_EQ(fighter->FindSlot("Gun"), nullptr); // names are exact
}

// A game may ask for a missing animation again and again. Each request must return false so the
// caller can react, but the log may name it just once.
TEST_F(SkeletonAnimationTest, UnknownAnimationIsCatchableAndLoggedOnce) {
    Log::SetCapture(&log);
    SkeletonAnimation* fighter = MakeFighter();
    ASSERT_TRUE(fighter->SetAnimation(0, "idle", true));
    // The game's guard: on failure, clear the tracks.
    for (int i = 0; i < 3; ++i)
        if (!fighter->SetAnimation(0, "victory_dance", false)) fighter->ClearTracks();
    EXPECT_EQ(fighter->GetCurrent(0), nullptr);
    EXPECT_FALSE(fighter->HasAnimation("victory_dance"));
    EXPECT_EQ(fighter->AnimationDuration("victory_dance"), 0.0f);
    EXPECT_NE(log.find("victory_dance"), std::string::npos);
    // The first and the last match are the same, so the name occurs exactly once, even after three
    // requests and the two queries above.
    EXPECT_EQ(log.find("victory_dance"), log.rfind("victory_dance")) << log;
    world.Step(FRAME);
}

TEST_F(SkeletonAnimationTest, SkinTintAndTimeScale) {
    Log::SetCapture(&log);
    SkeletonAnimation* fighter = MakeFighter();
    auto bodySprite = [&] {
        const Skeleton& s = fighter->GetSkeleton();
        return s.GetAttachment(*fighter->FindSlot("body"))->Sprite;
    };
    EXPECT_EQ(bodySprite(), "Sprites/Test/Skeleton/body");
    ASSERT_TRUE(fighter->SetSkin("gold"));
    EXPECT_EQ(bodySprite(), "Sprites/Test/Skeleton/body_gold");
    // Refused with a log entry, and the gold skin stays on.
    EXPECT_FALSE(fighter->SetSkin("platinum"));
    EXPECT_EQ(bodySprite(), "Sprites/Test/Skeleton/body_gold");
    EXPECT_NE(log.find("platinum"), std::string::npos);

    fighter->SetColor({1, 0.5f, 0.5f, 1});
    const Slot& body = *fighter->FindSlot("body");
    glm::vec4 c = fighter->GetSkeleton().FinalColor(body, *fighter->GetSkeleton().GetAttachment(body));
    EXPECT_NEAR(c.g, 0.5f, EPS);
    fighter->SetColor(glm::vec4(1.0f));

    // Component time scale × the game's time scale; 0 freezes.
    SkeletonAnimation* fast = MakeFighter("Fast");
    fast->TimeScale = 2.0f;
    fighter->SetAnimation(0, "idle", true);
    fast->SetAnimation(0, "idle", true);
    Time::SetTimeScale(0.5f);
    StepSeconds(0.5f);
    // Back to normal speed, so that in the next half second the component's own scale of 0 is the
    // one thing holding the track still.
    Time::SetTimeScale(1.0f);
    // Half a second of real time × 0.5 is 0.25 s of track time. The second fighter doubles that to
    // 0.5 s.
    EXPECT_NEAR(fighter->GetCurrent(0)->TrackTime, 0.25f, 1e-3f);
    EXPECT_NEAR(fast->GetCurrent(0)->TrackTime, 0.5f, 1e-3f);
    fast->TimeScale = 0.0f;
    StepSeconds(0.5f);
    EXPECT_NEAR(fast->GetCurrent(0)->TrackTime, 0.5f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, NewDataKeepsSkinAndAnimationAndCopiesAreIndependent) {
    SkeletonAnimation* fighter = MakeFighter();
    fighter->SetSkin("gold");
    fighter->SetAnimation(0, "idle", true);
    StepSeconds(0.25f);
    // Replacing the data carries the skin, the animation and its track time over. Pointers to
    // bones, slots or entries taken before this call should be fetched again.
    fighter->SetSkeletonData(SkeletonData::Load("Skeletons/Test/fighter"));
    EXPECT_EQ(fighter->GetSkeleton().SkinName(), "gold");
    ASSERT_NE(fighter->GetCurrent(0), nullptr);
    EXPECT_EQ(fighter->GetCurrent(0)->Animation->Name, "idle");
    EXPECT_NEAR(fighter->GetCurrent(0)->TrackTime, 0.25f, 1e-3f);

    // A copy animates on its own and reports completions to its own handler.
    int originalDone = 0, copyDone = 0;
    fighter->OnComplete = [&](int, const TrackEntry&) { ++originalDone; };
    SkeletonAnimation* copy = Instantiate(fighter);
    ASSERT_NE(copy, nullptr);
    copy->OnComplete = [&](int, const TrackEntry&) { ++copyDone; };
    copy->SetAnimation(0, "hit", false);
    // Longer than the 0.3 s hit, so the copy completes. The original is then about 0.65 s into its
    // one-second loop and has no completion of its own that could blur the count.
    StepSeconds(0.4f);
    EXPECT_EQ(copyDone, 1);
    EXPECT_EQ(originalDone, 0);
    EXPECT_EQ(fighter->GetCurrent(0)->Animation->Name, "idle");

    // Null data: an empty skeleton, every call a quiet no-op.
    fighter->SetSkeletonData(nullptr);
    EXPECT_FALSE(fighter->SetAnimation(0, "idle", true));
    EXPECT_EQ(fighter->FindSlot("gun"), nullptr);
    EXPECT_EQ(fighter->AnimationDuration("idle"), 0.0f);
    world.Step(FRAME);
}

// Three ways to fail: valid JSON with an unknown parent, JSON cut off in the middle, and no file
// at all. Each must log its path and leave a component that can still be called and stepped.
TEST_F(SkeletonAnimationTest, MissingOrBrokenSkeletonFileIsLoggedAndEmpty) {
    // The process id in the name keeps test processes running side by side out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("skyvane-skeleton-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Skeletons");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // anything loads the file.
    std::ofstream(dir / "Skeletons" / "broken.json") << R"({"bones": [{"name": "a", "parent": "nobody"}]})";
    std::ofstream(dir / "Skeletons" / "garbled.json") << "{\"bones\": [";
    fs::path oldRoot = Content::Root();
    Content::SetRoot(dir);
    Log::SetCapture(&log);
    for (const char* path : {"Skeletons/broken", "Skeletons/garbled", "Skeletons/missing"}) {
        SCOPED_TRACE(path);
        // Fields set before the object wakes, as content sets them.
        GameObject* g = GameObject::Create("Boss");
        // Switched off first so that the component does not wake in AddComponent with its fields
        // still empty. Activation below is what makes it load the asset and start the named
        // animation.
        g->SetActive(false);
        auto* boss = g->AddComponent<SkeletonAnimation>();
        boss->SkeletonDataAsset = AssetRef<SkeletonData>(path);
        boss->AnimationName = "idle";
        g->SetActive(true);
        EXPECT_EQ(boss->GetSkeletonData(), nullptr);
        EXPECT_FALSE(boss->SetAnimation(0, "idle", true));
        EXPECT_EQ(boss->FindSlot("gun"), nullptr);
        boss->SetColor({1, 0.5f, 0.5f, 1});
        world.Step(FRAME);
        EXPECT_NE(log.find(path), std::string::npos) << log;
    }
    // The loop uses EXPECT and not ASSERT, so a failed check still gets here, restores the content
    // root for later tests and removes the directory.
    Content::SetRoot(oldRoot);
    fs::remove_all(dir);
    EXPECT_NE(log.find("bones[0].parent"), std::string::npos) << log;
}

} // namespace
