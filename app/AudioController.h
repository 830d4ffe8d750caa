#pragma once
// The game's one sound player, a child of the GameController: one music loop and any number of
// one-shot effects through one audio source, clips loaded by path on first use and kept, the
// save document's music, sound and vibration switches honoured, and a music fade-out. Beside
// those: a switch from one loop to another with a short cross-fade (a match's chapter theme to
// the boss theme and back), ducking the music under a big moment, and the player's music and
// sound levels (SoundLevels, a small file of the data directory).
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

#include <map>
#include <string>
#include <vector>

class AudioController : public engine::Component {
    SKYVANE_COMPONENT(AudioController)
public:
    static constexpr float FADE_TIME = 0.5f;

    std::map<std::string, engine::AudioClip*> AudioClips;
    std::vector<std::string> SoundEffectLoop;
    bool isPlaying = false;

    // Once, over whatever plays, when sound is on and the clip exists.
    void PlayOneShot(const std::string& audioName);
    // A coin collected: the blip is a step higher for each coin that follows the last within
    // COIN_STREAK_GAP seconds of game time (up to COIN_STREAK_STEPS), and low again after a pause.
    static constexpr float COIN_STREAK_GAP = 0.45f;
    static constexpr int COIN_STREAK_STEPS = 8;
    void PlayCoin();
    // The step the last coin played at: 0 (coin01) to COIN_STREAK_STEPS.
    int CoinStreak() const { return _coinStreak; }
    static const std::string& CoinClip(int step);
    // Cancels a fade, volume back to 1; when music is on and the clip exists, loops it.
    void PlayLoop(const std::string& audioName);
    // Fades the music to silence over 0.5 s, then stops it and forgets `audioName` as a loop.
    void StopBackgroundMusic(const std::string& audioName);
    // The clip is known (loaded now if it was not); false when there is no such clip.
    bool CheckClipExist(const std::string& audioName);
    // Switches the loop to `audioName`: the loop playing fades out over the first half of
    // `seconds`, the new one starts and fades in over the second half. Nothing when it already
    // is the loop; with music off it only becomes the loop to come back to. Real time.
    void CrossFadeTo(const std::string& audioName, float seconds);
    // The loop playing or faded in last ("" when none).
    const std::string& CurrentLoop() const { return _loop; }
    // Turns the music down to `level` (0..1) for `seconds` of real time, then back up over
    // DUCK_RELEASE; overlapping ducks keep the deepest level and the latest end.
    void Duck(float level, float seconds);
    float DuckLevel() const { return _duck; }
    static constexpr float DUCK_RELEASE = 0.35f;
    // The player's levels (0..1) for music and for every other sound: applied now and kept.
    void SetLevels(float music, float sound);
    // A short vibration / a heavy-impact pulse, when vibration is on.
    void PlayVibrate();
    void PlayDeadVibrate();

    // A fade is running.
    bool IsFading() const;
    engine::AudioSource* Source();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int _coinStreak = 0;
    double _lastCoin = -1.0e9;

    void KillFade();
    void StartLoop(const std::string& audioName);
    void ApplyDuck();

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Tween _tween; // the running fade, if any
    std::string _loop;
    float _duck = 1.0f, _duckTarget = 1.0f;
    double _duckUntil = 0.0;
};
