/*
 * Plays a recorded run through two hooks: the frame tap takes up the record due for this frame and
 * returns its length, and the source tap overwrites live input with the held state. EndFrame
 * checks the digest before it moves the frame number on, as the recorder does when it stores one.
 */
#include "match/ReplayPlayer.h"

#include "engine/Application.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "match/ReplayRecorder.h"

void ReplayPlayer::Install(engine::World& world, engine::Application& app) {
    _app = &app;
    _length = _file.FirstLength;
    app.FrameTap = [this](float) {
        // The frame about to run takes up what was recorded for it.
        if (_next < _file.Frames.size() && _file.Frames[_next].Frame == _frame) {
            // A record holds changes only; what it leaves empty stays as held.
            const ReplayFrame& f = _file.Frames[_next++];
            if (f.Length) _length = *f.Length;
            for (int s = 0; s < 3; ++s)
                if (f.Sources[s]) _held[s] = *f.Sources[s];
        }
        return _length;
    };
    engine::InputSystem::Ensure(world).SourceTap = [this](int source, engine::RawInput& raw) {
        if (source >= 0 && source < 3) raw = _held[source];
    };
}

ReplayPlayer::~ReplayPlayer() {
    if (_app) _app->FrameTap = nullptr;
    // The input system goes with the same world, after which no frame runs.
}

void ReplayPlayer::EndFrame(engine::World&) {
    if ((_frame + 1) % ReplayFile::HASH_EVERY == 0) {
        // With HASH_EVERY at 60, frame 59 would check entry 0 and report second 1.
        const size_t i = (_frame + 1) / ReplayFile::HASH_EVERY - 1;
        if (!_desync && i < _file.Hashes.size() && _file.Hashes[i] != ReplayRecorder::StateHash(_frame)) {
            _desync = static_cast<uint32_t>(i + 1);
            engine::Log::Warning("replay: the state differs from the recording at second {} (frame {})",
                                 *_desync, _frame);
        }
    }
    ++_frame;
}
