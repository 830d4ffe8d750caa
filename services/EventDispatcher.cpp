/*
 * Holds the non-template half of the event bus: the shared instance, built on first use, and
 * removal and counting by event name.
 */
#include "services/EventDispatcher.h"

#include "engine/Log.h"

#include <algorithm>

EventDispatcher& EventDispatcher::GameWorldEventDispatcher() {
    static EventDispatcher bus;
    return bus;
}

// An unknown name or id does nothing. A name whose last listener goes is erased, so no empty list
// stays in the map.
void EventDispatcher::UnRegist(const std::string& eventName, ListenerId id) {
    auto it = _listeners.find(eventName);
    if (it == _listeners.end()) return;
    std::erase_if(it->second, [id](const Entry& e) { return e.Id == id; });
    if (it->second.empty()) _listeners.erase(it);
}

size_t EventDispatcher::ListenerCount(const std::string& eventName) const {
    auto it = _listeners.find(eventName);
    return it == _listeners.end() ? 0 : it->second.size();
}

void EventDispatcher::WarnSignature(const std::string& eventName) {
    engine::Log::Warning("event '{}': a listener takes other arguments; skipped", eventName);
}
