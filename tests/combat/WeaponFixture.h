#pragma once
// The play field of the movement tests with guns and targets for the weapon and projectile
// tests: bullet templates built in code (a circle trigger on the "Projectile" layer), enemies
// with a gun and muzzles, and the emitter under it. The fighter gets a collider and hit points.
#include "PlayerMovingFixture.h"
#include "combat/Bullet.h"
#include "combat/CharacterShooting.h"
#include "combat/Enemy.h"
#include "combat/MainPart.h"
#include "combat/TuNDPool.h"
#include "engine/CircleCollider2D.h"
#include "engine/FindObjects.h"
#include "engine/Layers.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace weapontest {

// An angle in [0, 360).
inline float Norm(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.995f) a = 0.0f;
    return a;
}

inline float AngleOf(const engine::Transform& t) {
    return Norm(CharacterShooting::RotationToAngle(t.Rotation()));
}

// A weapon record: `bullets` a volley, one volley every `interval` seconds.
inline PartInfo Weapon(IngameType target, int bullets, float interval, int damage = 10, float speed = 5) {
    PartInfo info;
    info.EnemyTarget = target;
    info.Damage = damage;
    info.BulletAmount = bullets;
    info.MaxBulletAmount = bullets;
    info.AttackSpeed = interval;
    info.MaxAttackSpeed = 0;
    info.BulletSpeed = speed;
    info.BulletMaxSpeed = 100;
    info.Hp = 10;
    return info;
}

struct WeaponField : fieldtest::PlayFieldFixture {
    void SetUp() override {
        fieldtest::PlayFieldFixture::SetUp();
        // Tables another suite loaded may have gone with its content folder: no cards here.
        DataManager::Instance().CardsData = nullptr;
        fighter->gameObject().AddComponent<engine::BoxCollider2D>()->Size = {0.6f, 0.6f};
        fighter->Collider2D = fighter->GetComponent<engine::Collider2D>();
        fighter->MaxHearth = fighter->CurrentHearth = 1000;
        fighter->IsShoot = true;
    }

    // A bullet template of type T: picture, circle trigger (none for radius 0), tag and layer of a
    // projectile.
    template <class T> T* BulletTemplate(const std::string& name, float radius = 0.1f) {
        engine::GameObject* t = engine::GameObject::Create(name, &world.TemplateScene());
        t->Tag = "Projectile";
        t->Layer = engine::Layers::NameToLayer("Projectile");
        t->AddComponent<engine::SpriteRenderer>();
        if (radius > 0) t->AddComponent<engine::CircleCollider2D>()->Radius = radius;
        return t->AddComponent<T>();
    }

    // A target with `hp` points and a box collider, listed as a live enemy of the match.
    Enemy* MakeEnemy(glm::vec3 at, CharacterType type = CharacterType::ENEMY_SMALL, float hp = 100,
                     glm::vec2 size = {0.5f, 0.5f}) {
        engine::GameObject* obj = engine::GameObject::Create("Enemy");
        obj->Tag = "Enemy";
        obj->Layer = engine::Layers::ENEMY;
        obj->transform().SetPosition(at);
        obj->AddComponent<engine::BoxCollider2D>()->Size = size;
        Enemy* enemy = obj->AddComponent<Enemy>();
        enemy->CharacterInfo.CharacterType = type;
        enemy->CharacterInfo.Hp = hp;
        match->ListEnemy.push_back(enemy);
        return enemy;
    }

    // A gun on `owner` with muzzles at the given local offsets (each turned by `muzzleAngle`).
    MainPart* MakeGun(engine::GameObject& owner, const PartInfo& info,
                      std::vector<glm::vec3> muzzles = {{0, 0, 0}}, float muzzleAngle = 0) {
        engine::GameObject* gun = engine::GameObject::Create("Gun");
        gun->transform().SetParent(&owner.transform(), false);
        MainPart* part = gun->AddComponent<MainPart>();
        part->PartInfo = info;
        for (size_t i = 0; i < muzzles.size(); ++i) {
            engine::GameObject* m = engine::GameObject::Create("Muzzle" + std::to_string(i));
            m->transform().SetParent(&gun->transform(), false);
            m->transform().SetLocalPosition(muzzles[i]);
            m->transform().SetLocalEulerAngles({0, 0, muzzleAngle});
            part->Guns.emplace_back(&m->transform());
        }
        if (Character* c = owner.GetComponent<Character>()) c->MainParts.emplace_back(part);
        return part;
    }

    template <class E> E* MakeEmitter(MainPart& part, const engine::GameObject* bulletTemplate) {
        engine::GameObject* obj = engine::GameObject::Create("Emitter");
        obj->transform().SetParent(&part.transform(), false);
        E* emitter = obj->AddComponent<E>();
        emitter->BulletPrefab.Set(const_cast<engine::GameObject*>(bulletTemplate), bulletTemplate->Name);
        return emitter;
    }

    // An enemy at `at` with one gun and the emitter E under it, set up and able to shoot.
    template <class E>
    E* EnemyGun(glm::vec3 at, const PartInfo& info, const engine::GameObject* bulletTemplate,
                std::vector<glm::vec3> muzzles = {{0, 0, 0}}) {
        Enemy* enemy = MakeEnemy(at);
        MainPart* part = MakeGun(enemy->gameObject(), info, std::move(muzzles));
        E* emitter = MakeEmitter<E>(*part, bulletTemplate);
        enemy->SetLevel(0);
        Step(); // the enemy's start hook sets it up once more
        return emitter;
    }

    // A gun of the fighter (a player's weapon) for bullets fired by hand.
    MainPart* FighterGun(PartInfo info) {
        info.EnemyTarget = IngameType::ENEMY;
        MainPart* part = MakeGun(fighter->gameObject(), info);
        part->Setup(fighter);
        return part;
    }

    // A bullet of `tmpl` from the pool, set up from `part`, at `at` heading `angle`.
    template <class T>
    T* Shoot(const engine::GameObject* tmpl, MainPart* part, glm::vec3 at, float angle = 0) {
        engine::GameObject* obj = TuNDPool::Spawn(tmpl, nullptr);
        obj->transform().SetPosition(at);
        obj->transform().SetRotation(CharacterShooting::AngleToRotation(angle));
        T* bullet = obj->GetComponent<T>();
        bullet->SetInfo(part);
        return bullet;
    }

    // Every bullet flying now (active, not finished).
    std::vector<Bullet*> Flying() const {
        std::vector<Bullet*> all;
        engine::FindObjectsOfType(all);
        std::erase_if(all, [](Bullet* b) { return b->IsDestroy || b->GetGameObject()->IsDestroying(); });
        return all;
    }
    std::vector<float> FlyingAngles() const {
        std::vector<float> angles;
        for (Bullet* b : Flying())
            angles.push_back(AngleOf(b->transform()));
        std::sort(angles.begin(), angles.end());
        return angles;
    }
    // Steps until the emitter's next volley has been fired (and its undelayed shots made).
    void RunToVolley(const CharacterShooting& emitter) {
        const double due = emitter.NextFire();
        for (int i = 0; i < 600 && engine::Time::time() < due; ++i)
            Step();
        Step(); // shots ordered in the volley's frame fire in the next one
    }
};

} // namespace weapontest
