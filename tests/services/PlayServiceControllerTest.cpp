// Play services over the social interface: silent sign-in only for a player who signed in
// before, the first sign-in asked once (from the leaderboards) and remembered, and the
// desktop's local service keeping scores per leaderboard in the data directory.
#include "services/PlayServiceController.h"
#include "data/Preference.h"
#include "engine/GameObject.h"
#include "engine/LocalSocialPlatform.h"
#include "engine/PrefStore.h"
#include "engine/World.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Answers sign-in as told and counts what it is asked.
class FakeSocial : public engine::SocialPlatform {
public:
    // Set by a test before sign-in is asked; it decides both the answer and the resulting
    // signed-in state.
    bool Accept = true;
    bool Signed = false;
    int Asked = 0, Screens = 0;
    std::vector<std::pair<std::string, int64_t>> Reports;
    // Answers before returning, so tests can check the outcome of a sign-in without stepping the
    // world.
    void Authenticate(std::function<void(bool)> done) override {
        ++Asked;
        Signed = Accept;
        done(Accept);
    }
    bool IsAuthenticated() const override { return Signed; }
    // Stores the board first and the score second, the reverse of the parameter order. It does not
    // look at Signed, so reports made without a sign-in are recorded as well.
    void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) override {
        Reports.emplace_back(board, score);
        if (done) done(true);
    }
    void ShowLeaderboardUI() override { ++Screens; }
};

struct PlayServiceTest : ::testing::Test {
    engine::World world;
    // Non-owning: the fake belongs to engine::Social once SetUp has handed it over, and TearDown
    // replaces it there.
    FakeSocial* social = nullptr;

    void SetUp() override {
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        // A default save keeps a sign-in remembered by one test from making the next one sign in
        // at start.
        Preference::Instance().DataGame = DataGame();
        auto fake = std::make_unique<FakeSocial>();
        // The raw pointer must be taken before the move, which leaves `fake` empty.
        social = fake.get();
        engine::Social::SetActive(std::move(fake));
        world.NewScene("T");
    }
    void TearDown() override { engine::Social::SetActive(nullptr); }

    // Adds a controller and runs one frame, so that work it does at start has happened before the
    // test looks at the counters.
    PlayServiceController* Start() {
        auto* c = engine::GameObject::Create("PlayService")->AddComponent<PlayServiceController>();
        world.Step(1.0f / 60.0f);
        return c;
    }
};

TEST_F(PlayServiceTest, SignInIsAskedOnceFromTheLeaderboardsAndRemembered) {
    PlayServiceController* play = Start();
    EXPECT_EQ(social->Asked, 0) << "a player who never signed in is not asked at start";

    play->OpenLeaderBoard();
    EXPECT_EQ(social->Asked, 1);
    EXPECT_EQ(social->Screens, 1);
    EXPECT_TRUE(Preference::Instance().DataGame.IsLoginGG);
    play->OpenLeaderBoard();
    EXPECT_EQ(social->Asked, 1) << "signed in: the screen opens without asking again";
    EXPECT_EQ(social->Screens, 2);

    // The next start signs in silently because the save remembers.
    social->Signed = false;
    Start();
    EXPECT_EQ(social->Asked, 2);
}

TEST_F(PlayServiceTest, ARefusedSignInShowsNothingAndScoresGoToTheirBoards) {
    social->Accept = false;
    PlayServiceController* play = Start();
    play->OpenLeaderBoard();
    EXPECT_EQ(social->Screens, 0);
    EXPECT_FALSE(Preference::Instance().DataGame.IsLoginGG);
    // Posting goes ahead although sign-in was refused, and each value must reach its own board, in
    // call order.
    play->PostLevel(12);
    play->PostScore(3400);
    ASSERT_EQ(social->Reports.size(), 2u);
    EXPECT_EQ(social->Reports[0], (std::pair<std::string, int64_t>{"level", 12}));
    EXPECT_EQ(social->Reports[1], (std::pair<std::string, int64_t>{"score", 3400}));
}

TEST(LocalSocialPlatform, KeepsTheBestScoresPerBoardInTheDataDirectory) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("skyvane_social_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The inner scope destroys this instance before the next one opens the folder, so the
        // later checks read what was stored on disk.
        engine::LocalSocialPlatform local(dir);
        bool signedIn = false;
        local.Authenticate([&](bool ok) { signedIn = ok; });
        EXPECT_TRUE(signedIn);
        // Reports 10 to 120 in rising order. The reopened board must be cut to KEPT_SCORES entries
        // with the best, 120, at the front.
        for (int s = 1; s <= 12; ++s)
            local.ReportScore(s * 10, "score", nullptr);
        local.ReportScore(5, "level", nullptr);
    }
    engine::LocalSocialPlatform again(dir);
    ASSERT_EQ(again.Boards().at("score").size(), engine::LocalSocialPlatform::KEPT_SCORES);
    EXPECT_EQ(again.Boards().at("score").front(), 120);
    EXPECT_EQ(again.Boards().at("level"), std::vector<int64_t>{5});

    // A damaged file is left alone, and the boards start empty.
    std::ofstream(dir / engine::LocalSocialPlatform::FILE_NAME) << "{ not json";
    engine::LocalSocialPlatform damaged(dir);
    EXPECT_TRUE(damaged.Boards().empty());
    // A new score must not replace the unreadable file, so its text is read back and compared
    // whole.
    damaged.ReportScore(1, "score", nullptr);
    std::ifstream in(dir / engine::LocalSocialPlatform::FILE_NAME);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "{ not json");
    std::filesystem::remove_all(dir);
}

} // namespace
