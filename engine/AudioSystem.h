#pragma once
// The world's sound output on SDL2_mixer: one-shots on mixer channels (grown on demand, so
// every request in a frame plays) and one streamed loop (music).
//
// Outputs:
//   Device   - the system's audio device; without one it falls back to Silent.
//   Silent   - SDL's dummy driver: everything is decoded and mixed, nothing is heard
//              (headless runs, tests).
//   None     - no mixer at all; voices are only kept as bookkeeping and end after the
//              clip's length in real time. Also the fallback when even Silent cannot open.
// Whatever the output, the calls behave the same and never report an error to the game.
//
// While the world is paused (the window lost focus) the mixer is paused too, sounds started
// meanwhile included, and resumes with the world.
//
// The system owns SDL's audio subsystem while it lives; only one system holds the mixer at
// a time (a second one runs with output None).
#include "engine/System.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip;

class AudioSystem : public System {
public:
    enum class Output { Device, Silent, None };

    // A playing sound; stale once its channel was reused.
    struct Voice {
        int Channel = -1;
        uint64_t Serial = 0;
        explicit operator bool() const { return Serial != 0; }
    };

    static constexpr int INITIAL_CHANNELS = 32;
    static constexpr int MAX_CHANNELS = 1024;
    static constexpr int MIX_FREQUENCY = 44100;

    explicit AudioSystem(Output output = Output::Device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The world's system, or null.
    static AudioSystem* Current();

    // What it ended up with (Device may have become Silent or None).
    Output GetOutput() const { return _output; }
    bool HasMixer() const { return _output != Output::None; }

    // One-shot or looping sound on a channel of its own. An empty voice when the clip is null
    // or cannot be decoded (logged once per clip).
    Voice Play(const AudioClip* clip, float volume, bool loop = false);
    bool IsPlaying(Voice v) const;
    void Stop(Voice v);
    void SetVolume(Voice v, float volume);
    // Voices playing now.
    int PlayingCount() const;
    int ChannelCount() const { return _channelCount; }

    // The streamed loop. `owner` identifies who holds it; a new PlayMusic replaces it.
    bool PlayMusic(const AudioClip* clip, float volume, uint64_t owner);
    bool IsMusicPlaying(uint64_t owner) const;
    void StopMusic(uint64_t owner);
    void SetMusicVolume(uint64_t owner, float volume);
    const AudioClip* MusicClip() const { return _musicClip; }

    // Follows the world's pause.
    void EndFrame(World& world) override;
    bool IsPaused() const { return _paused; }

    // Engine plumbing: a clip going away takes its decoded copies with it.
    static void ForgetClip(uint64_t clipId);

private:
    bool OpenMixer(bool dummyDriver);
    void CloseMixer();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    Mix_Music* MusicFor(const AudioClip& clip);
    int FreeChannel();
    static double Now();

    Output _output = Output::None;
    bool _ownsMixer = false;
    bool _initedAudio = false; // we started SDL's audio subsystem
    int _channelCursor = 0;
    int _channelCount = 0;
    uint64_t _nextSerial = 1;
    // Per channel: the serial of the voice on it, and (output None) when it ends.
    std::vector<uint64_t> _channelSerial;
    std::vector<double> _channelEnds;
    std::unordered_map<uint64_t, Mix_Chunk*> _chunks; // by clip id
    std::unordered_map<uint64_t, Mix_Music*> _musics; // by clip id
    std::unordered_set<uint64_t> _undecodable;        // clip ids already reported
    const AudioClip* _musicClip = nullptr;
    uint64_t _musicOwner = 0;
    bool _musicPlaying = false; // output None: the loop runs until stopped
    bool _paused = false;
};

} // namespace engine
