/*
 * Gives hittable objects neutral defaults and decides what a dying one leaves behind. The hit
 * handlers do nothing and health reads as full until a subclass overrides them. For a drop,
 * OnDropItem gathers the state of the fighter and the screen, ChooseDrop turns that and a roll
 * into a kind without changing anything, and the prefab controller then makes the item, which
 * joins the match's list.
 */
#include "combat/IngameObject.h"

#include "app/GameController.h"
#include "combat/ItemObject.h"
#include "combat/MainFighter.h"
#include "combat/MatchContext.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "combat/PrefabController.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

#include <glm/geometric.hpp>

void IngameObject::Awake() {
    Collider2D = GetComponent<engine::Collider2D>();
}

void IngameObject::Reset() {
    IsDead = false;
}

void IngameObject::OnHit(float, const glm::vec3&) {}
void IngameObject::OnHit(float, bool) {}
void IngameObject::OnHit(float, const engine::GameObject*) {}

float IngameObject::GetCurrentHpPercentage() {
    return 100;
}

bool IngameObject::IsInsideCamera() const {
    if (!GetGameObject() || !gameObject().ActiveInHierarchy()) return false;
    Player* player = Player::Instance();
    if (!player) return false;
    ::MainFighter* fighter = player->MainFighter.Get();
    if (!fighter) return false;
    ::PlayerMoving* moving = fighter->PlayerMoving.Get();
    if (!moving) return false;
    const glm::vec3 p = transform().Position();
    return moving->RealBorders.Rect().Contains({p.x, p.y});
}

float IngameObject::Distance(glm::vec2 position) const {
    const glm::vec3 p = transform().Position();
    return glm::distance(glm::vec2(p.x, p.y), position);
}

IngameObject::DropKind IngameObject::ChooseDrop(int r, const DropState& s) {
    // The ship and wing-ship items need at least one booster; below that they become power-ups.
    const DropKind ship = s.Booster < 1 ? DropKind::POWER_UP : DropKind::SHIP;
    const DropKind tiny = s.Booster < 1 ? DropKind::POWER_UP : DropKind::TINY_SHIP;
    // A roll under 20 with a healthy fighter is not lost: it falls through to the next test and
    // gives what 20 to 49 gives.
    if (r < 20 && s.FighterHpPercent < 80) return DropKind::REGEN;
    if (r < 50) return s.IsFirstTimeOpen && s.Booster >= 6 ? DropKind::AURA : DropKind::POWER_UP;
    if (r < 70) return s.AuraOnScreen ? DropKind::POWER_UP : DropKind::AURA;
    // A blocked branch passes the roll down. Take a roll of 90 with one booster: normally it gives
    // a wing ship; if one is on screen, a ship; if both are, nothing while no drone is on screen,
    // otherwise a power-up.
    if (r < 85 && !s.ShipOnScreen) return ship;
    if (r < 100 && !s.TinyOnScreen) return tiny;
    if (r <= 100 && !s.ShipOnScreen) return ship;
    if (r <= 101 && !s.DroneOnScreen) return DropKind::NONE;
    return DropKind::POWER_UP;
}

void IngameObject::OnDropItem() {
    const bool firstTime = Preference::Instance().DataGame.IsFirstTimeOpen;
    int roll = engine::Random::Range(0, 100);
    // The scripted first match never rolls into the part branches.
    if (firstTime) roll = engine::Random::Range(0, 70);

    Player* player = Player::Instance();
    ::MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
    MatchContext* pc = MatchContext::Current();
    DropState state;
    state.IsFirstTimeOpen = firstTime;
    // Without a fighter these values rule out a regen (100 is not below 80) and turn ship drops
    // into power-ups (booster 0). Without a match the screen flags stay false, so no branch is
    // blocked.
    state.FighterHpPercent = fighter ? fighter->GetCurrentHpPercentage() : 100;
    state.Booster = fighter ? fighter->GetCurrentBooster() : 0;
    if (pc) {
        state.AuraOnScreen = pc->HaveItemOnScreen(ItemType::AURA);
        state.ShipOnScreen = pc->HaveItemOnScreen(ItemType::SHIP);
        state.TinyOnScreen = pc->HaveItemOnScreen(ItemType::TINY_SHIP);
        state.DroneOnScreen = pc->HaveItemOnScreen(ItemType::DRONE);
    }
    const DropKind kind = ChooseDrop(roll, state);
    if (kind == DropKind::NONE) return;

    ::PrefabController* prefabs = PrefabController::Instance();
    if (!prefabs) return;
    const glm::vec3 position = transform().Position();
    DataManager& data = DataManager::Instance();
    ItemObject* item = nullptr;
    switch (kind) {
    case DropKind::REGEN:
        item = prefabs->CreateRegenItem(position);
        break;
    case DropKind::POWER_UP:
        item = prefabs->CreatePowerUp(position, true);
        break;
    case DropKind::AURA:
        item = prefabs->CreateAuraItem(position);
        break;
    case DropKind::SHIP:
        // The current ship is excluded so that the item offers a change; without a player 0 is
        // passed instead.
        item = prefabs->CreateShipItem(position, data.RandomShipItemExcept(player ? player->CurrentShip : 0));
        break;
    case DropKind::TINY_SHIP:
        item = prefabs->CreateTinyShipItem(
            position, data.RandomTinyShipItemExcept(player ? player->CurrentTinyShip : 0));
        break;
    case DropKind::NONE:
        break;
    }
    // The item is listed only when there is a match; it takes itself off again in
    // ItemObject::_OnDestroy.
    if (item && pc) pc->ListItem.push_back(item);
}
