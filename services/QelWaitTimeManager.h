#pragma once
// Timers that need no object of the caller's: one-shot (a callback after N seconds) and
// interval (a callback every I seconds for N seconds, then a final callback). They run as
// routines on one hidden host object, "QelWaitTimeManager", made on first use and kept across
// scenes. All times are game time: they stand still while the time scale is 0.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

// The host of every timer; it has no behaviour of its own.
class TaskBehaviour : public engine::Component {
    SKYVANE_COMPONENT(TaskBehaviour)
};

// A running timer. Empty when no timer was started or after CancelWait.
struct QelWaitHandle {
    engine::RoutineHandle Routine;
    engine::Ref<TaskBehaviour> Host; // a handle from an earlier host (an earlier world) stops nothing
    explicit operator bool() const { return static_cast<bool>(Routine); }
};

// Waits until more than `time` seconds of game time have passed since it was made, calling
// the interval callback each time at least `interval` seconds have passed since the last call.
// Polled once per frame.
class CustomWait {
public:
    CustomWait(float time, float interval, std::function<void()> callback);

    // One poll: false once the time is up.
    bool KeepWaiting();

    // `co_await wait;` inside a routine; the wait must outlive the await (a local of the routine).
    bool await_ready() { return !KeepWaiting(); }
    void await_suspend(engine::Routine::Handle h);
    void await_resume() const noexcept {}

    std::function<void()> m_IntervalCallback;
    double m_StartTime = 0;
    double m_LastTime = 0;
    float m_Interval = 0;
    float m_Time = 0;
};

class QelWaitTimeManager {
public:
    // Calls `callback` (may be empty) after `time` seconds; 0 s means the next frame.
    static QelWaitHandle WaitTime(float time, std::function<void()> callback);
    // Stops the timer when the handle is present, and empties the handle.
    static void CancelWait(QelWaitHandle& handle);
    // Calls `intervalCallback` (may be empty) every `interval` seconds for `time` seconds, then `callback`.
    static QelWaitHandle WaitTimeInterval(float time, float interval, std::function<void()> callback,
                                          std::function<void()> intervalCallback = {});
    static void CancelWaitInterval(QelWaitHandle handle);

    // The host, made on first use (needs an open world).
    static TaskBehaviour& m_Task();
};
