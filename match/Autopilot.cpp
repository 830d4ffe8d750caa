#include "match/Autopilot.h"

#include "combat/Bullet.h"
#include "combat/Enemy.h"
#include "combat/EnemyLaser.h"
#include "combat/ItemObject.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Meteorite.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "combat/RocketBullet.h"
#include "data/Preference.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/InputSystem.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/PlayController.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

constexpr float FIGHTER_RADIUS = 0.3f;
constexpr float SAFETY = 0.45f;             // room kept from every threat
constexpr float SHOT_SPEED = 14.0f;         // about how fast the fighter's shots climb
constexpr float DIRECT_ABOVE_FINGER = 1.0f; // the direct control mode flies one unit above the touch

uint64_t Key(const engine::Handle& h) {
    return (static_cast<uint64_t>(h.Generation) << 32) | h.Index;
}

float RadiusOf(const engine::GameObject& obj, float fallback) {
    if (auto* circle = obj.GetComponent<engine::CircleCollider2D>()) {
        glm::vec3 s = obj.transform().LossyScale();
        return circle->Radius * std::max(std::fabs(s.x), std::fabs(s.y));
    }
    return fallback;
}

// Takes every lure's pull off the scores `s` of eight spots (x, y) at once. Each lane takes its
// lures one by one in list order, with the very operations a single spot's sum uses, so it
// rounds exactly as that spot summed alone: only the lanes run side by side.
constexpr size_t PULL_LANES = 8;
void SubtractPulls(const float* x, const float* y, float* s, const std::vector<Autopilot::Lure>& lures) {
#if defined(__SSE2__)
    const __m128 one = _mm_set1_ps(1.0f), slope = _mm_set1_ps(1.5f);
    const __m128 x0 = _mm_loadu_ps(x), x1 = _mm_loadu_ps(x + 4);
    const __m128 y0 = _mm_loadu_ps(y), y1 = _mm_loadu_ps(y + 4);
    __m128 s0 = _mm_loadu_ps(s), s1 = _mm_loadu_ps(s + 4);
    for (const Autopilot::Lure& l : lures) {
        const __m128 lx = _mm_set1_ps(l.Position.x), ly = _mm_set1_ps(l.Position.y),
                     w = _mm_set1_ps(l.Weight);
        const __m128 dx0 = _mm_sub_ps(x0, lx), dy0 = _mm_sub_ps(y0, ly);
        const __m128 dx1 = _mm_sub_ps(x1, lx), dy1 = _mm_sub_ps(y1, ly);
        const __m128 len0 = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx0, dx0), _mm_mul_ps(dy0, dy0)));
        const __m128 len1 = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx1, dx1), _mm_mul_ps(dy1, dy1)));
        s0 = _mm_sub_ps(s0, _mm_div_ps(w, _mm_add_ps(one, _mm_mul_ps(slope, len0))));
        s1 = _mm_sub_ps(s1, _mm_div_ps(w, _mm_add_ps(one, _mm_mul_ps(slope, len1))));
    }
    _mm_storeu_ps(s, s0);
    _mm_storeu_ps(s + 4, s1);
#else
    for (const Autopilot::Lure& l : lures)
        for (size_t k = 0; k < PULL_LANES; ++k) {
            const float dx = x[k] - l.Position.x, dy = y[k] - l.Position.y;
            s[k] -= l.Weight / (1.0f + 1.5f * std::sqrt(dx * dx + dy * dy));
        }
#endif
}

} // namespace

Autopilot::Plan Autopilot::Choose(glm::vec2 fighter, glm::vec2 min, glm::vec2 max,
                                  const std::vector<Threat>& threats, const std::vector<Lure>& lures,
                                  const float* aimX, float dt) {
    (void)dt;
    // The fighter likes the lower part of the field, where it sees what comes.
    const float home = min.y + std::min(2.0f, (max.y - min.y) * 0.22f);
    // Where each threat that can matter at all will be at each look-ahead step (most of a busy
    // screen cannot matter): worked out once, not once per candidate.
    constexpr int STEPS = LOOKAHEAD_STEPS + 1;
    struct Track {
        glm::vec2 At[STEPS];
        float Reach;         // centre distance below which it counts
        glm::vec2 Low, High; // box around its whole track, grown by Reach
    };
    // Kept from call to call: a frame makes no allocation once it has grown.
    static thread_local std::vector<Track> near;
    near.clear();
    for (const Threat& t : threats) {
        float sweep = glm::length(t.Velocity) * LOOKAHEAD + t.Radius + 4.0f;
        if (glm::length(t.Position - fighter) >= sweep) continue;
        Track k;
        for (int s = 0; s < STEPS; ++s)
            k.At[s] = t.Position + t.Velocity * (LOOKAHEAD * static_cast<float>(s) / LOOKAHEAD_STEPS);
        k.Reach = t.Radius + FIGHTER_RADIUS + SAFETY;
        k.Low = k.High = k.At[0];
        for (int s = 1; s < STEPS; ++s) {
            k.Low = glm::min(k.Low, k.At[s]);
            k.High = glm::max(k.High, k.At[s]);
        }
        k.Low -= glm::vec2(k.Reach);
        k.High += glm::vec2(k.Reach);
        near.push_back(k);
    }
    auto danger = [&](glm::vec2 c) {
        float d = 0;
        const float reach = std::max(glm::length(c - fighter), 1e-4f);
        glm::vec2 me[STEPS];
        glm::vec2 low(fighter), high(fighter);
        for (int s = 0; s < STEPS; ++s) {
            float time = LOOKAHEAD * static_cast<float>(s) / LOOKAHEAD_STEPS;
            me[s] = fighter + (c - fighter) * std::min(1.0f, time * MAX_SPEED / reach);
            low = glm::min(low, me[s]);
            high = glm::max(high, me[s]);
        }
        for (const Track& t : near) {
            // A threat whose whole track stays out of reach of this path adds nothing.
            if (t.Low.x > high.x || t.High.x < low.x || t.Low.y > high.y || t.High.y < low.y) continue;
            for (int s = 0; s < STEPS; ++s) {
                glm::vec2 rel = me[s] - t.At[s];
                float d2 = rel.x * rel.x + rel.y * rel.y;
                if (d2 >= t.Reach * t.Reach) continue;
                float gap = std::sqrt(d2) - (t.Reach - SAFETY);
                // A hit costs far more than a near miss; soon counts more than later.
                float w = 1.5f - static_cast<float>(s) / LOOKAHEAD_STEPS;
                float miss = (SAFETY - gap) / SAFETY;
                d += w * (miss * miss + (gap < 0 ? 4.0f : 0.0f));
            }
        }
        return d;
    };
    // Everything but the danger, added to `s` in a fixed order. Rounding keeps sums ordered, so
    // with s = 0 it is a lower bound of the whole score (the danger is never negative).
    auto lead = [&](glm::vec2 c, float s) {
        s += 0.05f * glm::length(c - fighter);
        s += 0.08f * std::fabs(c.y - home);
        if (aimX) s += 0.6f * std::min(std::fabs(c.x - *aimX), 3.0f);
        return s;
    };
    auto tail = [&](glm::vec2 c, float s) {
        // Walls are a trap: keep a little room to dodge sideways.
        float wall = std::min(c.x - min.x, max.x - c.x);
        if (wall < 0.6f) s += (0.6f - wall) * 0.5f;
        return s;
    };
    auto rest = [&](glm::vec2 c, float s) {
        s = lead(c, s);
        for (const Lure& l : lures)
            s -= l.Weight / (1.0f + 1.5f * glm::length(c - l.Position));
        return tail(c, s);
    };
    auto score = [&](glm::vec2 c, float& dangerOut) {
        dangerOut = danger(c);
        return rest(c, dangerOut * 10.0f);
    };

    // The spots looked at, in the order they are weighed. Fine steps close by (dodging),
    // coarse ones further out (repositioning).
    constexpr size_t MAX_SPOTS = 128;
    glm::vec2 spots[MAX_SPOTS];
    size_t count = 0;
    auto add = [&](glm::vec2 c) {
        if (count < MAX_SPOTS)
            spots[count++] = glm::vec2(std::clamp(c.x, min.x, max.x), std::clamp(c.y, min.y, max.y));
    };
    for (float dx = -0.9f; dx <= 0.91f; dx += 0.3f)
        for (float dy = -0.9f; dy <= 0.91f; dy += 0.3f)
            add(fighter + glm::vec2(dx, dy));
    for (float dx = -3.0f; dx <= 3.01f; dx += 0.75f)
        for (float dy = -2.0f; dy <= 2.01f; dy += 1.0f)
            add(fighter + glm::vec2(dx, dy));
    if (aimX) add(glm::vec2(*aimX, fighter.y));

    // Each spot's score out of all danger, the bound below which its danger is worth working
    // out. The lures' pull (a root and a division per lure and spot, and a field can hold
    // scores of coins) is summed for a batch of spots side by side.
    float bounds[MAX_SPOTS];
    for (size_t i = 0; i < count; i += PULL_LANES) {
        float x[PULL_LANES], y[PULL_LANES], s[PULL_LANES];
        for (size_t k = 0; k < PULL_LANES; ++k) {
            const glm::vec2 c = spots[std::min(i + k, count - 1)]; // a short batch repeats its last spot
            x[k] = c.x;
            y[k] = c.y;
            s[k] = lead(c, 0.0f);
        }
        SubtractPulls(x, y, s, lures);
        for (size_t k = 0; k < PULL_LANES && i + k < count; ++k)
            bounds[i + k] = tail(spots[i + k], s[k]);
    }

    Plan best{fighter, 0};
    float bestScore = score(fighter, best.Danger);
    for (size_t i = 0; i < count; ++i) {
        // A spot that cannot beat the best even out of all danger is not worth the danger's cost;
        // out of all danger its score is that bound itself.
        const glm::vec2 c = spots[i];
        const float bound = bounds[i];
        if (!(bound < bestScore)) continue;
        const float d = danger(c);
        const float s = d == 0.0f ? bound : rest(c, d * 10.0f);
        if (s < bestScore) {
            bestScore = s;
            best = {c, d};
        }
    }
    return best;
}

glm::vec2 Autopilot::Track(const engine::Handle& id, glm::vec2 position, float dt) {
    Seen& seen = _seen[Key(id)];
    glm::vec2 velocity(0.0f);
    if (seen.Frame == _frame - 1 && dt > 0) velocity = (position - seen.Position) / dt;
    seen.Position = position;
    seen.Frame = _frame;
    return velocity;
}

void Autopilot::Gather(PlayController& play, float dt) {
    _threats.clear();
    _lures.clear();
    auto add = [&](const engine::GameObject& obj, float fallbackRadius) {
        glm::vec2 p(obj.transform().Position());
        if (p.y < -9.0f || p.y > 10.0f || std::fabs(p.x) > 6.0f) return;
        _threats.push_back({p, Track(obj.GetHandle(), p, dt), RadiusOf(obj, fallbackRadius)});
    };
    // The field's own lists: shots, rockets and rocks in the air (parked pool objects are
    // inactive and not in them), then the match's enemies.
    for (Bullet* b : Bullet::Live().Items())
        if (b->IsEnemyShot()) add(b->gameObject(), 0.18f);
    for (RocketBullet* r : RocketBullet::Live().Items())
        add(r->gameObject(), 0.3f);
    for (Meteorite* m : Meteorite::Live().Items())
        if (!m->IsDead) add(m->gameObject(), 0.4f);
    // An enemy laser, from its warning on, is a row of round threats down its burning box.
    for (EnemyLaser* laser : EnemyLaser::Live().Items())
        if (laser->IsWarning() || laser->IsFiring()) AddBeam(*laser, dt);
    for (auto& ref : play.ListEnemy)
        if (Character* e = ref.Get(); e && !e->IsDead) {
            add(e->gameObject(), 0.5f);
            _velocities[e->GetHandle().Index % VELOCITY_SLOTS] =
                _threats.empty() ? glm::vec2(0.0f) : _threats.back().Velocity;
        }
    for (auto& ref : play.ListItem)
        if (ItemObject* item = ref.Get()) _lures.push_back({glm::vec2(item->transform().Position()), 0.6f});
    // Old sightings go, so the table stays as small as the field.
    if (_frame % 120 == 0)
        for (auto it = _seen.begin(); it != _seen.end();)
            it = it->second.Frame < _frame - 2 ? _seen.erase(it) : std::next(it);
}

void Autopilot::BeamThreats(glm::vec2 from, glm::vec2 to, float radius, glm::vec2 velocity,
                            std::vector<Threat>& out) {
    const float length = glm::length(to - from);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / BEAM_STEP)));
    for (int k = 0; k <= steps; ++k) {
        const glm::vec2 p = from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
        if (p.y < -9.0f || p.y > 10.0f || std::fabs(p.x) > 6.0f) continue;
        out.push_back({p, velocity, radius});
    }
}

void Autopilot::AddBeam(const EnemyLaser& laser, float dt) {
    const engine::GameObject& obj = laser.gameObject();
    const auto* box = obj.GetComponent<engine::BoxCollider2D>();
    if (!box) return;
    const engine::Transform& t = obj.transform();
    // The box's long side runs along its local y.
    const glm::vec2 from(t.TransformPoint(glm::vec3(box->Offset + glm::vec2(0.0f, box->Size.y / 2), 0.0f)));
    const glm::vec2 to(t.TransformPoint(glm::vec3(box->Offset - glm::vec2(0.0f, box->Size.y / 2), 0.0f)));
    const float radius = std::max(0.05f, box->Size.x * std::fabs(t.LossyScale().x) / 2);
    BeamThreats(from, to, radius, Track(obj.GetHandle(), (from + to) / 2.0f, dt), _threats);
}

void Autopilot::Targets(const Character& enemy, std::vector<const engine::GameObject*>& out) {
    bool viaParts = false;
    for (const auto& mp : enemy.MainParts) {
        const MainPart* part = mp.Get();
        if (!part || part->IsDead || !part->gameObject().ActiveInHierarchy()) continue;
        const engine::Collider2D* collider = part->Collider2D.Get();
        if (!collider || !collider->IsEnabled()) continue;
        viaParts = true;
        out.push_back(&part->gameObject());
    }
    const auto* own = enemy.GetComponent<engine::Collider2D>();
    if (!viaParts || (own && own->IsEnabled())) out.push_back(&enemy.gameObject());
}

void Autopilot::Lift(engine::World& world) {
    if (!_down) return;
    engine::InputSystem::Ensure(world).Injector().Release(FINGER);
    _down = false;
}

void Autopilot::BeginFrame(engine::World& world) {
    ++_frame;
    PlayController* play = PlayController::Instance();
    ::Player* player = ::Player::Instance();
    MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    if (!play || !fighter || !camera || fighter->IsDead) {
        Lift(world);
        return;
    }
    // The finger only steers while the match is on; otherwise it rests (dialogs, the end).
    if (play->GameStatus != PlayController::Game_Status::PLAYING) {
        Lift(world);
        return;
    }
    Drive(world, *play, *fighter, *camera);
}

void Autopilot::Drive(engine::World& world, PlayController& play, MainFighter& fighter,
                      engine::Camera& camera) {
    const float dt = std::max(engine::Time::deltaTime(), 1e-4f);
    PlayerMoving* moving = fighter.PlayerMoving.Get();
    if (!moving) moving = fighter.GetComponent<PlayerMoving>();
    if (!moving) return;
    auto& injector = engine::InputSystem::Ensure(world).Injector();
    glm::vec2 screen = engine::Screen::Size();
    auto toScreen = [&](glm::vec2 w) {
        glm::vec3 s = camera.WorldToScreenPoint(glm::vec3(w, 0.0f), screen);
        return glm::vec2(std::clamp(s.x, 1.0f, screen.x - 1), std::clamp(s.y, 1.0f, screen.y - 1));
    };

    glm::vec2 at(fighter.transform().Position());
    // The touch catcher takes a press in its update, a frame or two after the finger lands.
    if (_down) ++_downFrames;
    if (_down && _downFrames > 3 && !moving->IsMove) {
        // The press was not taken (it landed while the fighter flew in, or during a hint):
        // lift and touch again, as a player would.
        Lift(world);
        return;
    }
    if (!_down) {
        // Touch down on the fighter itself: away from the HUD's buttons, and the relative
        // control mode starts with no offset.
        _fingerWorld = at;
        injector.Press(toScreen(at), FINGER);
        _down = true;
        _downFrames = 0;
        return;
    }

    Gather(play, dt);
    const Borders& b = moving->Borders;
    glm::vec2 min(b.MinX, b.MinY), max(b.MaxX, b.MaxY);
    if (max.x <= min.x || max.y <= min.y) return; // borders not worked out yet
    // The upper field is where enemies come in: not worth an item.
    max.y = min.y + (max.y - min.y) * 0.55f;
    // Line up under the lowest target (see Targets) that is on screen and above the fighter.
    float aim = 0;
    const float* aimX = nullptr;
    float lowest = 1e9f;
    for (auto& ref : play.ListEnemy) {
        Character* e = ref.Get();
        if (!e || e->IsDead || !e->IsInsideCamera()) continue;
        _targets.clear();
        Targets(*e, _targets);
        for (const engine::GameObject* target : _targets) {
            const glm::vec3 p = target->transform().Position();
            if (p.y <= at.y + 1.0f || p.y >= lowest) continue;
            lowest = p.y;
            // Where it will be when a shot gets there.
            auto seen = _seen.find(Key(e->GetHandle()));
            glm::vec2 v =
                seen != _seen.end() ? _velocities[e->GetHandle().Index % VELOCITY_SLOTS] : glm::vec2(0.0f);
            aim = p.x + v.x * (p.y - at.y) / SHOT_SPEED;
            aimX = &aim;
        }
    }
    Plan plan = Choose(at, min, max, _threats, _lures, aimX, dt);

    glm::vec2 step = plan.Target - at;
    float len = glm::length(step);
    if (len > MAX_SPEED * dt) step *= MAX_SPEED * dt / len;
    glm::vec2 destination = at + step;
    glm::vec2 offset = Preference::Instance().DataGame.ModeControl == 1
                           ? glm::vec2(moving->Offset())
                           : glm::vec2(0.0f, DIRECT_ABOVE_FINGER);
    _fingerWorld = destination - offset;
    injector.Move(toScreen(_fingerWorld), FINGER);
    ++_framesDriven;
}
