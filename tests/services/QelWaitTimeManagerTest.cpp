/*
 * Steps a world by hand and checks on which frame the callbacks of one-shot and interval waits
 * run. The callbacks write a frame number, a time or a count into locals of the test, and the
 * assertions compare these with the frames worked out from the step length. A wait advances only
 * while the world is stepped, so each test starts its timers first, steps, and then looks at what
 * was recorded. The later tests cover cancelling by handle, a stopped time scale, and what
 * outlives a scene or a world.
 */
#include "services/QelWaitTimeManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Time;

namespace {

// 1/64 s is exact in binary, so frame times add up without rounding and the boundaries
// ("more than N seconds", "at least I seconds") fall on known frames.
constexpr float EXACT_DT = 1.0f / 64;

class QelWaitTimeManagerTest : public ::testing::Test {
protected:
    // Made anew for each test; the expected frame numbers count from its first step.
    engine::World world;
    void SetUp() override { world.NewScene("T"); }
    void Steps(int n, float dt = EXACT_DT) {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }
    // The callback keeps a reference to the vector, so the vector must outlive every frame on
    // which the timer can still fire.
    std::function<void()> MarkFrame(std::vector<int64_t>& frames) {
        return [&frames] { frames.push_back(Time::frameCount()); };
    }
};

TEST_F(QelWaitTimeManagerTest, WaitTimeCallsBackAfterItsGameTime) {
    std::vector<int64_t> zero, one;
    QelWaitTimeManager::WaitTime(0, MarkFrame(zero));
    QelWaitTimeManager::WaitTime(1, MarkFrame(one));
    QelWaitTimeManager::WaitTime(0.5f, nullptr); // no callback: just runs out
    EXPECT_TRUE(zero.empty()) << "a wait of 0 s ends on the next frame, not at once";
    Steps(1);
    EXPECT_EQ(zero, std::vector<int64_t>{1});
    Steps(62);
    EXPECT_TRUE(one.empty());
    // Frame 63 is at 63/64 s, still short; frame 64 is at exactly 1 s, which is enough for a
    // one-shot wait.
    Steps(1);
    EXPECT_EQ(one, std::vector<int64_t>{64});
    Steps(100);
    EXPECT_EQ(one.size(), 1u);
}

TEST_F(QelWaitTimeManagerTest, IntervalTicksEveryIntervalThenFinishesOnce) {
    std::vector<int64_t> ticks, done;
    QelWaitTimeManager::WaitTimeInterval(1, 0.25f, MarkFrame(done), MarkFrame(ticks));
    Steps(200);
    // Ticks when at least 0.25 s have passed since the last; done once more than 1 s has passed.
    EXPECT_EQ(ticks, (std::vector<int64_t>{16, 32, 48, 64}));
    // At frame 64 exactly 1 s has passed, which is not more than 1, so that frame still ticks and
    // the finish falls on frame 65.
    EXPECT_EQ(done, std::vector<int64_t>{65});
}

TEST_F(QelWaitTimeManagerTest, IntervalAtSixtyFramesASecond) {
    int ticks = 0;
    std::vector<double> doneAt;
    QelWaitTimeManager::WaitTimeInterval(
        1, 0.25f, [&] { doneAt.push_back(Time::time()); }, [&] { ++ticks; });
    // 1/60 is not exact in binary, so sums may land just beside a boundary. The fourth tick, due
    // near frame 60, can be lost to the finish, hence ranges instead of fixed frames.
    Steps(120, 1.0f / 60);
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 4);
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_GT(doneAt[0], 1.0);
    EXPECT_LT(doneAt[0], 1.0 + 2.0 / 60);
}

TEST_F(QelWaitTimeManagerTest, NothingAdvancesWhileTheTimeScaleIsZero) {
    std::vector<int64_t> once, ticks, done;
    QelWaitTimeManager::WaitTime(0.25f, MarkFrame(once));
    QelWaitTimeManager::WaitTimeInterval(0.5f, 0.125f, MarkFrame(done), MarkFrame(ticks));
    Steps(8); // 0.125 s: the first tick
    ASSERT_EQ(ticks.size(), 1u);
    Time::SetTimeScale(0);
    Steps(300);
    EXPECT_TRUE(once.empty());
    EXPECT_EQ(ticks.size(), 1u);
    EXPECT_TRUE(done.empty());
    Time::SetTimeScale(1);
    Steps(40);
    // The 300 stopped frames still raise the frame count: 8 + 300 = 308, then 8 more frames supply
    // the missing 0.125 s.
    EXPECT_EQ(once, std::vector<int64_t>{308 + 8});
    EXPECT_EQ(ticks.size(), 4u);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(QelWaitTimeManagerTest, CancelledTimersNeverCallBack) {
    int once = 0, ticks = 0, done = 0;
    QelWaitHandle wait = QelWaitTimeManager::WaitTime(0.1f, [&] { ++once; });
    QelWaitHandle interval = QelWaitTimeManager::WaitTimeInterval(
        1, 0.125f, [&] { ++done; }, [&] { ++ticks; });
    ASSERT_TRUE(wait);
    // 8 frames make 0.125 s: past the 0.1 s wait and just enough for the interval's first tick.
    Steps(8);
    QelWaitTimeManager::CancelWait(wait);
    QelWaitTimeManager::CancelWaitInterval(interval);
    EXPECT_FALSE(wait) << "the handle passed by reference is emptied";
    Steps(100);
    EXPECT_EQ(once, 1) << "it had already fired before the cancel";
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(done, 0);

    QelWaitHandle later = QelWaitTimeManager::WaitTime(0.5f, [&] { ++once; });
    QelWaitHandle empty;
    QelWaitTimeManager::CancelWait(empty); // absent handles do nothing
    QelWaitTimeManager::CancelWaitInterval(QelWaitHandle{});
    QelWaitTimeManager::CancelWait(later);
    Steps(64);
    EXPECT_EQ(once, 1);
}

TEST_F(QelWaitTimeManagerTest, TheHostIsOneHiddenObjectKeptAcrossScenes) {
    int fired = 0;
    QelWaitTimeManager::WaitTime(0.5f, [&] { ++fired; });
    TaskBehaviour& host = QelWaitTimeManager::m_Task();
    EXPECT_EQ(host.gameObject().Name, "QelWaitTimeManager");
    world.NewScene("Other");
    Steps(40);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(&QelWaitTimeManager::m_Task(), &host);
}

TEST(QelWaitTimeManagerWorlds, AHandleFromAnEarlierWorldStopsNothing) {
    // Declared outside the block so that the handle outlives the world it came from.
    QelWaitHandle old;
    {
        engine::World first;
        first.NewScene("A");
        old = QelWaitTimeManager::WaitTime(10, [] {});
    }
    engine::World second;
    second.NewScene("B");
    int fired = 0;
    QelWaitHandle fresh = QelWaitTimeManager::WaitTime(0.1f, [&] { ++fired; });
    // With equal Routine values, that number alone cannot tell the two waits apart, so cancelling
    // the old handle must leave the fresh wait running.
    ASSERT_EQ(fresh.Routine, old.Routine) << "the fixture relies on the slot being reused";
    QelWaitTimeManager::CancelWait(old);
    for (int i = 0; i < 10; ++i)
        second.Step(EXACT_DT);
    EXPECT_EQ(fired, 1);
}

} // namespace
