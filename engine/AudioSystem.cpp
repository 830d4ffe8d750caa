/*
 * Turns play requests into SDL_mixer channels and one music stream, or into plain bookkeeping when
 * there is no mixer. The constructor settles the output through OpenMixer; after that HasMixer
 * picks the branch in each call. A one-shot goes from ChunkFor through CapVoices and FreeChannel
 * to a channel, and comes back as a channel number plus serial that later calls check. Music goes
 * through MusicFor and is guarded by an owner id instead. The mixer, the capture path and the
 * limiter state are process-wide, and LimitSum runs on the audio thread, so it shares its counters
 * with Stats as atomics.
 */
#include "engine/AudioSystem.h"

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace engine {

namespace {
// The system holding the mixer (SDL_mixer is one per process).
AudioSystem* g_mixerOwner = nullptr;

// ALSA's library prints its complaints (no card, unknown PCM, ...) straight to stderr while SDL
// probes the sound devices; those are debug lines for us, not something a player needs to read.
extern "C" void AlsaChatter(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    // A message longer than the buffer is cut off by vsnprintf, which still terminates it.
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Debug("audio back-end: {} ({}:{} {}{})", text, file ? file : "?", line, function ? function : "?",
               err ? fmt::format(", error {}", err) : std::string());
}

void RouteAlsaChatter() {
    static bool done = false;
    if (done) return;
    // Set before the lookup, so a failed attempt is not repeated when another system opens the
    // mixer.
    done = true;
#ifdef __EMSCRIPTEN__
    return; // a page's sound is the browser's
#endif
    // Looked up at run time: SDL loads the library itself, and a system without it has nothing to say.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&AlsaChatter);
    // The library stays loaded: its error hook points at us for the rest of the run.
}

// Maps a volume of 0 to 1 onto SDL_mixer's integer scale of 0 to 128, rounding to nearest and
// leaving the headroom: 1.0 gives 64, 0.25 gives 16. Values above 1 are clamped, so they cannot
// eat into the headroom.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * AudioSystem::HEADROOM * MIX_MAX_VOLUME + 0.5f);
}

std::string g_captureFile;

// The limiter on the sum, run by SDL_mixer on its audio thread after every voice and the music
// are mixed (at HEADROOM). Its gain follows the sum's peak at once and lets go over
// LIMIT_RELEASE, so nothing passes LIMIT and quiet passages are untouched.
struct Limiter {
    // Gain and Release are plain floats because OpenMixer writes them before it installs the hook;
    // from then on the audio thread is the one using them.
    float Gain = 1.0f;
    float Release = 0.0f; // per frame
    std::atomic<float> PeakIn{0}, PeakOut{0};
    std::atomic<uint64_t> Frames{0}, Limited{0}, Over{0};
};
Limiter g_limiter;

void LimitSum(void*, Uint8* stream, int len) {
    // `len` counts bytes, and a stereo float frame takes 8 of them: 8192 bytes are 1024 frames.
    const int frames = len / static_cast<int>(2 * sizeof(float));
    const AudioSystem::LimitResult r =
        AudioSystem::Limit(reinterpret_cast<float*>(stream), frames, g_limiter.Gain, g_limiter.Release);
    // A separate load and store is enough for the maximum, since no other thread raises the peaks
    // while the hook is installed.
    g_limiter.PeakIn.store(std::max(g_limiter.PeakIn.load(std::memory_order_relaxed), r.PeakIn),
                           std::memory_order_relaxed);
    g_limiter.PeakOut.store(std::max(g_limiter.PeakOut.load(std::memory_order_relaxed), r.PeakOut),
                            std::memory_order_relaxed);
    g_limiter.Frames.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    g_limiter.Limited.fetch_add(r.Limited, std::memory_order_relaxed);
    g_limiter.Over.fetch_add(r.Over, std::memory_order_relaxed);
}
} // namespace

AudioSystem::LimitResult AudioSystem::Limit(float* samples, int frames, float& gain, float release) {
    const float makeup = 1.0f / HEADROOM;
    LimitResult r;
    for (int i = 0; i < frames; ++i) {
        float l = samples[2 * i] * makeup, right = samples[2 * i + 1] * makeup;
        const float level = std::max(std::fabs(l), std::fabs(right));
        r.PeakIn = std::max(r.PeakIn, level);
        if (level > 1.0f) ++r.Over;
        // Down at once to what keeps this frame under the ceiling; back up slowly.
        const float want = level * gain > LIMIT ? LIMIT / level : 1.0f;
        // `want` is below `gain` just when this frame would pass the ceiling. Otherwise it is 1
        // and the gain closes a `release` share of its remaining distance to 1, an exponential
        // recovery.
        gain = want < gain ? want : gain + (1.0f - gain) * release;
        if (gain > 0.9999f) gain = 1.0f; // the last step back is inaudible; a float would never get there
        if (gain < 1.0f) ++r.Limited;
        l *= gain;
        right *= gain;
        samples[2 * i] = l;
        samples[2 * i + 1] = right;
        r.PeakOut = std::max(r.PeakOut, std::max(std::fabs(l), std::fabs(right)));
    }
    return r;
}

void AudioSystem::SetCaptureFile(std::string path) {
    g_captureFile = std::move(path);
}

AudioSystem* AudioSystem::Current() {
    return World::Exists() ? World::Current().GetSystem<AudioSystem>() : nullptr;
}

// The clock for voices without a mixer. It is unscaled, so slow motion does not stretch them;
// without a world it stands at 0.
double AudioSystem::Now() {
    return World::Exists() ? Time::unscaledTime() : 0.0;
}

// The checks run in fallback order, each one changing `output` for those below it: Device falls to
// Silent, and Silent to None. File goes straight to None, because a silent mix would not produce
// the file asked for.
AudioSystem::AudioSystem(Output output) {
    if (output != Output::None && g_mixerOwner) {
        Log::Warning("audio: the mixer is held by another audio system; this one stays silent");
        output = Output::None;
    }
    if (output == Output::File && !OpenMixer(false, "disk")) {
        Log::Warning("audio: the mix cannot be written to a file ({}); sounds are only kept track of",
                     Mix_GetError());
        output = Output::None;
    }
    if (output == Output::Device && !OpenMixer(false)) {
        Log::Info("audio: no audio device ({}); sounds are mixed silently", Mix_GetError());
        output = Output::Silent;
    }
    if (output == Output::Silent && !OpenMixer(true)) {
        Log::Info("audio: the silent driver did not open ({}); sounds are only kept track of",
                  Mix_GetError());
        output = Output::None;
    }
    _output = output;
    // OpenMixer sizes the channel tables when it succeeds; without a mixer they must be sized
    // here, as FreeChannel indexes them and takes a modulus by the count.
    if (_output == Output::None) {
        _channelCount = INITIAL_CHANNELS;
        _channelSerial.assign(_channelCount, 0);
        _channelEnds.assign(_channelCount, 0.0);
        _channelClip.assign(_channelCount, 0);
    }
}

AudioSystem::~AudioSystem() {
    CloseMixer();
}

// On failure the reason is left in SDL's error state, which the constructor logs before trying the
// next output.
bool AudioSystem::OpenMixer(bool dummyDriver, const char* driverName) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        // Someone else started audio; a silent run must not take over their device.
        const char* driver = SDL_GetCurrentAudioDriver();
        if (dummyDriver && (!driver || std::strcmp(driver, "dummy") != 0)) {
            SDL_SetError("audio already started on driver %s", driver ? driver : "(none)");
            return false;
        }
    } else {
        if (dummyDriver) driverName = "dummy";
        if (driverName) {
            // Override priority beats a driver named in the environment. The hint is reset right
            // after the start, so it does not stick to later audio starts.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driverName, SDL_HINT_OVERRIDE);
            // The disk driver writes where SDL_DISKAUDIOFILE says, at the pace of real time.
            if (!std::strcmp(driverName, "disk") && !g_captureFile.empty())
                SDL_setenv("SDL_DISKAUDIOFILE", g_captureFile.c_str(), 1);
        } else {
            RouteAlsaChatter();
        }
        int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (driverName) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (rc < 0) return false;
        // Remembered so that shutdown ends the audio subsystem only if it was started here.
        _initedAudio = true;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning("audio: no Ogg Vorbis decoder ({}); .ogg clips stay silent", Mix_GetError());
    // Float samples: the sum keeps its peaks past full scale for the limiter to take.
    if (Mix_OpenAudio(MIX_FREQUENCY, AUDIO_F32SYS, 2, 1024) < 0) {
        // Copied first, because the clean-up calls below may overwrite SDL's error text; it is put
        // back for the caller to log.
        std::string error = Mix_GetError();
        Mix_Quit();
        if (_initedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _initedAudio = false;
        SDL_SetError("%s", error.c_str());
        return false;
    }
    _ownsMixer = true;
    g_mixerOwner = this;
    _channelCount = Mix_AllocateChannels(INITIAL_CHANNELS);
    _channelSerial.assign(_channelCount, 0);
    _channelEnds.assign(_channelCount, 0.0);
    _channelClip.assign(_channelCount, 0);
    int frequency = MIX_FREQUENCY, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    // The opened device may differ from what was requested. LimitSum reads the stream as stereo
    // floats, so it is installed only when both match.
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format == AUDIO_F32SYS && channels == 2) {
        g_limiter.Gain = 1.0f;
        // The per-frame share that shrinks the gap to full gain to about 37 % after LIMIT_RELEASE
        // seconds. At 44100 Hz that is 1 - exp(-1 / 5292), about 0.00019.
        g_limiter.Release = 1.0f - std::exp(-1.0f / (LIMIT_RELEASE * static_cast<float>(frequency)));
        // The limiter outlives any one system, so counts from an earlier mixer are cleared before
        // the hook starts.
        g_limiter.PeakIn = 0;
        g_limiter.PeakOut = 0;
        g_limiter.Frames = 0;
        g_limiter.Limited = 0;
        g_limiter.Over = 0;
        Mix_SetPostMix(LimitSum, nullptr);
    } else {
        Log::Warning("audio: the device took {} channels of format {:#x}; mixing without the limiter",
                     channels, format);
    }
    return true;
}

AudioSystem::MixStats AudioSystem::Stats() const {
    MixStats stats;
    stats.Seconds = static_cast<double>(g_limiter.Frames.load()) / MIX_FREQUENCY;
    stats.PeakIn = g_limiter.PeakIn.load();
    stats.PeakOut = g_limiter.PeakOut.load();
    stats.LimitedFrames = g_limiter.Limited.load();
    stats.OverFrames = g_limiter.Over.load();
    return stats;
}

// The levels are kept even without a mixer. Mix_MasterVolume scales the channels but not the
// music, so the music level is applied separately.
void AudioSystem::SetLevels(float music, float sound) {
    _musicLevel = std::clamp(music, 0.0f, 1.0f);
    _soundLevel = std::clamp(sound, 0.0f, 1.0f);
    if (!HasMixer()) return;
    Mix_MasterVolume(static_cast<int>(_soundLevel * MIX_MAX_VOLUME + 0.5f));
    ApplyMusicVolume();
}

void AudioSystem::SetMusicDuck(float duck) {
    _musicDuck = std::clamp(duck, 0.0f, 1.0f);
    ApplyMusicVolume();
}

// The three factors multiply: volume 0.8, level 0.5 and duck 0.5 give 0.2, which MixVolume turns
// into 13. Any change to one of them must come through here to be heard.
void AudioSystem::ApplyMusicVolume() {
    if (HasMixer()) Mix_VolumeMusic(MixVolume(_musicVolume * _musicLevel * _musicDuck));
}

// The order matters: the hook comes off first so that the statistics stand still, playback halts
// before the music and chunks it reads are freed, and the device closes last.
void AudioSystem::CloseMixer() {
    if (!_ownsMixer) return;
    Mix_SetPostMix(nullptr, nullptr);
    if (const MixStats stats = Stats(); stats.Seconds > 0)
        Log::Debug("audio: {:.1f} s mixed; loudest sum {:.1f} dBFS before the limiter, {:.1f} dBFS after; "
                   "{:.3f} % of the time past full scale before it, {:.2f} % limited",
                   stats.Seconds, 20.0 * std::log10(std::max(stats.PeakIn, 1e-6f)),
                   20.0 * std::log10(std::max(stats.PeakOut, 1e-6f)),
                   100.0 * static_cast<double>(stats.OverFrames) / (stats.Seconds * MIX_FREQUENCY),
                   100.0 * static_cast<double>(stats.LimitedFrames) / (stats.Seconds * MIX_FREQUENCY));
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [id, music] : _musics)
        Mix_FreeMusic(music);
    for (auto& [id, chunk] : _chunks)
        Mix_FreeChunk(chunk);
    _musics.clear();
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (_initedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _initedAudio = false;
    _ownsMixer = false;
    if (g_mixerOwner == this) g_mixerOwner = nullptr;
}

// Goes to the mixer's holder rather than the current world's system, because only the holder can
// have decoded copies.
void AudioSystem::ForgetClip(uint64_t clipId) {
    AudioSystem* self = g_mixerOwner;
    if (!self) return;
    if (auto it = self->_musics.find(clipId); it != self->_musics.end()) {
        // The stream reads from the clip's bytes: it cannot outlive them.
        if (self->_musicClip && self->_musicClip->Id() == clipId) {
            Mix_HaltMusic();
            self->_musicClip = nullptr;
            self->_musicOwner = 0;
        }
        Mix_FreeMusic(it->second);
        self->_musics.erase(it);
    }
    if (auto it = self->_chunks.find(clipId); it != self->_chunks.end()) {
        Mix_FreeChunk(it->second); // halts the channels playing it
        // The channel tables keep the old serials, but Mix_Playing now returns 0 for those
        // channels, so IsPlaying reports the voices as over.
        self->_chunks.erase(it);
    }
    self->_undecodable.erase(clipId);
}

Mix_Chunk* AudioSystem::ChunkFor(const AudioClip& clip) {
    if (auto it = _chunks.find(clip.Id()); it != _chunks.end()) return it->second;
    if (_undecodable.count(clip.Id())) return nullptr;
    const std::string& bytes = clip.Bytes();
    // The clip is decoded in full into the chunk's own memory; the final 1 closes the memory
    // reader afterwards.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        Log::Error("audio clip '{}' cannot be decoded ({}); it plays silent", clip.Name(), Mix_GetError());
        _undecodable.insert(clip.Id());
        return nullptr;
    }
    _chunks[clip.Id()] = chunk;
    return chunk;
}

Mix_Music* AudioSystem::MusicFor(const AudioClip& clip) {
    if (auto it = _musics.find(clip.Id()); it != _musics.end()) return it->second;
    if (_undecodable.count(clip.Id())) return nullptr;
    const std::string& bytes = clip.Bytes();
    // Unlike a chunk, the music keeps reading from the clip's bytes while it plays, so the clip
    // must stay alive until ForgetClip has freed the stream.
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!music) {
        Log::Error("audio clip '{}' cannot be streamed ({}); it plays silent", clip.Name(), Mix_GetError());
        // The set is shared with ChunkFor: a clip that failed here is not tried as a one-shot
        // either.
        _undecodable.insert(clip.Id());
        return nullptr;
    }
    _musics[clip.Id()] = music;
    return music;
}

// Searches round-robin from the cursor. If all are busy it doubles the channels and searches again
// from the first new one: with 32 busy it grows to 64 and returns channel 32. Gives -1 when all
// channels are busy at MAX_CHANNELS. A paused channel still counts as busy.
int AudioSystem::FreeChannel() {
    for (int tries = 0; tries < 2; ++tries) {
        for (int n = 0; n < _channelCount; ++n) {
            int c = (_channelCursor + n) % _channelCount;
            bool busy =
                HasMixer() ? Mix_Playing(c) != 0 : (_channelSerial[c] != 0 && _channelEnds[c] > Now());
            if (!busy) {
                _channelCursor = (c + 1) % _channelCount;
                return c;
            }
        }
        // Every channel busy: grow, so a burst of requests in one frame all play.
        if (_channelCount >= MAX_CHANNELS) break;
        int want = std::min(_channelCount * 2, MAX_CHANNELS);
        int first = _channelCount;
        _channelCount = HasMixer() ? Mix_AllocateChannels(want) : want;
        _channelSerial.resize(_channelCount, 0);
        _channelEnds.resize(_channelCount, 0.0);
        _channelClip.resize(_channelCount, 0);
        _channelCursor = first;
    }
    return -1;
}

void AudioSystem::CapVoices(uint64_t clipId) {
    if (_voicesPerClip <= 0) return;
    int copies = 0, oldest = -1;
    for (int c = 0; c < _channelCount; ++c) {
        if (_channelClip[c] != clipId || !IsPlaying({c, _channelSerial[c]})) continue;
        ++copies;
        // Serials only grow, so the smallest is the oldest copy. With a cap of 3 and serials 5, 9
        // and 12 playing, 5 is stopped and the new voice makes three again.
        if (oldest < 0 || _channelSerial[c] < _channelSerial[oldest]) oldest = c;
    }
    if (copies >= _voicesPerClip) Stop({oldest, _channelSerial[oldest]});
}

AudioSystem::Voice AudioSystem::Play(const AudioClip* clip, float volume, bool loop) {
    if (!clip) return {};
    Mix_Chunk* chunk = nullptr;
    if (HasMixer() && !(chunk = ChunkFor(*clip))) return {};
    // Must come before FreeChannel, so that the channel of the stopped copy is available again.
    CapVoices(clip->Id());
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("audio: all {} channels busy, '{}' dropped", _channelCount, clip->Name());
        return {};
    }
    if (HasMixer()) {
        // Set before the start, so the sound does not begin at the volume left by the channel's
        // previous voice.
        Mix_Volume(channel, MixVolume(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Warning("audio: '{}' did not start: {}", clip->Name(), Mix_GetError());
            return {};
        }
    } else {
        // A loop gets an end time that is never reached. A clip of 0.4 s started at 10.0 ends at
        // 10.4; one of unknown length (0) counts as finished at once.
        _channelEnds[channel] = loop ? 1e300 : Now() + clip->Length();
    }
    // EndFrame pauses only the channels that exist when the pause begins, so a later sound has to
    // be paused on its own.
    if (_paused && HasMixer()) Mix_Pause(channel);
    uint64_t serial = _nextSerial++;
    _channelSerial[channel] = serial;
    _channelClip[channel] = clip->Id();
    return {channel, serial};
}

void AudioSystem::EndFrame(World& world) {
    // Acts only when the pause state changes.
    if (world.IsPaused() == _paused) return;
    _paused = world.IsPaused();
    if (!HasMixer()) return;
    if (_paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool AudioSystem::IsPlaying(Voice v) const {
    // The serial tells a voice from a later one on the same channel: a handle with channel 5 and
    // serial 40 is dead once channel 5 carries serial 72.
    if (!v || v.Channel < 0 || v.Channel >= _channelCount || _channelSerial[v.Channel] != v.Serial)
        return false;
    return HasMixer() ? Mix_Playing(v.Channel) != 0 : _channelEnds[v.Channel] > Now();
}

void AudioSystem::Stop(Voice v) {
    // A stale handle ends here, so it cannot halt the newer sound on its channel.
    if (!IsPlaying(v)) return;
    if (HasMixer()) Mix_HaltChannel(v.Channel);
    _channelEnds[v.Channel] = 0.0;
    _channelSerial[v.Channel] = 0;
    _channelClip[v.Channel] = 0;
}

void AudioSystem::SetVolume(Voice v, float volume) {
    if (IsPlaying(v) && HasMixer()) Mix_Volume(v.Channel, MixVolume(volume));
}

int AudioSystem::PlayingCount() const {
    // Counts channels, paused ones included; the music is not among them.
    if (HasMixer()) return Mix_Playing(-1);
    double now = Now();
    int n = 0;
    for (int c = 0; c < _channelCount; ++c)
        n += _channelSerial[c] != 0 && _channelEnds[c] > now;
    return n;
}

bool AudioSystem::PlayMusic(const AudioClip* clip, float volume, uint64_t owner) {
    if (!clip) return false;
    if (HasMixer()) {
        Mix_Music* music = MusicFor(*clip);
        // Leaves before the owner changes, so a clip that cannot be streamed does not take the
        // music from its current holder.
        if (!music) return false;
        _musicVolume = volume;
        ApplyMusicVolume();
        if (Mix_PlayMusic(music, -1) < 0) {
            Log::Warning("audio: music '{}' did not start: {}", clip->Name(), Mix_GetError());
            return false;
        }
    }
    if (_paused && HasMixer()) Mix_PauseMusic();
    _musicClip = clip;
    _musicOwner = owner;
    _musicPlaying = true;
    return true;
}

bool AudioSystem::IsMusicPlaying(uint64_t owner) const {
    if (owner != _musicOwner || !_musicClip || !_musicPlaying) return false;
    return HasMixer() ? Mix_PlayingMusic() != 0 : true;
}

void AudioSystem::StopMusic(uint64_t owner) {
    // A former owner's late stop is ignored and does not silence the music that replaced its own.
    if (owner != _musicOwner) return;
    if (HasMixer()) Mix_HaltMusic();
    _musicPlaying = false;
    _musicClip = nullptr;
    _musicOwner = 0;
}

void AudioSystem::SetMusicVolume(uint64_t owner, float volume) {
    if (owner != _musicOwner) return;
    _musicVolume = volume;
    ApplyMusicVolume();
}

} // namespace engine
