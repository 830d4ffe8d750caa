#pragma once
// The shipped game booted headless onto its "Main" scene from a save of the test's choosing,
// with the wall clock pinned: the home screens and dialogs as a player meets them.
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "data/SaveXml.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/RenderSystem.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/FreshGame.h"
#include "ui/DialogManager.h"
#include "ui/GameState.h"
#include "ui/MainController.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace mainscene {

inline const DateTime CLOCK(2026, 5, 2, 18, 0, 0);

struct MainScene : ::testing::Test {
    testsupport::FreshGame fresh; // first: the tables a test lends go back after the world
    std::unique_ptr<engine::World> world;
    std::string log;
    engine::LogLevel _level = engine::LogLevel::Info;

    void SetUp() override {
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        DataManager::Instance().ResetSession();
        GameClock::SetNow(CLOCK);
        engine::Log::SetCapture(&log);
        _level = engine::Log::MinLevel();
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
        engine::Random::InitState(3);
    }
    void TearDown() override {
        if (world) engine::Time::SetTimeScale(1.0f);
        world.reset();
        engine::Log::SetCapture(nullptr);
        engine::Log::SetMinLevel(_level);
        GameClock::UseSystemClock();
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        DataManager::Instance().ResetSession();
    }

    // Boots "Load" on a save past the tutorial (shaped by `edit`) and runs until "Main" is open.
    void Boot(const std::function<void(DataGame&)>& edit = {}) {
        DataGame game;
        game.IsFirstTimeOpen = false;
        if (edit) edit(game);
        engine::PrefStore::Instance().SetString(Preference::DATA, SaveXml::Write(game));
        world = std::make_unique<engine::World>();
        // With SKYVANE_SHOT_DIR set, Shot() keeps what the player sees there, at 720 x 1280 or
        // at SKYVANE_SHOT_SIZE (e.g. 1080x2340, a tall phone).
        if (std::getenv("SKYVANE_SHOT_DIR")) {
            int w = 720, h = 1280;
            if (const char* size = std::getenv("SKYVANE_SHOT_SIZE"))
                if (std::sscanf(size, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) w = 720, h = 1280;
            world->AddSystem(
                std::make_unique<engine::RenderSystem>(engine::RenderDevice::CreateOffscreen(w, h)));
        }
        ASSERT_TRUE(world->LoadScene("Load"));
        ASSERT_TRUE(RunUntilOpen("Main"));
    }
    // Draws the next frame into SKYVANE_SHOT_DIR/name, when that is set.
    void Shot(const char* name) {
        const char* dir = std::getenv("SKYVANE_SHOT_DIR");
        if (!dir) return;
        Step();
        auto* render = world->GetSystem<engine::RenderSystem>();
        ASSERT_NE(render, nullptr);
        EXPECT_TRUE(render->Device()->SavePng((std::filesystem::path(dir) / name).string()));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Step(1.0f / 60.0f);
    }
    // Steps until the scene is open and its loading screen gone (at most 10 s).
    bool RunUntilOpen(const std::string& scene) {
        for (int i = 0; i < 600; ++i) {
            Step();
            if (world->ActiveScene().Name() == scene && !ScreenManager::IsLoadScreen) {
                Step(2);
                return true;
            }
        }
        return false;
    }
    MainController* Main() const { return GameState::MainController(); }
    static DataGame& Game() { return Preference::Instance().DataGame; }
    static Profile& Player() { return Game().PlayerProfile; }
    static DataManager& Rules() { return DataManager::Instance(); }
    static DialogManager* Dialogs() { return GameController::DialogManager.Get(); }
    static bool Shown(const engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }
    static bool Shown(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }
};

} // namespace mainscene
