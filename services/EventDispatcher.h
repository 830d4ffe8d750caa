#pragma once
// A named-event bus: listeners register per event name and DispatchEvent calls those
// registered for that name whose argument types match exactly (zero to four arguments).
// Listeners are kept by id, since callables cannot be compared.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

class EventDispatcher {
public:
    using ListenerId = uint64_t;

    // The game-wide bus.
    static EventDispatcher& GameWorldEventDispatcher();

    template <class... A>
    ListenerId Regist(const std::string& eventName,
                      std::type_identity_t<std::function<void(A...)>> listener) {
        static_assert(sizeof...(A) <= 4, "listeners take at most four arguments");
        if (!listener) return 0;
        ListenerId id = ++_lastId;
        _listeners[eventName].push_back(
            {id, typeid(void(A...)), std::make_shared<std::function<void(A...)>>(std::move(listener))});
        return id;
    }
    void UnRegist(const std::string& eventName, ListenerId id);

    // Calls the listeners of `eventName` taking exactly these argument types. A listener of
    // another signature is skipped with a warning. Listeners may register or unregister
    // from inside a call; the change applies to the next dispatch.
    template <class... A> void DispatchEvent(const std::string& eventName, const A&... args) {
        static_assert(sizeof...(A) <= 4, "events carry at most four arguments");
        auto it = _listeners.find(eventName);
        if (it == _listeners.end()) return;
        std::vector<Entry> snapshot = it->second;
        for (const Entry& e : snapshot) {
            if (e.Signature != typeid(void(A...))) {
                WarnSignature(eventName);
                continue;
            }
            (*static_cast<std::function<void(A...)>*>(e.Listener.get()))(args...);
        }
    }

    size_t ListenerCount(const std::string& eventName) const;
    void Clear() { _listeners.clear(); }

private:
    struct Entry {
        ListenerId Id;
        std::type_index Signature;
        std::shared_ptr<void> Listener;
    };
    static void WarnSignature(const std::string& eventName);

    std::map<std::string, std::vector<Entry>> _listeners;
    ListenerId _lastId = 0;
};
