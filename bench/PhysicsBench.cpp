// Trigger physics in a busy match: 2,000 small projectiles streaming through the field, 150
// enemy bodies weaving, one fighter. The same poses are fed each step to our Physics2D (through
// a whole world frame, events delivered to components) and to Box2D (sensor bodies moved with
// SetTransform, begin/end contacts counted by a listener). Each iteration is one step with its
// moves and its event bookkeeping. The argument is how many steps the scene ran before timing
// starts, to show that the cost stays the same while the scene keeps moving.
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <vector>

#if SKYVANE_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

namespace {

constexpr int PROJECTILES = 2000;
constexpr int ENEMIES = 150;
constexpr float DT = 1.0f / 60.0f;
// The field the shots cross before they would expire: a little more than the visible 7.2 x 12.8.
constexpr float FIELD_W = 10.0f, FIELD_H = 16.0f;

enum class Role { Projectile, Enemy, Player };

struct Body {
    Role Kind = Role::Projectile;
    bool IsCircle = true;
    float Radius = 0.1f;    // circle
    glm::vec2 Half{0.1f};   // box half size
    glm::vec2 Start{0.0f};  // projectiles: start point; others: centre of their path
    glm::vec2 Motion{0.0f}; // projectiles: velocity; others: path amplitude
    float Rate = 0, Phase = 0;
};

struct Pose {
    glm::vec2 P;
    float Angle; // radians
};

float Wrap(float v, float lo, float size) {
    float r = std::fmod(v - lo, size);
    return (r < 0 ? r + size : r) + lo;
}

Pose PoseAt(const Body& b, int step) {
    float t = step * DT;
    switch (b.Kind) {
    case Role::Projectile: {
        glm::vec2 p = b.Start + b.Motion * t;
        return {{Wrap(p.x, -FIELD_W / 2, FIELD_W), Wrap(p.y, -FIELD_H / 2, FIELD_H)},
                std::atan2(b.Motion.y, b.Motion.x) - 1.5707963f};
    }
    case Role::Enemy:
        return {b.Start + glm::vec2(b.Motion.x * std::sin(b.Rate * t + b.Phase),
                                    b.Motion.y * std::sin(0.7f * b.Rate * t + 2 * b.Phase)),
                0.3f * std::sin(b.Rate * t)};
    case Role::Player:
        return {b.Start + b.Motion * glm::vec2(std::cos(b.Rate * t), std::sin(b.Rate * t)), 0.0f};
    }
    return {};
}

std::vector<Body> MakeScene() {
    std::mt19937 rng(2024);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<Body> bodies;
    for (int i = 0; i < PROJECTILES; ++i) {
        Body b;
        bool mine = i % 2 == 0; // the fighter's shots go up fast, enemy shots drift down
        b.IsCircle = i % 3 != 0;
        b.Radius = uni(0.06f, 0.14f);
        b.Half = {0.06f, 0.18f};
        b.Start = {uni(-FIELD_W / 2, FIELD_W / 2), uni(-FIELD_H / 2, FIELD_H / 2)};
        float angle = mine ? uni(-0.3f, 0.3f) : 3.14159f + uni(-0.8f, 0.8f);
        float speed = mine ? uni(12, 18) : uni(2.5f, 6);
        b.Motion = {-std::sin(angle) * speed, std::cos(angle) * speed};
        bodies.push_back(b);
    }
    for (int i = 0; i < ENEMIES; ++i) {
        Body b;
        b.Kind = Role::Enemy;
        b.IsCircle = i % 2 == 0;
        b.Radius = uni(0.35f, 0.6f);
        b.Half = {uni(0.3f, 0.6f), uni(0.3f, 0.5f)};
        b.Start = {uni(-3.2f, 3.2f), uni(0.0f, 6.0f)};
        b.Motion = {uni(0.5f, 3.0f), uni(0.3f, 1.5f)};
        b.Rate = uni(0.4f, 1.5f);
        b.Phase = uni(0, 6.28f);
        bodies.push_back(b);
    }
    Body player;
    player.Kind = Role::Player;
    player.IsCircle = false;
    player.Half = {0.4f, 0.5f};
    player.Start = {0, -4};
    player.Motion = {2.0f, 1.0f};
    player.Rate = 0.8f;
    bodies.push_back(player);
    return bodies;
}

long g_begins = 0, g_ends = 0;

class ContactCounter : public engine::Component {
    SKYVANE_COMPONENT(ContactCounter)
public:
    void OnTriggerEnter2D(engine::Collider2D&) override { ++g_begins; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++g_ends; }
};

void Report(benchmark::State& state, long steps, long begins, long ends, size_t contacts) {
    state.counters["begins/step"] = steps ? double(begins) / steps : 0;
    state.counters["ends/step"] = steps ? double(ends) / steps : 0;
    state.counters["contacts"] = double(contacts);
}

void BM_Triggers_Skyvane(benchmark::State& state) {
    using namespace engine;
    const std::vector<Body> bodies = MakeScene();
    World world;
    world.NewScene("Bench");
    Physics2D& physics = Physics2D::Install(world);
    const int projectileLayer = Layers::NameToLayer("Projectile"),
              playerLayer = Layers::NameToLayer("Player");
    std::vector<Transform*> transforms;
    for (const Body& b : bodies) {
        GameObject* g = GameObject::Create(b.Kind == Role::Projectile ? "Bullet" : "Ship");
        switch (b.Kind) {
        case Role::Projectile:
            g->Tag = "Projectile";
            g->Layer = projectileLayer;
            break;
        case Role::Enemy:
            g->Tag = "Enemy";
            g->Layer = Layers::ENEMY;
            break;
        case Role::Player:
            g->Tag = "Player";
            g->Layer = playerLayer;
            break;
        }
        if (b.IsCircle)
            g->AddComponent<CircleCollider2D>()->Radius = b.Radius;
        else
            g->AddComponent<BoxCollider2D>()->Size = b.Half * 2.0f;
        g->AddComponent<ContactCounter>();
        transforms.push_back(&g->transform());
    }
    int step = 0;
    auto advance = [&] {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Pose p = PoseAt(bodies[i], step);
            transforms[i]->SetLocalPosition({p.P, 0.0f});
            transforms[i]->SetLocalRotation(glm::angleAxis(p.Angle, glm::vec3(0, 0, 1)));
        }
        world.Step(DT);
        ++step;
    };
    for (int64_t i = 0; i < state.range(0); ++i)
        advance();
    g_begins = g_ends = 0;
    long timed = 0;
    for (auto _ : state) {
        advance();
        ++timed;
    }
    // Both objects of a contact hear it: halve to count contacts as Box2D's listener does.
    Report(state, timed, g_begins / 2, g_ends / 2, physics.ContactCount());
}
BENCHMARK(BM_Triggers_Skyvane)->Arg(0)->Arg(1200)->Unit(benchmark::kMicrosecond);

#if SKYVANE_HAVE_BOX2D
class Counter : public b2ContactListener {
public:
    long Begins = 0, Ends = 0;
    void BeginContact(b2Contact*) override { ++Begins; }
    void EndContact(b2Contact*) override { ++Ends; }
};

void BM_Triggers_Box2D(benchmark::State& state) {
    const std::vector<Body> bodies = MakeScene();
    b2World world(b2Vec2(0.0f, 0.0f));
    world.SetAllowSleeping(false); // the bodies move every step; sleeping ones would stop reporting
    Counter counter;
    world.SetContactListener(&counter);
    std::vector<b2Body*> handles;
    for (const Body& b : bodies) {
        b2BodyDef def;
        // Box2D reports sensor contacts only when a dynamic body takes part; all are dynamic
        // so that shot-against-shot contacts are found as in our physics.
        def.type = b2_dynamicBody;
        def.gravityScale = 0.0f;
        Pose p = PoseAt(b, 0);
        def.position.Set(p.P.x, p.P.y);
        def.angle = p.Angle;
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.isSensor = true;
        fixture.density = 1.0f;
        b2CircleShape circle;
        b2PolygonShape box;
        if (b.IsCircle) {
            circle.m_radius = b.Radius;
            fixture.shape = &circle;
        } else {
            box.SetAsBox(b.Half.x, b.Half.y);
            fixture.shape = &box;
        }
        body->CreateFixture(&fixture);
        handles.push_back(body);
    }
    int step = 0;
    auto advance = [&] {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Pose p = PoseAt(bodies[i], step);
            handles[i]->SetTransform(b2Vec2(p.P.x, p.P.y), p.Angle);
        }
        world.Step(DT, 8, 3);
        ++step;
    };
    for (int64_t i = 0; i < state.range(0); ++i)
        advance();
    counter.Begins = counter.Ends = 0;
    long timed = 0;
    for (auto _ : state) {
        advance();
        ++timed;
    }
    size_t touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        touching += c->IsTouching();
    Report(state, timed, counter.Begins, counter.Ends, touching);
}
BENCHMARK(BM_Triggers_Box2D)->Arg(0)->Arg(1200)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
