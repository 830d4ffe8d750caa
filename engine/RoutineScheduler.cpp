/*
 * Runs coroutines as numbered slots in _states. Start and StartChild put a coroutine in a slot and
 * run it to its first wait; the awaitables then file the slot's id and a fresh token in one of the
 * queues. RunFrame and RunEndOfFrame take entries out, skip those whose token no longer matches,
 * and resume the rest. Resume leads to Finish when the body has ended, and every ending goes
 * through Kill, which frees the slot. Resuming or destroying a coroutine can call back in here and
 * grow _states, so references into it do not outlast such calls.
 */
#include "engine/RoutineScheduler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {

bool Routine::Awaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    if (!p.Scheduler) {
        // Awaited outside the scheduler: run the child to completion inline as far as it goes.
        Child.destroy();
        return false;
    }
    // False lets the parent carry on without suspending; true leaves it suspended until Finish
    // resumes it.
    return p.Scheduler->StartChild(p.Id, Child);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().Scheduler->WaitScaled(h.promise().Id, Seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().Scheduler->WaitRealtime(h.promise().Id, Seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().Scheduler->WaitNextFrame(h.promise().Id);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().Scheduler->WaitEndOfFrame(h.promise().Id);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().Scheduler->WaitUntil(h.promise().Id, Predicate);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : _states)
        if (s.Live && s.Coroutine) s.Coroutine.destroy();
}

void RoutineScheduler::Shutdown() {
    // Set before the loop, so a destructor that tries to start a routine during the kills is
    // refused.
    _shutDown = true;
    // By index: a frame's destructors may stop other routines meanwhile.
    for (uint32_t id = 1; id < _states.size(); ++id)
        Kill(id);
}

// Generation and WaitToken are deliberately not reset: their old values are what make handles and
// queue entries from the slot's previous user fail.
uint32_t RoutineScheduler::Allocate(Routine::Handle h, Component* owner) {
    uint32_t id;
    if (!_free.empty()) {
        id = _free.back();
        _free.pop_back();
    } else {
        id = static_cast<uint32_t>(_states.size());
        _states.push_back({});
    }
    State& s = _states[id];
    s.Coroutine = h;
    s.Owner = Ref<Component>(owner);
    s.Parent = 0;
    s.Child = 0;
    s.Live = true;
    s.Resuming = false;
    s.StopAfterResume = false;
    h.promise().Scheduler = this;
    h.promise().Id = id;
    ++_running;
    return id;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    if (_shutDown) {
        Log::Warning("a routine cannot start: the world is shutting down");
        return {}; // the unstarted frame goes with `routine`
    }
    uint32_t id = Allocate(routine.Release(), owner);
    // Taken before the first run, because a routine without waits ends inside Resume. Kill then
    // raises the generation, IsRunning fails and the caller gets an empty handle.
    RoutineHandle handle{id, _states[id].Generation};
    if (owner) owner->_routines.push_back(handle);
    Resume(id);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::StartChild(uint32_t parentId, Routine::Handle child) {
    Component* owner = _states[parentId].Owner.Get();
    uint32_t id = Allocate(child, owner);
    // The slot may be freed and taken by another routine during Resume, so Live alone proves
    // nothing. If the child began with generation 3 and the slot now shows 4, that child is gone.
    uint32_t generation = _states[id].Generation;
    Resume(id);
    State& c = _states[id];
    if (!c.Live || c.Generation != generation) return false; // finished (or stopped) at once
    // Linked only after the first run. A child that ends at once has no parent yet, so Finish does
    // not resume a parent that is still in the middle of suspending.
    c.Parent = parentId;
    _states[parentId].Child = id;
    NextToken(parentId);
    return true;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.Index < _states.size() && _states[h.Index].Live && _states[h.Index].Generation == h.Generation;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (IsRunning(h)) Kill(h.Index);
}

void RoutineScheduler::Resume(uint32_t id) {
    if (!_states[id].Live) return;
    const Ref<Component>& owner = _states[id].Owner;
    // Generation 0 means no owner was recorded, and such a routine is resumed as usual.
    if (owner.GetHandle().Generation != 0 && !owner.GetObject()) {
        // Its component is gone without stopping it: resuming would run on freed memory.
        Log::Warning("a routine outlived its component; ended without resuming it");
        Kill(id);
        return;
    }
    // While this is set, Kill only marks the routine, since destroying a coroutine that is
    // executing is undefined behaviour.
    _states[id].Resuming = true;
    Routine::Handle h = _states[id].Coroutine;
    h.resume();
    State& s = _states[id]; // the vector may have grown meanwhile
    s.Resuming = false;
    if (auto error = h.promise().Error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("routine ended by an exception: {}", e.what());
        } catch (...) {
            Log::Error("routine ended by an unknown exception");
        }
        h.promise().Error = nullptr;
        Kill(id);
        return;
    }
    if (s.StopAfterResume) {
        Kill(id);
        return;
    }
    if (h.done()) Finish(id);
}

void RoutineScheduler::Finish(uint32_t id) {
    uint32_t parent = _states[id].Parent;
    // Cleared before Kill so that Kill leaves the parent's Child alone; the check below needs it
    // to confirm that the parent is still waiting for this routine.
    _states[id].Parent = 0;
    Kill(id);
    if (parent && _states[parent].Live && _states[parent].Child == id) {
        _states[parent].Child = 0;
        NextToken(parent);
        Resume(parent);
    }
}

void RoutineScheduler::Kill(uint32_t id) {
    State& s = _states[id];
    if (!s.Live) return;
    // Children end first, and both links are cut beforehand so that the nested call does not reach
    // back into this slot.
    if (uint32_t child = s.Child) {
        s.Child = 0;
        _states[child].Parent = 0;
        Kill(child);
    }
    State& me = _states[id];
    if (me.Resuming) {
        // It is running right now (it stopped itself or its object): end it when it yields.
        me.StopAfterResume = true;
        return;
    }
    if (me.Parent) {
        State& p = _states[me.Parent];
        if (p.Child == id) p.Child = 0;
        me.Parent = 0;
    }
    if (Component* owner = me.Owner.Get()) {
        auto& list = owner->_routines;
        RoutineHandle h{id, me.Generation};
        list.erase(std::remove(list.begin(), list.end(), h), list.end());
    }
    // The slot is emptied and released before the frame is destroyed. Destructors of the routine's
    // locals may stop or start routines, and must find this one already dead.
    Routine::Handle coroutine = me.Coroutine;
    me.Coroutine = {};
    me.Live = false;
    me.Owner.Reset();
    me.WaitToken++;
    // Generation 0 is skipped on wrap-around: 4294967295 is followed by 1.
    if (++me.Generation == 0) me.Generation = 1;
    _free.push_back(id);
    --_running;
    if (coroutine) coroutine.destroy();
}

void RoutineScheduler::WaitScaled(uint32_t id, double seconds) {
    // Negative times count as 0. Timers due at the same moment resume in the order their waits
    // began, through _order.
    _scaled.push({_scaledNow + std::max(0.0, seconds), _order++, id, NextToken(id), _frame});
}
void RoutineScheduler::WaitRealtime(uint32_t id, double seconds) {
    _realtime.push({_realNow + std::max(0.0, seconds), _order++, id, NextToken(id), _frame});
}
void RoutineScheduler::WaitNextFrame(uint32_t id) {
    _nextFrame.push_back({id, NextToken(id), _frame});
}
void RoutineScheduler::WaitEndOfFrame(uint32_t id) {
    _endOfFrame.push_back({id, NextToken(id), _frame});
}
void RoutineScheduler::WaitUntil(uint32_t id, std::function<bool()> predicate) {
    _polls.push_back({id, NextToken(id), _frame, std::move(predicate)});
}

void RoutineScheduler::RunTimers(TimerQueue& q, double now) {
    while (!q.empty() && q.top().At <= now) {
        Timer t = q.top();
        q.pop();
        if (!Current(t.Id, t.Token)) continue;
        // Without this, a loop waiting 0 s would be due again at once and the while would never
        // end. Begun in frame 8, such a wait is held over and resumes in frame 9.
        if (t.Frame >= _frame) { // began this frame: a wait always lasts at least one frame
            _holdover.push_back(t);
            continue;
        }
        Resume(t.Id);
    }
    for (const Timer& t : _holdover)
        q.push(t);
    _holdover.clear();
}

void RoutineScheduler::RunFrame(double scaledNow, double realNow, int64_t frame) {
    // The clock is set first, because routines resumed below start new waits that read it.
    SetClock(scaledNow, realNow, frame);
    RunTimers(_scaled, scaledNow);
    RunTimers(_realtime, realNow);

    if (!_nextFrame.empty()) {
        // Resumed routines append to _nextFrame, so the pass walks a swapped-out list. Waits begun
        // moments ago by a timer's routine carry this frame's number and are put back.
        _scratch.swap(_nextFrame);
        for (const Entry& e : _scratch) {
            if (!Current(e.Id, e.Token)) continue;
            if (e.Frame < frame)
                Resume(e.Id);
            else
                _nextFrame.push_back(e);
        }
        _scratch.clear();
    }

    if (!_polls.empty()) {
        std::vector<Poll> polls;
        polls.swap(_polls);
        for (Poll& p : polls) {
            if (!Current(p.Id, p.Token)) continue;
            bool ready = false;
            // The condition is not tested again in the frame the wait began.
            if (p.Frame < frame) {
                try {
                    ready = !p.Predicate || p.Predicate();
                } catch (const std::exception& e) {
                    Log::Error("routine condition threw: {}", e.what());
                    // A throwing condition ends the wait, so it is not tried again every frame.
                    ready = true;
                }
            }
            if (ready)
                Resume(p.Id);
            else
                _polls.push_back(std::move(p));
        }
    }
}

void RoutineScheduler::RunEndOfFrame() {
    if (_endOfFrame.empty()) return;
    std::vector<Entry> due;
    // Waits begun while these run go into the emptied list and come up at the next call. No frame
    // check is needed: a wait begun earlier in this frame is meant to end here.
    due.swap(_endOfFrame);
    for (const Entry& e : due)
        if (Current(e.Id, e.Token)) Resume(e.Id);
}

} // namespace engine
