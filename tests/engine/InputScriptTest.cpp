// Input scripts: the text format, the letterbox mapping, and the player feeding the input
// system so that an event of frame F is seen in frame F.
#include "engine/InputScript.h"
#include "engine/InputSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

TEST(InputScriptTest, ReadsEventsCommentsAndBlankLines) {
    // Covers what the reader must tolerate: comments on their own line or after an event, an empty
    // line, leading spaces, a "\r\n" ending, two events in one frame, and a last line without a
    // newline. Negative y is valid, since a tall screen shows space above the design frame.
    auto r = InputScript::Parse("# a tap on the play button\n"
                                "0 down 360 1100   # press\n"
                                "\n"
                                "   3 move 362.5 1000\r\n"
                                "3 up\n"
                                "10 down 0 1280\n"
                                "11 move 360 -140   # the top band of a tall phone");
    ASSERT_TRUE(r.Ok()) << r.Error;
    ASSERT_EQ(r.Events.size(), 5u);
    EXPECT_EQ(r.Events[0].Frame, 0);
    EXPECT_EQ(r.Events[0].Type, InputEvent::Kind::Down);
    EXPECT_EQ(r.Events[0].Position, glm::vec2(360, 1100));
    EXPECT_EQ(r.Events[1].Type, InputEvent::Kind::Move);
    EXPECT_FLOAT_EQ(r.Events[1].Position.x, 362.5f);
    EXPECT_EQ(r.Events[2].Type, InputEvent::Kind::Up);
    EXPECT_EQ(r.Events[3].Position, glm::vec2(0, 1280));
    EXPECT_EQ(InputScript::Format(r.Events[0]), "0 down 360 1100");
    EXPECT_EQ(InputScript::Format(r.Events[2]), "3 up");
}

TEST(InputScriptTest, AMalformedLineIsNamedAndNothingIsKept) {
    struct Case {
        const char* Text;
        int Line;
        const char* Says;
    };
    const Case cases[] = {
        {"0 down 1 1\nx down 1 1", 2, "not a frame number"},
        {"-1 up", 1, "not a frame number"},
        {"0 tap 1 1", 1, "unknown event 'tap'"},
        {"0 down 10", 1, "needs X and Y"},
        {"0 move 10 20 30", 1, "needs X and Y"},
        {"0 up 10 20", 1, "takes no position"},
        {"0 down ten 20", 1, "not a position"},
        {"# ok\n0 down 2361 20", 2, "far outside the 720 x 1280 frame"},
        {"0 down 10 -1400", 1, "far outside"},
        {"5 up\n4 up", 2, "frame order"},
        {"7", 1, "expected 'down X Y'"},
    };
    for (const Case& c : cases) {
        auto r = InputScript::Parse(c.Text);
        EXPECT_FALSE(r.Ok()) << c.Text;
        EXPECT_EQ(r.ErrorLine, c.Line) << c.Text;
        EXPECT_NE(r.Error.find("line " + std::to_string(c.Line) + ":"), std::string::npos) << r.Error;
        EXPECT_NE(r.Error.find(c.Says), std::string::npos) << r.Error;
        EXPECT_TRUE(r.Events.empty());
    }
    EXPECT_FALSE(InputScript::Load("/nonexistent/skyvane/script.txt").Ok());
}

TEST(InputScriptTest, DesignPixelsGoThroughTheLetterbox) {
    // The design frame itself: y flips, nothing scales.
    EXPECT_EQ(InputScript::DesignToScreen({0, 0}, {720, 1280}), glm::vec2(0, 1280));
    EXPECT_EQ(InputScript::DesignToScreen({360, 1280}, {720, 1280}), glm::vec2(360, 0));
    // A tall phone fits the width (1.5 px per design px) and centres the frame vertically.
    glm::vec2 tall = InputScript::DesignToScreen({0, 0}, {1080, 2340});
    EXPECT_FLOAT_EQ(tall.x, 0.0f);
    // The scale is 1080 / 720 = 1.5. The screen's middle is at 1170 and the frame reaches 640 *
    // 1.5 = 960 above it, so its top edge lies at 2130, leaving a band of 210 pixels.
    EXPECT_FLOAT_EQ(tall.y, 1170.0f + 640.0f * 1.5f);
    // A wide screen fits the height and centres the frame horizontally.
    glm::vec2 wide = InputScript::DesignToScreen({0, 640}, {1280, 1280});
    // The height limits the scale to 1, so the 720 wide frame has (1280 - 720) / 2 = 280 pixels
    // free on its left.
    EXPECT_FLOAT_EQ(wide.x, 640.0f - 360.0f);
    EXPECT_FLOAT_EQ(wide.y, 640.0f);
    for (glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1080, 2340), glm::vec2(1280, 1280)}) {
        glm::vec2 back = InputScript::ScreenToDesign(InputScript::DesignToScreen({123, 987}, screen), screen);
        EXPECT_NEAR(back.x, 123.0f, 1e-3f);
        EXPECT_NEAR(back.y, 987.0f, 1e-3f);
    }
}

TEST(InputScriptTest, EachEventIsSeenInItsOwnFrame) {
    // The screen size is static state, so it is saved here and put back at the end for the tests
    // that follow.
    const int savedW = Screen::Width(), savedH = Screen::Height();
    Screen::SetSize(720, 1280);
    World world;
    world.NewScene("T");
    InputSystem& input = InputSystem::Ensure(world);
    auto r = InputScript::Parse("0 down 100 200\n2 move 110 220\n4 up\n9 down 5 5\n");
    ASSERT_TRUE(r.Ok());
    // A run of 9 frames covers frames 0 to 8, so the event at frame 9 falls outside it; with 10
    // frames nothing is left over.
    EXPECT_EQ(InputScriptPlayer::CountPast(r.Events, 9), 1);
    EXPECT_EQ(InputScriptPlayer::CountPast(r.Events, 10), 0);
    // The world takes ownership of the player; the pointer kept here is valid as long as world is.
    auto* player = world.AddSystem(std::make_unique<InputScriptPlayer>(r.Events, world));

    std::vector<std::string> seen;
    for (int frame = 0; frame < 6; ++frame) {
        world.Step(1.0f / 60);
        const auto& touches = input.Touches();
        if (touches.empty()) {
            seen.push_back("-");
            continue;
        }
        const Touch& t = touches[0];
        // Indexed by the numeric value of the touch phase, so the order must follow the enum.
        const char* phase[] = {"began", "moved", "still", "ended"};
        seen.push_back(std::string(phase[static_cast<int>(t.Phase)]) + " " +
                       std::to_string(static_cast<int>(t.Position.x)) + "," +
                       std::to_string(static_cast<int>(t.Position.y)));
    }
    // y is flipped on the way to the screen: 1280 - 200 = 1080 and 1280 - 220 = 1060. Frames
    // without an event report the finger as still, and the release keeps its last position.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,1080", "still 100,1080", "moved 110,1060",
                                              "still 110,1060", "ended 110,1060", "-"}));
    // The loop ends after frame 5, so the event at frame 9 is still waiting.
    EXPECT_FALSE(player->Done());
    Screen::SetSize(savedW, savedH);
}

} // namespace

namespace {

TEST(InputScriptTest, TheRecorderWritesWhatThePlayerReadsBack) {
    const int savedW = Screen::Width(), savedH = Screen::Height();
    Screen::SetSize(1080, 2340);
    const auto file =
        std::filesystem::temp_directory_path() / ("skyvane_record_" + std::to_string(::getpid()) + ".txt");
    {
        // The world owns the recorder, and this inner scope destroys both before the file is read
        // back.
        World world;
        world.NewScene("T");
        InputInjector& in = InputSystem::Ensure(world).Injector();
        world.AddSystem(std::make_unique<InputRecorder>(file));
        world.Step(1.0f / 60); // frame 0: nothing
        // Moving without a button held leaves no line of its own; the position appears in the
        // "down" of the same frame.
        in.MoveMouse(InputScript::DesignToScreen({100, 200}, {1080, 2340}));
        in.MouseDown();
        world.Step(1.0f / 60); // frame 1: down
        world.Step(1.0f / 60); // frame 2: held still
        // A design y of -100 lands at 1170 + 740 * 1.5 = 2280, above the frame but still on the
        // 2340 high screen.
        in.MoveMouse(InputScript::DesignToScreen({150, -100}, {1080, 2340}));
        world.Step(1.0f / 60); // frame 3: moved into the top band
        in.MouseUp();
        world.Step(1.0f / 60); // frame 4: up
    }
    auto r = InputScript::Load(file);
    std::filesystem::remove(file);
    // The size is restored before the ASSERT below, which would leave the test on failure.
    Screen::SetSize(savedW, savedH);
    ASSERT_TRUE(r.Ok()) << r.Error;
    std::vector<std::string> lines;
    for (const InputEvent& e : r.Events)
        lines.push_back(InputScript::Format(e));
    // Frame numbers count from the recorder's first Step, so the idle frame 0 shifts the press to
    // 1. Frame 2, in which nothing changed, writes no line.
    EXPECT_EQ(lines, (std::vector<std::string>{"1 down 100 200", "3 move 150 -100", "4 up"}));
}

} // namespace
