#pragma once
// A play field for the enemy, item and meteorite tests: a 720 x 1280 screen (100 pixels per
// unit, the origin at its centre, so the visible field is 7.2 x 12.8 units), the main camera, a
// running match controller, the player's group with a bare fighter at the bottom, and the scene's
// PrefabController with small item and effect templates made here. The document, the rules'
// session and the time scale are put back afterwards (FreshGame).
#include "app/GameController.h"
#include "combat/Enemy.h"
#include "combat/ItemObject.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "combat/PrefabController.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/PlayController.h"
#include "tests/support/FreshGame.h"
#include "tests/support/PlayField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enemytest {

constexpr float DT = 1.0f / 60;

struct EnemyField : ::testing::Test {
    testsupport::FreshGame fresh;
    engine::World world;
    PlayController* match = nullptr;
    Player* player = nullptr;
    MainFighter* fighter = nullptr;
    PrefabController* prefabs = nullptr;

    void SetUp() override {
        testsupport::PlayField field(world, "EnemyField", 7);
        DataManager::Instance().MatchData.Reset();
        field.AddMainCamera();
        match = field.AddMatch(true);
        fighter = field.AddBareFighter({0, -5, 0}, 0.3f);
        fighter->CharacterInfo.Hp = 1000;
        player = field.Group;

        auto* registry = engine::GameObject::Create("PrefabController");
        registry->SetActive(false);
        prefabs = registry->AddComponent<PrefabController>();
        prefabs->CoinPrefab.Set(ItemTemplate("Coin", ItemType::GOLD));
        prefabs->PowerUpPrefab.Set(ItemTemplate("PowerUp", ItemType::POWER_UP));
        prefabs->ShipItemPrefab.Set(ItemTemplate("ShipItem", ItemType::SHIP));
        prefabs->TinyItemPrefab.Set(ItemTemplate("TinyItem", ItemType::TINY_SHIP));
        prefabs->AuraItemPrefab.Set(ItemTemplate("AuraItem", ItemType::AURA));
        prefabs->RegenItemPrefab.Set(ItemTemplate("RegenItem", ItemType::REGEN));
        prefabs->DroneItemPrefab.Set(ItemTemplate("DroneItem", ItemType::DRONE));
        prefabs->StunEffect.Set(Template(engine::GameObject::Create("Stun")));
        registry->SetActive(true);
        Step();
        fighter->Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(DT);
    }
    static MatchData& Stats() { return DataManager::Instance().MatchData; }

    // A scene object turned into a template (its live copy goes at the end of the frame).
    engine::GameObject* Template(engine::GameObject* source) {
        engine::GameObject* t = engine::CopyHierarchy(source, &world.TemplateScene());
        engine::Destroy(source);
        return t;
    }
    engine::GameObject* ItemTemplate(const std::string& name, ItemType type) {
        auto* g = engine::GameObject::Create(name);
        auto* item = g->AddComponent<ItemObject>();
        item->ItemType = type;
        g->AddComponent<engine::SpriteRenderer>();
        g->AddComponent<engine::CircleCollider2D>()->Radius = 0.2f;
        return Template(g);
    }

    // An enemy of `type` with one weapon part, made live at `pos` and levelled.
    template <class T = Enemy>
    T* MakeEnemy(glm::vec3 pos, CharacterType type = CharacterType::ENEMY_SMALL, int level = 0,
                 float hp = 100, int gold = 0) {
        auto* g = engine::GameObject::Create("Enemy");
        g->SetActive(false);
        g->Tag = "Enemy";
        g->transform().SetPosition(pos);
        g->AddComponent<engine::CircleCollider2D>()->Radius = 0.4f;
        T* e = g->AddComponent<T>();
        e->CharacterInfo.CharacterType = type;
        e->CharacterInfo.Hp = hp;
        e->CharacterInfo.GoldEarn = gold;
        auto* gun = engine::GameObject::Create("Gun");
        gun->transform().SetParent(&g->transform(), false);
        auto* part = gun->AddComponent<MainPart>();
        part->PartInfo.EnemyTarget = IngameType::MAIN_FIGHTER;
        part->PartInfo.Damage = 7;
        part->PartInfo.IncreaseDamage = 0.5f;
        e->MainParts.emplace_back(part);
        g->SetActive(true);
        e->SetLevel(level);
        match->ListEnemy.emplace_back(e);
        return e;
    }

    int LiveItems(ItemType type) const {
        int n = 0;
        for (auto& r : match->ListItem)
            if (r && r->ItemType == type) ++n;
        return n;
    }
};

} // namespace enemytest
