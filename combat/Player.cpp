/*
 * Assembles the player's craft from templates and swaps its ship, wings, power core and drone
 * during play. The ship, wing and core swaps run the same course: check the template, Remember
 * health and booster, replace the object, then SetUpPlayer rewires the craft and Restore puts the
 * remembered values back. SetUpPlayer reads the member references and CurrentShip, so these must
 * be up to date before it runs. The saved profile supplies levels and ranks, and the current
 * match, if there is one, is told about ship and core changes.
 */
#include "combat/Player.h"

#include "app/GameController.h"
#include "combat/Drone.h"
#include "combat/FollowTheObject.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "combat/PartTemplates.h"
#include "combat/PowerCore.h"
#include "combat/PrefabController.h"
#include "combat/RandomRotate.h"
#include "combat/Shield.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonData.h"

SKYVANE_REGISTER_COMPONENT(Player);

namespace {
const glm::quat NO_ROTATION(1, 0, 0, 0);

// The template of `id` when it exists and carries a T; null otherwise (logged).
template <class T>
const engine::GameObject* TemplateAt(const std::vector<Player::Template>& list, int id, const char* what) {
    if (id < 0 || static_cast<size_t>(id) >= list.size()) {
        engine::Log::Error("Player: no {} template for id {}", what, id);
        return nullptr;
    }
    const engine::GameObject* t = list[static_cast<size_t>(id)].Get();
    if (!t) {
        engine::Log::Error("Player: {} template {} ('{}') is missing", what, id,
                           list[static_cast<size_t>(id)].Path);
        return nullptr;
    }
    // The Change methods use the component of the new instance without a null test, which relies
    // on this check.
    if (!t->GetComponent<T>()) {
        engine::Log::Error("Player: {} template {} ('{}') has no {}", what, id,
                           list[static_cast<size_t>(id)].Path, T::TYPE_NAME);
        return nullptr;
    }
    return t;
}

void Follow(engine::GameObject* follower, engine::Transform* target) {
    if (!follower) return;
    if (FollowTheObject* f = follower->GetComponent<FollowTheObject>()) f->Target = target;
}

void Remove(engine::GameObject* object) {
    if (!object) return;
    // Out of play at once; the object itself goes at the end of the frame.
    object->SetActive(false);
    engine::Destroy(object);
}

Profile& SavedProfile() {
    return Preference::Instance().DataGame.PlayerProfile;
}
} // namespace

Player* Player::Instance() {
    return _instance.Get();
}

void Player::Visit(engine::FieldVisitor& v) {
    v.Field("PrefabMainFightter", PrefabMainFightter);
    v.Field("PrefabTinyShip", PrefabTinyShip);
    v.Field("PrefabDrone", PrefabDrone);
    v.Field("PrefabPowercore", PrefabPowercore);
    v.Field("MainFighter", MainFighter);
    v.Field("TinyL", TinyL);
    v.Field("TinyR", TinyR);
    v.Field("Drone", Drone);
    v.Field("PowerCore", PowerCore);
    v.Field("CurrentShip", CurrentShip);
    v.Field("CurrentTinyShip", CurrentTinyShip);
    v.Field("CurrentPowerCore", CurrentPowerCore);
    v.Field("MagnetPower", MagnetPower);
    v.Field("Shield", Shield);
    v.Field("ClearEnemyPrefab", ClearEnemyPrefab);
}

void Player::Awake() {
    _instance = this;
}

void Player::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

// Ties wings, core, magnet and drone to the present fighter after each swap. A new ship brings its
// own anchors and part list, so whatever was kept from the old ship must be attached again.
void Player::SetUpPlayer() {
    ::MainFighter* fighter = MainFighter.Get();
    if (!fighter) return;
    ::PowerCore* core = PowerCore.Get();
    if (core) core->Setup(fighter);

    if (TinyL) Follow(TinyL->GetGameObject(), fighter->TinyL.Get());
    if (TinyR) Follow(TinyR->GetGameObject(), fighter->TinyR.Get());
    if (core) Follow(core->GetGameObject(), &fighter->transform());
    Follow(MagnetPower.Get(), &fighter->transform());

    auto& parts = fighter->MainParts;
    // Slots 1 and 2 belong to the wings, so the list needs at least three entries; a longer one
    // keeps its slot 3.
    if (parts.size() < 3) parts.resize(3);
    parts[1] = TinyL;
    parts[2] = TinyR;
    fighter->PowerCore = core;
    fighter->IsImmortal = false;

    if (const Part* saved = SavedProfile().GetShipInfo(CurrentShip)) {
        // Slots 0 and 3 take the ship's saved level and rank; the wings get theirs in
        // ChangeTinyShip. A slot that is absent or empty is skipped.
        for (size_t i : {size_t{0}, size_t{3}})
            if (i < parts.size() && parts[i]) {
                parts[i]->PartLevel = saved->Level;
                parts[i]->PartRank = saved->Rank;
            }
    }
    if (::Shield* shield = Shield.Get()) shield->gameObject().SetActive(false);
    // Runs once parts, levels and core are in place, so the fighter resets with its final
    // equipment.
    fighter->Reset();
    if (::Drone* drone = Drone.Get()) drone->Setup(fighter);
}

// Without a fighter Valid stays false and Restore does nothing.
Player::Kept Player::Remember() const {
    Kept k;
    if (::MainFighter* fighter = MainFighter.Get()) {
        k.HpPercent = fighter->GetCurrentHpPercentage();
        k.Booster = fighter->GetCurrentBooster();
        k.Valid = true;
    }
    return k;
}

void Player::Restore(const Kept& k) {
    ::MainFighter* fighter = MainFighter.Get();
    if (!fighter || !k.Valid) return;
    // Health is carried as a percentage because the new equipment may change MaxHearth: 200 of 400
    // is kept as 50 percent and becomes 300 when the maximum is 600.
    fighter->CurrentHearth = k.HpPercent * fighter->MaxHearth / 100.0f;
    fighter->SetCurrentBooster(k.Booster);
    fighter->UpdateUI();
}

bool Player::ChangeShip(int id) {
    const engine::GameObject* tpl = TemplateAt<::MainFighter>(PrefabMainFightter, id, "ship");
    // Nothing has been changed yet, so a bad id leaves the present ship in play.
    if (!tpl) {
        engine::Log::Error("Player: keeping ship {}", CurrentShip);
        return false;
    }
    const Kept kept = Remember();
    // SetUpPlayer looks up the saved level by CurrentShip, so the id is set first.
    CurrentShip = id;
    ::MainFighter* old = MainFighter.Get();
    // The new ship takes over the old one's place; the first ship starts at the Player's own
    // position.
    const glm::vec3 position = old ? old->transform().Position() : transform().Position();
    if (old) Remove(old->GetGameObject());
    engine::GameObject* made = engine::Instantiate(tpl, position, NO_ROTATION, &transform());
    MainFighter = made->GetComponent<::MainFighter>();

    SetUpPlayer();
    // Must follow SetUpPlayer, whose Reset call would otherwise come after the restored values.
    Restore(kept);

    if (MatchContext* match = MatchContext::Current()) match->UpdateAvatar(id);
    // The fighter's look follows the rank of that ship: the registry's skeleton for the rank,
    // or the shipped one when the scene's registry has none.
    ::MainFighter* fighter = MainFighter.Get();
    const Part* saved = SavedProfile().GetShipInfo(id);
    if (fighter && saved && !fighter->MainParts.empty() && fighter->MainParts[0]) {
        if (engine::SkeletonAnimation* skeleton = fighter->MainParts[0]->SkeletonAnimation.Get()) {
            const int rank = std::max(saved->Rank, 0);
            engine::SkeletonData* data = nullptr;
            ::PrefabController* prefabs = PrefabController::Instance();
            // The registry is indexed by rank; a rank past its end or an empty entry leads to the
            // loaded skeleton, whose path clamps the rank to 0..2.
            if (prefabs && static_cast<size_t>(rank) < prefabs->ShipsIngameAsset.size())
                data = prefabs->ShipsIngameAsset[static_cast<size_t>(rank)].Get();
            if (!data) data = engine::SkeletonData::Load(PartTemplates::ShipSkeletonPath(rank));
            if (data) skeleton->SetSkeletonData(data);
        }
    }
    return true;
}

bool Player::ChangeTinyShip(int id) {
    const engine::GameObject* tpl = TemplateAt<MainPart>(PrefabTinyShip, id, "wing ship");
    if (!tpl) {
        engine::Log::Error("Player: keeping wing ship {}", CurrentTinyShip);
        return false;
    }
    const Kept kept = Remember();
    CurrentTinyShip = id;
    ::MainFighter* fighter = MainFighter.Get();
    // Picks the first place available: the fighter's wing anchor, then the current wing, the
    // fighter, and at last the Player itself.
    auto anchor = [&](const engine::Ref<engine::Transform>& a, const engine::Ref<MainPart>& current) {
        if (a) return a->Position();
        if (current) return current->transform().Position();
        return fighter ? fighter->transform().Position() : transform().Position();
    };
    // Both places are found before the old wings are removed, as these may serve as the fallback.
    const glm::vec3 left = anchor(fighter ? fighter->TinyL : engine::Ref<engine::Transform>(), TinyL);
    const glm::vec3 right = anchor(fighter ? fighter->TinyR : engine::Ref<engine::Transform>(), TinyR);
    if (TinyL) Remove(TinyL->GetGameObject());
    if (TinyR) Remove(TinyR->GetGameObject());
    MainPart* l = engine::Instantiate(tpl, left, NO_ROTATION, &transform())->GetComponent<MainPart>();
    MainPart* r = engine::Instantiate(tpl, right, NO_ROTATION, &transform())->GetComponent<MainPart>();
    TinyL = l;
    TinyR = r;

    // The right wing is the left one mirrored.
    if (engine::SkeletonAnimation* skeleton = r->SkeletonAnimation.Get()) {
        engine::Transform& t = skeleton->transform();
        const glm::vec3 s = t.LocalScale();
        // Only the sign of x flips, so the authored size stays: a scale of 0.5 becomes -0.5.
        t.SetLocalScale({-s.x, s.y, s.z});
    }
    const Part* saved = SavedProfile().GetTinyInfo(id);
    if (id == 5) {
        l->transform().SetEulerAngles({0, 0, -15});
        r->transform().SetEulerAngles({0, 0, 15});
    }
    // Applies from level 10. The wings were just instantiated, so the 0.5 comes off once per wing:
    // an AttackSpeed of 2 becomes 1.5.
    if (id == 3 && saved && saved->Level > 9) {
        for (MainPart* wing : {l, r}) {
            if (RandomRotate* swing = wing->GetComponent<RandomRotate>()) swing->Speed = 0.2f;
            wing->PartInfo.AttackSpeed -= 0.5f;
        }
    }
    // Without a saved entry the wings fall back to level 0 and rank 0. This is set before
    // SetUpPlayer so that the values are in place when the fighter resets.
    for (MainPart* wing : {l, r}) {
        wing->PartLevel = saved ? saved->Level : 0;
        wing->PartRank = saved ? saved->Rank : 0;
    }

    SetUpPlayer();
    Restore(kept);

    if (saved)
        for (MainPart* wing : {l, r})
            if (engine::SkeletonAnimation* skeleton = wing->SkeletonAnimation.Get())
                skeleton->SetSkin(saved->GetNameSkin(saved->Rank));
    return true;
}

bool Player::ChangePowercore(int id) {
    const engine::GameObject* tpl = TemplateAt<::PowerCore>(PrefabPowercore, id, "power core");
    if (!tpl) {
        engine::Log::Error("Player: keeping power core {}", CurrentPowerCore);
        return false;
    }
    const Kept kept = Remember();
    CurrentPowerCore = id;
    ::MainFighter* fighter = MainFighter.Get();
    const glm::vec3 position = fighter ? fighter->transform().Position() : transform().Position();
    if (PowerCore) Remove(PowerCore->GetGameObject());
    ::PowerCore* core =
        engine::Instantiate(tpl, position, NO_ROTATION, &transform())->GetComponent<::PowerCore>();
    PowerCore = core;
    // Without a saved entry the core keeps its template's level and rank.
    if (const Part* saved = SavedProfile().GetPowerCoreInfo(id)) {
        core->PartLevel = saved->Level;
        core->PartRank = saved->Rank;
    }

    SetUpPlayer();
    Restore(kept);

    if (MatchContext* match = MatchContext::Current()) {
        match->SetSkillCooldownTime(0);
        match->SetBuffType(id);
    }
    return true;
}

void Player::AppearDrone(int id) {
    if (::Drone* current = Drone.Get())
        if (!current->IsDead) current->Dismiss();
    const engine::GameObject* tpl = TemplateAt<::Drone>(PrefabDrone, id, "drone");
    ::MainFighter* fighter = MainFighter.Get();
    if (!tpl || !fighter) return;
    // Created without a parent, unlike ship, wings and core, which hang under the Player.
    engine::GameObject* made = engine::Instantiate(tpl, fighter->transform().Position(), NO_ROTATION);
    Drone = made->GetComponent<::Drone>();
    Drone->Setup(fighter);
}

void Player::ExcRegenItem() {
    if (::MainFighter* fighter = MainFighter.Get()) fighter->AddPercentHp(20, true);
}

void Player::ExcAuraItem() {
    ::MainFighter* fighter = MainFighter.Get();
    if (!fighter) return;
    DataManager& data = DataManager::Instance();
    // A base of 6 plus the SUPER_TIME card total: cards worth 2 give 8.
    fighter->SetAura(6 + data.GetTotalBuffCard(CardType::SUPER_TIME));
    // Reached only when there is a fighter to take the aura, so a call without one is not counted.
    data.MatchData.NumUseSuperBooster += 1;
}

void Player::ActiveClearEnemy() {
    ::MainFighter* fighter = MainFighter.Get();
    const engine::GameObject* blast = ClearEnemyPrefab.Get();
    if (!fighter || !blast) return;
    engine::Instantiate(blast, fighter->transform().Position(), NO_ROTATION);
}
