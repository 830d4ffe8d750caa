#pragma once
// A signal with any number of listeners. A listener is bound to an object (a component or a
// game object): once that object is destroyed its listener is dropped, as routines and tweens
// are, so nothing is called on a dead screen and no one has to remember to unhook. A signal
// held by an object goes with it, and its listeners with it. Plain code without an object
// listens through a Connection, which disconnects when it goes.
#include "engine/Object.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // Ends a listener added with Connect(listener) when it goes out of scope.
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&& o) noexcept : _alive(std::move(o._alive)), _id(o._id) { o._id = 0; }
        Connection& operator=(Connection&& o) noexcept {
            Disconnect();
            _alive = std::move(o._alive);
            _id = o._id;
            o._id = 0;
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { Disconnect(); }
        void Disconnect() {
            if (auto signal = _alive.lock()) (*signal)->Remove(_id);
            _alive.reset();
            _id = 0;
        }

    private:
        friend class Signal;
        Connection(std::weak_ptr<Signal*> alive, uint64_t id) : _alive(std::move(alive)), _id(id) {}
        std::weak_ptr<Signal*> _alive;
        uint64_t _id = 0;
    };

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // `listener` is called on every Emit while `owner` lives.
    void Connect(const Object& owner, Listener listener) {
        _slots.push_back({owner.GetHandle(), ++_lastId, std::move(listener)});
    }
    // `listener` is called on every Emit while the returned connection lives.
    [[nodiscard]] Connection Connect(Listener listener) {
        _slots.push_back({Handle{}, ++_lastId, std::move(listener)});
        return Connection(_alive, _lastId);
    }
    // Drops every listener bound to `owner`.
    void Disconnect(const Object& owner) {
        const Handle h = owner.GetHandle();
        std::erase_if(_slots, [h](const Slot& s) { return s.Owner.Generation != 0 && s.Owner == h; });
    }

    // Calls the live listeners in the order they connected. A listener connected meanwhile is
    // called from the next Emit on; one dropped meanwhile is not called.
    void Emit(Args... args) {
        std::erase_if(_slots, [](const Slot& s) { return !Alive(s); });
        std::vector<uint64_t> ids;
        ids.reserve(_slots.size());
        for (const Slot& s : _slots)
            ids.push_back(s.Id);
        for (uint64_t id : ids) {
            auto it = std::find_if(_slots.begin(), _slots.end(), [id](const Slot& s) { return s.Id == id; });
            if (it == _slots.end() || !Alive(*it)) continue;
            Listener call = it->Call; // the listener may disconnect itself
            call(args...);
        }
    }

    // Live listeners.
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return Alive(s); }));
    }

private:
    struct Slot {
        Handle Owner; // null for a listener held by a Connection
        uint64_t Id = 0;
        Listener Call;
    };
    static bool Alive(const Slot& s) {
        return s.Owner.Generation == 0 || Object::Resolve(s.Owner) != nullptr;
    }
    void Remove(uint64_t id) {
        std::erase_if(_slots, [id](const Slot& s) { return s.Id == id; });
    }

    std::vector<Slot> _slots;
    uint64_t _lastId = 0;
    std::shared_ptr<Signal*> _alive = std::make_shared<Signal*>(this);
};

} // namespace engine
