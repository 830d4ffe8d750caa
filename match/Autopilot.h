#pragma once
// A finger for bots and demos: keeps pressing the play field (so the match never drops into
// slow motion) and slides the fighter each frame to the safest nearby spot, away from enemy
// shots, bodies, meteorites and rockets, towards items and under the enemy it is shooting.
// It only injects pointer input, exactly as a player's finger would.
#include "engine/Object.h"
#include "engine/PooledMap.h"
#include "engine/System.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class InputInjector;
class Transform;
} // namespace engine
class Character;
class EnemyLaser;
class MainFighter;
class PlayController;

class Autopilot : public engine::System {
public:
    // Finger id, apart from any a test or the window uses.
    static constexpr int64_t FINGER = 7001;
    // How far ahead (s) threats are projected, and in how many steps.
    static constexpr float LOOKAHEAD = 0.45f;
    static constexpr int LOOKAHEAD_STEPS = 4;
    // Fastest the finger slides, world units per second.
    static constexpr float MAX_SPEED = 14.0f;
    // Spacing of the round threats that stand for an enemy laser along its length.
    static constexpr float BEAM_STEP = 0.3f;

    struct Threat {
        glm::vec2 Position{0.0f};
        glm::vec2 Velocity{0.0f};
        float Radius = 0.3f;
    };
    struct Lure {
        glm::vec2 Position{0.0f};
        float Weight = 1;
    };
    struct Plan {
        glm::vec2 Target{0.0f}; // where the fighter should go
        float Danger = 0;       // of that spot
    };

    // The pure choice, kept apart from the scene so it can be tested: the best spot for a
    // fighter at `fighter` inside [min, max], given threats, lures and the x to line up with.
    static Plan Choose(glm::vec2 fighter, glm::vec2 min, glm::vec2 max, const std::vector<Threat>& threats,
                       const std::vector<Lure>& lures, const float* aimX, float dt);

    // The round threats that stand for an enemy laser burning (or about to) from `from` to `to`,
    // `radius` either side of its axis, appended to `out`.
    static void BeamThreats(glm::vec2 from, glm::vec2 to, float radius, glm::vec2 velocity,
                            std::vector<Threat>& out);
    // What the fighter's shots can hurt of `enemy`, appended to `out`: a character with weapon
    // parts is hit through them (a boss's hull takes no shots), so its parts that are out, alive
    // and have their collider on, and its body only when that has a collider of its own or no
    // part can be hit.
    static void Targets(const Character& enemy, std::vector<const engine::GameObject*>& out);

    void BeginFrame(engine::World& world) override;

    int FramesDriven() const { return _framesDriven; }

private:
    void Drive(engine::World& world, PlayController& play, MainFighter& fighter, engine::Camera& camera);
    void Lift(engine::World& world);
    void Gather(PlayController& play, float dt);
    glm::vec2 Track(const engine::Handle& id, glm::vec2 position, float dt);
    void AddBeam(const EnemyLaser& laser, float dt);

    std::vector<Threat> _threats;
    std::vector<Lure> _lures;
    static constexpr size_t VELOCITY_SLOTS = 256;
    glm::vec2 _velocities[VELOCITY_SLOTS] = {}; // last seen velocity of enemies, by handle slot
    struct Seen {
        glm::vec2 Position{0.0f};
        int64_t Frame = 0;
    };
    // The sightings' nodes come from a pool of their own: shots come and go every frame, and
    // their nodes are reused instead of allocated each time.
    engine::PoolResource _seenMemory;
    engine::PooledMap<uint64_t, Seen> _seen{&_seenMemory};
    int64_t _frame = 0;
    std::vector<const engine::GameObject*> _targets;
    bool _down = false;
    int _downFrames = 0;
    glm::vec2 _fingerWorld{0.0f};
    int _framesDriven = 0;
};
