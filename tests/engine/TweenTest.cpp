/*
 * Runs tweens and sequences in a World stepped by 1/60 s frames and compares values, callbacks and
 * lifetimes with numbers worked out by hand. The Tweens functions create a tween and return a
 * handle, chained setters configure it, and World::Step then advances it and writes through the
 * target's transform or a given setter. Tweens run in the order they were made, which decides who
 * writes last. They end when their time runs out, when they are killed, or when their target is
 * destroyed, and handles may outlive them.
 */
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/World.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A component with values to tween through getters and setters, as the renderer's and UI's
// tweens will do.
class Gauge : public Component {
    SKYVANE_COMPONENT(Gauge)
public:
    float Fill = 0.0f;
    glm::vec2 Size{0.0f};
    glm::vec4 Tint{1.0f};
    int Writes = 0;
};

constexpr float FRAME = 1.0f / 60.0f;

// Gives each test a fresh world with one object at the origin. The object and its transform belong
// to the world, so both pointers are unusable once a test destroys the object.
struct TweenTest : ::testing::Test {
    World world;
    GameObject* obj = nullptr;
    Transform* t = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        world.NewScene("T");
        obj = GameObject::Create("obj");
        t = &obj->transform();
    }
    // Passes unscaled frame time. The time scale is applied inside the step, so the same number of
    // frames can mean less tween time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(FRAME);
    }
    // Whole frames of 1/60 s of real time.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    float X() const { return t->LocalPosition().x; }
    // Builds a callback that appends its own copy of the text to the log. It captures the fixture,
    // so it works as long as the test is running.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
};

// Distance on the circle, so 359.9 and 0.1 are close.
float AngleGap(float a, float b) {
    // For 359.9 and 0.1 the plain difference is 359.8. The shorter way round is 360 - 359.8 = 0.2.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Scaled tweens follow the game's time scale: at 0.5, one real second moves x to 0.5. With scale 0
// a scaled tween stays active at its start value, while an unscaled one finishes in its second
// regardless.
TEST_F(TweenTest, TimeScaleAndUnscaledTiming) {
    struct Case {
        float Scale;
        bool Unscaled;
        float After;    // real seconds
        float Expected; // x of a 1 s linear move from 0 to 1
        bool Active;
    } cases[] = {
        {1.0f, false, 0.5f, 0.5f, true}, {0.5f, false, 1.0f, 0.5f, true}, {0.5f, false, 2.0f, 1.0f, false},
        {0.5f, true, 0.5f, 0.5f, true},  {0.5f, true, 1.0f, 1.0f, false}, {0.0f, false, 1.0f, 0.0f, true},
        {0.0f, true, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        t->SetLocalPosition(glm::vec3(0.0f));
        Time::SetTimeScale(c.Scale);
        int completes = 0;
        Tween tw =
            Tweens::LocalMoveX(*t, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled(c.Unscaled).OnComplete([&] {
                ++completes;
            });
        Run(c.After);
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.Scale << " unscaled " << c.Unscaled << " after " << c.After);
        EXPECT_NEAR(X(), c.Expected, 1e-4f);
        EXPECT_EQ(tw.IsActive(), c.Active);
        EXPECT_EQ(completes, c.Active ? 0 : 1);
        // The callback refers to this iteration's counter, so the tween must not outlive it. A
        // tween left running would also move the object during the next case.
        tw.Kill();
    }
}

// Sixty additions of 1/60 in floating point may fall just short of 1. The tween must still end on
// frame 60 and not 61, and frame 59 must still be short of the end value.
TEST_F(TweenTest, EndsOnTheFrameItsTimeRunsOutAndCompletesOnce) {
    int completes = 0;
    Tween tw = Tweens::LocalMoveX(*t, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    Frames(59);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_LT(X(), 1.0f);
    Frames(1);
    EXPECT_FALSE(tw.IsActive()) << "60 frames of 1/60 s are one second, rounding or not";
    EXPECT_FLOAT_EQ(X(), 1.0f);
    Frames(30);
    EXPECT_EQ(completes, 1);
}

// The start value is read when the delay is over, not when the tween is made. A value captured at
// creation would pull the object back to 0 and give 5 at the halfway point instead of 7.
TEST_F(TweenTest, DelayHoldsAndStartValueIsReadWhenItStarts) {
    int starts = 0;
    int64_t startFrame = -1;
    Tweens::LocalMoveX(*t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        ++starts;
        startFrame = Time::frameCount();
    });
    Run(0.25f);
    EXPECT_EQ(X(), 0.0f);
    t->SetLocalPosition({4.0f, 0.0f, 0.0f}); // someone else moves it during the delay
    Run(0.2f);
    EXPECT_EQ(X(), 4.0f) << "the delay does not write";
    EXPECT_EQ(starts, 0);
    // 15 + 12 + 33 frames make 60, which is one second: 0.5 s of delay and 0.5 s of movement. From
    // 4 towards 10 that is 7.
    Run(0.55f); // 0.5 s into the tween
    EXPECT_EQ(starts, 1);
    // 0.5 s of delay are 30 frames, and OnStart fires within the frame in which the delay runs
    // out.
    EXPECT_EQ(startFrame, 30);
    EXPECT_NEAR(X(), 7.0f, 1e-3f) << "halfway from where it was at the start, not at creation";
    Run(1.0f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(starts, 1);
}

// One pass lasts 1 s, so 1.25 s is a quarter into the second pass: yoyo reads 0.75 there and
// restart 0.25. After the end, an even number of yoyo passes rests at the start value, and an odd
// number at the end value.
TEST_F(TweenTest, LoopsYoyoReturnsRestartJumpsEndlessNeverCompletes) {
    struct Case {
        int Loops;
        LoopType Type;
        Ease E;
        float At;
        float Expected;
    } cases[] = {
        {2, LoopType::Yoyo, Ease::Linear, 0.5f, 0.5f},
        {2, LoopType::Yoyo, Ease::Linear, 1.25f, 0.75f},
        {2, LoopType::Yoyo, Ease::Linear, 3.0f, 0.0f},
        {3, LoopType::Yoyo, Ease::Linear, 3.0f, 1.0f},
        {2, LoopType::Restart, Ease::Linear, 1.25f, 0.25f},
        {2, LoopType::Restart, Ease::Linear, 3.0f, 1.0f},
        // The backward pass mirrors the curve in time: 0.25 s into it is where 0.75 s was.
        {2, LoopType::Yoyo, Ease::OutQuad, 1.25f, 0.9375f},
    };
    for (const Case& c : cases) {
        t->SetLocalPosition(glm::vec3(0.0f));
        int completes = 0;
        Tween tw = Tweens::LocalMoveX(*t, 1.0f, 1.0f).SetEase(c.E).SetLoops(c.Loops, c.Type).OnComplete([&] {
            ++completes;
        });
        Run(c.At);
        SCOPED_TRACE(testing::Message()
                     << c.Loops << (c.Type == LoopType::Yoyo ? " yoyo" : " restart") << " at " << c.At);
        EXPECT_NEAR(X(), c.Expected, 1e-4f);
        // With passes of 1 s, the loop count is also the total length in seconds.
        EXPECT_EQ(completes, c.At >= c.Loops ? 1 : 0);
        tw.Kill();
    }

    t->SetLocalPosition(glm::vec3(0.0f));
    int completes = 0;
    Tween endless =
        Tweens::LocalMoveX(*t, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completes;
        });
    // Passes count from 0, so 11.5 s is halfway through pass 11. Odd passes run backwards.
    Run(11.5f); // pass 11 plays backwards
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    EXPECT_TRUE(endless.IsActive());
    endless.Kill(true); // no end to jump to: only stops
    EXPECT_FALSE(endless.IsActive());
    EXPECT_EQ(completes, 0);
}

// OnStart and OnComplete belong to the whole tween and do not repeat for its three passes. The
// last half second of the run checks that nothing more is called after the end.
TEST_F(TweenTest, CallbacksFireInOrder) {
    int updates = 0;
    Tweens::LocalMoveX(*t, 1.0f, 0.5f)
        .SetLoops(3)
        .OnStart(Note("start"))
        .OnUpdate([&] { ++updates; })
        .OnComplete(Note("complete"));
    Run(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(updates, 90) << "one update a frame for 1.5 s";
}

// Checks each curve's ends, a known value for many of them, and the symmetries between the in, out
// and in-out forms. Progress is clamped but the result is not: back and elastic curves leave the
// range from 0 to 1 on the way, so a setter can receive values beyond the end value.
TEST_F(TweenTest, EaseCurves) {
    const Ease all[] = {
        Ease::Linear,     Ease::InQuad,       Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,
        Ease::OutCubic,   Ease::InOutCubic,   Ease::InSine,    Ease::OutSine,     Ease::InOutSine,
        Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InBack,      Ease::OutBack,
        Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce, Ease::InOutBounce, Ease::InElastic,
        Ease::OutElastic, Ease::InOutElastic, Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart};
    for (Ease e : all) {
        // The start is checked more loosely than the end: an exponential curve computed as 2^(10t
        // - 10) gives 2^-10, about 0.00098, at t = 0, which still passes.
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-3f) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 2.0f), 1.0f, 1e-6f) << "progress past the end is clamped";
    }
    // Worked from the usual formulas. InOutCubic at 0.75 is 1 - 4 × 0.25³ = 0.9375, and InExpo at
    // 0.5 is 2^-5 = 0.03125.
    struct Known {
        Ease E;
        float T;
        float Value;
    } known[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
    };
    for (const Known& k : known)
        EXPECT_NEAR(EaseValue(k.E, k.T), k.Value, 1e-5f) << static_cast<int>(k.E) << " at " << k.T;
    // In and out curves mirror each other; in-out curves pass the middle at one half.
    const std::pair<Ease, Ease> mirrored[] = {
        {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
        {Ease::InSine, Ease::OutSine},       {Ease::InExpo, Ease::OutExpo},
        {Ease::InBack, Ease::OutBack},       {Ease::InBounce, Ease::OutBounce},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InQuart, Ease::OutQuart}};
    // The rule is in(x) = 1 - out(1 - x). For the quadratic pair at 0.1 that is 0.01 = 1 - 0.99.
    for (auto [in, out] : mirrored)
        for (float x : {0.1f, 0.37f, 0.8f})
            EXPECT_NEAR(EaseValue(in, x), 1.0f - EaseValue(out, 1.0f - x), 1e-5f)
                << static_cast<int>(in) << " " << x;
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutExpo, Ease::InOutBack,
                   Ease::InOutBounce, Ease::InOutElastic, Ease::InOutQuart})
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
}

// Shortest takes the smaller way round, so 350 to 10 is a turn of +20 through 355 and 0, and 0 to
// 360 is no turn at all. FullTurn uses the numbers as given: 0 to -90 is at -22.5, read back as
// 337.5, after a quarter.
TEST_F(TweenTest, RotateShortestWayAndFullTurn) {
    struct Case {
        float From, To;
        RotateMode Mode;
        float Quarter, Half; // angle after 0.25 s and 0.5 s of a 1 s linear turn
    } cases[] = {
        {350.0f, 10.0f, RotateMode::Shortest, 355.0f, 0.0f},
        {10.0f, 350.0f, RotateMode::Shortest, 5.0f, 0.0f},
        {0.0f, 360.0f, RotateMode::Shortest, 0.0f, 0.0f},
        {0.0f, 360.0f, RotateMode::FullTurn, 90.0f, 180.0f},
        {0.0f, -90.0f, RotateMode::FullTurn, 337.5f, 315.0f},
    };
    for (const Case& c : cases) {
        t->SetEulerAngles({0.0f, 0.0f, c.From});
        Tween tw = Tweens::Rotate(*t, c.To, 1.0f, c.Mode).SetEase(Ease::Linear);
        SCOPED_TRACE(testing::Message() << c.From << " -> " << c.To);
        Run(0.25f);
        // Compared on the circle, because angles read back from the transform may come out as 360
        // or 0 for the same direction.
        EXPECT_LT(AngleGap(t->EulerAngles().z, c.Quarter), 0.01f) << t->EulerAngles().z;
        Run(0.25f);
        EXPECT_LT(AngleGap(t->EulerAngles().z, c.Half), 0.01f) << t->EulerAngles().z;
        tw.Kill();
    }
    // Local rotation under a turned parent.
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    t->SetParent(&parent->transform(), false);
    t->SetLocalEulerAngles(glm::vec3(0.0f));
    Tweens::LocalRotate(*t, 30.0f, 0.5f);
    Run(0.5f);
    EXPECT_LT(AngleGap(t->LocalEulerAngles().z, 30.0f), 0.01f);
    // The parent's 90° plus the local 30°.
    EXPECT_LT(AngleGap(t->EulerAngles().z, 120.0f), 0.01f);
}

// The parent sits at x = 10, so world and local positions differ and a tween that writes the wrong
// one is noticed.
TEST_F(TweenTest, WorldMoveSingleAxisRelativeAndScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    t->SetParent(&parent->transform(), false);
    Tweens::Move(*t, {12.0f, 4.0f, 0.0f}, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(t->Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(t->LocalPosition().x, 2.0f, 1e-4f) << "world position, not local";

    // One axis only: x stays with whoever else sets it.
    Tweens::MoveY(*t, 0.0f, 0.5f).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) {
        // Sets x before each frame and passes the present y back unchanged. The last value is 20 +
        // 29 = 49, and a tween writing the whole position would overwrite it with an older x.
        t->SetPosition({20.0f + i, t->Position().y, 0.0f});
        Frames(1);
    }
    EXPECT_NEAR(t->Position().x, 49.0f, 1e-4f);
    EXPECT_NEAR(t->Position().y, 0.0f, 1e-4f);

    t->SetLocalPosition({2.0f, 0.0f, 0.0f});
    // Relative: the given vector is added to the start value, so (2, 0) + (1, 1) ends at (3, 1).
    Tweens::LocalMove(*t, {1.0f, 1.0f, 0.0f}, 0.5f).SetRelative();
    Tweens::Scale(*t, 2.0f, 0.5f);
    // Both tweens write the y scale in each frame. Running in creation order, this one has the
    // last word and y ends at 3, not 2.
    Tweens::ScaleY(*t, 3.0f, 0.5f); // made later: writes y last
    Run(0.5f);
    EXPECT_NEAR(t->LocalPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(t->LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(t->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t->LocalScale().y, 3.0f, 1e-4f);
}

// Covers tweens that are not tied to a transform: a plain number handed to a callback, and float,
// vec2 and colour values read through a getter and written through a setter.
TEST_F(TweenTest, NumberAndGetterSetterValues) {
    auto* gauge = obj->AddComponent<Gauge>();
    gauge->Fill = 0.2f;
    std::vector<int> counted;
    Tweens::Number(0.0f, 100.0f, 1.0f, [&](float v) { counted.push_back(static_cast<int>(v)); })
        .SetEase(Ease::Linear)
        .SetTarget(*gauge);
    Tweens::To(
        *gauge, [gauge] { return gauge->Fill; }, [gauge](float f) { gauge->Fill = f; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        *gauge, [gauge] { return gauge->Size; }, [gauge](glm::vec2 s) { gauge->Size = s; },
        glm::vec2(100, 50), 0.5f);
    Tweens::Color(
        *gauge, [gauge] { return gauge->Tint; }, [gauge](const glm::vec4& c) { gauge->Tint = c; },
        glm::vec4(0.6f, 0.6f, 0.6f, 0.0f), 0.5f);
    Run(0.5f);
    EXPECT_NEAR(gauge->Fill, 0.6f, 1e-4f) << "from the value read at the start, 0.2";
    // Exact equality is intended: the last write is the end value itself, not an interpolation
    // close to it.
    EXPECT_EQ(gauge->Size, glm::vec2(100, 50));
    EXPECT_NEAR(gauge->Tint.a, 0.0f, 1e-6f);
    EXPECT_NEAR(gauge->Tint.r, 0.6f, 1e-6f);
    Run(0.5f);
    // One call for each of the 60 frames, the last with exactly 100. Values are cut to int, so an
    // end value slightly below 100 would show as 99.
    ASSERT_EQ(counted.size(), 60u);
    EXPECT_EQ(counted.back(), 100);
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    EXPECT_FLOAT_EQ(gauge->Fill, 1.0f);
    EXPECT_EQ(world.Tweens().RunningCount(), 0u);
}

// The timeline: the first move and the joined scale from 0 to 1 s, the interval to 1.5 s, the
// callback at 1.5 s, and the second move to 2.5 s. The inserted y move runs from 0.25 to 0.75 s
// and does not lengthen the sequence.
TEST_F(TweenTest, SequenceOrderJoinInsertIntervalAndCallbacks) {
    int completes = 0;
    Sequence seq =
        Tweens::NewSequence()
            .Append(Tweens::LocalMoveX(*t, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("x1")))
            .Join(Tweens::ScaleX(*t, 2.0f, 1.0f).SetEase(Ease::Linear))
            .AppendInterval(0.5f)
            .AppendCallback(Note("cb"))
            .Append(Tweens::LocalMoveX(*t, 3.0f, 1.0f).SetEase(Ease::Linear).OnStart(Note("x2")))
            .Insert(0.25f, Tweens::LocalMoveY(*t, 1.0f, 0.5f).SetEase(Ease::Linear))
            .OnStart(Note("seq"))
            .OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Run(0.5f);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    EXPECT_NEAR(t->LocalScale().x, 1.5f, 1e-4f) << "joined: runs with the first move";
    EXPECT_NEAR(t->LocalPosition().y, 0.5f, 1e-4f) << "inserted at 0.25 s";
    Run(0.75f); // 1.25 s: in the interval
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"seq", "x1"}));
    Run(0.75f); // 2.0 s: the second move, started from where the first ended
    EXPECT_EQ(log, (std::vector<std::string>{"seq", "x1", "cb", "x2"}));
    // Halfway from 1 to 3. The second move reads its start when its turn comes, as it would give
    // 1.5 had it taken x = 0 at creation.
    EXPECT_NEAR(X(), 2.0f, 1e-4f);
    EXPECT_TRUE(seq.IsActive());
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_FALSE(seq.IsActive());
    Run(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Count("cb"), 1);
    EXPECT_EQ(world.Tweens().RunningCount(), 0u) << "its tweens end with it";
}

// One pass lasts 2 s. At 2.5 s a restart is 0.5 s into the timeline, where x is 0.5, while a yoyo
// is 0.5 s back from the end, where x is 1.5. By 4.5 s both have finished.
TEST_F(TweenTest, SequenceLoops) {
    struct Case {
        LoopType Type;
        float At;
        float Expected;
        int Begins; // the callback at 0 fires as play leaves it, or comes back to it playing backwards
    } cases[] = {
        {LoopType::Restart, 2.5f, 0.5f, 2}, // the second pass starts over from x = 0
        {LoopType::Yoyo, 2.5f, 1.5f, 1},    // the second pass plays the timeline backwards
        {LoopType::Restart, 4.5f, 2.0f, 2},
        {LoopType::Yoyo, 4.5f, 0.0f, 2},
    };
    for (const Case& c : cases) {
        log.clear();
        t->SetLocalPosition(glm::vec3(0.0f));
        Sequence seq = Tweens::NewSequence()
                           .AppendCallback(Note("begin"))
                           .Append(Tweens::LocalMoveX(*t, 1.0f, 1.0f).SetEase(Ease::Linear))
                           .Append(Tweens::LocalMoveX(*t, 2.0f, 1.0f).SetEase(Ease::Linear))
                           .SetLoops(2, c.Type)
                           .OnComplete(Note("done"));
        Run(c.At);
        SCOPED_TRACE(testing::Message() << (c.Type == LoopType::Yoyo ? "yoyo" : "restart") << " at " << c.At);
        EXPECT_NEAR(X(), c.Expected, 1e-4f);
        EXPECT_EQ(Count("begin"), c.Begins);
        EXPECT_EQ(Count("done"), c.At > 4.0f ? 1 : 0);
        // Stops sequences that are done or not alike, so that none keeps writing x in the next
        // case.
        seq.Kill();
    }

    // Endless: the wiggle of a chest, forever.
    log.clear();
    t->SetLocalEulerAngles(glm::vec3(0.0f));
    Sequence wiggle = Tweens::NewSequence()
                          .Append(Tweens::LocalRotate(*t, -10.0f, 0.1f))
                          .Append(Tweens::LocalRotate(*t, 10.0f, 0.2f))
                          .Append(Tweens::LocalRotate(*t, 0.0f, 0.1f))
                          .AppendInterval(0.1f)
                          .AppendCallback(Note("pass"))
                          .SetLoops(-1)
                          .OnComplete(Note("done"));
    // A pass takes 0.1 + 0.2 + 0.1 + 0.1 = 0.5 s, so four are complete at 2 s. The remaining 0.05
    // s is half of the first turn: out-quad gives 0.75 there, and 0.75 × -10 = -7.5, that is
    // 352.5.
    Run(2.05f);
    EXPECT_EQ(Count("pass"), 4);
    EXPECT_EQ(Count("done"), 0);
    EXPECT_TRUE(wiggle.IsActive());
    // Halfway through the first turn of the fifth pass (default ease, out-quad): from 0 again.
    EXPECT_LT(AngleGap(t->LocalEulerAngles().z, 352.5f), 0.1f);
}

// Kill selects by target. Tweens on a component or a transform count as the object's too, but
// killing by component leaves the object's others running. Number tweens and sequences belong to
// an object only through SetTarget.
TEST_F(TweenTest, KillByTargetAndCompleting) {
    GameObject* other = GameObject::Create("other");
    auto* gauge = obj->AddComponent<Gauge>();
    Tween move = Tweens::LocalMoveX(*t, 1.0f, 1.0f);
    Tween fill = Tweens::To(
        *gauge, [gauge] { return gauge->Fill; }, [gauge](float f) { gauge->Fill = f; }, 1.0f, 1.0f);
    Tween number = Tweens::Number(0.0f, 1.0f, 1.0f, [](float) {}).SetTarget(*obj);
    Sequence seq = Tweens::NewSequence().AppendInterval(1.0f).SetTarget(*obj);
    Tween elsewhere = Tweens::LocalMoveX(other->transform(), 1.0f, 1.0f);
    Run(0.25f);

    Tweens::Kill(*gauge); // a component: only its own tweens
    EXPECT_FALSE(fill.IsActive());
    EXPECT_TRUE(move.IsActive());
    Tweens::Kill(*obj); // the object: its own, its components' and its transform's
    for (const Tween& tw : {move, number})
        EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    float frozen = X();
    Run(0.25f);
    EXPECT_EQ(X(), frozen);
    // The tween on the other object has run for 0.5 s while the killed one stopped at 0.25 s, so
    // it must be further along.
    EXPECT_GT(other->transform().LocalPosition().x, frozen);

    // Completing: the end value at once and one OnComplete; a yoyo with an even count ends at its start.
    int completes = 0;
    Tweens::LocalMoveX(*t, 5.0f, 1.0f).OnComplete([&] { ++completes; });
    Tweens::ScaleX(*t, 4.0f, 1.0f).SetLoops(2, LoopType::Yoyo).SetDelay(3.0f).OnComplete([&] {
        ++completes;
    });
    // After one frame the move is under way and the scale tween is still in its 3 s delay.
    // Completing must handle both.
    Frames(1);
    Tweens::Kill(*obj, true);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    // Two yoyo passes end where they began, so completing leaves the scale at 1 and not at 4.
    // OnComplete still fires.
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1.0f);
    EXPECT_EQ(completes, 2);
    Run(2.0f);
    EXPECT_EQ(completes, 2);
}

// The target's death ends a tween silently: no further write and no OnComplete. It is tried with a
// whole object, with a single component, and with an object destroyed while the tweens are being
// advanced.
TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutTouchingIt) {
    auto* gauge = obj->AddComponent<Gauge>();
    int completes = 0;
    Tween move = Tweens::LocalMoveX(*t, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    Tweens::To(
        *gauge, [gauge] { return gauge->Fill; },
        [gauge](float f) {
            gauge->Fill = f;
            ++gauge->Writes;
        },
        1.0f, 1.0f)
        .OnComplete([&] { ++completes; });
    Run(0.25f);
    // From here on obj, t and gauge point to a destroyed object, so the rest of the test works
    // with new ones.
    Destroy(obj);
    Run(1.0f); // under the sanitizer build any write to the freed object fails here
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(world.Tweens().RunningCount(), 0u);

    // A component destroyed on its own.
    GameObject* holder = GameObject::Create("holder");
    auto* g2 = holder->AddComponent<Gauge>();
    Tween fill = Tweens::To(
        *g2, [g2] { return g2->Fill; }, [g2](float f) { g2->Fill = f; }, 1.0f, 1.0f);
    Tween moveHolder = Tweens::LocalMoveX(holder->transform(), 1.0f, 1.0f);
    Run(0.25f);
    Destroy(g2);
    Run(0.5f);
    EXPECT_FALSE(fill.IsActive());
    // The holder object lives on, so the tween on its transform must not end with the component's.
    EXPECT_TRUE(moveHolder.IsActive());

    // Destroyed at once by a callback earlier in the same pass.
    GameObject* victim = GameObject::Create("victim");
    Tweens::Number(0.0f, 1.0f, 1.0f, [&](float v) {
        // The null check makes this happen once, since the callback goes on being called with
        // values above 0.5 after the object is gone.
        if (v > 0.5f && victim) {
            world.DestroyImmediate(victim);
            victim = nullptr;
        }
    });
    // The victim dies in the middle of a pass, before this tween's turn in it. Whether the target
    // is alive must therefore be checked right before each tween writes, not once for the whole
    // pass.
    Tween late = Tweens::LocalMoveX(victim->transform(), 1.0f, 1.0f); // made later: runs later in the pass
    Run(1.0f);
    EXPECT_EQ(victim, nullptr);
    EXPECT_FALSE(late.IsActive());
}

// A dead target inside a sequence removes only its own steps. Their time still passes, so the
// callback fires at 2 s as planned. A sequence with its own target is different: it stops as a
// whole when that target goes.
TEST_F(TweenTest, SequenceSkipsTweensWhoseTargetDied) {
    GameObject* part = GameObject::Create("part");
    Sequence seq = Tweens::NewSequence()
                       .Append(Tweens::LocalMoveX(part->transform(), 1.0f, 1.0f))
                       .Join(Tweens::LocalMoveX(*t, 1.0f, 1.0f).SetEase(Ease::Linear))
                       .Append(Tweens::LocalMoveX(part->transform(), 0.0f, 1.0f))
                       .AppendCallback(Note("end"));
    Run(0.5f);
    Destroy(part);
    Run(2.0f);
    EXPECT_FLOAT_EQ(X(), 1.0f) << "the rest of the sequence played";
    EXPECT_EQ(Count("end"), 1);
    EXPECT_FALSE(seq.IsActive());

    // Bound to an object, the sequence ends with it.
    GameObject* boss = GameObject::Create("boss");
    // The boss is destroyed at 0.5 s, before the callback is due at 1 s.
    Sequence bound = Tweens::NewSequence().AppendInterval(1.0f).AppendCallback(Note("late")).SetTarget(*boss);
    Run(0.5f);
    Destroy(boss);
    Run(1.0f);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(Count("late"), 0);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheEnd) {
    Tween done = Tweens::LocalMoveX(*t, 1.0f, 0.1f);
    Run(0.2f);
    EXPECT_FALSE(done.IsActive());
    // Its slot is reused by the next tween; the old handle must not reach it.
    Tween next = Tweens::LocalMoveX(*t, 2.0f, 1.0f).SetEase(Ease::Linear);
    // Slots are reused, so the index alone does not identify a tween. A handle needs more than the
    // index to tell that its tween has ended.
    EXPECT_EQ(next.Id().Index, done.Id().Index);
    done.Kill(true);
    // Had these calls reached the new tween, it would be paused and on another curve, and the two
    // checks after the run would fail.
    done.SetEase(Ease::InBack).SetLoops(-1).Pause();
    Run(0.5f);
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_NEAR(X(), 1.5f, 1e-4f);

    // A default handle refers to nothing, and calls on it do nothing.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());

    // Pause holds it; Play goes on from there.
    next.Pause();
    // Paused still counts as active: the tween keeps its place and its target, and only IsPlaying
    // turns false.
    EXPECT_TRUE(next.IsActive());
    EXPECT_FALSE(next.IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(X(), 1.5f, 1e-4f);
    next.Play();
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 2.0f);
}

// Callbacks run while the tweens are being advanced, so the system must allow creating, killing
// and throwing from inside them without losing its place or calling something twice.
TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    // Chaining from OnComplete: the new tween starts from where the old one ended, next frame.
    Tween second;
    Tweens::LocalMoveX(*t, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tweens::LocalMoveX(*t, 0.0f, 0.5f).SetEase(Ease::Linear);
    });
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    Run(0.25f);
    // One frame moves x by 1/30, about 0.033, which is more than the tolerance of 0.02. A new
    // tween that was already advanced in the frame of its creation would fail here.
    EXPECT_NEAR(X(), 0.5f, 0.02f);
    EXPECT_TRUE(second.IsActive());

    // Killing itself from its own update; completing from inside OnComplete does not repeat it.
    int completes = 0;
    // Declared before it is assigned because the callback refers to the variable itself, which
    // holds the real handle by the time the callback runs.
    Tween self;
    self = Tweens::Number(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] { self.Kill(); });
    Tween twice;
    twice = Tweens::Number(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        ++completes;
        twice.Kill(true);
    });
    // A throwing callback ends its own tween only.
    Tween throws =
        Tweens::Number(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([] { throw std::runtime_error("boom"); });
    // Made after the throwing tween and so advanced after it. It stays active only if the
    // exception does not cut the pass short.
    Tween bystander = Tweens::Number(0.0f, 1.0f, 5.0f, [](float) {});
    std::string captured;
    Log::SetCapture(&captured);
    Run(0.5f);
    // The capture must end before the local string goes out of scope.
    Log::SetCapture(nullptr);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(throws.IsActive());
    EXPECT_NE(captured.find("boom"), std::string::npos);
    EXPECT_TRUE(bystander.IsActive());
}

// A sequence can be built only until its first frame, and a tween already running on its own
// cannot be taken into one. Both attempts are logged and change nothing: the duration stays 1 s
// and the loose tween plays on.
TEST_F(TweenTest, SequenceRefusesChangesOnceItPlays) {
    std::string captured;
    Log::SetCapture(&captured);
    Tween loose = Tweens::LocalMoveX(*t, 1.0f, 1.0f);
    Sequence seq = Tweens::NewSequence().Append(Tweens::ScaleX(*t, 2.0f, 1.0f));
    // This frame starts both the sequence and the loose tween. Before it, either Append would be
    // an ordinary building step.
    Frames(1);
    seq.Append(Tweens::LocalMoveY(*t, 1.0f, 1.0f)); // too late
    Tweens::NewSequence().Append(loose);            // already playing on its own
    Log::SetCapture(nullptr);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_NE(captured.find("already playing"), std::string::npos) << captured;
    EXPECT_NE(captured.find("already plays"), std::string::npos) << captured;
    EXPECT_TRUE(loose.IsActive());
}

} // namespace
