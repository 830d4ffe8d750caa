#pragma once
// The game's process-wide state, fresh for one test and put back when it ends: the save
// document is dropped (the next use loads it again from an empty in-memory preference store),
// the rules' session is new, the rules' tables are their own imported copies again (a test may
// lend the service a table of its own, which is gone once the test is), the screen has its
// default size, and the log's capture and level are what they were before. (The time scale
// belongs to the world and goes with it.) Hold one as the fixture's first member, or as a local
// in a plain test: it is made before the test's world and goes after it, so nothing the world
// does on its way out leaks into the next test, and there is no tear-down half to forget.
#include "app/SoundLevels.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Screen.h"

#include <string>

namespace testsupport {

class FreshGame {
public:
    FreshGame() { Reset(); }
    ~FreshGame() {
        Reset();
        engine::Log::SetCapture(_capture);
        engine::Log::SetMinLevel(_level);
    }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    static void Reset() {
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        engine::PrefStore::Instance().SetFileOps(engine::PrefStore::RealFileOps());
        DataManager::Instance().ResetSession();
        SoundLevels::Reset();
        DataManager::Instance().UseImportedTables();
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    }

private:
    std::string* _capture = engine::Log::Capture();
    engine::LogLevel _level = engine::Log::MinLevel();
};

} // namespace testsupport
