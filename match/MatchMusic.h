#pragma once
// The music of one match: the battle theme of its chapter (or the endless theme) from the start,
// the boss theme from the boss warning on, and the battle theme again once the boss has been
// gone a moment while the match goes on. Which clip is which is content (Data/SoundMix); the
// audio controller plays and cross-fades them.
#include <string>

class AudioController;
class MatchData;

class MatchMusic {
public:
    // Seconds a boss must be gone, the match still playing, before the battle theme comes back
    // (a boss stage is won by then, and its victory takes the music away instead).
    static constexpr float BOSS_GONE_WAIT = 1.0f;

    // The theme a match opens with: the endless theme, or the chapter theme of its stage.
    static std::string BattleTheme(const MatchData& match, const std::string& fallback);

    // Plays the match's battle theme.
    void Open(const MatchData& match, const std::string& fallback, AudioController* audio);
    // The boss is announced: over to the boss theme.
    void BossWarning(AudioController* audio);
    // Each frame: back to the battle theme once the announced boss has come and no boss has been
    // about for BOSS_GONE_WAIT.
    void Update(bool playing, bool bossAbout, float unscaledDt, AudioController* audio);
    // The loop the match plays now (what its end fades out).
    const std::string& Loop() const { return _bossOn ? _boss : _battle; }
    bool BossThemeOn() const { return _bossOn; }

private:
    std::string _battle, _boss;
    bool _bossOn = false;
    bool _bossSeen = false; // the announced boss has come
    float _bossGone = 0.0f;
};
