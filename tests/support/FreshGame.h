#pragma once
// The game's process-wide state, fresh for one test and put back when it ends: the save
// document is dropped (the next use loads it again from an empty in-memory preference store),
// the rules' session is new and the screen has its default size. (The time scale belongs to
// the world and goes with it.) Hold one as the fixture's first member, or as a local in a plain
// test: it is made before the test's world and goes after it, so nothing the world does on its
// way out leaks into the next test, and there is no tear-down half to forget.
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/PrefStore.h"
#include "engine/Screen.h"

namespace testsupport {

class FreshGame {
public:
    FreshGame() { Reset(); }
    ~FreshGame() { Reset(); }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    static void Reset() {
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        engine::PrefStore::Instance().SetFileOps(engine::PrefStore::RealFileOps());
        DataManager::Instance().ResetSession();
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    }
};

} // namespace testsupport
