#pragma once
// Plays a ReplayFile back: every input source reports what it reported in the recorded run, each
// frame lasts as long as it lasted, and every second the game's state digest is compared with the
// recorded one; the first second that differs is kept (a desync).
#include "app/ReplayFile.h"
#include "engine/System.h"

#include <cstdint>
#include <optional>

namespace engine {
class Application;
}

class ReplayPlayer : public engine::System {
public:
    // `desync` (which outlives the world) is told the first second that differs.
    ReplayPlayer(const ReplayFile& file, std::optional<uint32_t>& desync) : _file(file), _desync(desync) {}
    ~ReplayPlayer() override;
    void Install(engine::World& world, engine::Application& app);
    void EndFrame(engine::World& world) override;

    // The first second (1-based) whose state digest differs from the recorded one.
    std::optional<uint32_t> FirstDesync() const { return _desync; }
    uint32_t Frame() const { return _frame; }

private:
    const ReplayFile& _file;
    engine::Application* _app = nullptr;
    std::array<engine::RawInput, 3> _held{};
    float _length = 0;
    size_t _next = 0;
    uint32_t _frame = 0;
    std::optional<uint32_t>& _desync;
};
