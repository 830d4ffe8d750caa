/*
 * Plays the music loop and the one-shot effects through a single audio source, so both depend on
 * its volume. A play request has to pass the saved switch and then the clip lookup before anything
 * sounds. Stopping music is a fade run by a tween; starting a loop, stopping again or destroying
 * the component cancels it first.
 */
#include "app/AudioController.h"

#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/Vibration.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(AudioController);

namespace {
const DataGame& Settings() {
    return Preference::Instance().DataGame;
}
} // namespace

engine::AudioSource* AudioController::Source() {
    if (!_audioSource) {
        _audioSource = GetComponent<engine::AudioSource>();
        if (!_audioSource) {
            engine::Log::Warning("AudioController on '{}' has no AudioSource; adding one", gameObject().Name);
            _audioSource = gameObject().AddComponent<engine::AudioSource>();
        }
    }
    return _audioSource.Get();
}

bool AudioController::CheckClipExist(const std::string& audioName) {
    if (AudioClips.contains(audioName)) return true;
    // The engine logs a missing clip once, naming it; here it is only skipped.
    engine::AudioClip* clip = engine::AudioClip::Load(audioName);
    // A failed load is not stored, so no null enters the map here and the same name is tried again
    // on the next request.
    if (!clip) return false;
    AudioClips[audioName] = clip;
    return true;
}

void AudioController::PlayOneShot(const std::string& audioName) {
    if (!Settings().IsSound || !CheckClipExist(audioName)) return;
    Source()->PlayOneShot(AudioClips[audioName]);
}

void AudioController::PlayLoop(const std::string& audioName) {
    // The old fade must go first: left running, it would pull the new loop's volume down and stop
    // it on completion.
    KillFade();
    engine::AudioSource* source = Source();
    // Restored ahead of the switch test, so a cancelled fade does not leave the source quiet when
    // music is off.
    source->SetVolume(1.0f);
    if (!Settings().IsMusic || !CheckClipExist(audioName)) return;
    source->Clip.Set(AudioClips[audioName], audioName);
    source->Loop = true;
    isPlaying = true;
    source->Play();
}

void AudioController::StopBackgroundMusic(const std::string& audioName) {
    KillFade();
    engine::AudioSource* source = Source();
    source->SetVolume(1.0f);
    // Real time: a fade is not game time, and must finish while the game stands still too.
    _tween = engine::Tweens::Number(1.0f, 0.0f, FADE_TIME,
                                    [this](float v) {
                                        // Get() rather than Source(): a late tick must not add a
                                        // new audio source.
                                        if (auto* s = _audioSource.Get()) s->SetVolume(v);
                                    })
                 .SetEase(engine::Ease::Linear)
                 .SetUnscaled()
                 .SetTarget(*this)
                 .OnComplete([this, audioName] {
                     if (auto* s = _audioSource.Get()) {
                         s->Stop();
                         s->SetVolume(1.0f);
                     }
                     std::erase(SoundEffectLoop, audioName);
                 });
}

bool AudioController::IsFading() const {
    return _tween.IsActive();
}

void AudioController::KillFade() {
    _tween.Kill();
    _tween = {};
}

void AudioController::PlayVibrate() {
    if (Settings().IsVibrate) engine::Vibration::Short();
}

void AudioController::PlayDeadVibrate() {
    if (Settings().IsVibrate) engine::Vibration::HeavyPulse();
}

void AudioController::OnDestroy() {
    // The tween's callbacks hold `this`, so the fade may not outlive the component.
    KillFade();
}
