// The client against the reference server (server/, started with php -S on 127.0.0.1): entries
// published and read back in order, coupons redeemed as the operator set them, the country
// lookup and the flag pictures, and the server's own refusals.
#include "data/Preference.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "services/APIHelper.h"
#include "services/OnlineSettings.h"
#include "tests/services/OnlineTestSupport.h"
#include "ui/FlagLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

// Stands in for the coupon screen and counts how each redemption ended. The tests wait on Waits
// and then read Invalids. Unavailable fails the test at once, because the server runs on the same
// machine and has to answer.
struct NoCouponUi : CouponUi {
    int Waits = 0, Invalids = 0, Granted_ = 0;
    void CloseWait() override { ++Waits; }
    void Granted(bool) override { ++Granted_; }
    void Invalid() override { ++Invalids; }
    void Unavailable(bool) override { ADD_FAILURE() << "the reference server did not answer"; }
};

class ReferenceServerTest : public ::testing::Test {
protected:
    // One server and one data directory serve the whole suite, so entries published by one test
    // are still there for the next. A test that expects an exact number of rows has to run before
    // the ones that publish others.
    static inline std::filesystem::path dir;
    static inline std::unique_ptr<onlinetest::PhpServer> server;

    static void SetUpTestSuite() {
        // The process id keeps runs going on at the same time apart. Clearing the directory first
        // drops what an earlier process with the same id may have left.
        dir = std::filesystem::temp_directory_path() / ("skyvane_server_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        server = std::make_unique<onlinetest::PhpServer>(dir);
    }
    static void TearDownTestSuite() {
        server.reset();
        std::filesystem::remove_all(dir);
    }

    engine::World world;
    APIHelper* api = nullptr;
    NoCouponUi ui;
    CouponUi* previousUi = nullptr;

    void SetUp() override {
        ASSERT_TRUE(server->Ready()) << "the reference server did not start (is php-cli installed? "
                                        "scripts/setup.sh installs it):\n"
                                     << server->Log();
        // The save starts blank for each test, so coins, gems and country from the test before do
        // not carry over. The coupon test relies on this when it expects exactly 10 gems.
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        Preference::Instance().DataGame = DataGame();
        OnlineSettings s;
        // The addresses have to be set before the APIHelper below is made and stepped, since its
        // country lookup goes out during this set-up.
        s.GameServer = s.IpLookup = server->Url();
        s.FlagServer = server->Url() + "/flags";
        OnlineSettings::SetCurrent(s);
        previousUi = APIHelper::GetCouponUi();
        APIHelper::SetCouponUi(&ui);
        world.NewScene("T");
        api = engine::GameObject::Create("API")->AddComponent<APIHelper>();
        world.Step(1.0f / 60.0f);
        ASSERT_TRUE(onlinetest::PumpUntilIdle(world)); // the country lookup
    }
    void TearDown() override {
        // The pointer is process-wide while ui belongs to this fixture, so it must be put back
        // before the fixture is destroyed.
        APIHelper::SetCouponUi(previousUi);
        OnlineSettings::Reset();
    }

    // Stars follow the level (level 9 gives 18 stars), so a higher level also means more stars and
    // the expected order is the same by either.
    static UserInfoEntity::Param Entry(const std::string& id, const std::string& name, int level,
                                       const char* country) {
        UserInfoEntity::Param p;
        p.UserId = id;
        p.Name = name;
        p.Level = level;
        p.Star = level * 2;
        p.Country = country;
        p.Vip_Tier = 1;
        p.IsMe = true;
        return p;
    }
    // Returns only after the callback has run, so successive calls reach the server in the order
    // written. A failed ASSERT leaves this helper, not the test that called it.
    void Publish(const UserInfoEntity::Param& p) {
        bool done = false;
        api->UpdateInfo(p, [&] { done = true; });
        ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return done; }));
    }
    // An empty country asks for players of all countries. The result stays empty when no reply
    // comes, so callers assert it before reading; ASSERT cannot be used here because the function
    // returns a value.
    std::optional<UserInfoEntity> Table(int limit, const std::string& country) {
        std::optional<UserInfoEntity> got;
        api->GetRankTable(limit, country, [&](UserInfoEntity& e) { got = e; });
        EXPECT_TRUE(onlinetest::PumpUntil(world, [&] { return got.has_value(); }));
        return got;
    }
    // A raw form to an endpoint: the status and the body.
    std::pair<long, std::string> Post(const std::string& path, const std::string& body) {
        // Goes around APIHelper so that a test can send fields the client would not. The body is
        // sent as given and must already be percent-encoded.
        engine::HttpRequest r;
        r.Url = server->Url() + path;
        r.Method = "POST";
        r.Body = body;
        engine::HttpTransfer t = engine::HttpClient::Get().Start(r);
        EXPECT_TRUE(onlinetest::PumpUntil(world, [&] { return t.Done(); }));
        return {t.Response().Status, t.Response().Body};
    }
};

TEST_F(ReferenceServerTest, TheLookupGivesTheCountryAndFlagsArePictures) {
    EXPECT_EQ(Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode, "US");
    engine::HttpRequest r;
    r.Url = APIHelper::FlagUrl("BG");
    engine::HttpTransfer t = engine::HttpClient::Get().Start(r);
    ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return t.Done(); }));
    ASSERT_TRUE(t.Response().Ok) << t.Response().Error;
    // Decoding shows that the body really is a picture, which a successful status alone would not.
    auto sprite = FlagLoader::Decode(t.Response().Body, "flag");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Texture->Width(), 64);
}

TEST_F(ReferenceServerTest, PublishedEntriesComeBackInOrderWithoutTheirIds) {
    Publish(Entry("alpha", "Alpha", 4, "BG"));
    // The name carries a quote and SQL that must be stored as plain text: it has to come back
    // unchanged, with the table still there. The country is sent in lower case and is expected
    // back as US.
    Publish(Entry("bravo", "Bo'); DROP TABLE rank_entries;--", 9, "us"));
    Publish(Entry("charlie", "Charlie", 6, "BG"));
    Publish(Entry("alpha", "Alpha", 7, "BG")); // the same player again: updated, not added

    // Four publishes make three rows, highest level first: bravo 9, alpha 7, charlie 6. With its
    // first level of 4 alpha would be last, so second place also proves that the update took
    // effect.
    auto all = Table(50, "");
    ASSERT_TRUE(all);
    ASSERT_EQ(all->Params.size(), 3u);
    EXPECT_EQ(all->Params[0].Name, "Bo'); DROP TABLE rank_entries;--");
    EXPECT_EQ(all->Params[0].Country, "US");
    EXPECT_EQ(all->Params[1].Name, "Alpha");
    EXPECT_EQ(all->Params[1].Level, 7);
    for (size_t i = 0; i < all->Params.size(); ++i) {
        EXPECT_EQ(all->Params[i].Rank, static_cast<int>(i) + 1);
        EXPECT_EQ(all->Params[i].UserId, "");
    }
    // Only alpha and charlie are from BG; bravo is left out.
    auto bg = Table(50, "BG");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->Params.size(), 2u);
    auto one = Table(1, "");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Params.size(), 1u);
}

TEST_F(ReferenceServerTest, CouponsAreRedeemedAsTheOperatorSetThem) {
    // The last argument is the number of uses: ONCE100 can be redeemed once, while gems5, added
    // without it, can be redeemed again. The tool reports a refused code through a non-zero exit
    // status.
    ASSERT_EQ(server->Coupons({"add", "ONCE100", "coins", "100", "1"}), 0);
    ASSERT_EQ(server->Coupons({"add", "gems5", "gems", "5"}), 0);
    EXPECT_NE(server->Coupons({"add", "bad code!", "coins", "1"}), 0);
    Profile& profile = Preference::Instance().DataGame.PlayerProfile;
    const int coins = profile.Coin;
    auto redeem = [&](const char* code) {
        // Taking the count before the call makes the wait end on this redemption's own CloseWait.
        // It is waited for on success and refusal alike, so balances are read only after the
        // reply.
        const int waits = ui.Waits;
        api->UseCoupon(code);
        ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return ui.Waits > waits; }));
    };
    // Case does not matter in either direction: once100 finds ONCE100, and GEMS5 below finds the
    // code added as gems5.
    redeem("once100");
    EXPECT_EQ(profile.Coin, coins + 100);
    redeem("ONCE100"); // used up
    EXPECT_EQ(profile.Coin, coins + 100);
    EXPECT_EQ(ui.Invalids, 1);
    redeem("GEMS5");
    redeem("GEMS5");
    EXPECT_EQ(profile.Gem, 10);
    // An unknown code is reported the same way as a used-up one, taking Invalids from 1 to 2.
    redeem("NOSUCH");
    EXPECT_EQ(ui.Invalids, 2);
}

TEST_F(ReferenceServerTest, TheServerRefusesBadFields) {
    // A valid form that the cases below extend. PHP keeps the last value of a repeated field, so
    // appending a second level replaces the first and each case differs from a good form in one
    // field only.
    const std::string good = "data%5Bname%5D=N&data%5Buserid%5D=u1&data%5Bvip_tier%5D=0&data%5Blevel%5D=1&"
                             "data%5Bstar%5D=0&data%5Bendless_point%5D=0";
    // The plain form has to pass first, or the refusals below could come from a mistake in it.
    EXPECT_EQ(Post("/orvane-server/updateInfo.php", good).first, 200);
    // The edges a game does reach, and a name in any script.
    EXPECT_EQ(Post("/orvane-server/updateInfo.php", good + "&data%5Blevel%5D=50&data%5Bstar%5D=450").first,
              200);
    EXPECT_EQ(Post("/orvane-server/updateInfo.php", good + "&data%5Bname%5D=%D0%90%D1%81%20%E9%A3%9B").first,
              200);
    // Each case pairs a reason, shown on failure, with a form. Levels 51 and 451 stars sit one
    // past the edges accepted above. The trailing newlines matter because a pattern ending in $
    // also matches before a final newline, and the C1 controls take two bytes in UTF-8, so a check
    // for low byte values misses them.
    const std::pair<const char*, std::string> refused[] = {
        {"no data", "name=N"},
        {"user id with a quote",
         "data%5Buserid%5D=u%27&data%5Bname%5D=N&data%5Bvip_tier%5D=0&data%5Blevel%5D=1&"
         "data%5Bstar%5D=0&data%5Bendless_point%5D=0"},
        {"level not a number", good + "&data%5Blevel%5D=1%20OR%201=1"},
        {"three-letter country", good + "&data%5Bcountry%5D=BGR"},
        {"control character in the name", good + "&data%5Bname%5D=a%01b"},
        {"avatar not a web address", good + "&data%5Burlavatar%5D=file%3A%2F%2F%2Fetc%2Fpasswd"},
        {"a field given as a list", good + "&data%5Bstar%5D%5B%5D=1"},
        // Characters that would reorder, hide or break other players' rows.
        {"C1 control U+0085 in the name", good + "&data%5Bname%5D=a%C2%85b"},
        {"C1 control U+009B in the name", good + "&data%5Bname%5D=a%C2%9Bb"},
        {"right-to-left override U+202E", good + "&data%5Bname%5D=a%E2%80%AEb"},
        {"line separator U+2028", good + "&data%5Bname%5D=a%E2%80%A8b"},
        {"zero-width space U+200B", good + "&data%5Bname%5D=a%E2%80%8Bb"},
        {"byte-order mark U+FEFF", good + "&data%5Bname%5D=%EF%BB%BFab"},
        {"not UTF-8", good + "&data%5Bname%5D=a%C3b"},
        {"a whole number with a trailing newline", good + "&data%5Blevel%5D=1%0A"},
        {"an id with a trailing newline", good + "&data%5Buserid%5D=u1%0A"},
        // Values no game can send.
        {"a level past the last stage", good + "&data%5Blevel%5D=51"},
        {"more stars than the missions give", good + "&data%5Bstar%5D=451"},
    };
    for (const auto& [why, body] : refused) {
        auto [status, reply] = Post("/orvane-server/updateInfo.php", body);
        EXPECT_EQ(status, 400) << why << ": " << reply;
    }
    // A limit of zero is refused rather than answered with an empty table, and a malformed country
    // is refused rather than matching nobody.
    EXPECT_EQ(Post("/orvane-server/getRankTable.php", "data%5Blimit%5D=0").first, 400);
    EXPECT_EQ(
        Post("/orvane-server/getRankTable.php", "data%5Blimit%5D=5&data%5Bcountry%5D=%27%20OR%20%271").first,
        400);
    EXPECT_EQ(Post("/orvane-server/coupon.php", "data%5BGiftCode%5D=%27%20OR%201%3D1--").first, 400);
    EXPECT_EQ(Post("/orvane-server/nothing.php", "").first, 404);
    // The table it returns is capped, whatever the limit asked.
    for (int i = 0; i < 5; ++i)
        Publish(Entry("cap" + std::to_string(i), "Cap", i, "FR"));
    // Rows from other tests may be in the table too, so the count is checked as a range: at least
    // the five just published, at most 100.
    auto [status, body] = Post("/orvane-server/getRankTable.php", "data%5Blimit%5D=99999");
    ASSERT_EQ(status, 200);
    const auto doc = nlohmann::json::parse(body);
    EXPECT_LE(doc["data"].size(), 100u);
    EXPECT_GE(doc["data"].size(), 5u);
}

} // namespace

namespace {

// The operator's caps: players kept and rows per reply.
TEST(ReferenceServerCaps, TheTableKeepsAndReturnsNoMoreThanTheOperatorAllows) {
    const auto dir = std::filesystem::temp_directory_path() / ("skyvane_caps_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Small caps make both limits reachable with a handful of requests: three players kept, two
    // rows per reply. This server has its own directory, so the suite's entries do not count
    // towards them.
    onlinetest::PhpServer server(dir, {"SKYVANE_MAX_ENTRIES=3", "SKYVANE_MAX_LIMIT=2"});
    ASSERT_TRUE(server.Ready()) << server.Log();
    engine::World world;
    world.NewScene("T");
    auto post = [&](const std::string& path, const std::string& body) {
        engine::HttpRequest r;
        r.Url = server.Url() + path;
        r.Method = "POST";
        r.Body = body;
        engine::HttpTransfer t = engine::HttpClient::Get().Start(r);
        EXPECT_TRUE(onlinetest::PumpUntil(world, [&] { return t.Done(); }));
        return std::make_pair(t.Response().Status, t.Response().Body);
    };
    // The id goes into the form unencoded, so it must be plain letters and digits.
    auto entry = [](const std::string& id, int level) {
        return "data%5Bname%5D=P&data%5Buserid%5D=" + id +
               "&data%5Bvip_tier%5D=0&data%5Blevel%5D=" + std::to_string(level) +
               "&data%5Bstar%5D=0&data%5Bendless_point%5D=0";
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(post("/orvane-server/updateInfo.php", entry("p" + std::to_string(i), i)).first, 200);
    // The table is full with p0, p1 and p2. Even the highest level does not push out a weaker
    // player; the newcomer is turned away.
    EXPECT_EQ(post("/orvane-server/updateInfo.php", entry("p9", 50)).first, 503) << "a fourth player";
    // Updating p0 adds no row, so the cap does not stop it.
    EXPECT_EQ(post("/orvane-server/updateInfo.php", entry("p0", 40)).first, 200)
        << "a known player still updates";
    // Asking for 50 rows yields the allowed two, led by p0 at its new level 40.
    auto [status, body] = post("/orvane-server/getRankTable.php", "data%5Blimit%5D=50");
    ASSERT_EQ(status, 200);
    const auto rows = nlohmann::json::parse(body)["data"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["level"], 40);
    std::filesystem::remove_all(dir);
}

} // namespace
