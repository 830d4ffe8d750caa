/*
 * Holds the part of a component that reaches its object and the world: activity checks, the
 * enabled switch and its routines. SetEnabled changes little more than the flag until the object
 * is active in a live scene; from then on the hooks and the world's list of enabled components
 * follow it. Routines run in the world's scheduler and are tied to the component that started
 * them.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/World.h"

namespace engine {

Component::~Component() = default;

// Counts from 1, as 0 is what a class without SKYVANE_COMPONENT reports.
uint32_t Component::NewClassIndex() {
    static uint32_t next = 0;
    return ++next;
}

Transform& Component::transform() const {
    return _gameObject->transform();
}
World& Component::GetWorld() const {
    return World::Current();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject && _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GameObject* g = _gameObject;
    if (g) g->transform().LayoutInputChanged();
    if (!g || !g->GetScene() || !g->GetScene()->IsLive() || !g->ActiveInHierarchy() || _destroying) return;
    if (enabled && !_enabledCalled) {
        if (!_awoken) {
            _awoken = true;
            Awake();
        }
        // Set before OnEnable runs, so that a hook which disables the component again finds the
        // flag on and gets its OnDisable.
        _enabledCalled = true;
        World::Current().RegisterEnabled(this);
        OnEnable();
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        World::Current().UnregisterEnabled(this);
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || _gameObject->IsTemplate()) {
        Log::Warning("a routine cannot start on '{}': the object is inactive",
                     _gameObject ? _gameObject->Name : std::string("?"));
        return {};
    }
    return World::Current().Routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (World::Exists()) World::Current().Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (_routines.empty() || !World::Exists()) return;
    auto list = _routines; // Stop edits the list
    for (RoutineHandle h : list)
        World::Current().Routines().Stop(h);
    _routines.clear();
}

} // namespace engine
