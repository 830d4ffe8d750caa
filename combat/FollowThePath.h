#pragma once
// Moves a wave's enemy along its sampled path: quickly in along the first samples, then at the
// enemy's speed; at the end it loops, or flies off the bottom, or leaves at once.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Transform;
}
class Enemy;

class FollowThePath : public engine::Component {
    SKYVANE_COMPONENT(FollowThePath)
public:
    // Samples per control point of the curve.
    static constexpr int SAMPLES_PER_POINT = 10;
    // Index a loop restarts from (and where an enemy summoned on the path starts).
    static constexpr int LOOP_START = 11;
    // Closer than this (2D) to the next point counts as reached.
    static constexpr float REACH_DISTANCE = 0.2f;
    // Below this y an enemy that ran out of path is removed.
    static constexpr float LEAVE_Y = -8.0f;

    engine::Ref<::Enemy> Enemy;
    bool Loop = false;
    bool RotationByPath = false;

    // A path through the world positions of `transforms` (x negated with `isFlipHorizontal`),
    // sampled as a Catmull-Rom curve when there are two points or more. The enemy is put on
    // the first point.
    void SetPath(const std::vector<engine::Transform*>& transforms, bool isFlipHorizontal);
    // An already sampled path; the enemy keeps its place and heads for point 11.
    void SetPath(const std::vector<glm::vec3>& points, bool isFlipHorizontal);
    const std::vector<glm::vec3>& GetPaths() const { return _paths; }
    // Back to point 11 for another round.
    void SetLoop();

    static float Distance(glm::vec3 pos1, glm::vec3 pos2);
    static float Distance(glm::vec3 v);
    // The Catmull-Rom samples through `points` ((n + 2) x 10 of them for n >= 2 points; a
    // closed path, first point equal to the last, is smoothed across its seam).
    static std::vector<glm::vec3> SampleCurve(const std::vector<glm::vec3>& points);

    int TargetPath() const { return _targetPath; }
    float Speed() const { return _speed; }
    glm::vec3 Velocity() const { return _velocity; }

    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    ::Enemy* Target();
    void ReadSpeed();
    // Removes the enemy that ran out of path (its Destruction takes it off the enemy list).
    void Leave();

    std::vector<glm::vec3> _paths;
    int _targetPath = 0;
    float _speed = 0;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _dir{0.0f};
};
