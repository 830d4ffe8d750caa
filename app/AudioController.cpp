/*
 * Plays one music loop and the one-shot effects through a single audio source, and turns the music
 * down under chosen effects. Both kinds of fade share the handle `_tween`, so PlayLoop and each
 * new fade first kill the one under way. Fades move the source's own volume, while ducking goes to
 * the audio system as a separate level, so neither overwrites the other.
 */
#include "app/AudioController.h"

#include "app/SoundLevels.h"
#include "data/Preference.h"
#include "data/SoundMix.h"
#include "engine/AudioSystem.h"
#include "engine/ComponentRegistry.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/Vibration.h"

#include <algorithm>
#include <array>
#include <string>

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
    // A failed load leaves no entry, so the next request tries again, and after a true result
    // `AudioClips[audioName]` finds a clip.
    if (!clip) return false;
    AudioClips[audioName] = clip;
    return true;
}

void AudioController::PlayOneShot(const std::string& audioName) {
    // With sound off the clip is not even loaded, and an effect that is skipped does not duck the
    // music.
    if (!Settings().IsSound || !CheckClipExist(audioName)) return;
    Source()->PlayOneShot(AudioClips[audioName]);
    if (const SoundMix* themes = engine::Content::LoadData<SoundMix>(SoundMix::PATH))
        if (const SoundMix::Duck* duck = themes->DuckFor(audioName)) Duck(duck->Level, duck->Seconds);
}

const std::string& AudioController::CoinClip(int step) {
    static const std::array<std::string, COIN_STREAK_STEPS + 1> clips = [] {
        std::array<std::string, COIN_STREAK_STEPS + 1> c;
        c[0] = "Audios/Effect/coin01";
        for (int k = 1; k <= COIN_STREAK_STEPS; ++k)
            c[k] = "Audios/Effect/coin_streak" + std::to_string(k);
        return c;
    }();
    return clips[std::clamp(step, 0, COIN_STREAK_STEPS)];
}

void AudioController::PlayCoin() {
    const double now = engine::Time::time();
    // Coins at 10.0, 10.3 and 10.9 s play steps 0, 1 and 0, the gaps being 0.3 and 0.6 s. The
    // far-past start of `_lastCoin` makes the first coin step 0.
    _coinStreak = now - _lastCoin <= COIN_STREAK_GAP ? std::min(_coinStreak + 1, COIN_STREAK_STEPS) : 0;
    _lastCoin = now;
    PlayOneShot(CoinClip(_coinStreak));
}

void AudioController::PlayLoop(const std::string& audioName) {
    // The fade goes first, or its later steps would change the volume and loop set here. A fade
    // cut short leaves the volume part-way, hence the reset to full.
    KillFade();
    Source()->SetVolume(1.0f);
    StartLoop(audioName);
}

void AudioController::StartLoop(const std::string& audioName) {
    // Remembered before the checks, so CurrentLoop names this loop even with music off. The volume
    // is left alone because CrossFadeTo calls this at silence.
    _loop = audioName;
    if (!Settings().IsMusic || !CheckClipExist(audioName)) return;
    engine::AudioSource* source = Source();
    source->Clip.Set(AudioClips[audioName], audioName);
    source->Loop = true;
    isPlaying = true;
    source->Play();
}

void AudioController::CrossFadeTo(const std::string& audioName, float seconds) {
    // During a fade even the current name goes on, since StopBackgroundMusic may be fading that
    // very loop out.
    if (audioName == _loop && !IsFading()) return;
    engine::AudioSource* source = Source();
    if (!Settings().IsMusic || !source->IsPlaying() || seconds <= 0.0f) {
        PlayLoop(audioName);
        return;
    }
    KillFade();
    _loop = audioName;
    const float half = seconds * 0.5f;
    engine::Ref<engine::AudioSource> audio(source);
    auto volume = [audio](float v) {
        if (auto* s = audio.Get()) s->SetVolume(v);
    };
    _tween = engine::Tweens::Number(source->Volume(), 0.0f, half, volume)
                 .SetEase(engine::Ease::Linear)
                 .SetUnscaled()
                 .SetTarget(*this)
                 .OnComplete([this, audioName, half, volume] {
                     StartLoop(audioName);
                     // The second half takes over `_tween`, so IsFading and KillFade cover it too.
                     _tween = engine::Tweens::Number(0.0f, 1.0f, half, volume)
                                  .SetEase(engine::Ease::Linear)
                                  .SetUnscaled()
                                  .SetTarget(*this);
                 });
}

void AudioController::Duck(float level, float seconds) {
    const double now = engine::Time::unscaledTime();
    level = std::clamp(level, 0.0f, 1.0f);
    // A duck to 0.3 until second 5, met at second 4 by one to 0.6 for 2 s, stays at 0.3 and ends
    // at 6. Once the old one has run out, the new level counts alone.
    _duckTarget = _duckUntil > now ? std::min(_duckTarget, level) : level;
    _duckUntil = std::max(_duckUntil, now + seconds);
    // Drops at once and does not rise here: a release that has reached 0.4 stays there under a new
    // duck to 0.6.
    _duck = std::min(_duck, _duckTarget);
    ApplyDuck();
}

void AudioController::Update() {
    if (_duck >= 1.0f) return;
    if (engine::Time::unscaledTime() < _duckUntil) return;
    // Rising from 0.3 takes 0.7 * 0.35 = 0.245 s. The cap lands on exactly 1, which ends the work
    // at the first test above.
    _duck = std::min(1.0f, _duck + engine::Time::unscaledDeltaTime() / DUCK_RELEASE);
    ApplyDuck();
}

void AudioController::ApplyDuck() {
    if (engine::AudioSystem* system = engine::AudioSystem::Current()) system->SetMusicDuck(_duck);
}

void AudioController::SetLevels(float music, float sound) {
    SoundLevels levels = SoundLevels::Current();
    levels.Music = std::clamp(music, 0.0f, 1.0f);
    levels.Sound = std::clamp(sound, 0.0f, 1.0f);
    SoundLevels::Keep(levels);
    if (engine::AudioSystem* system = engine::AudioSystem::Current())
        system->SetLevels(levels.Music, levels.Sound);
}

void AudioController::Start() {
    const SoundLevels& levels = SoundLevels::Current();
    engine::AudioSystem* system = engine::AudioSystem::Current();
    if (!system) return;
    system->SetLevels(levels.Music, levels.Sound);
    if (const SoundMix* mix = engine::Content::LoadData<SoundMix>(SoundMix::PATH))
        system->SetVoicesPerClip(mix->VoicesPerClip);
}

void AudioController::StopBackgroundMusic(const std::string& audioName) {
    KillFade();
    engine::AudioSource* source = Source();
    source->SetVolume(1.0f);
    // Real time: a fade is not game time, and must finish while the game stands still too.
    _tween = engine::Tweens::Number(1.0f, 0.0f, FADE_TIME,
                                    [this](float v) {
                                        if (auto* s = _audioSource.Get()) s->SetVolume(v);
                                    })
                 .SetEase(engine::Ease::Linear)
                 .SetUnscaled()
                 .SetTarget(*this)
                 .OnComplete([this, audioName] {
                     // Stops whatever the source plays, not just `audioName`. Stop comes before
                     // the volume reset, or the music would flash up at full.
                     if (auto* s = _audioSource.Get()) {
                         s->Stop();
                         s->SetVolume(1.0f);
                     }
                     std::erase(SoundEffectLoop, audioName);
                     if (_loop == audioName) _loop.clear();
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
    // The tween's callbacks hold `this`, so they must not run on after the component.
    KillFade();
}
