#pragma once
// The game's one sound player, a child of the GameController: one music loop and any number of
// one-shot effects through one audio source, clips loaded by path on first use and kept, the
// save document's music, sound and vibration switches honoured, and a music fade-out.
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
    // Cancels a fade, volume back to 1; when music is on and the clip exists, loops it.
    void PlayLoop(const std::string& audioName);
    // Fades the music to silence over 0.5 s, then stops it and forgets `audioName` as a loop.
    void StopBackgroundMusic(const std::string& audioName);
    // The clip is known (loaded now if it was not); false when there is no such clip.
    bool CheckClipExist(const std::string& audioName);
    // A short vibration / a heavy-impact pulse, when vibration is on.
    void PlayVibrate();
    void PlayDeadVibrate();

    // A fade is running.
    bool IsFading() const;
    engine::AudioSource* Source();

    void OnDestroy() override;

private:
    void KillFade();

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Tween _tween; // the running fade, if any
};
