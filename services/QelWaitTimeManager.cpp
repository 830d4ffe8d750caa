/*
 * Runs timers as coroutines on one shared host component. WaitTime and WaitTimeInterval each build
 * a routine; Start launches it on the host from m_Task and returns a handle naming both, which the
 * cancel methods pass to Stop. CustomWait does the interval counting by polling game time.
 */
#include "services/QelWaitTimeManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {
engine::Ref<TaskBehaviour> g_task;

// Parameters are taken by value because the coroutine outlives the call that made it; references
// could dangle after the first suspension.
engine::Routine RunWaitTime(float time, std::function<void()> callback) {
    co_await engine::WaitForSeconds{time};
    if (callback) callback();
}

engine::Routine RunWaitInterval(float time, float interval, std::function<void()> callback,
                                std::function<void()> intervalCallback) {
    CustomWait wait(time, interval, std::move(intervalCallback));
    co_await wait;
    if (callback) callback();
}

QelWaitHandle Start(engine::Routine routine) {
    TaskBehaviour& host = QelWaitTimeManager::m_Task();
    return QelWaitHandle{host.StartCoroutine(std::move(routine)), engine::Ref<TaskBehaviour>(&host)};
}

void Stop(const QelWaitHandle& handle) {
    if (!handle) return;
    // A host that is gone (an earlier world) took its timers with it.
    if (TaskBehaviour* host = handle.Host.Get()) host->StopCoroutine(handle.Routine);
}
} // namespace

CustomWait::CustomWait(float time, float interval, std::function<void()> callback)
    : m_IntervalCallback(std::move(callback)), m_StartTime(engine::Time::time()), m_LastTime(m_StartTime),
      m_Interval(interval), m_Time(time) {}

bool CustomWait::KeepWaiting() {
    const double now = engine::Time::time();
    // Tested before the interval, so the poll that ends the wait makes no interval call. With time
    // 3, interval 1 and polls on whole seconds, calls come at 1, 2 and 3, and the poll at 4 ends
    // it.
    if (now - m_StartTime > m_Time) return false;
    if (now - m_LastTime >= m_Interval) {
        // Counts on from this poll, so lateness adds up: with interval 1 and polls every 0.4 s,
        // calls come at 1.2 and 2.4. A long frame gives one call, not several.
        m_LastTime = now;
        if (m_IntervalCallback) m_IntervalCallback();
    }
    return true;
}

void CustomWait::await_suspend(engine::Routine::Handle h) {
    engine::WaitUntil{[this] { return !KeepWaiting(); }}.await_suspend(h);
}

TaskBehaviour& QelWaitTimeManager::m_Task() {
    if (TaskBehaviour* live = g_task.Get()) return *live;
    engine::GameObject* host = engine::GameObject::Create("QelWaitTimeManager");
    engine::DontDestroyOnLoad(host);
    TaskBehaviour* task = host->AddComponent<TaskBehaviour>();
    g_task = task;
    return *task;
}

QelWaitHandle QelWaitTimeManager::WaitTime(float time, std::function<void()> callback) {
    return Start(RunWaitTime(time, std::move(callback)));
}

void QelWaitTimeManager::CancelWait(QelWaitHandle& handle) {
    Stop(handle);
    handle = {};
}

QelWaitHandle QelWaitTimeManager::WaitTimeInterval(float time, float interval, std::function<void()> callback,
                                                   std::function<void()> intervalCallback) {
    return Start(RunWaitInterval(time, interval, std::move(callback), std::move(intervalCallback)));
}

// Works on a copy, so unlike with CancelWait the caller's handle is not emptied.
void QelWaitTimeManager::CancelWaitInterval(QelWaitHandle handle) {
    Stop(handle);
}
