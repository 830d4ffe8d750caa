/*
 * Turns script text into pointer events, plays them through the input injector and records a live
 * session in the same format. Parse yields events in frame order, and Feed relies on that order to
 * stop at the first later one. The player feeds a frame's events before that frame begins: frame 0
 * in the constructor, later ones from EndFrame. The recorder works from the input system's merged
 * state and writes a line only when the pointer goes down, moves or lifts.
 */
#include "engine/InputScript.h"

#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <sstream>

namespace engine {

namespace {

// The words are views into the line, so they are good only while the script text lives. A '\r'
// counts as a blank, which lets files with Windows line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseInt(std::string_view word, int64_t& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word has to be used up: '12x' stops at the x and fails, as does a number too large
    // for 64 bits.
    return ec == std::errc() && end == word.data() + word.size();
}

bool ParseCoordinate(std::string_view word, float& out) {
    // Whole or decimal pixels; from_chars for floats is not everywhere, so strtof on a copy.
    std::string copy(word);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    // strtof also accepts 'inf' and 'nan'. They are turned down here because a NaN would slip
    // through the distance check in Parse.
    return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out);
}

} // namespace

InputScript::Result InputScript::Parse(std::string_view text) {
    Result result;
    int lineNumber = 0;
    int64_t lastFrame = -1;
    // Events read so far are dropped, so a failed parse does not leave half a script to play.
    auto fail = [&](const std::string& why) {
        result.Error = fmt::format("line {}: {}", lineNumber, why);
        result.ErrorLine = lineNumber;
        result.Events.clear();
        return result;
    };
    size_t pos = 0;
    // With <=, a text that ends in a newline gets one more, empty line and an empty text gets one
    // pass; both leave at the break below without an error.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> w = Words(line);
        if (w.empty()) {
            if (eol == text.size()) break;
            continue;
        }
        InputEvent e;
        if (!ParseInt(w[0], e.Frame) || e.Frame < 0)
            return fail(fmt::format("'{}' is not a frame number (a whole number from 0)", w[0]));
        // Equal frames pass: one frame may hold several events, kept in file order.
        if (e.Frame < lastFrame)
            return fail(fmt::format("frame {} comes after frame {}: events must be in frame order", e.Frame,
                                    lastFrame));
        if (w.size() < 2) return fail("expected 'down X Y', 'move X Y' or 'up' after the frame");
        if (w[1] == "up") {
            e.Type = InputEvent::Kind::Up;
            if (w.size() != 2) return fail("'up' takes no position");
        } else if (w[1] == "down" || w[1] == "move") {
            e.Type = w[1] == "down" ? InputEvent::Kind::Down : InputEvent::Kind::Move;
            if (w.size() != 4) return fail(fmt::format("'{}' needs X and Y", w[1]));
            if (!ParseCoordinate(w[2], e.Position.x) || !ParseCoordinate(w[3], e.Position.y))
                return fail(fmt::format("'{} {}' is not a position in pixels", w[2], w[3]));
            // Beyond the frame lie the extra bands of a taller or wider screen; further out is a typo.
            if (std::fabs(e.Position.x - DESIGN_WIDTH / 2) > MAX_REACH ||
                std::fabs(e.Position.y - DESIGN_HEIGHT / 2) > MAX_REACH)
                return fail(fmt::format("position {} {} is far outside the 720 x 1280 frame", w[2], w[3]));
        } else {
            return fail(fmt::format("unknown event '{}' (down, move or up)", w[1]));
        }
        lastFrame = e.Frame;
        result.Events.push_back(e);
        if (eol == text.size()) break;
    }
    return result;
}

InputScript::Result InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Result r;
        r.Error = fmt::format("{} cannot be read", file.string());
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// Positions are rounded to whole pixels, so a replayed one can be off by up to half a design pixel
// on each axis.
std::string InputScript::Format(const InputEvent& event) {
    switch (event.Type) {
    case InputEvent::Kind::Up:
        return fmt::format("{} up", event.Frame);
    case InputEvent::Kind::Down:
        return fmt::format("{} down {} {}", event.Frame, std::lround(event.Position.x),
                           std::lround(event.Position.y));
    case InputEvent::Kind::Move:
        return fmt::format("{} move {} {}", event.Frame, std::lround(event.Position.x),
                           std::lround(event.Position.y));
    }
    return {};
}

// Offsets are measured from the centre, and the minus on y flips the axis. With a scale of 2 on a
// 1440 x 2560 screen, design (360, 1100) gives x = 720 and y = 1280 - (1100 - 640) * 2 = 360.
glm::vec2 InputScript::DesignToScreen(glm::vec2 design, glm::vec2 screen) {
    const float s = Canvas::ScaleFactor(screen);
    const glm::vec2 centre = screen * 0.5f;
    return {centre.x + (design.x - DESIGN_WIDTH * 0.5f) * s,
            centre.y - (design.y - DESIGN_HEIGHT * 0.5f) * s};
}

glm::vec2 InputScript::ScreenToDesign(glm::vec2 pixels, glm::vec2 screen) {
    const float s = Canvas::ScaleFactor(screen);
    const glm::vec2 centre = screen * 0.5f;
    return {DESIGN_WIDTH * 0.5f + (pixels.x - centre.x) / s,
            DESIGN_HEIGHT * 0.5f - (pixels.y - centre.y) / s};
}

// --- Player ----------------------------------------------------------------------------------

InputScriptPlayer::InputScriptPlayer(std::vector<InputEvent> events, World& world)
    : _events(std::move(events)) {
    // Frame 0's events are in place before the first frame reads its input.
    Feed(world, 0);
}

// Frames count from 0, so a run of 10 frames plays 0 to 9 and an event at frame 10 is counted.
int InputScriptPlayer::CountPast(const std::vector<InputEvent>& events, int64_t frames) {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [frames](const InputEvent& e) { return e.Frame >= frames; }));
}

void InputScriptPlayer::EndFrame(World& world) {
    // The counter moves first, so the events fed are those of the frame about to run and wait in
    // the injector for its next read.
    ++_frame;
    Feed(world, _frame);
}

void InputScriptPlayer::Feed(World& world, int64_t frame) {
    InputInjector& in = InputSystem::Ensure(world).Injector();
    const glm::vec2 screen = Screen::Size();
    // _next only moves forward, so an event is fed once, and all events of one frame go in
    // together.
    for (; _next < _events.size() && _events[_next].Frame <= frame; ++_next) {
        const InputEvent& e = _events[_next];
        switch (e.Type) {
        case InputEvent::Kind::Down:
            if (in.IsDown(FINGER)) in.Release(FINGER);
            in.Press(InputScript::DesignToScreen(e.Position, screen), FINGER);
            break;
        case InputEvent::Kind::Move:
            // A move with no finger down starts a touch at that point instead of being lost.
            if (in.IsDown(FINGER))
                in.Move(InputScript::DesignToScreen(e.Position, screen), FINGER);
            else
                in.Press(InputScript::DesignToScreen(e.Position, screen), FINGER);
            break;
        case InputEvent::Kind::Up:
            if (in.IsDown(FINGER)) in.Release(FINGER);
            break;
        }
    }
}

// --- Recorder --------------------------------------------------------------------------------

InputRecorder::InputRecorder(std::filesystem::path file) : _file(std::move(file)) {
    _out.open(_file, std::ios::binary | std::ios::trunc);
    if (_out)
        _out << "# Skyvane input script: FRAME down X Y | FRAME move X Y | FRAME up (720 x 1280 frame)\n";
}

InputRecorder::~InputRecorder() {
    if (_out.is_open()) {
        // Closes a touch still held at the end. _frame is already one past the last recorded
        // frame: after frames 0 to 4 this writes '5 up'.
        if (_down) _out << InputScript::Format({_frame, InputEvent::Kind::Up, {}}) << '\n';
        // Flushing first brings out write errors that the buffer would still hide from the check
        // below.
        _out.flush();
        if (!_out) Log::Error("--record {}: the script could not be written", _file.string());
    }
}

void InputRecorder::BeginFrame(World& world) {
    // Runs after the input system (added later), so it sees what this frame's input is.
    const int64_t frame = _frame++;
    if (!_out.is_open()) return;
    InputSystem& input = InputSystem::Ensure(world);
    const bool down = input.GetMouseButton(0);
    const glm::vec2 design = InputScript::ScreenToDesign(input.MousePosition(), Screen::Size());
    // The bands of a taller or wider screen lie outside the frame; the window's edge is the limit.
    const glm::vec2 centre(InputScript::DESIGN_WIDTH / 2, InputScript::DESIGN_HEIGHT / 2);
    // These are the limits Parse checks, x from -1640 to 2360 and y from -1360 to 2640, so a
    // recorded position is not refused on replay.
    const glm::vec2 clamped =
        glm::clamp(design, centre - InputScript::MAX_REACH, centre + InputScript::MAX_REACH);
    if (down && !_down) {
        _out << InputScript::Format({frame, InputEvent::Kind::Down, clamped}) << '\n';
        _last = clamped;
    } else if (down && glm::round(clamped) != glm::round(_last)) {
        // Positions are compared as they will be written: 100.2 to 100.4 gives no line, 100.6
        // gives 101. _last changes only with a written line, so slow drift still adds up to a
        // move.
        _out << InputScript::Format({frame, InputEvent::Kind::Move, clamped}) << '\n';
        _last = clamped;
    } else if (!down && _down) {
        _out << InputScript::Format({frame, InputEvent::Kind::Up, {}}) << '\n';
    }
    _down = down;
}

} // namespace engine
