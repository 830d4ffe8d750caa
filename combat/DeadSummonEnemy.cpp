#include "combat/DeadSummonEnemy.h"

#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "match/PlayController.h"

#include <cstring>
#include <vector>

#if __has_include("match/FollowThePath.h")
#include "match/FollowThePath.h"
#define SKYVANE_HAS_FOLLOW_THE_PATH 1
#endif

SKYVANE_REGISTER_COMPONENT(DeadSummonEnemy);

namespace {

#ifdef SKYVANE_HAS_FOLLOW_THE_PATH
// Gives a summoned child the parent's path: a new follower owned by the child,
// flying the sampled points from where the child is (mirrored for even
// children).
struct InheritedPath {
    std::vector<glm::vec3> Points;
    bool Loop = false;
    bool RotationByPath = false;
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

void GivePath(Enemy& child, const InheritedPath& path, bool flip) {
    if (!path.Valid) return;
    auto* follower = child.gameObject().AddComponent<FollowThePath>();
    follower->Loop = path.Loop;
    follower->RotationByPath = path.RotationByPath;
    follower->Enemy = &child;
    follower->SetPath(path.Points, flip);
}
#endif

} // namespace

void DeadSummonEnemy::Destruction() {
    if (IsDead) return;
    const engine::GameObject* prefab = EnemyPrefab.Get();
    ::PlayController* pc = PlayController ? PlayController.Get() : ::PlayController::Instance();
    if (!prefab && NumEnemy > 0)
        engine::Log::Warning("{}: no enemy template to split into", gameObject().Name);
#ifdef SKYVANE_HAS_FOLLOW_THE_PATH
    const InheritedPath path = PathOf(gameObject());
#endif
    const glm::vec3 pos = transform().Position();
    for (int i = 0; prefab && i < NumEnemy; ++i) {
        engine::GameObject* obj =
            engine::Instantiate(prefab, pos, prefab->transform().LocalRotation(), transform().Parent());
        Enemy* child = obj ? obj->GetComponent<Enemy>() : nullptr;
        if (!child) {
            engine::Log::Warning("{}: the template '{}' is not an enemy", gameObject().Name,
                                 EnemyPrefab.Path);
            if (obj) engine::Destroy(obj);
            break;
        }
        child->SetLevel(CharacterLevel);
        const bool even = i % 2 == 0;
        glm::vec3 to = pos + glm::vec3(even ? 1.0f : -1.0f, engine::Random::Range(-0.5f, 0.5f), 0.0f);
        engine::Tween fly = engine::Tweens::Move(obj->transform(), to, engine::Random::Range(0.1f, 1.0f));
        // In the list at once: the wave is not over while the children fly out.
        if (pc) pc->ListEnemy.emplace_back(child);
#ifdef SKYVANE_HAS_FOLLOW_THE_PATH
        engine::Ref<Enemy> childRef(child);
        fly.OnComplete([childRef, path, even] {
            if (Enemy* c = childRef.Get()) GivePath(*c, path, even);
        });
#else
        (void)fly;
#endif
    }
    Enemy::Destruction();
}

void DeadSummonEnemy::Visit(engine::FieldVisitor& v) {
    Enemy::Visit(v);
    v.Field("NumEnemy", NumEnemy);
    v.Field("EnemyPrefab", EnemyPrefab);
}
