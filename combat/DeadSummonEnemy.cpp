/*
 * Replaces a dying enemy with several children that carry on along its path. Destruction copies
 * the path, creates the children at the parent's position and moves each a little to one side;
 * when that move ends, GivePath attaches a follower with the copied points. The common enemy death
 * runs last, because its victory check must already find the children in ListEnemy.
 */
#include "combat/DeadSummonEnemy.h"

#include "combat/FollowThePath.h"
#include "combat/MatchContext.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tweens.h"

#include <vector>

SKYVANE_REGISTER_COMPONENT(DeadSummonEnemy);

namespace {

// The parent's path, copied at its death (its object goes at the end of the frame).
struct InheritedPath {
    std::vector<glm::vec3> Points;
    bool Loop = false;
    bool RotationByPath = false;
    // Tells a parent without a follower from one whose path has no points.
    bool Valid = false;
};

InheritedPath PathOf(const engine::GameObject& parent) {
    InheritedPath p;
    if (auto* follower = parent.GetComponent<FollowThePath>()) {
        p.Points = follower->GetPaths();
        p.Loop = follower->Loop;
        p.RotationByPath = follower->RotationByPath;
        p.Valid = true;
    }
    return p;
}

// A new follower owned by the child, flying the sampled points from where the child is
// (mirrored for even children).
void GivePath(Enemy& child, const InheritedPath& path, bool flip) {
    // The parent followed no path, so the child gets no follower from it.
    if (!path.Valid) return;
    auto* follower = child.gameObject().AddComponent<FollowThePath>();
    follower->Loop = path.Loop;
    follower->RotationByPath = path.RotationByPath;
    follower->Enemy = &child;
    follower->SetPath(path.Points, flip);
}

} // namespace

void DeadSummonEnemy::Destruction() {
    if (IsDead) return;
    const engine::GameObject* prefab = EnemyPrefab.Get();
    MatchContext* match = MatchContext::Current();
    // Only a warning: the loop below is skipped and the enemy still dies in the normal way.
    if (!prefab && NumEnemy > 0)
        engine::Log::Warning("{}: no enemy template to split into", gameObject().Name);
    const InheritedPath path = PathOf(gameObject());
    const glm::vec3 pos = transform().Position();
    for (int i = 0; prefab && i < NumEnemy; ++i) {
        engine::GameObject* obj =
            engine::Instantiate(prefab, pos, prefab->transform().LocalRotation(), transform().Parent());
        Enemy* child = obj ? obj->GetComponent<Enemy>() : nullptr;
        if (!child) {
            engine::Log::Warning("{}: the template '{}' is not an enemy", gameObject().Name,
                                 EnemyPrefab.Path);
            if (obj) engine::Destroy(obj);
            // Each further copy of the same template would fail too, so the split stops here.
            break;
        }
        child->SetLevel(CharacterLevel);
        const bool even = i % 2 == 0;
        // Child 0 goes one unit right and child 1 one unit left, each up to half a unit higher or
        // lower.
        glm::vec3 to = pos + glm::vec3(even ? 1.0f : -1.0f, engine::Random::Range(-0.5f, 0.5f), 0.0f);
        // In the list at once: the wave is not over while the children fly out.
        if (match) match->ListEnemy.emplace_back(child);
        // A child can be shot down before its move ends; the Ref is then empty and no follower is
        // added.
        engine::Ref<Enemy> childRef(child);
        engine::Tweens::Move(obj->transform(), to, engine::Random::Range(0.1f, 1.0f))
            .OnComplete([childRef, path, even] {
                if (Enemy* c = childRef.Get()) GivePath(*c, path, even);
            });
    }
    Enemy::Destruction();
}

void DeadSummonEnemy::Visit(engine::FieldVisitor& v) {
    Enemy::Visit(v);
    v.Field("NumEnemy", NumEnemy);
    v.Field("EnemyPrefab", EnemyPrefab);
}
