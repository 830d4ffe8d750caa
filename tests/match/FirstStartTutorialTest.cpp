// The first start played from the Load scene by tests/scripts/first_start_drag.txt: the finger
// steers under the pilot's first bubble and keeps steering after it goes, every tutorial line
// stands whole before it is taken away, and the first lift brings the slow-motion line.
#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "data/TextData.h"
#include "engine/GameObject.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/PlayController.h"
#include "ui/DialogManager.h"
#include "ui/DialogPlayerSaid.h"
#include "ui/TextTalk.h"

#include "app/GameController.h"
#include "tests/support/ScriptedShell.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int FRAMES = 1000;

// What the player sees each frame: the bubble's line (if it is up), whether it is out whole,
// and where the fighter is.
struct Moment {
    std::string Line;
    bool Whole = false;
    std::optional<float> FighterX;
    float TimeScale = 1.0f;
};

class Watcher : public engine::System {
public:
    std::vector<Moment> Frames;
    void EndFrame(engine::World&) override {
        Moment m;
        m.TimeScale = engine::Time::timeScale();
        if (DialogManager* dialogs = GameController::DialogManager.Get())
            if (DialogPlayerSaid* said = dialogs->DialogPlayerSaid();
                said && said->gameObject().ActiveSelf()) {
                m.Line = said->Said();
                const TextTalk* talk = said->TextTalk.Get();
                m.Whole = talk && talk->Content() == said->Said() && talk->IsComplete();
            }
        if (PlayController* match = PlayController::Instance())
            if (Player* player = match->Player.Get())
                if (MainFighter* fighter = player->MainFighter.Get())
                    m.FighterX = fighter->transform().Position().x;
        Frames.push_back(m);
    }
};

TEST(FirstStartTutorial, TheFingerSteersUnderTheFirstBubbleAndEveryLineIsReadWhole) {
    testsupport::ScriptedShell shell;
    shell.Save(DataGame()); // a new player: the tutorial match comes first
    ASSERT_TRUE(shell.Load("first_start_drag.txt", FRAMES));
    engine::World world;
    Watcher* watch = nullptr;
    ASSERT_TRUE(shell.Play(world, DateTime(2026, 5, 2, 18, 0, 0),
                           [&](engine::World& w) { watch = w.AddSystem(std::make_unique<Watcher>()); }));
    const auto& f = watch->Frames;
    ASSERT_EQ(f.size(), static_cast<size_t>(FRAMES));

    // The press lands while the first bubble asks for it, and the fighter follows at once
    // (x is the finger's: 100 design pixels a unit from the middle).
    ASSERT_EQ(f[200].Line, TextData::GUIDE1) << shell.LogTail();
    ASSERT_TRUE(f[199].FighterX && f[260].FighterX);
    EXPECT_NEAR(*f[199].FighterX, 0.0f, 0.3f);
    EXPECT_EQ(f[260].Line, TextData::GUIDE1) << "still under the bubble";
    EXPECT_NEAR(*f[260].FighterX, -2.0f, 0.2f);

    // The first line stands whole for the reading time before it goes, and goes before the
    // finger moves on.
    int whole = -1, gone = -1;
    for (int i = 200; i < FRAMES && gone < 0; ++i) {
        if (whole < 0 && f[i].Whole) whole = i;
        if (f[i].Line != TextData::GUIDE1) gone = i;
    }
    ASSERT_GE(whole, 0) << "the first line was never out whole";
    ASSERT_GT(gone, whole) << "the first line never went";
    EXPECT_GE(gone - whole, static_cast<int>(DialogPlayerSaid::READ_TIME * 60.0f));
    ASSERT_LT(gone, 900);

    // The finger held down across the bubble's end goes on steering.
    ASSERT_TRUE(f[950].FighterX);
    EXPECT_NEAR(*f[950].FighterX, 2.0f, 0.2f);
    EXPECT_FLOAT_EQ(f[950].TimeScale, 1.0f);

    // The first lift slows time, and the pilot says why.
    EXPECT_FLOAT_EQ(f[970].TimeScale, 0.1f);
    EXPECT_EQ(f[970].Line, TextData::GUIDE_SLOW);
}

} // namespace
