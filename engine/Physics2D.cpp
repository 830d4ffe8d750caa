#include "engine/Physics2D.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr uint8_t HEARD_LOW = 1;
constexpr uint8_t HEARD_HIGH = 2;

int LayerIndex(int layer) {
    return static_cast<unsigned>(layer) < 32u ? layer : 0;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

// Least-significant-digit radix sort; digits that are the same in every key are skipped, so
// the usual few thousand keys of small slot numbers take two or three passes.
void SortKeys(std::vector<uint64_t>& keys, std::vector<uint64_t>& buffer) {
    if (keys.size() < 64) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    uint64_t varying = 0;
    for (uint64_t k : keys)
        varying |= k ^ keys[0];
    buffer.resize(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        if (((varying >> shift) & 0xFF) == 0) continue;
        uint32_t count[257] = {};
        for (uint64_t k : keys)
            ++count[((k >> shift) & 0xFF) + 1];
        for (int d = 0; d < 256; ++d)
            count[d + 1] += count[d];
        for (uint64_t k : keys)
            buffer[count[(k >> shift) & 0xFF]++] = k;
        keys.swap(buffer);
    }
}

bool RayMeetsBounds(glm::vec2 o, glm::vec2 d, float maxD, const Bounds2D& b) {
    float lo = 0.0f, hi = maxD;
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0.0f) {
            if (o[axis] < b.Min[axis] || o[axis] > b.Max[axis]) return false;
            continue;
        }
        float inv = 1.0f / d[axis];
        float t0 = (b.Min[axis] - o[axis]) * inv, t1 = (b.Max[axis] - o[axis]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    return true;
}

} // namespace

Physics2D::Physics2D() {
    _collides.fill(ALL_LAYERS);
    // Room for a busy match up front, so the steady state never grows a buffer to a new high
    // in the middle of play (untouched reserved memory costs nothing).
    constexpr size_t COLLIDERS = 4096, PAIRS = 32768;
    _proxies.reserve(COLLIDERS);
    _bounds.reserve(COLLIDERS);
    _live.reserve(COLLIDERS);
    _candidates.reserve(PAIRS);
    _found.reserve(PAIRS);
    _sortBuffer.reserve(PAIRS);
    _contacts.reserve(PAIRS);
    _nextContacts.reserve(PAIRS);
    _events.reserve(PAIRS);
}

Physics2D::~Physics2D() {
    for (Proxy& p : _proxies)
        if (p.Collider) {
            p.Collider->_physics = nullptr;
            p.Collider->_proxy = -1;
        }
}

Physics2D& Physics2D::Install(World& world) {
    if (Physics2D* existing = world.GetSystem<Physics2D>()) return *existing;
    Physics2D* physics = world.AddSystem(std::make_unique<Physics2D>());
    // Colliders enabled before the system existed join now; later ones join in OnEnable.
    std::vector<Collider2D*> found;
    world.ForEachLiveRoot([&](Transform* root) { root->GetGameObject()->GetComponentsInChildren(found); });
    for (Collider2D* c : found)
        if (c->IsActiveAndEnabled() && !c->_physics) physics->Register(*c);
    return *physics;
}

Physics2D* Physics2D::Current() {
    return World::Exists() ? World::Current().GetSystem<Physics2D>() : nullptr;
}

void Physics2D::Register(Collider2D& c) {
    if (c._physics == this) return;
    if (c._physics) c._physics->Forget(c);
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_proxies.size());
        _proxies.emplace_back();
    }
    Proxy& p = _proxies[slot];
    p.Collider = &c;
    p.Object = c.GetGameObject();
    p.ColliderHandle = c.GetHandle();
    p.Serial = _nextSerial++;
    if (_nextSerial == 0) _nextSerial = 1;
    p.Contacts = 0;
    p.Layer = LayerIndex(p.Object->Layer);
    c._physics = this;
    c._proxy = static_cast<int32_t>(slot);
}

void Physics2D::Release(Collider2D& c, std::vector<Target>* partners) {
    uint32_t slot = static_cast<uint32_t>(c._proxy);
    Proxy& p = _proxies[slot];
    if (p.Contacts > 0) {
        size_t w = 0;
        for (const Contact& k : _contacts) {
            uint32_t lo = static_cast<uint32_t>(k.Key >> 32), hi = static_cast<uint32_t>(k.Key);
            if (lo != slot && hi != slot) {
                _contacts[w++] = k;
                continue;
            }
            uint32_t other = lo == slot ? hi : lo;
            --_proxies[other].Contacts;
            if (partners) {
                // Heard, seen from the leaving collider: bit 0 its own side, bit 1 the partner's.
                bool selfLow = lo == slot;
                uint8_t self = (k.Heard & (selfLow ? HEARD_LOW : HEARD_HIGH)) ? 1 : 0;
                uint8_t them = (k.Heard & (selfLow ? HEARD_HIGH : HEARD_LOW)) ? 2 : 0;
                partners->push_back({_proxies[other].ColliderHandle, static_cast<uint8_t>(self | them)});
            }
        }
        _contacts.resize(w);
    }
    p.Collider = nullptr;
    p.Object = nullptr;
    p.ColliderHandle = {};
    p.Serial = 0;
    p.Contacts = 0;
    _free.push_back(slot);
    c._physics = nullptr;
    c._proxy = -1;
}

void Physics2D::Unregister(Collider2D& c, bool ownSide) {
    if (c._physics != this || c._proxy < 0) return;
    std::vector<Target>& partners = AcquireScratch();
    Handle self = c.GetHandle();
    Release(c, &partners);
    // The leaving collider still exists here, so the others can be told who left.
    for (size_t i = 0; i < partners.size(); ++i) {
        Target t = partners[i];
        if (ownSide && (t.Heard & 1)) Send(self, t.Who, Kind::Exit, nullptr);
        if (t.Heard & 2) Send(t.Who, self, Kind::Exit, nullptr);
    }
    ReleaseScratch();
}

void Physics2D::Forget(Collider2D& c) {
    if (c._physics != this || c._proxy < 0) return;
    Release(c, nullptr);
}

std::vector<Physics2D::Target>& Physics2D::AcquireScratch() {
    if (_scratchDepth == _scratch.size()) _scratch.push_back(std::make_unique<std::vector<Target>>());
    std::vector<Target>& v = *_scratch[_scratchDepth++];
    v.clear();
    return v;
}

Physics2D::Contact* Physics2D::FindContact(uint64_t key) {
    auto it = std::lower_bound(_contacts.begin(), _contacts.end(), key,
                               [](const Contact& c, uint64_t k) { return c.Key < k; });
    return it != _contacts.end() && it->Key == key ? &*it : nullptr;
}

void Physics2D::Physics(World& world) {
    if (world.GetTime().DeltaTime <= 0.0f) return;
    Simulate();
}

void Physics2D::Simulate() {
    if (_simulating) return; // a handler stepping the world again is not followed
    _simulating = true;

    const size_t n = _proxies.size();
    _bounds.resize(n);
    _live.resize(n);
    _layers.resize(n);
    _stayListener.assign(n, UNKNOWN);
    for (size_t i = 0; i < n; ++i) {
        Proxy& p = _proxies[i];
        if (!p.Collider) {
            _live[i] = 0;
            _layers[i] = 0;
            continue;
        }
        p.Collider->BuildWorldShape(Affine2D::Of(p.Collider->transform()), p.Shape);
        p.Layer = LayerIndex(p.Object->Layer);
        _bounds[i] = p.Shape.Bounds;
        _live[i] = 1;
        _layers[i] = static_cast<uint8_t>(p.Layer);
    }

    _broadphase.FindPairs(_bounds, _live, _candidates, _layers, _collides.data());
    _found.clear();
    for (const Broadphase2D::Pair& pair : _candidates) {
        const Proxy& a = _proxies[pair.A];
        const Proxy& b = _proxies[pair.B];
        if (a.Object == b.Object) continue;
        if (!((_collides[a.Layer] >> b.Layer) & 1u)) continue;
        if (!shape2d::Overlap(a.Shape, b.Shape)) continue;
        _found.push_back(PairKey(pair.A, pair.B));
    }
    SortKeys(_found, _sortBuffer);

    // Compare with the last step: new pairs enter, kept pairs stay, missing pairs exit.
    _nextContacts.clear();
    _events.clear();
    size_t i = 0, j = 0;
    auto event = [&](uint64_t key, Kind what, uint8_t heard) {
        uint32_t a = static_cast<uint32_t>(key >> 32), b = static_cast<uint32_t>(key);
        _events.push_back({a, b, _proxies[a].Serial, _proxies[b].Serial, _proxies[a].ColliderHandle,
                           _proxies[b].ColliderHandle, what, heard});
    };
    while (i < _contacts.size() || j < _found.size()) {
        if (j == _found.size() || (i < _contacts.size() && _contacts[i].Key < _found[j])) {
            event(_contacts[i].Key, Kind::Exit, _contacts[i].Heard);
            ++i;
        } else if (i == _contacts.size() || _found[j] < _contacts[i].Key) {
            _nextContacts.push_back({_found[j], 0});
            event(_found[j], Kind::Enter, 0);
            ++j;
        } else {
            _nextContacts.push_back(_contacts[i]);
            // A lasting contact is told only to a side with a component that listens for it.
            const uint64_t key = _contacts[i].Key;
            const uint8_t sides = (ListensToStay(static_cast<uint32_t>(key >> 32)) ? HEARD_LOW : 0) |
                                  (ListensToStay(static_cast<uint32_t>(key)) ? HEARD_HIGH : 0);
            if (sides) event(key, Kind::Stay, sides);
            ++i;
            ++j;
        }
    }
    _contacts.swap(_nextContacts);
    for (Proxy& p : _proxies)
        p.Contacts = 0;
    for (const Contact& k : _contacts) {
        ++_proxies[k.Key >> 32].Contacts;
        ++_proxies[static_cast<uint32_t>(k.Key)].Contacts;
    }

    for (const Event& e : _events)
        Deliver(e);
    _simulating = false;
}

void Physics2D::Deliver(const Event& e) {
    switch (e.What) {
    case Kind::Enter:
        // Each side is marked before it is told, so a contact that ends during the telling
        // sends its exit only to the sides that heard the enter.
        for (int side = 0; side < 2; ++side) {
            Contact* k = FindContact(PairKey(e.A, e.B)); // gone once either side left
            if (!k) return;
            k->Heard |= side == 0 ? HEARD_LOW : HEARD_HIGH;
            if (side == 0)
                Send(e.ColliderA, e.ColliderB, Kind::Enter, &e);
            else
                Send(e.ColliderB, e.ColliderA, Kind::Enter, &e);
        }
        return;
    case Kind::Stay:
        if ((e.Heard & HEARD_LOW) && StillPaired(e)) Send(e.ColliderA, e.ColliderB, Kind::Stay, &e);
        if ((e.Heard & HEARD_HIGH) && StillPaired(e)) Send(e.ColliderB, e.ColliderA, Kind::Stay, &e);
        return;
    case Kind::Exit:
        // The pair is already gone from the contact set, so nothing can exit it twice; the
        // colliders are found by handle in case a handler destroyed one outright.
        if (e.Heard & HEARD_LOW) Send(e.ColliderA, e.ColliderB, Kind::Exit, nullptr);
        if (e.Heard & HEARD_HIGH) Send(e.ColliderB, e.ColliderA, Kind::Exit, nullptr);
        return;
    }
}

bool Physics2D::ListensToStay(uint32_t slot) {
    uint8_t& known = _stayListener[slot];
    if (known == UNKNOWN) {
        known = 0;
        if (const GameObject* g = _proxies[slot].Object)
            for (const auto& c : g->Components())
                if (c->ListensToTriggerStay()) {
                    known = 1;
                    break;
                }
    }
    return known == 1;
}

void Physics2D::Send(Handle receiver, Handle other, Kind what, const Event* pair) {
    // During a step's events a pair still registered means both colliders exist, so they are
    // read from their slots; exits sent at disable time find them by handle.
    auto find = [&](Handle h) -> Collider2D* {
        if (pair) {
            if (!StillPaired(*pair)) return nullptr;
            return _proxies[h == pair->ColliderA ? pair->A : pair->B].Collider;
        }
        return static_cast<Collider2D*>(Object::Resolve(h));
    };
    Collider2D* rc = find(receiver);
    if (!rc || !rc->GetGameObject()->ActiveInHierarchy()) return;
    GameObject* g = rc->GetGameObject();
    // Walk the object's components in place. Components added by a handler wait for the next
    // event; everything is looked up again after each call, since a handler may switch the
    // object off, end the contact or free either object outright.
    const size_t count = g->Components().size();
    for (size_t i = 0; i < count; ++i) {
        const auto& components = g->Components();
        if (i >= components.size()) break;
        Component* c = components[i].get();
        if (c == g->GetTransform() || !c->IsEnabled()) continue;
        Collider2D* oc = find(other);
        if (!oc) break;
        switch (what) {
        case Kind::Enter:
            c->OnTriggerEnter2D(*oc);
            break;
        case Kind::Stay:
            c->OnTriggerStay2D(*oc);
            break;
        case Kind::Exit:
            c->OnTriggerExit2D(*oc);
            break;
        }
        if (find(receiver) != rc || !g->ActiveInHierarchy()) break;
    }
}

RaycastHit2D Physics2D::Cast(glm::vec2 origin, glm::vec2 direction, float distance, unsigned layerMask,
                             std::vector<RaycastHit2D>* all) {
    float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
        return {};
    glm::vec2 dir = direction / len;
    float maxD = distance > 0.0f ? distance : 0.0f; // also NaN -> 0
    RaycastHit2D best;
    for (Proxy& p : _proxies) {
        if (!p.Collider || !((layerMask >> LayerIndex(p.Object->Layer)) & 1u)) continue;
        // Shapes as they are now, not as the last step saw them: a beam aims at where things are.
        p.Collider->BuildWorldShape(Affine2D::Of(p.Collider->transform()), _rayShape);
        if (!RayMeetsBounds(origin, dir, maxD, _rayShape.Bounds)) continue;
        float t;
        glm::vec2 normal;
        if (!shape2d::Raycast(_rayShape, origin, dir, maxD, t, normal)) continue;
        RaycastHit2D hit{p.Collider, origin + dir * t, normal, t};
        if (all)
            all->push_back(hit);
        else if (!best || t < best.Distance)
            best = hit;
    }
    if (all) {
        // Nearest first, equal distances in collider order. An insertion sort: a ray meets a
        // handful of shapes, and std::stable_sort would take a scratch buffer from the heap.
        for (size_t i = 1; i < all->size(); ++i) {
            RaycastHit2D hit = (*all)[i];
            size_t j = i;
            for (; j > 0 && hit.Distance < (*all)[j - 1].Distance; --j)
                (*all)[j] = (*all)[j - 1];
            (*all)[j] = hit;
        }
        return all->empty() ? RaycastHit2D{} : all->front();
    }
    return best;
}

namespace {
Physics2D* CurrentOrWarn(const char* what) {
    Physics2D* p = Physics2D::Current();
    static bool warned = false;
    if (!p && !warned) {
        warned = true;
        Log::Warning("Physics2D::{}: the world has no Physics2D (Physics2D::Install); nothing is hit", what);
    }
    return p;
}
} // namespace

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, unsigned layerMask) {
    Physics2D* p = CurrentOrWarn("Raycast");
    return p ? p->Cast(origin, direction, distance, layerMask, nullptr) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                unsigned layerMask) {
    std::vector<RaycastHit2D> hits;
    if (Physics2D* p = CurrentOrWarn("RaycastAll")) p->Cast(origin, direction, distance, layerMask, &hits);
    return hits;
}

size_t Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, unsigned layerMask,
                             std::vector<RaycastHit2D>& hits) {
    hits.clear();
    if (Physics2D* p = CurrentOrWarn("RaycastAll")) p->Cast(origin, direction, distance, layerMask, &hits);
    return hits.size();
}

void Physics2D::SetLayersCollide(int layerA, int layerB, bool collide) {
    if (static_cast<unsigned>(layerA) >= 32u || static_cast<unsigned>(layerB) >= 32u) {
        Log::Warning("Physics2D: no layer {} or {}; the collision matrix is unchanged", layerA, layerB);
        return;
    }
    if (collide) {
        _collides[layerA] |= 1u << layerB;
        _collides[layerB] |= 1u << layerA;
    } else {
        _collides[layerA] &= ~(1u << layerB);
        _collides[layerB] &= ~(1u << layerA);
    }
}

bool Physics2D::LayersCollide(int layerA, int layerB) const {
    return (_collides[LayerIndex(layerA)] >> LayerIndex(layerB)) & 1u;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (Physics2D* p = CurrentOrWarn("IgnoreLayerCollision")) p->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    Physics2D* p = Current();
    return p && !p->LayersCollide(layerA, layerB);
}

} // namespace engine
