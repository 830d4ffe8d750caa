// The sounds the audio controller plays by path (effects made by tools/gen_sounds.py, music and
// the end stings by tools/gen_music.py): each must be there, readable by the engine, and of a
// length and a channel count that fit its moment.
#include "engine/AudioClip.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(SoundContent, EveryGameSoundLoadsWithAFittingLength) {
    struct Case {
        const char* Path;
        float MinSeconds, MaxSeconds;
        int Channels = 1;
    };
    const float SHORT = 0.1f, LONG = 3.5f;  // effects
    const float THEME = 60, THEME_MAX = 90; // a theme plays a minute before it repeats
    const std::vector<Case> cases = {
        {"Audios/ss_menu", THEME, THEME_MAX, 2},
        {"Audios/ss_background", THEME, THEME_MAX, 2},
        {"Audios/Music/chapter2", THEME, THEME_MAX, 2},
        {"Audios/Music/chapter3", THEME, THEME_MAX, 2},
        {"Audios/Music/chapter4", THEME, THEME_MAX, 2},
        {"Audios/Music/chapter5", THEME, THEME_MAX, 2},
        {"Audios/Music/boss", THEME, THEME_MAX, 2},
        {"Audios/Music/endless", THEME, THEME_MAX, 2},
        {"Audios/Effect/coin01", SHORT, 0.3f},       // played in quick runs
        {"Audios/Effect/coin_streak1", SHORT, 0.3f}, // and a step higher for each coin of a run
        {"Audios/Effect/coin_streak8", SHORT, 0.3f},
        {"Audios/Effect/coin_fly", SHORT, 1},
        {"Audios/Effect/power_up", SHORT, LONG},
        {"Audios/Effect/regen", SHORT, LONG},
        {"Audios/Effect/super", SHORT, LONG},
        {"Audios/Effect/playerhit", SHORT, 0.5f},
        {"Audios/Effect/player_dead", SHORT, LONG},
        {"Audios/Effect/explosion1", SHORT, 1.5f},
        {"Audios/Effect/explosion2", SHORT, 1.5f},
        {"Audios/Effect/explosion_boss", SHORT, LONG},
        {"Audios/Effect/firing", SHORT, 0.3f}, // per bullet
        {"Audios/Effect/boss_firing", SHORT, 0.6f},
        {"Audios/Effect/boss_laser", SHORT, LONG},
        {"Audios/Effect/rocket", SHORT, LONG},
        {"Audios/Effect/bosswarning", SHORT, LONG},
        {"Audios/Effect/victory", 2, 6.5f, 2}, // the stings: while the result waits
        {"Audios/Effect/defeat", 2, 6.5f, 2},
        {"Audios/Effect/revive", SHORT, LONG},
        {"Audios/Effect/star", SHORT, LONG},
        {"Audios/Effect/quest", SHORT, LONG},
        {"Audios/Effect/card", SHORT, LONG},
        {"Audios/Effect/lootbox", SHORT, LONG},
        {"Audios/Effect/reward", SHORT, LONG},
        {"Audios/Effect/upgrade", SHORT, LONG},
        {"Audios/Effect/unlock", SHORT, LONG},
        {"Audios/Effect/changeship", SHORT, LONG},
    };
    for (const Case& c : cases) {
        const engine::AudioClip* clip = engine::AudioClip::Load(c.Path);
        ASSERT_NE(clip, nullptr) << c.Path;
        EXPECT_EQ(clip->Channels(), c.Channels) << c.Path;
        EXPECT_GE(clip->Length(), c.MinSeconds) << c.Path;
        EXPECT_LE(clip->Length(), c.MaxSeconds) << c.Path;
    }
}

} // namespace
