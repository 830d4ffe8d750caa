/*
 * Starts coroutines on components, steps the world at 1/60 s and checks in which frame they resume
 * and when they end. Host's routines leave marks of the form name@frame, which the tests read back
 * after stepping, while the scheduler's RunningCount tells whether a routine was left over. The
 * later tests are about lifetime: routines of Keeper hold a guard that touches its component when
 * the coroutine frame is destroyed, so the order in which routines and objects go becomes visible
 * in global counters. The last test checks which World is current when several exist.
 */
#include "engine/Routine.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Host : public Component {
    SKYVANE_COMPONENT(Host)
public:
    std::vector<std::string> Log;
    // Finds the first mark that begins with the name and \"@\", so \"end@31\" gives 31 and a
    // longer name with the same beginning does not match. Returns -1 if there is no such mark, and
    // later marks of the same name are not seen.
    int64_t FrameOf(const std::string& what) const {
        for (auto& l : Log)
            if (l.rfind(what + "@", 0) == 0) return std::stoll(l.substr(what.size() + 1));
        return -1;
    }
    void Mark(const std::string& what) { Log.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine Waits(float seconds) {
        Mark("begin");
        co_await WaitForSeconds{seconds};
        Mark("end");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        Mark("real");
    }
    Routine Frames() {
        co_await NextFrame{};
        Mark("next");
        co_await EndOfFrame{};
        Mark("eof");
    }
    // The flag is read through the pointer in later frames, so the caller's variable must outlive
    // the routine.
    Routine Until(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        Mark("until");
    }
    Routine Child() {
        Mark("child-begin");
        co_await WaitForSeconds{0.1f};
        Mark("child-end");
    }
    // Awaits the child directly, without StartCoroutine, so the two are tied together: the parent
    // goes on when the child ends.
    Routine Parent() {
        co_await Child();
        Mark("parent-after");
    }
    // The co_return is what makes this a coroutine, as there is nothing to wait for.
    Routine Instant() {
        Mark("instant");
        co_return;
    }
    Routine Throws() {
        // Waiting first makes the exception come up while the world steps and not inside
        // StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Routine StopsItself() {
        co_await NextFrame{};
        // Stops the routine that is running at this moment, so its frame is still in use during
        // the call. Nothing after the next wait may run.
        StopAllCoroutines();
        co_await NextFrame{};
        Mark("after-stop");
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    Host* host = nullptr;
    void SetUp() override {
        world.NewScene("T");
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToFirstWait) {
    host->StartCoroutine(host->Waits(1.0f));
    EXPECT_EQ(host->FrameOf("begin"), 0) << "before any frame ran";
    EXPECT_EQ(host->FrameOf("end"), -1);
}

TEST_F(RoutineTest, ScaledWaitTiming) {
    // Parametrised by hand: seconds -> frame in which the routine resumes.
    struct Case {
        float Seconds;
        int64_t Frame;
    } cases[] = {{0.0f, 1}, {1.0f / 60.0f, 1}, {0.5f, 30}, {1.0f, 60}};
    for (auto c : cases) {
        // A fresh world for each case starts counting frames at 0, so the expected frame numbers
        // hold for every case.
        World w;
        w.NewScene("T");
        auto* h = GameObject::Create("h")->AddComponent<Host>();
        h->StartCoroutine(h->Waits(c.Seconds));
        // The limit ends the loop if the wait never finishes; FrameOf then stays at -1 and the
        // check below fails.
        for (int i = 0; i < 120 && h->FrameOf("end") < 0; ++i)
            w.Step(1.0f / 60.0f);
        // Floating sums of 1/60 may land one frame late at most.
        EXPECT_NEAR(static_cast<double>(h->FrameOf("end")), static_cast<double>(c.Frame), 1.0) << c.Seconds;
        // Needed for the short waits: with a tolerance of one frame, resuming in frame 0 would
        // pass the check above.
        EXPECT_GE(h->FrameOf("end"), 1) << "a wait always lasts at least a frame";
    }
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealtimeDoesNot) {
    host->StartCoroutine(host->Waits(0.1f));
    host->StartCoroutine(host->Realtime(0.1f));
    Time::SetTimeScale(0.0f);
    // 30 steps are 0.5 s, well past the 0.1 s of both waits, so only the zero time scale can hold
    // the scaled one back.
    Step(30);
    EXPECT_EQ(host->FrameOf("end"), -1);
    EXPECT_GT(host->FrameOf("real"), 0);
    Time::SetTimeScale(1.0f);
    Step(10);
    // The mark must come after frame 30, which shows that the frozen time was not counted towards
    // the wait.
    EXPECT_GT(host->FrameOf("end"), 30);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    host->StartCoroutine(host->Frames());
    Step();
    EXPECT_EQ(host->FrameOf("next"), 1);
    EXPECT_EQ(host->FrameOf("eof"), 1) << "end of the same frame";
}

TEST_F(RoutineTest, WaitUntilPollsFromNextFrame) {
    bool flag = false;
    host->StartCoroutine(host->Until(&flag));
    Step(3);
    EXPECT_EQ(host->FrameOf("until"), -1);
    // The flag changes between frames 3 and 4, so frame 4 is the first poll that can see it.
    flag = true;
    Step();
    EXPECT_EQ(host->FrameOf("until"), 4);
}

TEST_F(RoutineTest, NestedRoutineResumesParent) {
    host->StartCoroutine(host->Parent());
    // The child runs up to its own first wait within StartCoroutine, just as the parent does.
    EXPECT_EQ(host->FrameOf("child-begin"), 0);
    Step(10);
    EXPECT_GT(host->FrameOf("child-end"), 0);
    // Going back to the parent costs no extra frame.
    EXPECT_EQ(host->FrameOf("parent-after"), host->FrameOf("child-end"));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InstantRoutineLeavesNothingRunning) {
    auto h = host->StartCoroutine(host->Instant());
    // The routine finished inside StartCoroutine, so the handle that comes back is already empty.
    EXPECT_FALSE(h);
    EXPECT_EQ(host->FrameOf("instant"), 0);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    auto a = host->StartCoroutine(host->Waits(0.1f));
    host->StartCoroutine(host->Realtime(0.1f));
    host->StopCoroutine(a);
    Step(20);
    EXPECT_EQ(host->FrameOf("end"), -1);
    // Stopping by handle must leave the other routine of the same component alone.
    EXPECT_GT(host->FrameOf("real"), 0);
    host->StartCoroutine(host->Waits(0.1f));
    host->StartCoroutine(host->Parent());
    host->StopAllCoroutines();
    Step(20);
    EXPECT_EQ(host->FrameOf("end"), -1);
    // The parent was waiting in its child when all were stopped; the child must go with it and not
    // resume it later.
    EXPECT_EQ(host->FrameOf("parent-after"), -1);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopsWhenObjectDeactivatedOrDestroyed) {
    host->StartCoroutine(host->Waits(0.1f));
    host->gameObject().SetActive(false);
    // Checked without a step in between: deactivating the object stops its routines at once.
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    host->gameObject().SetActive(true);
    Step(20);
    EXPECT_EQ(host->FrameOf("end"), -1) << "a stopped routine does not come back";

    host->StartCoroutine(host->Parent());
    Destroy(&host->gameObject());
    Step(20); // must not touch the destroyed host
    // The host pointer is dangling by now, so only the world may be asked.
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

// Unlike deactivating the object, disabling the component stops nothing: 0.05 s is about 3 frames,
// well within the 10 steps.
TEST_F(RoutineTest, DisabledComponentKeepsItsRoutines) {
    host->StartCoroutine(host->Waits(0.05f));
    host->SetEnabled(false);
    Step(10);
    EXPECT_GT(host->FrameOf("end"), 0);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    host->StartCoroutine(host->Throws());
    // Shares the component and the frames with the throwing routine, so it would be lost if the
    // exception got out of the scheduler's loop.
    host->StartCoroutine(host->Waits(0.05f));
    Step(10);
    EXPECT_GT(host->FrameOf("end"), 0);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsCleanly) {
    host->StartCoroutine(host->StopsItself());
    Step(5);
    EXPECT_EQ(host->FrameOf("after-stop"), -1);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(host->Waits(0.1f)));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

} // namespace

// ---- the world going away with routines still suspended

namespace {
namespace shutdown {
int g_unwound = 0;       // guards destroyed with a live owner
int g_unwoundOrphan = 0; // guards destroyed after their owner was gone
// A global and not a member, because it is read after the component has been destroyed.
bool g_resumed = false;

class Keeper : public Component {
    SKYVANE_COMPONENT(Keeper)
public:
    // Counts the guards now alive on this component.
    int Held = 0;
    // Lets a guard ask whether its component still counts as alive, and so choose which global
    // counter to raise.
    Ref<Keeper> Self{this};

    // A routine local that gives back what it took from its component when the frame goes.
    struct Guard {
        Keeper* Owner;
        explicit Guard(Keeper* k) : Owner(k) { ++Owner->Held; }
        ~Guard() {
            ++(Owner->Self ? g_unwound : g_unwoundOrphan);
            --Owner->Held; // reads and writes the component
        }
    };
    Routine Holds() {
        // The guard lives in the coroutine frame, so it is released when the routine ends or when
        // its suspended frame is destroyed. Ten seconds keep it suspended through the single step
        // of the test.
        Guard guard(this);
        co_await WaitForSeconds{10.0f};
    }
    // Holds two guards, one in its own frame and one in the child's, and both have to be unwound.
    Routine HoldsInChild() {
        Guard guard(this);
        co_await Holds();
    }
    Routine Resumes() {
        co_await NextFrame{};
        g_resumed = true;
        // Writes to the component, which is why the routine must not resume once its owner is
        // gone.
        ++Held;
    }
};
} // namespace shutdown

TEST(RoutineShutdownTest, SuspendedRoutinesUnwindBeforeTheirObjectsGo) {
    using namespace shutdown;
    g_unwound = g_unwoundOrphan = 0;
    {
        World w;
        w.NewScene("T");
        auto* open = GameObject::Create("open")->AddComponent<Keeper>();
        auto* kept = GameObject::Create("kept")->AddComponent<Keeper>();
        // Takes this object out of the scene, so the test covers both objects that go with the
        // scene and objects that outlive it.
        DontDestroyOnLoad(&kept->gameObject());
        open->StartCoroutine(open->Holds());
        open->StartCoroutine(open->HoldsInChild());
        kept->StartCoroutine(kept->Holds());
        w.Step(1.0f / 60.0f);
        // One guard from Holds and two from HoldsInChild with its child.
        ASSERT_EQ(open->Held, 3);
        // The awaited child counts as a routine of its own: three on open and one on kept.
        ASSERT_EQ(w.Routines().RunningCount(), 4u);
    } // under the sanitizers a guard touching a freed component aborts here
    EXPECT_EQ(g_unwound, 4) << "every guard ran while its component was alive";
    EXPECT_EQ(g_unwoundOrphan, 0);
}

TEST(RoutineShutdownTest, ARoutineWhoseComponentIsGoneIsNotResumed) {
    using namespace shutdown;
    g_resumed = false;
    World w;
    w.NewScene("T");
    auto* k = GameObject::Create("k")->AddComponent<Keeper>();
    // A scheduler apart from the world's: destroying the object stops nothing in it, so the
    // routine is left behind its component, as any path that forgot to stop it would leave it.
    RoutineScheduler apart;
    apart.SetClock(0, 0, 0);
    // The component is passed as the owner, which is what the scheduler has to check before it
    // resumes the routine.
    apart.Start(k->Resumes(), k);
    ASSERT_EQ(apart.RunningCount(), 1u);
    // Destroys at once and not at the end of a frame, so the owner is already gone when the
    // scheduler runs.
    w.DestroyImmediate(&k->gameObject());
    apart.RunFrame(1, 1, 1);
    EXPECT_FALSE(g_resumed);
    // The routine is dropped for good and not merely skipped in this frame.
    EXPECT_EQ(apart.RunningCount(), 0u);
}

TEST(RoutineShutdownTest, NoRoutineStartsWhileTheWorldGoes) {
    using namespace shutdown;
    World w;
    w.NewScene("T");
    auto* k = GameObject::Create("k")->AddComponent<Keeper>();
    // Calls the shutdown by hand while the component is still alive, so a start can be tried after
    // it.
    w.Routines().Shutdown();
    EXPECT_FALSE(k->StartCoroutine(k->Holds()));
    EXPECT_EQ(w.Routines().RunningCount(), 0u);
    EXPECT_EQ(k->Held, 0) << "the refused routine never ran";
}

TEST(WorldLifetimeTest, ThePreviousWorldIsCurrentAgainWhenTheNewerOneGoes) {
    World outer;
    {
        World inner;
        EXPECT_EQ(&World::Current(), &inner);
    }
    ASSERT_TRUE(World::Exists());
    EXPECT_EQ(&World::Current(), &outer);
    // Out of order: the older world going leaves the newer one current.
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    a.reset();
    EXPECT_EQ(&World::Current(), b.get());
    // The world made before this one is already gone, so the current world must fall back past it
    // to outer.
    b.reset();
    EXPECT_EQ(&World::Current(), &outer);
}

} // namespace
