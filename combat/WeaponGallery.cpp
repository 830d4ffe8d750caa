/*
 * Sets up a staged scene once, at start: the player's ship, wing ships and power core, then the
 * escorts, then the enemies found, with the authored choices and levels. Fighter and enemies are
 * made immortal so the display keeps running.
 */
#include "combat/WeaponGallery.h"

#include "combat/Enemy.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "combat/Player.h"
#include "combat/PowerCore.h"
#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"

#include <vector>

SKYVANE_REGISTER_COMPONENT(WeaponGallery);

void WeaponGallery::Visit(engine::FieldVisitor& v) {
    v.Field("Ship", Ship);
    v.Field("TinyShip", TinyShip);
    v.Field("PowerCore", PowerCore);
    v.Field("PartLevel", PartLevel);
    v.Field("Booster", Booster);
    v.Field("EnemyLevel", EnemyLevel);
    v.Field("Escorts", Escorts);
}

void WeaponGallery::Start() {
    MatchContext* match = MatchContext::Current();
    if (match) match->GameStatus = MatchContext::Game_Status::PLAYING;

    if (Player* player = engine::FindObjectOfType<Player>(true)) {
        // The ship is chosen before the fighter is read below, so the levels go to the parts of
        // the fighter in use after the change.
        player->ChangeShip(Ship);
        player->ChangeTinyShip(TinyShip);
        player->ChangePowercore(PowerCore);
        if (MainFighter* fighter = player->MainFighter.Get()) {
            for (auto& part : fighter->MainParts)
                if (MainPart* p = part.Get()) p->PartLevel = PartLevel;
            // The PowerCore field hides the class of that name here, hence the leading colons.
            if (::PowerCore* core = player->PowerCore.Get()) core->PartLevel = PartLevel;
            fighter->Reset(); // parts set up again at the new level; the extra gun shows from 10
            fighter->SetCurrentBooster(Booster);
            fighter->IsImmortal = true;
            for (auto& ref : Escorts)
                if (MainPart* escort = ref.Get()) {
                    // The level is set before Setup, as with the fighter's parts before Reset.
                    escort->PartLevel = PartLevel;
                    escort->Setup(fighter);
                }
        }
    }

    std::vector<Enemy*> enemies;
    engine::FindObjectsOfType(enemies);
    for (Enemy* enemy : enemies) {
        enemy->SetLevel(EnemyLevel);
        enemy->IsImmortal = true; // the moment lasts
        // Found enemies are entered in the match's list here; without a match they still get their
        // level.
        if (match) match->ListEnemy.emplace_back(enemy);
    }
}
