/*
 * Steers an enemy by a list of points and the index of the next one. One SetPath turns control
 * points into a smooth curve and places the enemy on it, the other takes ready points; both read
 * the enemy's speed, so a later speed change has no effect until a path is set again. Update moves
 * first and aims second, and steps the index on by at most one a frame. Once the index passes the
 * end, looping, turning and plain enemies each finish in their own way.
 */
#include "combat/FollowThePath.h"

#include "combat/Enemy.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

SKYVANE_REGISTER_COMPONENT(FollowThePath);

namespace {

glm::vec3 Normalized(glm::vec3 v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0.0f);
}

// One Catmull-Rom segment through b and d (a and e steer the tangents).
glm::vec3 CatmullRom(glm::vec3 a, glm::vec3 b, glm::vec3 d, glm::vec3 e, float u) {
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((-a + 3.0f * b - 3.0f * d + e) * u3 + (2.0f * a - 5.0f * b + 4.0f * d - e) * u2 +
                   (-a + d) * u + 2.0f * b);
}

} // namespace

std::vector<glm::vec3> FollowThePath::SampleCurve(const std::vector<glm::vec3>& points) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return points;
    // Control points: the path with one extra point at each end, mirrored out of the path, or
    // for a closed path the neighbours across the seam, so the loop has no kink.
    const int L = n + 2;
    std::vector<glm::vec3> c(L);
    for (int i = 0; i < n; ++i)
        c[i + 1] = points[i];
    c[0] = c[1] + (c[1] - c[2]);
    c[n + 1] = c[n] + (c[n] - c[n - 1]);
    // The test is exact, so a last point that is merely close to the first is treated as an open
    // end.
    if (c[1] == c[n]) {
        c[0] = c[n - 1];
        c[n + 1] = c[2];
    }
    const int m = L * SAMPLES_PER_POINT;
    std::vector<glm::vec3> out;
    out.reserve(m);
    for (int k = 1; k <= m; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(m);
        // Spreads the samples evenly over the n - 1 segments: with 5 points there are 70 samples
        // and s runs from 4/70 to 4. The last one would give segment 4, which does not exist, so i
        // is held at 3 and u becomes 1, which lands on the final point.
        float s = t * static_cast<float>(L - 3);
        int i = std::min(static_cast<int>(std::floor(s)), L - 4);
        float u = s - static_cast<float>(i);
        out.push_back(CatmullRom(c[i], c[i + 1], c[i + 2], c[i + 3], u));
    }
    return out;
}

float FollowThePath::Distance(glm::vec3 pos1, glm::vec3 pos2) {
    return Distance(pos1 - pos2);
}

float FollowThePath::Distance(glm::vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Enemy* FollowThePath::Target() {
    if (!Enemy) Enemy = GetComponent<::Enemy>();
    return Enemy.Get();
}

void FollowThePath::ReadSpeed() {
    ::Enemy* enemy = Target();
    _speed = enemy ? enemy->CharacterInfo.Speed : 0.0f;
}

void FollowThePath::SetPath(const std::vector<engine::Transform*>& transforms, bool isFlipHorizontal) {
    std::vector<glm::vec3> points;
    points.reserve(transforms.size());
    for (engine::Transform* t : transforms) {
        if (!t) continue;
        glm::vec3 p = t->Position();
        if (isFlipHorizontal) p.x = -p.x;
        points.push_back(p);
    }
    _paths = points.size() >= 2 ? SampleCurve(points) : points;
    if (!_paths.empty()) transform().SetPosition(_paths[0]);
    // The enemy already stands on sample 0, so it heads for 1. With a single point that index is
    // past the end, and Update goes straight to the end-of-path handling.
    _targetPath = 1;
    ReadSpeed();
    _velocity = glm::vec3(0.0f);
    if (_paths.size() >= 2) _velocity = Normalized(_paths[1] - transform().Position()) * _speed;
}

void FollowThePath::SetPath(const std::vector<glm::vec3>& points, bool isFlipHorizontal) {
    _paths = points;
    if (isFlipHorizontal)
        for (glm::vec3& p : _paths)
            p.x = -p.x;
    _targetPath = LOOP_START;
    ReadSpeed();
    _velocity = glm::vec3(0.0f);
    if (static_cast<int>(_paths.size()) > LOOP_START)
        _velocity = Normalized(_paths[LOOP_START] - transform().Position()) * _speed;
}

void FollowThePath::SetLoop() {
    _targetPath = LOOP_START;
    // A path of 11 points or fewer has no such index; a looping enemy then stays where it is.
    if (static_cast<int>(_paths.size()) > LOOP_START)
        _velocity = Normalized(_paths[LOOP_START] - transform().Position()) * _speed;
}

void FollowThePath::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    const int count = static_cast<int>(_paths.size());
    if (_targetPath < count) {
        if (RotationByPath) {
            // Flies along its own down axis rather than straight at the point, so the turn below
            // is what bends the track.
            t.SetPosition(t.Position() - t.Up() * _speed * dt);
            _dir = _paths[_targetPath] - t.Position();
            // Turn halfway towards the heading whose "down" points along the way ahead.
            glm::vec2 dir(_dir.x, _dir.y);
            float len = glm::length(dir);
            if (len > 1e-6f) {
                float cosA = std::clamp(glm::dot(dir / len, glm::vec2(0.0f, -1.0f)), -1.0f, 1.0f);
                float angle = glm::degrees(std::acos(cosA));
                // acos cannot tell left from right. A target to the right gives 90 degrees, which
                // swings "down" to the right; one to the left also gives 90 and needs 270.
                if (dir.x < 0) angle = 360.0f - angle;
                glm::quat want = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f));
                t.SetRotation(glm::slerp(t.Rotation(), want, 0.5f));
            }
        } else {
            t.SetPosition(t.Position() + _velocity * dt);
            _dir = _paths[_targetPath] - t.Position();
            ::Enemy* enemy = Target();
            bool boss = enemy && enemy->CharacterInfo.CharacterType == CharacterType::ENEMY_BOSS;
            // Enemies rush in along the first samples, then slow to their cruising speed.
            float speed = (_targetPath <= 10 && !boss) ? _speed * 2.0f : _speed;
            _velocity = Normalized(_dir) * speed;
        }
        if (Distance(_dir) < REACH_DISTANCE) ++_targetPath;
        return;
    }
    // Loop is tested first, so it wins over RotationByPath.
    if (Loop) {
        SetLoop();
        return;
    }
    if (RotationByPath) {
        Leave();
        return;
    }
    t.SetPosition(t.Position() - t.Up() * _speed * dt);
    if (t.Position().y < LEAVE_Y) Leave();
}

void FollowThePath::Leave() {
    SetEnabled(false);
    if (::Enemy* enemy = Target()) enemy->Destruction();
    engine::Destroy(GetGameObject());
}

void FollowThePath::Visit(engine::FieldVisitor& v) {
    v.Field("Loop", Loop);
    v.Field("RotationByPath", RotationByPath);
}
