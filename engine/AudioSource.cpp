/*
 * Turns component calls into AudioSystem requests and keeps the voices that come back. One-shots
 * gather in _shots with their own scale, while the main clip is either the voice in _main or the
 * shared music stream, told apart by _mainIsMusic. Starting a sound goes through System(), which
 * adds a system when the world has none; stops and queries only look one up and do nothing without
 * it.
 */
#include "engine/AudioSource.h"

#include "engine/ComponentRegistry.h"
#include "engine/World.h"

#include <algorithm>
#include <memory>

namespace engine {

SKYVANE_REGISTER_COMPONENT(AudioSource);

void AudioSource::Visit(FieldVisitor& v) {
    v.Field("Clip", Clip);
    v.Field("Volume", _volume);
    v.Field("Loop", Loop);
    v.Field("PlayOnAwake", PlayOnAwake);
}

AudioSystem& AudioSource::System() {
    World& world = GetWorld();
    if (AudioSystem* audio = world.GetSystem<AudioSystem>()) return *audio;
    return *world.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::None));
}

// Index in the high half, generation in the low: index 3, generation 2 gives 3 × 2^32 + 2.
uint64_t AudioSource::OwnerId() const {
    Handle h = GetHandle();
    return uint64_t(h.Index) << 32 | h.Generation;
}

void AudioSource::Awake() {
    if (PlayOnAwake) Play();
}

void AudioSource::Prune(AudioSystem& audio) {
    std::erase_if(_shots, [&](const Shot& s) { return !audio.IsPlaying(s.Voice); });
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // Without a game object the value is only stored, and the next Play reads it.
    AudioSystem* audio = GetGameObject() ? &System() : nullptr;
    if (!audio) return;
    Prune(*audio);
    for (const Shot& s : _shots)
        audio->SetVolume(s.Voice, _volume * s.Scale);
    if (_mainIsMusic)
        audio->SetMusicVolume(OwnerId(), _volume);
    else
        audio->SetVolume(_main, _volume);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip) return;
    AudioSystem& audio = System();
    Prune(audio);
    if (auto voice = audio.Play(clip, _volume * volumeScale)) _shots.push_back({voice, volumeScale});
}

void AudioSource::Play() {
    AudioSystem& audio = System();
    // Comes before the null check, so playing with an empty Clip still ends the old sound.
    Stop();
    const AudioClip* clip = Clip.Get();
    if (!clip) return;
    if (Loop && audio.PlayMusic(clip, _volume, OwnerId())) {
        _mainIsMusic = true;
        return;
    }
    // Played once, or a loop the stream could not take: a channel of its own.
    _main = audio.Play(clip, _volume, Loop);
}

void AudioSource::Stop() {
    AudioSystem* audio = GetWorld().GetSystem<AudioSystem>();
    if (!audio) return;
    // If another source has taken the stream over, the owner ids differ and StopMusic leaves it
    // running.
    if (_mainIsMusic) audio->StopMusic(OwnerId());
    audio->Stop(_main);
    _main = {};
    _mainIsMusic = false;
}

bool AudioSource::IsPlaying() const {
    AudioSystem* audio = GetWorld().GetSystem<AudioSystem>();
    if (!audio) return false;
    return _mainIsMusic ? audio->IsMusicPlaying(OwnerId()) : audio->IsPlaying(_main);
}

int AudioSource::PlayingOneShots() const {
    AudioSystem* audio = GetWorld().GetSystem<AudioSystem>();
    if (!audio) return 0;
    return static_cast<int>(std::count_if(_shots.begin(), _shots.end(),
                                          [&](const Shot& s) { return audio->IsPlaying(s.Voice); }));
}

void AudioSource::StopAll() {
    Stop();
    if (AudioSystem* audio = GetWorld().GetSystem<AudioSystem>())
        for (const Shot& s : _shots)
            audio->Stop(s.Voice);
    _shots.clear();
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnDestroy() {
    StopAll();
}

} // namespace engine
