#pragma once
// Input scripts: a finger driven from a text file, one event a line, so a session can be
// replayed exactly (bots, tests, demos), and the recorder that writes such a file from a
// session in a window.
//
//   # comment                 (a '#' starts a comment anywhere on a line)
//   0 down 360 1100           FRAME down X Y
//   12 move 360 900           FRAME move X Y
//   20 up                     FRAME up
//
// FRAME counts the frames from 0 at start-up; X and Y are pixels of the 720 x 1280 design
// frame (origin top left, y down), placed on the real screen through the same letterbox as
// the UI: scaled to fit, centred. On a screen taller or wider than 9:16 the bands beyond the
// frame are reached with coordinates outside it (y below 0 or above 1280 on a tall phone).
// An event of frame F is seen by the game in frame F.
#include "engine/System.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputEvent {
    enum class Kind { Down, Move, Up };
    int64_t Frame = 0;
    Kind Type = Kind::Down;
    glm::vec2 Position{0.0f}; // design pixels, y down (unused by Up)
};

class InputScript {
public:
    static constexpr float DESIGN_WIDTH = 720.0f;
    static constexpr float DESIGN_HEIGHT = 1280.0f;
    // How far from the frame's centre a position may lie (beyond any real screen's bands).
    static constexpr float MAX_REACH = 2000.0f;

    struct Result {
        std::vector<InputEvent> Events; // in frame order (stable for one frame)
        std::string Error;              // "line N: ..." when the text is malformed
        int ErrorLine = 0;
        bool Ok() const { return Error.empty(); }
    };
    static Result Parse(std::string_view text);
    static Result Load(const std::filesystem::path& file);
    // One event as a line of the script, without the newline.
    static std::string Format(const InputEvent& event);

    // Design pixels (y down) to screen pixels (y up) and back, for a screen of `screen` pixels.
    static glm::vec2 DesignToScreen(glm::vec2 design, glm::vec2 screen);
    static glm::vec2 ScreenToDesign(glm::vec2 pixels, glm::vec2 screen);
};

// Plays a script through the input injector: each event reaches the input system at the
// start of its frame, exactly as a finger on the glass would.
class InputScriptPlayer : public System {
public:
    // A finger id of its own, apart from the window's and the autopilot's.
    static constexpr int64_t FINGER = 7002;

    InputScriptPlayer(std::vector<InputEvent> events, World& world);

    void EndFrame(World& world) override;

    // Events whose frame lies at or beyond `frames` (they will never play).
    static int CountPast(const std::vector<InputEvent>& events, int64_t frames);
    int64_t Frame() const { return _frame; }
    bool Done() const { return _next >= _events.size(); }

private:
    void Feed(World& world, int64_t frame);

    std::vector<InputEvent> _events;
    size_t _next = 0;
    int64_t _frame = 0; // the frame about to run
};

// Writes the primary pointer (mouse or first finger) of every frame as script lines.
class InputRecorder : public System {
public:
    explicit InputRecorder(std::filesystem::path file);
    ~InputRecorder() override;

    bool IsOpen() const { return _out.is_open(); }
    void BeginFrame(World& world) override;

private:
    std::filesystem::path _file;
    std::ofstream _out;
    int64_t _frame = 0;
    bool _down = false;
    glm::vec2 _last{0.0f};
};

} // namespace engine
