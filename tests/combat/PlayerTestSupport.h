#pragma once
// A headless play field for the ship and character tests: a fresh save document, a match
// controller that is PLAYING, a player group whose fighter sees the rectangle (-3.6, -6.4) to
// (3.6, 6.4), and helpers that build characters and parts in code.
#include <gtest/gtest.h>

#include "combat/Character.h"
#include "combat/CharacterPart.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/PlayController.h"
#include "tests/support/FreshGame.h"
#include "tests/support/PlayField.h"

#include <memory>
#include <string>

class PlayFieldTest : public ::testing::Test {
protected:
    static constexpr float FRAME = testsupport::FRAME;

    void SetUp() override {
        _world = std::make_unique<engine::World>();
        _field = std::make_unique<testsupport::PlayField>(*_world, "T", 12345);
        // The one-time hints pause the match; tests that want them set the flags again.
        Game().TutorialInfo.FirstDamaged = false;
        Game().TutorialInfo.FirstPowerUp = false;
        _field->AddMainCamera();
        Pc = _field->AddMatch(false);
    }

    void TearDown() override {
        engine::Log::SetCapture(nullptr);
        _field.reset();
        _world.reset();
    }

    static DataGame& Game() { return Preference::Instance().DataGame; }
    static Profile& Saved() { return Game().PlayerProfile; }

    // Frames of the world; the fighter's view is put back after each (its movement works the
    // view out from the camera at start).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _world->Step(FRAME);
            if (MainFighter* f = Fighter()) SetView(f);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }

    // The fighter's view decides what is "inside the camera".
    static void SetView(MainFighter* fighter) {
        Borders& b = fighter->PlayerMoving->RealBorders;
        b.MinX = -3.6f;
        b.MaxX = 3.6f;
        b.MinY = -6.4f;
        b.MaxY = 6.4f;
    }

    // The player group of the play scene, from its template, flying `ship`, `tiny`, `core`.
    Player* LoadGroup(int ship = 0, int tiny = 0, int core = 0) {
        Group = _field->LoadPlayerGroup();
        EXPECT_NE(Group, nullptr);
        if (!Group) return nullptr;
        EXPECT_TRUE(Group->ChangeShip(ship));
        EXPECT_TRUE(Group->ChangeTinyShip(tiny));
        EXPECT_TRUE(Group->ChangePowercore(core));
        SetView(Group->MainFighter.Get());
        return Group;
    }
    MainFighter* Fighter() const { return Group ? Group->MainFighter.Get() : nullptr; }

    // A bare fighter with no parts, made in code (no template).
    MainFighter* MakeFighter(float hp) {
        _field->Group = Group;
        MainFighter* f = _field->AddBareFighter();
        Group = _field->Group;
        f->CharacterInfo.Hp = hp;
        SetView(f);
        f->Reset();
        return f;
    }

    // A character (an enemy-like body) at `position` with `hp` of its own.
    template <class T = Character> T* MakeCharacter(float hp, glm::vec3 position = {0, 0, 0}) {
        engine::GameObject* g = engine::GameObject::Create("Character");
        g->transform().SetPosition(position);
        auto* c = g->AddComponent<T>();
        c->CharacterInfo.Hp = hp;
        c->CharacterInfo.CharacterType = CharacterType::ENEMY_SMALL;
        c->Reset();
        return c;
    }

    // A part with `hp` points under `owner`, listed in its MainParts.
    template <class T = MainPart> T* AddPart(Character* owner, int hp, glm::vec3 local = {0, 0, 0}) {
        engine::GameObject* g = engine::GameObject::Create("Part");
        g->transform().SetParent(&owner->transform(), false);
        g->transform().SetLocalPosition(local);
        auto* p = g->AddComponent<T>();
        p->PartInfo.Hp = hp;
        owner->MainParts.push_back(p);
        return p;
    }

    PlayController* Pc = nullptr;
    Player* Group = nullptr;

private:
    testsupport::FreshGame _fresh;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<testsupport::PlayField> _field;
};
