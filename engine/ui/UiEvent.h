#pragma once
// A list of callbacks a UI element runs (a button's click, a scroll view's move). Listeners
// are added by code at run time and belong to whoever added them, so a copied element
// (Instantiate) starts with none.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class UiEvent {
public:
    using ListenerId = uint32_t;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    ListenerId AddListener(std::function<void(Args...)> f) {
        ListenerId id = ++_next;
        _listeners.push_back({id, std::move(f)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_listeners, [&](const Entry& e) { return e.Id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    // Listeners may add or remove listeners while it runs: it calls those it had at the start.
    void Invoke(Args... args) {
        if (_listeners.empty()) return;
        std::vector<Entry> now = _listeners;
        for (auto& e : now)
            if (e.Fn) e.Fn(args...);
    }

private:
    struct Entry {
        ListenerId Id;
        std::function<void(Args...)> Fn;
    };
    std::vector<Entry> _listeners;
    ListenerId _next = 0;
};

} // namespace engine
