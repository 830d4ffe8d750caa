/*
 * Checks pick-ups from creation to removal: how gold is divided into coins, how a magnet pulls,
 * what touching the fighter gives and how long an item waits. Items are made through the fixture's
 * PrefabController from the templates built in SetUp, and then move, get collected and vanish as
 * Step advances the world. Results are read from the counters behind Stats, from the fighter or
 * player, and from the match's ListItem. CreateCoins fills that list itself, while the tests enter
 * a single item by hand where the list matters.
 */
#include "EnemyFieldFixture.h"

#include "combat/RegenItem.h"
#include "data/Part.h"

#include <memory>

using namespace enemytest;

namespace {

struct ItemTest : EnemyField {
    // A magnet circle (as the fighter's) at `pos`.
    engine::GameObject* Magnet(glm::vec3 pos, float radius) {
        auto* g = engine::GameObject::Create("Magnet");
        g->Tag = "Magnet";
        g->transform().SetPosition(pos);
        g->AddComponent<engine::CircleCollider2D>()->Radius = radius;
        return g;
    }
    // Dead entries are skipped and the list's order is kept, so the newest coins come last and can
    // be found by index. The pointers are raw and good only until their item is destroyed.
    std::vector<ItemObject*> Items() const {
        std::vector<ItemObject*> out;
        for (auto& r : match->ListItem)
            if (r) out.push_back(r.Get());
        return out;
    }
};

TEST_F(ItemTest, CoinsSplitTheirValueAndSpreadByTheirNumber) {
    const glm::vec3 p(0.5f, 1.0f, 0.0f);
    // The first number is the gold to share out and the third argument the pieces: 10 / 10 = 1
    // each. The later call with 7 gold in 2 pieces gives 3.5 each, which takes the sum from 10 to
    // 17 and the list from 10 to 12.
    prefabs->CreateCoins(10, p, 10, match);
    auto coins = Items();
    ASSERT_EQ(coins.size(), 10u);
    for (ItemObject* c : coins) {
        EXPECT_FLOAT_EQ(c->Value, 1.0f);
        EXPECT_EQ(c->transform().LocalScale().x, 0.0f) << "pops out from nothing";
    }
    EXPECT_FLOAT_EQ(Stats().AllCoin, 10.0f);
    // The coins appear around y = 1, out of reach of the fighter at y = -5, so none is collected
    // during these frames and the pointers stay good.
    Step(20);
    for (ItemObject* c : coins) {
        glm::vec3 at = c->transform().Position();
        // +-0.6 of spread, then the pop-out's own jitter (x +-0.5, y -0.5..0).
        EXPECT_LE(std::abs(at.x - p.x), 1.1f + 1e-4f);
        // The jitter goes only downwards, so the limits differ: 0.6 up, but 0.6 + 0.5 = 1.1 down.
        EXPECT_LE(at.y - p.y, 0.6f + 1e-4f);
        EXPECT_GE(at.y - p.y, -1.1f - 1e-4f);
        EXPECT_NEAR(c->transform().LocalScale().x, 1.0f, 1e-4f) << "grown to the template's size";
    }

    prefabs->CreateCoins(0, p, 0, match); // GoldEarn 0: none, and nothing to divide by
    EXPECT_EQ(Items().size(), 10u);
    prefabs->CreateCoins(7, p, 2, match);
    float sum = 0;
    for (ItemObject* c : Items())
        sum += c->Value;
    EXPECT_FLOAT_EQ(sum, 17.0f);
    EXPECT_FLOAT_EQ(Stats().AllCoin, 17.0f);

    // An authored coin value makes each piece worth more, not the pieces more.
    prefabs->CoinValue = 4;
    // 3 gold in 3 pieces is 1 each, times 4 makes 4. The counter adds the raised worth, 17 + 3 x 4
    // = 29, and the new coins sit at indexes 12 to 14, behind the 10 + 2 earlier ones.
    prefabs->CreateCoins(3, p, 3, match);
    ASSERT_EQ(Items().size(), 15u);
    for (size_t i = 12; i < 15; ++i)
        EXPECT_FLOAT_EQ(Items()[i]->Value, 4.0f);
    EXPECT_FLOAT_EQ(Stats().AllCoin, 29.0f);
}

TEST_F(ItemTest, AnItemLeftAloneVanishesAfterItsTime) {
    ItemObject* item = prefabs->CreateRegenItem({2, 3, 0});
    ASSERT_NE(item, nullptr);
    // Entered by hand, so that the last check shows that vanishing also clears the list.
    match->ListItem.emplace_back(item);
    EXPECT_EQ(Stats().AllRegen, 1);
    engine::Ref<ItemObject> ref(item);
    // 595 frames are 9.92 s, just before the limit; 10 more make 10.08 s, just after it.
    Step(595);
    EXPECT_TRUE(ref);
    Step(10);
    EXPECT_FALSE(ref) << "gone after 10 s";
    EXPECT_TRUE(match->ListItem.empty());
}

TEST_F(ItemTest, TheMagnetDrawsOnlyCoinsAndPowerUps) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and get the
        // PrefabController as an argument.
        ItemObject* (*make)(PrefabController&, glm::vec3);
        bool drawn;
    };
    const Case cases[] = {
        {"coin", [](PrefabController& p, glm::vec3 at) { return p.CreatePowerUp(at, false); }, true},
        {"power-up", [](PrefabController& p, glm::vec3 at) { return p.CreatePowerUp(at, false); }, true},
        {"ship", [](PrefabController& p, glm::vec3 at) { return p.CreateShipItem(at, 1); }, false},
        {"wing ship", [](PrefabController& p, glm::vec3 at) { return p.CreateTinyShipItem(at, 1); }, false},
        {"aura", [](PrefabController& p, glm::vec3 at) { return p.CreateAuraItem(at); }, false},
        {"regen", [](PrefabController& p, glm::vec3 at) { return p.CreateRegenItem(at); }, false},
    };
    // Each item starts 1 unit above the magnet's centre, inside its radius of 1.5, so every kind
    // makes contact and only the type decides whether it is drawn.
    Magnet({-2, 2, 0}, 1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemObject* item = c.make(*prefabs, {-2, 3, 0});
        ASSERT_NE(item, nullptr);
        // The coin is made as a power-up and retyped before the first Step, so it is already GOLD
        // when the magnet touches it.
        if (std::string(c.name) == "coin") item->ItemType = ItemType::GOLD;
        Step(30); // pop-out done, contact made, 0.3 s of pull
        EXPECT_EQ(item->IsAbsorbing(), c.drawn);
        // Removed before the next case, so that only one item at a time is near the magnet.
        engine::Destroy(item->GetGameObject());
        Step();
    }
}

TEST_F(ItemTest, APulledItemMovesSixUnitsASecondWithoutOvershooting) {
    auto* magnet = Magnet({0, 0, 0}, 0.1f);
    ItemObject* coin = prefabs->CreatePowerUp({0, 3, 0}, false);
    coin->ItemType = ItemType::GOLD;
    coin->GetComponent<engine::Collider2D>()->SetEnabled(false); // no pick-up, only the pull
    coin->SetAbsorb(&magnet->transform());
    Step(30);
    // 30 frames at 6 units a second would cover all 3 units. One frame's travel, 0.1, is added
    // back for a first frame without movement, and the tolerance is one and a half frames.
    EXPECT_NEAR(coin->transform().Position().y, 3.0f - 6.0f * 0.5f + 6.0f * DT, 0.15f);
    // At full speed these frames would carry it 3 units past the magnet, so resting at 0 shows
    // that the last move is cut to the distance left.
    Step(30);
    EXPECT_NEAR(coin->transform().Position().y, 0.0f, 1e-4f) << "stops on the magnet";
    engine::Destroy(magnet);
    Step(); // the target went: the item stays where it is
    EXPECT_NEAR(coin->transform().Position().y, 0.0f, 1e-4f);
}

TEST_F(ItemTest, TouchingTheFighterCollects) {
    const glm::vec3 at = fighter->transform().Position();
    ItemObject* coin = prefabs->CreatePowerUp(at, false);
    coin->ItemType = ItemType::GOLD;
    coin->Value = 3;
    match->ListItem.emplace_back(coin);
    // An offset of 0.1 is well within 0.3 + 0.2 = 0.5, the two radii together, so this item
    // touches the fighter as well.
    ItemObject* power = prefabs->CreatePowerUp(at + glm::vec3(0.1f, 0, 0), false);
    match->ListItem.emplace_back(power);
    const int booster = fighter->GetCurrentBooster();
    // The gains are checked after 20 frames and the removal only after 30 more, because a
    // collected item fades before it leaves the list.
    Step(20);
    EXPECT_FLOAT_EQ(Stats().CoinColect, 3.0f);
    EXPECT_EQ(Stats().PowerUpColect, 1);
    EXPECT_EQ(fighter->GetCurrentBooster(), booster + 1);
    Step(30);
    EXPECT_TRUE(match->ListItem.empty()) << "both gone from the list";
}

TEST_F(ItemTest, APowerUpDroppedBeforeAShipSwapPowersTheNewFighter) {
    ItemObject* power = prefabs->CreatePowerUp({2, 2, 0}, false);
    // The ship item's swap: the old fighter goes, a new one takes its place.
    engine::GameObject* old = fighter->GetGameObject();
    auto* ship = engine::GameObject::Create("Fighter2");
    ship->Tag = "Player";
    ship->transform().SetParent(&player->transform());
    ship->transform().SetPosition({2, 2, 0});
    ship->AddComponent<engine::CircleCollider2D>()->Radius = 0.3f;
    ship->AddComponent<PlayerMoving>();
    MainFighter* next = ship->AddComponent<MainFighter>();
    next->CharacterInfo.CharacterType = CharacterType::SHIP;
    // The power-up was made while the old fighter was current, so it has to find the player's
    // fighter on contact. One remembered at creation would be a destroyed object by then.
    player->MainFighter = next;
    // The player already points at the new fighter when the old one goes at the end of the frame.
    // The fixture's own fighter pointer must not be used after the next Step.
    engine::Destroy(old);
    Step(20);
    EXPECT_EQ(Stats().PowerUpColect, 1);
    EXPECT_EQ(next->GetCurrentBooster(), 1) << "the new fighter gets the power";
    (void)power;
}

TEST_F(ItemTest, AShipItemCollectedAfterVictoryOnlyFades) {
    player->CurrentShip = 0;
    // Id 3 differs from the current ship 0, so a swap would show in CurrentShip.
    ItemObject* ship = prefabs->CreateShipItem(fighter->transform().Position(), 3);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Id, 3);
    match->ListItem.emplace_back(ship);
    match->GameStatus = PlayController::Game_Status::WAIT; // the match has ended
    engine::Ref<ItemObject> ref(ship);
    Step(20);
    EXPECT_EQ(player->CurrentShip, 0) << "no swap after the end";
    Step(30);
    EXPECT_FALSE(ref) << "faded and removed";
}

TEST_F(ItemTest, CoinsAfterTheEndStillCount) {
    match->GameStatus = PlayController::Game_Status::GAMEOVER;
    // This coin is never entered in ListItem: collecting it depends on the contact alone.
    ItemObject* coin = prefabs->CreatePowerUp(fighter->transform().Position(), false);
    coin->ItemType = ItemType::GOLD;
    coin->Value = 2;
    Step(20);
    EXPECT_FLOAT_EQ(Stats().CoinColect, 2.0f);
}

TEST_F(ItemTest, CreationCountsAndIds) {
    EXPECT_NE(prefabs->CreatePowerUp({0, 0, 0}, true), nullptr);
    EXPECT_NE(prefabs->CreateAuraItem({0, 0, 0}), nullptr);
    ItemObject* tiny = prefabs->CreateTinyShipItem({0, 0, 0}, 4);
    ItemObject* drone = prefabs->CreateDroneItem({0, 0, 0}, 2);
    EXPECT_EQ(Stats().AllPowerUp, 1);
    EXPECT_EQ(Stats().AllSuper, 1);
    EXPECT_EQ(tiny->Id, 4);
    EXPECT_EQ(drone->Id, 2);
    // Ids beyond the sprite tables keep the template's picture.
    EXPECT_NE(prefabs->CreateShipItem({0, 0, 0}, 99), nullptr);

    // Without its template the call that has just succeeded returns null, so a caller must check
    // the result before using it.
    prefabs->ShipItemPrefab = {}; // a registry missing a template
    EXPECT_EQ(prefabs->CreateShipItem({0, 0, 0}, 1), nullptr);
}

TEST_F(ItemTest, SpriteLookUps) {
    // Owns the sprites while the tables only link to them. Each sits behind a unique_ptr, so its
    // address stays the same when the vector grows.
    std::vector<std::unique_ptr<engine::Sprite>> owned;
    auto make = [&](PrefabController::Sprites& table, int n) {
        for (int i = 0; i < n; ++i) {
            owned.push_back(std::make_unique<engine::Sprite>());
            table.emplace_back().Set(owned.back().get());
        }
    };
    make(prefabs->PowerCore, 2);
    make(prefabs->PowerCore1, 2);
    make(prefabs->PowerCore2, 2);
    EXPECT_EQ(prefabs->GetPowerCoreSprite(0, 1), prefabs->PowerCore[1].Get());
    EXPECT_EQ(prefabs->GetPowerCoreSprite(1, 0), prefabs->PowerCore1[0].Get());
    // A first argument of 5 still lands in the third table, whereas an index past the end, 7 in a
    // table of 2, gives null.
    EXPECT_EQ(prefabs->GetPowerCoreSprite(5, 1), prefabs->PowerCore2[1].Get());
    EXPECT_EQ(prefabs->GetPowerCoreSprite(0, 7), nullptr);

    make(prefabs->SpriteTinyShipSkill, 3);
    owned.push_back(std::make_unique<engine::Sprite>());
    prefabs->SpriteMainShipSkillS.Set(owned.back().get());
    owned.push_back(std::make_unique<engine::Sprite>());
    prefabs->SpriteTinyShipSkillSS.Set(owned.back().get());
    // The part's second number picks the entry in SpriteTinyShipSkill, here [2]. With 2 or 3 as
    // the other argument a single shared sprite is returned instead, and Part(7, 0) gets the main
    // ship's sprite although the table has an entry 0.
    Part wing(1, 2);
    EXPECT_EQ(prefabs->GetSkillSprite(wing, 0), prefabs->SpriteTinyShipSkill[2].Get());
    EXPECT_EQ(prefabs->GetSkillSprite(wing, 2), prefabs->SpriteTinyShipSkillSS.Get());
    EXPECT_EQ(prefabs->GetSkillSprite(wing, 3), prefabs->SpriteMainShipSkillS.Get());
    EXPECT_EQ(prefabs->GetSkillSprite(Part(7, 0), 0), prefabs->SpriteMainShipSkillS.Get());
}

} // namespace
