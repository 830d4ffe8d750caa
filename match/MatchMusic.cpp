/*
 * Picks the two loops when a match opens, then a small state machine swaps them: a warning fades
 * to the boss loop, and per-frame updates fade back after the boss has been seen and then gone.
 */
#include "match/MatchMusic.h"

#include "app/AudioController.h"
#include "data/MatchData.h"
#include "data/SoundMix.h"
#include "engine/Content.h"

namespace {
const SoundMix* Themes() {
    return engine::Content::LoadData<SoundMix>(SoundMix::PATH);
}

float CrossFade() {
    const SoundMix* themes = Themes();
    return themes ? themes->CrossFadeSeconds : 0.0f;
}
} // namespace

std::string MatchMusic::BattleTheme(const MatchData& match, const std::string& fallback) {
    const SoundMix* themes = Themes();
    if (!themes) return fallback;
    if (match.IsEndless) return themes->Endless.empty() ? fallback : themes->Endless;
    return themes->ForStage(match.Stage, fallback);
}

void MatchMusic::Open(const MatchData& match, const std::string& fallback, AudioController* audio) {
    _battle = BattleTheme(match, fallback);
    const SoundMix* themes = Themes();
    // Without a boss clip both loops are the same, so later switches still have a valid name.
    _boss = themes && !themes->Boss.empty() ? themes->Boss : _battle;
    _bossOn = false;
    _bossGone = 0.0f;
    if (audio) audio->PlayLoop(_battle);
}

void MatchMusic::BossWarning(AudioController* audio) {
    // A repeated warning restarts the wait for an arrival but returns before fading, so the boss
    // loop already playing is not started again.
    _bossGone = 0.0f;
    _bossSeen = false;
    if (_bossOn) return;
    _bossOn = true;
    if (audio) audio->CrossFadeTo(_boss, CrossFade());
}

void MatchMusic::Update(bool playing, bool bossAbout, float unscaledDt, AudioController* audio) {
    // Time spent not playing leaves the count as it stands.
    if (!_bossOn || !playing) return;
    if (bossAbout) {
        _bossSeen = true;
        _bossGone = 0.0f;
        return;
    }
    if (!_bossSeen) return; // announced, still flying in
    _bossGone += unscaledDt;
    if (_bossGone < BOSS_GONE_WAIT) return;
    _bossOn = false;
    if (audio) audio->CrossFadeTo(_battle, CrossFade());
}
