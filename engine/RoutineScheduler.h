#pragma once
// Keeps every running routine: timer queues for scaled and real-time waits, lists for the
// next frame, end of frame and polled conditions. Stale queue entries (a routine that was
// stopped) are dropped when they come up, so stopping is cheap.
//
// A routine belongs to its component: it stops when the component or its object is
// destroyed or deactivated, and the world stops every routine before it frees its scenes.
// Should a routine still outlive its component, it is ended without being resumed.
#include "engine/Component.h"
#include "engine/Routine.h"

#include <queue>
#include <vector>

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle h);
    // Stops every routine (destroying their frames now, while their objects still exist)
    // and refuses new ones from then on: the world calls this first when it goes.
    void Shutdown();
    bool IsRunning(RoutineHandle h) const;
    size_t RunningCount() const { return _running; }

    // The routine pass of a frame (after Update).
    void RunFrame(double scaledNow, double realNow, int64_t frame);
    // After drawing.
    void RunEndOfFrame();

    // Used by the awaitables.
    void WaitScaled(uint32_t id, double seconds);
    void WaitRealtime(uint32_t id, double seconds);
    void WaitNextFrame(uint32_t id);
    void WaitEndOfFrame(uint32_t id);
    void WaitUntil(uint32_t id, std::function<bool()> predicate);
    // Starts `child` for the routine `parentId`; false if the child already finished.
    bool StartChild(uint32_t parentId, Routine::Handle child);

    void SetClock(double scaledNow, double realNow, int64_t frame) {
        _scaledNow = scaledNow;
        _realNow = realNow;
        _frame = frame;
    }

private:
    struct State {
        Routine::Handle Coroutine;
        Ref<Component> Owner;
        uint32_t Generation = 1;
        uint32_t Parent = 0;    // routine waiting for this one
        uint32_t Child = 0;     // routine this one waits for
        uint32_t WaitToken = 0; // bumped on every wait so old queue entries go stale
        bool Live = false;
        bool Resuming = false;
        bool StopAfterResume = false;
    };
    struct Timer {
        double At;
        uint64_t Order;
        uint32_t Id;
        uint32_t Token;
        int64_t Frame; // frame in which the wait began
        bool operator>(const Timer& o) const { return At != o.At ? At > o.At : Order > o.Order; }
    };
    struct Entry {
        uint32_t Id;
        uint32_t Token;
        int64_t Frame;
    };
    struct Poll {
        uint32_t Id;
        uint32_t Token;
        int64_t Frame;
        std::function<bool()> Predicate;
    };
    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

    uint32_t Allocate(Routine::Handle h, Component* owner);
    void Resume(uint32_t id);
    void Finish(uint32_t id);
    void Kill(uint32_t id); // ends the routine and its children without resuming anything
    bool Current(uint32_t id, uint32_t token) const {
        return id < _states.size() && _states[id].Live && _states[id].WaitToken == token;
    }
    uint32_t NextToken(uint32_t id) { return ++_states[id].WaitToken; }
    void RunTimers(TimerQueue& q, double now);

    std::vector<State> _states{1}; // slot 0 unused
    std::vector<uint32_t> _free;
    TimerQueue _scaled;
    TimerQueue _realtime;
    std::vector<Entry> _nextFrame;
    std::vector<Entry> _endOfFrame;
    std::vector<Poll> _polls;
    std::vector<Timer> _holdover;
    std::vector<Entry> _scratch;
    uint64_t _order = 0;
    size_t _running = 0;
    bool _shutDown = false;
    double _scaledNow = 0;
    double _realNow = 0;
    int64_t _frame = 0;
};

} // namespace engine
