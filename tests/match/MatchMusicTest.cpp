// The match's music: the chapter theme of its stage from the start, the boss theme from the
// boss warning on, and the chapter theme again when the boss is gone and the stage goes on.
#include "StageFixture.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/MatchData.h"
#include "engine/AudioSource.h"
#include "match/MatchMusic.h"
#include "match/PlayController.h"
#include "match/UIPlay.h"

#include <gtest/gtest.h>

namespace {

// Ten stage indexes make a chapter, so index 9 is still in the first and 10 opens the second; 24 /
// 10 = 2 gives the third. Index 70 would be an eighth chapter but keeps the fifth's theme, and the
// endless flag outweighs the stage, as index 3 shows.
TEST(MatchMusic, EachChapterOfTenStagesHasItsThemeAndEndlessItsOwn) {
    struct Case {
        int Stage; // as the match counts them: 0 is stage 1
        bool Endless;
        const char* Theme;
    };
    const Case cases[] = {
        {0, false, "Audios/ss_background"},   {9, false, "Audios/ss_background"},
        {10, false, "Audios/Music/chapter2"}, {24, false, "Audios/Music/chapter3"},
        {39, false, "Audios/Music/chapter4"}, {49, false, "Audios/Music/chapter5"},
        {70, false, "Audios/Music/chapter5"}, {3, true, "Audios/Music/endless"},
    };
    for (const Case& c : cases) {
        MatchData match;
        match.Stage = c.Stage;
        match.IsEndless = c.Endless;
        EXPECT_EQ(MatchMusic::BattleTheme(match, PlayController::MUSIC), c.Theme)
            << "stage index " << c.Stage;
    }
}

// A stage field whose match has the game's audio controller.
struct MatchMusicField : stagetest::StageField {
    AudioController* audio = nullptr;
    engine::AudioSource* source = nullptr;

    void SetUp() override {
        StageField::SetUp();
        auto* g = engine::GameObject::Create("AudioController");
        source = g->AddComponent<engine::AudioSource>();
        audio = g->AddComponent<AudioController>();
        GameController::AudioController = audio;
    }
    // The controller reference is static and outlives the fixture, so it is emptied before the
    // field goes; otherwise the next test would start with this one's controller.
    void TearDown() override {
        GameController::AudioController = {};
        StageField::TearDown();
    }
    // Reads the source itself, so it tells what is heard. CurrentLoop can already name the new
    // theme while the old one is still fading out.
    std::string Playing() const { return source->IsPlaying() ? source->Clip.Path : std::string("(nothing)"); }
};

TEST_F(MatchMusicField, TheBossThemeComesWithTheWarningAndGoesWithTheBoss) {
    auto* hudObject = engine::GameObject::Create("HUD");
    auto* hud = hudObject->AddComponent<UIPlay>();
    auto* banner = engine::GameObject::Create("Banner");
    banner->transform().SetParent(&hudObject->transform(), false);
    hud->BossIncoming = banner;

    MatchData& stats = DataManager::Instance().MatchData;
    stats.Stage = 24; // stage 25: the third chapter
    match->Music().Open(stats, PlayController::MUSIC, audio);
    // No step has run since Open: the opening theme starts at once, with no fade to wait for.
    EXPECT_EQ(Playing(), "Audios/Music/chapter3");

    // A mini-boss in the middle of the stage: more enemies come after it.
    MakeStage();
    auto* boss = EnemyTemplate("Boss", 0.3f, CharacterType::ENEMY_BOSS);
    auto* enemy = EnemyTemplate("Dart", 0.3f);
    auto* bossPath = Path("BossPath", {{0, 7}, {0, 3}}, false, false, true);
    auto* lane = Path("Lane", stagetest::LongLane());
    level->enemyWaves = {Wave(1, bossPath, boss), Wave(30, lane, enemy)};
    Place();

    // The wait also ends at its limit, so the assertion after it is what proves the banner came
    // up.
    StepUntil([&] { return banner->ActiveSelf(); }, 8);
    ASSERT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(audio->CurrentLoop(), "Audios/Music/boss") << "the switch starts with the warning";
    // One second of frames leaves 0.2 s beyond the fade, so a frame lost to the cast does no harm.
    Step(static_cast<int>(1.0f / stagetest::DT)); // the cross-fade (0.8 s)
    EXPECT_EQ(Playing(), "Audios/Music/boss");
    EXPECT_NEAR(source->Volume(), 1.0f, 1e-4f) << "faded in whole";

    StepUntil([&] { return !LiveEnemies().empty(); }, 3);
    ASSERT_FALSE(LiveEnemies().empty()) << "the boss flies in 2 s after its warning";
    Step(60);
    EXPECT_EQ(Playing(), "Audios/Music/boss") << "the boss theme holds while the boss is about";
    // Index 0 must still be the boss here, so the second wave must not come in ahead of it.
    LiveEnemies()[0]->DieByHit();
    // The chapter theme returns only after the wait; the extra second covers the cross-fade, since
    // Playing looks at the source.
    Step(static_cast<int>((MatchMusic::BOSS_GONE_WAIT + 1.0f) / stagetest::DT));
    EXPECT_TRUE(match->IsPlaying());
    EXPECT_EQ(Playing(), "Audios/Music/chapter3") << "the stage goes on: its own theme again";
}

TEST_F(MatchMusicField, TheMatchsEndFadesOutWhicheverThemePlays) {
    MatchData& stats = DataManager::Instance().MatchData;
    stats.Stage = 4;
    match->Music().Open(stats, PlayController::MUSIC, audio);
    match->Music().BossWarning(audio);
    Step(60);
    ASSERT_EQ(Playing(), "Audios/Music/boss");
    // The stop below is given this name, so Loop has to follow the switch to the boss theme.
    EXPECT_EQ(match->Music().Loop(), "Audios/Music/boss");
    match->GameStatus = PlayController::Game_Status::WAIT; // as the end sequences do
    audio->StopBackgroundMusic(match->Music().Loop());
    Step(40);
    // A source merely turned down to silence would still give its clip's path, so the fade must
    // also end in a stop within these 40 steps.
    EXPECT_EQ(Playing(), "(nothing)");
}

} // namespace
