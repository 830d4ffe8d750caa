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
//   File     - SDL's disk driver: the mix is written to a file (float samples, stereo,
//              44.1 kHz) for measuring it; see SetCaptureFile.
// Whatever the output, the calls behave the same and never report an error to the game.
//
// The mix has headroom and a soft limiter: every voice and the music are mixed at half level,
// so the sum has room up to twice full scale before it would clip, and a limiter on the sum
// brings it back up and rounds any peak off under full scale (a busy field of shots and
// explosions never clips). One clip sounds at most MAX_VOICES_PER_CLIP times at once: a new
// request still plays, in place of the oldest of its copies. The music level and the sound
// level (the player's volume settings) scale the music and every other voice.
//
// While the world is paused (the window lost focus) the mixer is paused too, sounds started
// meanwhile included, and resumes with the world.
//
// The system owns SDL's audio subsystem while it lives; only one system holds the mixer at
// a time (a second one runs with output None).
#include "engine/System.h"

#include <algorithm>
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
    enum class Output { Device, Silent, None, File };

    // A playing sound; stale once its channel was reused.
    struct Voice {
        int Channel = -1;
        uint64_t Serial = 0;
        explicit operator bool() const { return Serial != 0; }
    };

    static constexpr int INITIAL_CHANNELS = 32;
    static constexpr int MAX_CHANNELS = 1024;
    static constexpr int MIX_FREQUENCY = 44100;
    static constexpr float HEADROOM = 0.5f;       // voices and music are mixed at this level
    static constexpr float LIMIT = 0.891f;        // -1 dBFS: the limiter's ceiling
    static constexpr float LIMIT_RELEASE = 0.12f; // seconds for the limiter to let go

    // What the limiter saw of the sum so far (output Device and File).
    struct MixStats {
        double Seconds = 0;
        float PeakIn = 0;           // the loudest sample of the sum before the limiter, 1 = full scale
        float PeakOut = 0;          // ... after it
        uint64_t LimitedFrames = 0; // frames the limiter turned down
        uint64_t OverFrames = 0;    // frames past full scale before it (they would have clipped)
    };

    // The limiter on the mixed sum: `frames` stereo frames of float samples mixed at HEADROOM,
    // brought back to full level with their peaks held under LIMIT. `gain` carries the
    // limiter's state from one block to the next; `release` is the share of the way back to 1
    // it goes each frame.
    struct LimitResult {
        float PeakIn = 0, PeakOut = 0;
        uint64_t Limited = 0; // frames turned down
        uint64_t Over = 0;    // frames past full scale before (they would have clipped)
    };
    static LimitResult Limit(float* samples, int frames, float& gain, float release);

    explicit AudioSystem(Output output = Output::Device);
    // Output File writes here (set before the system is made; the default is SDL's own name).
    static void SetCaptureFile(std::string path);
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

    // At most `voices` copies of one clip at once (0: no cap, the default).
    void SetVoicesPerClip(int voices) { _voicesPerClip = std::max(0, voices); }
    int VoicesPerClip() const { return _voicesPerClip; }
    // The player's levels, 0 to 1: the music, and every other sound.
    void SetLevels(float music, float sound);
    float MusicLevel() const { return _musicLevel; }
    // Turns the music down under a big moment (1 = not at all), on top of its own volume.
    void SetMusicDuck(float duck);
    float MusicDuck() const { return _musicDuck; }
    float SoundLevel() const { return _soundLevel; }
    MixStats Stats() const;

    // Follows the world's pause.
    void EndFrame(World& world) override;
    bool IsPaused() const { return _paused; }

    // Engine plumbing: a clip going away takes its decoded copies with it.
    static void ForgetClip(uint64_t clipId);

private:
    bool OpenMixer(bool dummyDriver, const char* driverName = nullptr);
    void CloseMixer();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    Mix_Music* MusicFor(const AudioClip& clip);
    int FreeChannel();
    // Makes room for one more copy of the clip: stops its oldest copy when the cap is reached.
    void CapVoices(uint64_t clipId);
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
    std::vector<uint64_t> _channelClip; // the clip id on each channel
    float _musicLevel = 1.0f, _soundLevel = 1.0f;
    int _voicesPerClip = 0;
    float _musicVolume = 1.0f; // what the music's owner asked for
    float _musicDuck = 1.0f;
    void ApplyMusicVolume();
    std::unordered_map<uint64_t, Mix_Chunk*> _chunks; // by clip id
    std::unordered_map<uint64_t, Mix_Music*> _musics; // by clip id
    std::unordered_set<uint64_t> _undecodable;        // clip ids already reported
    const AudioClip* _musicClip = nullptr;
    uint64_t _musicOwner = 0;
    bool _musicPlaying = false; // output None: the loop runs until stopped
    bool _paused = false;
};

} // namespace engine
