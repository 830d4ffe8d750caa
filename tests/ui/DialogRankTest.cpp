// The ranking row and dialog with the shipped templates: what a row shows, and the dialog filled
// from the reference server with flags, drawn off-screen (SKYVANE_SHOT_DIR keeps the picture).
#include "ui/DialogRank.h"
#include "app/GameController.h"
#include "data/Preference.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/RenderDevice.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/APIHelper.h"
#include "services/OnlineSettings.h"
#include "tests/services/OnlineTestSupport.h"
#include "tests/support/TextFit.h"
#include "ui/RankItem.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Checks the ranking from a single row up to the whole dialog, using copies of the shipped
// templates placed under a bare canvas. The row tests call SetInfo directly and read the labels
// and sprites back. The network tests point OnlineSettings at a local server and pump the world
// until the requests have been answered or seen. The settings, the API helper and the screen size
// are global, so TearDown resets them before the world itself is destroyed.
struct DialogRankTest : ::testing::Test {
    engine::World world;
    engine::Transform* canvas = nullptr;

    void SetUp() override {
        // The picture saved by the dialog test is rendered at this same size, so layout and
        // drawing agree.
        engine::Screen::SetSize(720, 1280);
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        Preference::Instance().DataGame = DataGame();
        Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode = "BG";
        world.NewScene("T");
        auto* g = engine::GameObject::Create("Canvas");
        g->AddComponent<engine::RectTransform>();
        g->AddComponent<engine::Canvas>();
        canvas = &g->transform();
    }
    void TearDown() override {
        OnlineSettings::Reset();
        GameController::APIHelper.Reset();
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    }
    // Puts a copy of the template under the canvas and returns its component T. The result is null
    // if no copy was made or if the copy's root object has no T, so callers can assert on it.
    template <class T> T* Make(const char* prefab) {
        engine::GameObject* copy = engine::Instantiate(engine::Content::LoadPrefab(prefab), canvas);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
};

// Fills one row twice, first with a top rank and then with an ordinary one, so the second SetInfo
// must also undo what the first one showed.
TEST_F(DialogRankTest, ARowShowsTheEntryAsTheTableDescribes) {
    RankItem* row = Make<RankItem>("Prefabs/UI/Rank/RankItem");
    ASSERT_TRUE(row);
    UserInfoEntity::Param p;
    p.Name = "abcdefghijklmnopqrst"; // 20 characters
    p.Vip_Tier = 99;
    p.Rank = 2;
    p.Level = 4;
    p.Star = 11;
    p.Endless_Point = 300;
    row->SetInfo(p);
    // The name is cut from 20 to 15 characters and put in capitals.
    EXPECT_EQ(row->TextName->GetText(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(row->ImageVipIcon->GetSprite(), row->SpritesVip.back().Get())
        << "past the last badge: the last one";
    EXPECT_TRUE(row->ImageRank->gameObject().ActiveSelf());
    // Ranks count from 1 and the medal sprites from 0, so rank 2 takes SpRanks[1].
    EXPECT_EQ(row->ImageRank->GetSprite(), row->SpRanks[1].Get());
    EXPECT_FALSE(row->TextRank->gameObject().ActiveSelf());
    // The stored level counts from 0, so 4 is shown as 5.
    EXPECT_EQ(row->TextLevel->GetText(), "5");
    EXPECT_EQ(row->Background->Color, row->ColorTop);

    p.Rank = 7;
    p.Vip_Tier = 2;
    p.Name = "<color=#ff0000>x</color>";
    row->SetInfo(p);
    EXPECT_FALSE(row->ImageRank->gameObject().ActiveSelf());
    EXPECT_TRUE(row->TextRank->gameObject().ActiveSelf());
    EXPECT_EQ(row->TextRank->GetText(), "7");
    // Unlike the rank, the tier is used as the index as it stands: tier 2 takes SpritesVip[2].
    EXPECT_EQ(row->ImageVipIcon->GetSprite(), row->SpritesVip[2].Get());
    EXPECT_EQ(row->Background->Color, row->ColorNormal);
    EXPECT_FALSE(row->TextName->RichText) << "a name is shown as text, not markup";
    // The accented first letter takes two bytes in UTF-8. The expected name has 15 characters in
    // 16 bytes, so a cut by bytes would lose the last L. The accented letter itself keeps its
    // case.
    EXPECT_EQ(RankItem::ShownName("\xC3\xA9tienne-du-ciel-bleu"), "\xC3\xA9TIENNE-DU-CIEL")
        << "whole characters";
}

// Whatever figures the server sends, each column stays one line inside its box.
TEST_F(DialogRankTest, ExtremeFiguresStayOnOneLineInTheirColumns) {
    RankItem* row = Make<RankItem>("Prefabs/UI/Rank/RankItem");
    ASSERT_TRUE(row);
    struct Case {
        int level, star, endless;
        const char *shownLevel, *shownStar;
    };
    // The level is shown plus one, so the largest int must not wrap round to a negative number on
    // the way to "2.1B". Negative figures show as 0. 9998 becomes "9,999" in full, while 12345 is
    // already shortened to "12.3K".
    const Case cases[] = {
        {2147483647, -2147483648, 2147483647, "2.1B", "0"},
        {-2147483648, 2147483647, -1, "0", "2.1B"},
        {9998, 12345, 999, "9,999", "12.3K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownLevel);
        UserInfoEntity::Param p;
        // W is among the widest letters, so this name strains its column the most.
        p.Name = "WWWWWWWWWWWWWWWWWWWW";
        p.Rank = 9;
        p.Level = c.level;
        p.Star = c.star;
        p.Endless_Point = c.endless;
        row->SetInfo(p);
        EXPECT_EQ(row->TextLevel->GetText(), c.shownLevel);
        EXPECT_EQ(row->TextStar->GetText(), c.shownStar);
        // TextOutsideItsBox returns an empty string for a text that fits, so a failure prints what
        // is wrong.
        for (engine::Text* text : {row->TextRank.Get(), row->TextName.Get(), row->TextLevel.Get(),
                                   row->TextStar.Get(), row->TextEndless.Get()})
            EXPECT_EQ(testsupport::TextOutsideItsBox(*text), "");
    }
}

// The server takes the flag request but holds back its answer, so the row is certain to be
// destroyed while the request is still open.
TEST_F(DialogRankTest, ARowDestroyedBeforeItsFlagArrivesGetsNothing) {
    onlinetest::ScriptedServer flags;
    flags.Answer("", /*stall=*/true);
    OnlineSettings s;
    s.FlagServer = flags.Url();
    OnlineSettings::SetCurrent(s);
    RankItem* row = Make<RankItem>("Prefabs/UI/Rank/RankItem");
    engine::Sprite* before = row->ImageFlag->GetSprite();
    UserInfoEntity::Param p;
    p.Country = "FR";
    row->SetInfo(p);
    ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return !flags.Requests().empty(); }));
    // rfind with position 0 tests only the start of the request. The country code "FR" must arrive
    // in lower case in the path.
    EXPECT_EQ(flags.Requests()[0].rfind("GET /fr/flat/64.png ", 0), 0u);
    engine::Image* image = row->ImageFlag.Get();
    // Until a flag arrives the row keeps the sprite from its template.
    EXPECT_EQ(image->GetSprite(), before);
    engine::Destroy(row->GetGameObject());
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    // The open request ends together with its row and does not linger waiting for the stalled
    // server.
    EXPECT_EQ(engine::HttpClient::Get().InFlight(), 0);
}

// Goes the whole way: six players are published to a real PHP server, then the dialog publishes
// the local player, loads the table and fetches the flags. The drawing comes last.
TEST_F(DialogRankTest, TheDialogPublishesThePlayerThenShowsTheTableFromTheReferenceServer) {
    // The process id keeps test runs at the same time from sharing a folder.
    const auto dir = std::filesystem::temp_directory_path() / ("skyvane_rank_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    onlinetest::PhpServer server(dir);
    ASSERT_TRUE(server.Ready()) << server.Log();
    OnlineSettings s;
    s.GameServer = server.Url();
    s.FlagServer = server.Url() + "/flags";
    s.PlayerName = "Rookie";
    OnlineSettings::SetCurrent(s);

    APIHelper* api = engine::GameObject::Create("API")->AddComponent<APIHelper>();
    GameController::APIHelper = api;
    const std::tuple<const char*, const char*, int, int, const char*> players[] = {
        {"n1", "Nova Wing", 31, 6, "JP"},   {"n2", "Kestrel", 24, 3, "BR"},
        {"n3", "Grey Falcon", 27, 7, "DE"}, {"n4", "Comet Dancer", 12, 0, "FR"},
        {"n5", "Starling", 9, 1, "IT"},     {"n6", "Ion Storm", 18, 2, "US"},
    };
    int published = 0;
    for (auto [id, name, level, vip, country] : players) {
        UserInfoEntity::Param p;
        p.UserId = id;
        p.Name = name;
        p.Level = level;
        // Stars and endless points grow with the level, so the order of the table is the same
        // whichever of the three figures it is sorted by.
        p.Star = level * 3;
        p.Endless_Point = level * 41;
        p.Vip_Tier = vip;
        p.Country = country;
        api->UpdateInfo(p, [&] { ++published; });
    }
    // The answers come in while the world is stepped. The dialog must not ask before all six are
    // in, or the table could be short.
    ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return published == 6; }));

    DialogRank* dialog = Make<DialogRank>("Prefabs/UI/Dialogs/DialogRank");
    ASSERT_TRUE(dialog);
    // The copy starts hidden, so that Show is what brings it up.
    dialog->gameObject().SetActive(false);
    dialog->Show();
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(dialog->ImageLoad->ActiveSelf());
    // Seven rows are the six published players and the player's own.
    ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return dialog->ListPlayer.size() == 7; })) << server.Log();
    EXPECT_FALSE(dialog->ImageLoad->ActiveSelf());
    EXPECT_FALSE(dialog->MyInfoItem->ActiveSelf());
    EXPECT_EQ(dialog->ListPlayer[0]->TextName->GetText(), "NOVA WING");
    EXPECT_EQ(dialog->ListPlayer[6]->TextName->GetText(), "ROOKIE")
        << "the player's own entry was published first";
    // Every row's flag arrives.
    ASSERT_TRUE(onlinetest::PumpUntil(world, [&] {
        // A row is still waiting while it shows the template's placeholder, which is recognised by
        // its sprite name. The wait also needs every request to be finished.
        for (auto& row : dialog->ListPlayer)
            if (row->ImageFlag->GetSprite() && row->ImageFlag->GetSprite()->Name == "Sprites/UI/Rank/flag")
                return false;
        return engine::HttpClient::Get().InFlight() == 0;
    }));
    // A second show keeps the rows and asks nothing.
    dialog->Show();
    EXPECT_FALSE(dialog->ImageLoad->ActiveSelf());
    EXPECT_EQ(engine::HttpClient::Get().InFlight(), 0);
    // Drawn only now: the waits above need no pictures.
    world.AddSystem(std::make_unique<engine::RenderSystem>(engine::RenderDevice::CreateOffscreen(720, 1280)));
    for (int i = 0; i < 30; ++i)
        world.Step(1.0f / 60.0f);
    const char* shots = std::getenv("SKYVANE_SHOT_DIR");
    auto* render = world.GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(render && render->Device());
    // Without the environment variable the picture goes into the test's own folder and is removed
    // with it below.
    EXPECT_TRUE(render->Device()->SavePng(
        (std::filesystem::path(shots ? shots : dir.string()) / "dialog_rank.png").string()));
    std::filesystem::remove_all(dir);
}

} // namespace
