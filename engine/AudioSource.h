#pragma once
// Plays sounds from an object: one-shots over each other (every request plays, also many in
// one frame) and one main clip, usually the looping music. Volume scales both; changing it
// reaches sounds already playing, so a fade is a tween on the volume.
//
// A looping main clip is streamed (the music channel, one per process: a looping Play on
// another source takes it over); a main clip played once uses a channel like a one-shot.
// Stop ends the main clip only; one-shots run out on their own. Disabling or destroying the
// source stops everything it plays. Without an audio system in the world one is added with
// output None, so the calls behave the same in tests and tools.
#include "engine/AssetRef.h"
#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/Component.h"

#include <vector>

namespace engine {

class AudioSource : public Component {
    SKYVANE_COMPONENT(AudioSource)
public:
    AssetRef<AudioClip> Clip;
    bool Loop = false;
    bool PlayOnAwake = false;

    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Plays `clip` once over whatever is playing, at Volume × volumeScale. A null clip is silence.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    // Starts the main clip (Clip, looping when Loop), replacing the one playing.
    void Play();
    void Stop();
    // The main clip is playing.
    bool IsPlaying() const;
    // One-shots of this source still sounding.
    int PlayingOneShots() const;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : Component(other), Clip(other.Clip), Loop(other.Loop), PlayOnAwake(other.PlayOnAwake),
          _volume(other._volume) {}

private:
    struct Shot {
        AudioSystem::Voice Voice;
        float Scale = 1.0f;
    };
    AudioSystem& System();
    uint64_t OwnerId() const;
    void StopAll();
    void Prune(AudioSystem& audio);

    float _volume = 1.0f;
    AudioSystem::Voice _main;  // the main clip on a channel
    bool _mainIsMusic = false; // the main clip is the streamed loop
    std::vector<Shot> _shots;
};

} // namespace engine
