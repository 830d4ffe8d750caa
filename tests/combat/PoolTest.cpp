/*
 * Checks the object pool through the life of its objects: Spawn makes a numbered copy of a
 * template or hands out a parked one, and Despawn switches it off and parks it for the next Spawn.
 * The fixture builds one template and one parent in a world of its own, and the tests run frames
 * by hand where destruction or tweens need time to act. Parked objects outlive a scene change,
 * while those in use go with their scene.
 */
#include "combat/PoolMember.h"
#include "combat/TuNDPool.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

struct PoolTest : ::testing::Test {
    engine::World world;
    GameObject* prefab = nullptr;
    GameObject* holder = nullptr;

    void SetUp() override {
        world.NewScene("PoolTest");
        GameObject* source = GameObject::Create("Shot");
        // A scale other than 1 lets a test see that spawned copies keep the template's local
        // values.
        source->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        prefab = engine::CopyHierarchy(source, &world.TemplateScene());
        engine::Destroy(source);
        holder = GameObject::Create("Holder");
        // One frame lets the destruction of the source take effect before a test starts.
        Step();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
};

TEST_F(PoolTest, NamesNewObjectsInOrderAndReusesParkedOnes) {
    GameObject* a = TuNDPool::Spawn(prefab, holder->GetTransform());
    GameObject* b = TuNDPool::Spawn(prefab, holder->GetTransform());
    GameObject* c = TuNDPool::Spawn(prefab, holder->GetTransform());
    EXPECT_EQ(a->Name, "Shot (1)");
    EXPECT_EQ(b->Name, "Shot (2)");
    EXPECT_EQ(c->Name, "Shot (3)") << "the third object of a fresh pool carries the number 3";
    ASSERT_NE(c->GetComponent<PoolMember>(), nullptr);
    EXPECT_EQ(c->transform().Parent(), holder->GetTransform());
    EXPECT_EQ(c->transform().LocalScale().x, 2.0f) << "local values of the template kept";

    TuNDPool::Despawn(b);
    EXPECT_FALSE(b->ActiveSelf());
    TuNDPool::Despawn(b); // a second finish in the same frame parks it once
    GameObject* again = TuNDPool::Spawn(prefab, holder->GetTransform());
    EXPECT_EQ(again, b);
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_EQ(again->transform().Parent(), holder->GetTransform());
    // The parked object was taken by the Spawn before, so a new one is made. Reuse takes no
    // number, hence 4 and not 5.
    GameObject* fresh = TuNDPool::Spawn(prefab, holder->GetTransform());
    EXPECT_NE(fresh, b) << "parked once, handed out once";
    EXPECT_EQ(fresh->Name, "Shot (4)");
}

TEST_F(PoolTest, ParkingStopsTweensAndSkipsRemovedObjects) {
    GameObject* a = TuNDPool::Spawn(prefab, holder->GetTransform());
    GameObject* b = TuNDPool::Spawn(prefab, holder->GetTransform());
    // The tween has run for one frame of its second when the object is parked. Were it still
    // alive, the ten frames below would carry the object on towards x = 5.
    engine::Tweens::Move(a->transform(), {5.0f, 0.0f, 0.0f}, 1.0f);
    Step();
    TuNDPool::Despawn(a);
    glm::vec3 parkedAt = a->transform().Position();
    // Parked after a, so b lies on top and is the first one the next Spawn comes across.
    TuNDPool::Despawn(b);
    engine::Destroy(b); // removed while parked
    Step(10);
    EXPECT_EQ(a->transform().Position(), parkedAt) << "a parked object is not animated any more";
    GameObject* next = TuNDPool::Spawn(prefab, holder->GetTransform());
    EXPECT_EQ(next, a) << "the removed one on top of the stack is skipped";
}

TEST_F(PoolTest, NonMembersAreRemovedAndParkedObjectsOutliveTheScene) {
    GameObject* loose = GameObject::Create("Loose");
    engine::Ref<GameObject> looseRef(loose);
    // An object that came from no pool is destroyed instead of parked, which the reference shows
    // one frame later.
    TuNDPool::Despawn(loose);
    Step();
    EXPECT_FALSE(looseRef);

    TuNDPool::Preload(prefab, holder->GetTransform(), 2);
    TuNDPool::Pool* pool = TuNDPool::Find(prefab);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->inactive.size(), 2u);
    engine::Ref<GameObject> parked = pool->inactive.front(); // the top one is handed out next

    // Spawn takes the object at the back of the list, so the front one held in parked stays in the
    // pool through the scene change.
    GameObject* flying = TuNDPool::Spawn(prefab, nullptr); // at the root of the open scene
    engine::Ref<GameObject> flyingRef(flying);
    EXPECT_EQ(flying->GetScene(), &world.ActiveScene());

    world.NewScene("NextMatch");
    Step();
    EXPECT_TRUE(parked) << "parked objects survive the scene change";
    EXPECT_FALSE(flyingRef) << "objects in use belong to their scene";
    GameObject* reused = TuNDPool::Spawn(prefab, nullptr);
    EXPECT_EQ(reused, parked.Get());
    EXPECT_EQ(reused->GetScene(), &world.ActiveScene());
    EXPECT_TRUE(reused->ActiveInHierarchy());
}

TEST_F(PoolTest, MissingTemplateGivesNothing) {
    // The cast gives the null a type, so that the GameObject form of Spawn is the one called.
    EXPECT_EQ(TuNDPool::Spawn(static_cast<const GameObject*>(nullptr), holder->GetTransform()), nullptr);
    TuNDPool::Despawn(nullptr);
}

} // namespace
