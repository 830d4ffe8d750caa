#pragma once
// Trigger physics for the play field: finds which colliders overlap, tells both objects
// when a contact begins, lasts and ends, and answers ray casts against a layer mask.
//
// Add it to a world once with Physics2D::Install(world) (the application does this at start;
// a test world does it itself). Colliders join it when enabled and leave when disabled.
//
// When events arrive:
// - Each frame, in the world's physics phase (before Update), the shapes are taken from the
//   objects' transforms and compared. A pair that starts to overlap gets OnTriggerEnter2D;
//   on every later frame while it still overlaps, OnTriggerStay2D (only to an object with a
//   component that overrides it: most listen for nothing but the start); on the first frame it no
//   longer does, OnTriggerExit2D. While the game's time stands still (time scale 0) no
//   contacts are evaluated, as nothing moves.
// - A collider that leaves (disabled, its object deactivated or destroyed) ends its contacts
//   at once, inside its OnDisable: the other objects get OnTriggerExit2D with it while it
//   still exists. Its own object's components hear the exit too when only the collider went
//   (switched off or destroyed alone); an object going inactive or away hears nothing more.
// - Events go to the enabled components of active objects. A handler may disable, deactivate
//   or destroy anything; contacts that ended because of it are not reported any further, and
//   nothing freed is ever called. (Destroy takes effect at the end of the frame: until then
//   the object still exists and still hears its contacts.)
// - Colliders on the same object never touch each other. Layers collide with every layer
//   unless told otherwise (IgnoreLayerCollision).
// - Within a step, events go out in a fixed order (by the order colliders joined), so a
//   seeded headless run replays the same contacts.
#include "engine/Broadphase2D.h"
#include "engine/Object.h"
#include "engine/Physics2DShapes.h"
#include "engine/System.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class World;

struct RaycastHit2D {
    Collider2D* Collider = nullptr; // valid until the end of the frame at least
    glm::vec2 Point{0.0f};
    glm::vec2 Normal{0.0f};
    float Distance = 0.0f;
    explicit operator bool() const { return Collider != nullptr; }
};

class Physics2D final : public System {
public:
    static constexpr unsigned ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Adds the system to `world` unless it has one already, and takes in the colliders that
    // are enabled there now.
    static Physics2D& Install(World& world);
    // The current world's system, or null.
    static Physics2D* Current();

    void Physics(World& world) override;
    // One contact pass now, whatever the time scale (the frame calls it through Physics).
    void Simulate();

    // Ray casts in world units against the shapes as they are now. The first hit, or all hits
    // nearest first. `layerMask` has bit n set for layer n (Layers::Mask("Enemy")). A ray that
    // starts inside a collider hits it at distance 0; a negative distance counts as 0. Without a
    // Physics2D in the current world nothing is hit (and the log says so once).
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = INFINITE_DISTANCE,
                                unsigned layerMask = ALL_LAYERS);
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance = INFINITE_DISTANCE,
                                                unsigned layerMask = ALL_LAYERS);
    // The same hits written into `hits` (cleared first), so a caller that casts every frame
    // keeps one buffer and allocates nothing once it has grown. Returns the number of hits.
    static size_t RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, unsigned layerMask,
                             std::vector<RaycastHit2D>& hits);

    // Layer collision matrix of the current world's system (every pair collides by default).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Cell edge of the broadphase grid in world units (about the common small collider).
    void SetCellSize(float size) { _broadphase.SetCellSize(size); }
    float CellSize() const { return _broadphase.CellSize(); }

    size_t ColliderCount() const { return _proxies.size() - _free.size(); }
    size_t ContactCount() const { return _contacts.size(); }

private:
    friend class Collider2D;
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Proxy {
        Collider2D* Collider = nullptr; // null: a free slot
        GameObject* Object = nullptr;
        Handle ColliderHandle;
        uint32_t Serial = 0; // new for every registration; events check it
        uint32_t Contacts = 0;
        int Layer = 0;
        WorldShape2D Shape;
    };
    struct Contact {
        uint64_t Key;  // low slot << 32 | high slot
        uint8_t Heard; // bit 0: the low slot's side has had its Enter, bit 1: the high's
    };
    struct Event {
        uint32_t A, B; // slots, A < B
        uint32_t SerialA, SerialB;
        Handle ColliderA, ColliderB;
        Kind What;
        uint8_t Heard; // exits: the sides that had their Enter; stays: the sides that listen
    };
    // A component or collider to call, kept by handle: a handler may destroy anything.
    struct Target {
        Handle Who;
        uint8_t Heard;
    };

    void Register(Collider2D& c);
    void Unregister(Collider2D& c, bool ownSide);
    void Forget(Collider2D& c);
    void Release(Collider2D& c, std::vector<Target>* partners);

    bool Alive(uint32_t slot, uint32_t serial) const {
        return slot < _proxies.size() && _proxies[slot].Serial == serial;
    }
    bool StillPaired(const Event& e) const { return Alive(e.A, e.SerialA) && Alive(e.B, e.SerialB); }
    Contact* FindContact(uint64_t key);
    // Whether a component of the slot's object listens for lasting contacts (asked once a step).
    bool ListensToStay(uint32_t slot);
    void Deliver(const Event& e);
    // Calls the hook on the enabled components of `receiver`'s object with `other`; stops early
    // once `pair` (if given) has ended.
    void Send(Handle receiver, Handle other, Kind what, const Event* pair);
    RaycastHit2D Cast(glm::vec2 origin, glm::vec2 direction, float distance, unsigned layerMask,
                      std::vector<RaycastHit2D>* all);
    std::vector<Target>& AcquireScratch();
    void ReleaseScratch() { --_scratchDepth; }

    std::vector<Proxy> _proxies;
    std::vector<uint32_t> _free;
    uint32_t _nextSerial = 1;
    std::array<uint32_t, 32> _collides;
    Broadphase2D _broadphase;

    // Per-step working sets, kept to avoid allocating each frame.
    std::vector<Bounds2D> _bounds;
    std::vector<uint8_t> _live;
    std::vector<uint8_t> _layers;
    static constexpr uint8_t UNKNOWN = 2;
    std::vector<uint8_t> _stayListener; // per slot: 0, 1 or UNKNOWN, found out this step
    std::vector<Broadphase2D::Pair> _candidates;
    std::vector<uint64_t> _found, _sortBuffer;
    std::vector<Contact> _contacts, _nextContacts; // sorted by key
    std::vector<Event> _events;
    std::vector<std::unique_ptr<std::vector<Target>>> _scratch; // one per nesting depth
    size_t _scratchDepth = 0;
    WorldShape2D _rayShape;
    bool _simulating = false;
};

} // namespace engine
