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
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/PlayController.h"

#include <memory>
#include <string>

class PlayFieldTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;

    void SetUp() override {
        engine::PrefStore::Instance().Close();
        Preference::ResetInstance();
        Preference::Instance().DataGame = DataGame();
        Game().IsFirstTimeOpen = false;
        // The one-time hints pause the match; tests that want them set the flags again.
        Game().TutorialInfo.FirstDamaged = false;
        Game().TutorialInfo.FirstPowerUp = false;
        DataManager::Instance().ResetSession();
        engine::Random::InitState(12345);
        _world = std::make_unique<engine::World>();
        _world->NewScene("T");
        engine::Physics2D::Install(*_world);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->Tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        Pc = engine::GameObject::Create("PlayController")->AddComponent<PlayController>();
    }

    void TearDown() override {
        engine::Log::SetCapture(nullptr);
        _world.reset();
        DataManager::Instance().ResetSession();
        Preference::ResetInstance();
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
        const engine::GameObject* t = engine::Content::LoadPrefab("Prefabs/Ships/PlayerGroup");
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        Group = engine::Instantiate(t)->GetComponent<Player>();
        EXPECT_TRUE(Group->ChangeShip(ship));
        EXPECT_TRUE(Group->ChangeTinyShip(tiny));
        EXPECT_TRUE(Group->ChangePowercore(core));
        SetView(Group->MainFighter.Get());
        return Group;
    }
    MainFighter* Fighter() const { return Group ? Group->MainFighter.Get() : nullptr; }

    // A bare fighter with no parts, made in code (no template).
    MainFighter* MakeFighter(float hp) {
        if (!Group) Group = engine::GameObject::Create("Player")->AddComponent<Player>();
        engine::GameObject* g = engine::GameObject::Create("Fighter");
        g->transform().SetParent(&Group->transform(), false);
        g->AddComponent<PlayerMoving>();
        auto* f = g->AddComponent<MainFighter>();
        f->CharacterInfo.Hp = hp;
        f->CharacterInfo.CharacterType = CharacterType::SHIP;
        Group->MainFighter = f;
        f->PlayerMoving = g->GetComponent<PlayerMoving>();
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
    std::unique_ptr<engine::World> _world;
};
