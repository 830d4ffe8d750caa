#pragma once
// A headless play field built in code, shared by the combat and match tests and the benchmarks:
// a new scene with physics on a fresh save, then, in the order the caller asks for them, the
// main camera, the match controller and the player's group (a bare fighter made here, or the
// play scene's template). The screen is the default 720 x 1280 (100 pixels per unit, the origin
// at its centre, so the visible field is 7.2 x 12.8 units). Pair it with a FreshGame, which puts
// the save and the session back afterwards.
#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/PlayController.h"

#include <cstdint>
#include <string>

namespace testsupport {

constexpr float FRAME = 1.0f / 60;

class PlayField {
public:
    // A fresh document with the first launch behind it, a new rules' session and the random
    // sequence at `seed`; then a new active scene named `scene` in `world`, with physics.
    PlayField(engine::World& world, const std::string& scene, uint64_t seed) : World(world) {
        Preference::Instance().DataGame = DataGame();
        Preference::Instance().DataGame.IsFirstTimeOpen = false;
        DataManager::Instance().ResetSession();
        engine::Random::InitState(seed);
        World.NewScene(scene);
        engine::Physics2D::Install(World);
    }

    // "Main Camera", tagged so, ten units in front of the field.
    engine::Camera* AddMainCamera() {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->Tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        Camera = cam->AddComponent<engine::Camera>();
        return Camera;
    }

    // The match controller, already PLAYING when asked.
    PlayController* AddMatch(bool playing) {
        Match = engine::GameObject::Create("PlayController")->AddComponent<PlayController>();
        if (playing) Match->GameStatus = PlayController::Game_Status::PLAYING;
        return Match;
    }

    // A fighter made in code at `position` under the player's group (made on first use): no
    // parts, tagged "Player", moving by touch, with a round body of `bodyRadius` when above 0.
    // The match, when there is one, plays with it.
    MainFighter* AddBareFighter(glm::vec3 position = {0, 0, 0}, float bodyRadius = 0) {
        if (!Group) Group = engine::GameObject::Create("Player")->AddComponent<Player>();
        auto* ship = engine::GameObject::Create("Fighter");
        ship->Tag = "Player";
        ship->transform().SetParent(&Group->transform(), false);
        ship->transform().SetPosition(position);
        if (bodyRadius > 0) ship->AddComponent<engine::CircleCollider2D>()->Radius = bodyRadius;
        auto* moving = ship->AddComponent<PlayerMoving>();
        Fighter = ship->AddComponent<MainFighter>();
        Fighter->CharacterInfo.CharacterType = CharacterType::SHIP;
        Fighter->PlayerMoving = moving;
        Group->MainFighter = Fighter;
        if (Match) Match->Player = Group;
        return Fighter;
    }

    // The play scene's player group from its template; null when the template is missing.
    Player* LoadPlayerGroup() {
        const engine::GameObject* t = engine::Content::LoadPrefab("Prefabs/Ships/PlayerGroup");
        if (!t) return nullptr;
        Group = engine::Instantiate(t)->GetComponent<Player>();
        Fighter = Group ? Group->MainFighter.Get() : nullptr;
        if (Match) Match->Player = Group;
        return Group;
    }

    engine::World& World;
    engine::Camera* Camera = nullptr;
    PlayController* Match = nullptr;
    Player* Group = nullptr;
    MainFighter* Fighter = nullptr;
};

} // namespace testsupport
