#pragma once
// The whole game played from its first scene by a file of tests/scripts, headless, as a player
// would: a save document to start from, a fixed wall clock, the script's pointer events frame by
// frame and the log captured. The process-wide state is fresh before and put back after
// (FreshGame). Make one before the test's world, so the world goes first.
#include "app/WallClock.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "data/SaveXml.h"
#include "engine/Content.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "tests/support/FreshGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace testsupport {

class ScriptedShell {
public:
    ScriptedShell() { engine::Log::SetCapture(&Log); }
    ~ScriptedShell() {
        engine::Log::SetCapture(nullptr);
        GameClock::UseSystemClock();
    }
    ScriptedShell(const ScriptedShell&) = delete;
    ScriptedShell& operator=(const ScriptedShell&) = delete;

    // The document the game finds when it starts.
    static void Save(const DataGame& start) {
        engine::PrefStore::Instance().SetString(Preference::DATA, SaveXml::Write(start));
    }

    // Reads tests/scripts/<name>; a script that does not read, or has events past the frames the
    // test plays (they would never be played), fails the test.
    ::testing::AssertionResult Load(const char* name, int frames) {
        auto result = engine::InputScript::Load(engine::Content::Root() / ".." / "tests" / "scripts" / name);
        if (!result.Ok()) return ::testing::AssertionFailure() << name << ": " << result.Error;
        const int past = engine::InputScriptPlayer::CountPast(result.Events, frames);
        if (past != 0)
            return ::testing::AssertionFailure()
                   << name << ": " << past << " event(s) after frame " << frames;
        _events = std::move(result.Events);
        _frames = frames;
        return ::testing::AssertionSuccess();
    }

    // Starts the game in `world` (seed 1, the clock standing at `clock`, the loaded script
    // playing) and steps it through the script's frames. `addSystems` adds what else the test
    // wants running (an autopilot), after the clock and the script.
    ::testing::AssertionResult Play(engine::World& world, const DateTime& clock,
                                    const std::function<void(engine::World&)>& addSystems = {}) {
        engine::Random::InitState(1);
        world.AddSystem(std::make_unique<WallClock>(clock));
        world.AddSystem(std::make_unique<engine::InputScriptPlayer>(_events, world));
        if (addSystems) addSystems(world);
        if (!world.LoadScene("Load")) return ::testing::AssertionFailure() << "the Load scene did not load";
        for (int i = 0; i < _frames; ++i)
            world.Step(1.0f / 60.0f);
        return ::testing::AssertionSuccess();
    }

    // The end of the log, for failure messages.
    std::string LogTail(size_t length = 3000) const {
        return Log.substr(Log.size() > length ? Log.size() - length : 0);
    }

    // The document as the game last saved it.
    static SaveXml::ReadResult Saved() {
        return SaveXml::Read(engine::PrefStore::Instance().GetString(Preference::DATA));
    }

    std::string Log;

private:
    FreshGame _fresh;
    std::vector<engine::InputEvent> _events;
    int _frames = 0;
};

} // namespace testsupport
