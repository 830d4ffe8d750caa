/*
 * Drives the audio controller against a real audio source in a small world and checks what the
 * player would hear: overlapping effects, looping music, the fade-out, missing clips and the coin
 * streak. The fixture puts both components on one object, so a test gives orders through the
 * controller and reads the outcome from the source. The switches sit in the shared preference
 * document and are read when a sound is requested. Time moves only through Step, so each duration
 * is a count of frames at 60 per second.
 */
#include "app/AudioController.h"
#include "data/Preference.h"
#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/FreshGame.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* COIN = "Audios/Effect/coin01";
constexpr const char* MENU = "Audios/ss_menu";

struct AudioControllerTest : ::testing::Test {
    testsupport::FreshGame fresh;
    engine::World world;
    AudioController* audio = nullptr;
    engine::AudioSource* source = nullptr;

    void SetUp() override {
        // The document belongs to a process-wide instance, and the tests count on its defaults
        // having sound and music on.
        Preference::Instance().DataGame = DataGame();
        // Bookkeeping output: voices end after their clip's length, nothing needs a device.
        world.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::None));
        world.NewScene("T");
        auto* g = engine::GameObject::Create("AudioController");
        source = g->AddComponent<engine::AudioSource>();
        audio = g->AddComponent<AudioController>();
    }
    static DataGame& Game() { return Preference::Instance().DataGame; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
};

TEST_F(AudioControllerTest, EveryEffectRequestPlaysEvenInOneFrame) {
    audio->PlayOneShot(COIN);
    audio->PlayOneShot(COIN);
    // No frame is stepped between the two requests, so a count of 2 shows that equal clips are not
    // merged.
    EXPECT_EQ(source->PlayingOneShots(), 2);
    EXPECT_EQ(audio->AudioClips.size(), 1u) << "a clip is loaded once and kept";
}

TEST_F(AudioControllerTest, SoundSwitchSilencesEffectsButNotMusic) {
    Game().IsSound = false;
    audio->PlayOneShot(COIN);
    audio->PlayLoop(MENU);
    EXPECT_EQ(source->PlayingOneShots(), 0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(audio->isPlaying);

    Game().IsSound = true;
    Game().IsMusic = false;
    // Stopping the source directly leaves the controller's flag alone, so the flag is cleared by
    // hand; otherwise the checks below would see the first half's music.
    audio->Source()->Stop();
    audio->isPlaying = false;
    audio->PlayLoop(MENU);
    audio->PlayOneShot(COIN);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(audio->isPlaying);
    EXPECT_EQ(source->PlayingOneShots(), 1);
}

TEST_F(AudioControllerTest, FadeOutStopsMusicAndRestoresVolumeEvenWhilePaused) {
    audio->PlayLoop(MENU);
    audio->SoundEffectLoop = {MENU, "Audios/Effect/firing"};
    // Game time stands still from here, so the fade can finish only if it runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    audio->StopBackgroundMusic(MENU);
    // 15 frames are 0.25 s, half of the fade; the 20 below bring it to about 0.58 s, past its end.
    Step(15);
    EXPECT_TRUE(audio->IsFading());
    EXPECT_NEAR(source->Volume(), 0.5f, 0.05f) << "linear over 0.5 s";
    Step(20);
    EXPECT_FALSE(audio->IsFading());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(audio->SoundEffectLoop, (std::vector<std::string>{"Audios/Effect/firing"}));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioControllerTest, LoopDuringFadeCancelsItAtFullVolume) {
    audio->PlayLoop(MENU);
    audio->StopBackgroundMusic(MENU);
    Step(10);
    ASSERT_LT(source->Volume(), 1.0f);
    audio->PlayLoop("Audios/ss_background");
    EXPECT_FALSE(audio->IsFading());
    EXPECT_EQ(source->Volume(), 1.0f);
    // 40 frames are about 0.67 s, longer than a whole fade, so one still running would have
    // stopped the loop by now.
    Step(40);
    EXPECT_TRUE(source->IsPlaying()) << "the cancelled fade must not stop the new loop";
    EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioControllerTest, MissingClipIsNamedInTheLogAndSkipped) {
    std::string log;
    engine::Log::SetCapture(&log);
    EXPECT_FALSE(audio->CheckClipExist("Audios/Effect/no_such_sound"));
    audio->PlayOneShot("Audios/Effect/no_such_sound");
    audio->PlayLoop("Audios/no_such_music");
    // The capture points at a local string and must be released before that string goes.
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(source->PlayingOneShots(), 0);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(audio->AudioClips.empty());
    EXPECT_NE(log.find("Audios/Effect/no_such_sound"), std::string::npos) << log;
}

} // namespace

// Coins in a quick run climb a step each up to the top one; a pause starts the run low again.
// Every step is a clip that exists.
TEST_F(AudioControllerTest, CoinsInAStreakClimbInPitchAndAPauseStartsOver) {
    const int steps = AudioController::COIN_STREAK_STEPS;
    std::vector<int> heard;
    // Three coins more than there are steps, so the last ones show the streak staying at the top.
    for (int i = 0; i < steps + 3; ++i) {
        audio->PlayCoin();
        heard.push_back(audio->CoinStreak());
        Step(6); // a tenth of a second
    }
    for (int i = 0; i < static_cast<int>(heard.size()); ++i)
        EXPECT_EQ(heard[i], std::min(i, steps)) << i;
    // Seconds become frames here; the 2 extra cover the cast's truncation and rounding in the
    // summed frame times.
    Step(static_cast<int>(AudioController::COIN_STREAK_GAP * 60) + 2);
    audio->PlayCoin();
    EXPECT_EQ(audio->CoinStreak(), 0) << "after a pause";
    for (int k = 0; k <= steps; ++k)
        EXPECT_TRUE(audio->CheckClipExist(AudioController::CoinClip(k))) << AudioController::CoinClip(k);
    EXPECT_EQ(AudioController::CoinClip(0), COIN);
}
