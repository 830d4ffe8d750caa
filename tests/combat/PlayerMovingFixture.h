#pragma once
// A small play field for the movement, drone and match-controller tests: a 720 x 1280 screen
// (100 pixels per unit, the origin at its centre), the main camera with its controller, a
// match controller, the player's group with a bare fighter, and the full-screen touch catcher.
// Fingers are injected as on a phone. The document, the rules' selection and the time scale are
// put back afterwards (FreshGame).
#include "combat/Boundary.h"
#include "combat/CameraController.h"
#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputSystem.h"
#include "engine/Physics2D.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/PlayController.h"
#include "tests/support/FreshGame.h"
#include "tests/support/PlayField.h"

#include <gtest/gtest.h>

namespace fieldtest {

constexpr float DT = 1.0f / 60;

// World point -> screen pixels on the 720 x 1280 test screen.
inline glm::vec2 Screen(float x, float y) {
    return {360.0f + 100.0f * x, 640.0f + 100.0f * y};
}

struct PlayFieldFixture : ::testing::Test {
    testsupport::FreshGame fresh;
    engine::World world;
    engine::InputInjector* finger = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* cameraController = nullptr;
    PlayController* match = nullptr;
    Player* player = nullptr;
    MainFighter* fighter = nullptr;
    PlayerMoving* moving = nullptr;
    Boundary* boundary = nullptr;

    void SetUp() override {
        testsupport::PlayField field(world, "T", 99);
        finger = &engine::InputSystem::Ensure(world).Injector();

        camera = field.AddMainCamera();
        cameraController = camera->gameObject().AddComponent<CameraController>();

        auto* catcher = engine::GameObject::Create("Boundary");
        catcher->AddComponent<engine::BoxCollider2D>();
        boundary = catcher->AddComponent<Boundary>();

        match = field.AddMatch(false);
        fighter = field.AddBareFighter();
        player = field.Group;
        moving = fighter->PlayerMoving.Get();
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(DT);
    }
    glm::vec3 FighterAt() const { return fighter->transform().Position(); }
    static DataGame& Game() { return Preference::Instance().DataGame; }
};

} // namespace fieldtest
