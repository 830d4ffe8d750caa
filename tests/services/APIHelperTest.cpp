// The game-server client against a scripted local server: the wire format, the country rules,
// coupons, and a table of hostile replies that must change nothing.
#include "services/APIHelper.h"
#include "data/Preference.h"
#include "data/SaveXml.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "services/OnlineSettings.h"
#include "services/UserInfoEntity.h"
#include "tests/services/OnlineTestSupport.h"

#include <chrono>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Counts the callbacks of a coupon attempt instead of showing anything. CloseWait marks the end of
// an attempt, which is why the tests wait for Waits to grow before they look at the other
// counters.
struct CountingCouponUi : CouponUi {
    int Waits = 0, Invalids = 0, Coins = 0, Gems = 0, Unavailables = 0;
    void CloseWait() override { ++Waits; }
    void Unavailable(bool) override { ++Unavailables; }
    void Granted(bool coins) override { ++(coins ? Coins : Gems); }
    void Invalid() override { ++Invalids; }
};

// The preferences, online settings, coupon screen and device language are shared by the whole
// process, so SetUp puts them in a known state and TearDown undoes what a test may have changed.
struct APIHelperTest : ::testing::Test {
    engine::World world;
    CountingCouponUi ui;
    CouponUi* previousUi = nullptr;

    void SetUp() override {
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        Preference::Instance().DataGame = DataGame();
        world.NewScene("T");
        // The earlier screen is kept and put back in TearDown, because ui belongs to the fixture
        // and the pointer to it would dangle once the test ends.
        previousUi = APIHelper::GetCouponUi();
        APIHelper::SetCouponUi(&ui);
        APIHelper::SetDeviceLanguage(SystemLanguage::English);
    }
    void TearDown() override {
        OnlineSettings::Reset();
        APIHelper::SetCouponUi(previousUi);
        APIHelper::SetDeviceLanguage(std::nullopt);
    }

    // The game server and the country lookup share one address, so a single scripted answer
    // reaches both, and a test that counts requests has to count the lookup as well.
    static void UseServer(const std::string& url, double timeout = 5.0) {
        OnlineSettings s;
        s.GameServer = url;
        s.IpLookup = url;
        s.FlagServer = url + "/flags";
        s.TimeoutSeconds = timeout;
        OnlineSettings::SetCurrent(s);
    }
    // A helper on a fresh object: its start runs the country lookup when the country is unknown.
    APIHelper* MakeHelper() {
        auto* object = engine::GameObject::Create("APIHelper");
        auto* helper = object->AddComponent<APIHelper>();
        // The component starts during this step, so a lookup it needs is already under way when
        // the helper is returned.
        world.Step(1.0f / 60.0f);
        return helper;
    }
    // The whole save as text: comparing two of these shows a change in any field that is written,
    // not just in the ones a test thinks of.
    static std::string Save() { return SaveXml::Write(Preference::Instance().DataGame); }
};

// The codes are pinned exactly as the table gives them, including those that differ from the usual
// country code. Basque, Unknown and the value 77, which is outside the named languages, all give
// "US".
TEST_F(APIHelperTest, CountryCodesKeepTheTablesOddCodes) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Bulgarian, "BJ"},       {SystemLanguage::Czech, "HK"},
        {SystemLanguage::Greek, "JR"},           {SystemLanguage::Faroese, "FU"},
        {SystemLanguage::Dutch, "BE"},           {SystemLanguage::Basque, "US"},
        {SystemLanguage::Vietnamese, "VN"},      {SystemLanguage::Unknown, "US"},
        {static_cast<SystemLanguage>(77), "US"},
    };
    for (auto [language, code] : cases)
        EXPECT_EQ(APIHelper::ToCountryCode(language), code) << static_cast<int>(language);

    // GetUserCountry answers in lower case and prefers the code stored in the save. With none
    // stored it goes by the device language, so Bulgarian gives "bj" through the table, and once
    // "De" is stored the language no longer matters.
    APIHelper::SetDeviceLanguage(SystemLanguage::Bulgarian);
    EXPECT_EQ(APIHelper::GetUserCountry(), "bj");
    APIHelper::SetDeviceLanguage(LanguageOfLocale("xx_YY"));
    EXPECT_EQ(APIHelper::GetUserCountry(), "us");
    Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode = "De";
    EXPECT_EQ(APIHelper::GetUserCountry(), "de");

    // Both "_" and "-" separate the parts of a locale, and a bare language such as "nb" is enough.
    // Chinese needs the later parts to tell the traditional from the simplified script.
    EXPECT_EQ(LanguageOfLocale("bg_BG"), SystemLanguage::Bulgarian);
    EXPECT_EQ(LanguageOfLocale("zh-Hant-TW"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(LanguageOfLocale("zh_CN"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(LanguageOfLocale("nb"), SystemLanguage::Norwegian);
}

TEST_F(APIHelperTest, OnlyTwoLetterCodesGoIntoTheFlagAddress) {
    UseServer("http://127.0.0.1:9");
    EXPECT_EQ(APIHelper::FlagUrl("BG"), "http://127.0.0.1:9/flags/bg/flat/64.png");
    // The code becomes part of a path, so "../" or "b/" would change which address is asked. "é"
    // takes two bytes in UTF-8 and would pass a check of length alone, so the characters
    // themselves must be ASCII letters.
    for (const char* bad : {"", "b", "bgr", "../", "b/", "1a", "é", "b\n"})
        EXPECT_EQ(APIHelper::FlagUrl(bad), "") << bad;
    OnlineSettings::SetCurrent(OnlineSettings());
    // Without a flag server even a good code gives an empty address.
    EXPECT_EQ(APIHelper::FlagUrl("bg"), "");
}

TEST_F(APIHelperTest, SortOrdersByLevelKeepingTiesAndNumbersFromOne) {
    UserInfoEntity e;
    for (auto [name, level] : {std::pair{"a", 3}, {"b", 9}, {"c", 3}, {"d", 12}}) {
        UserInfoEntity::Param p;
        p.Name = name;
        p.Level = level;
        e.Params.push_back(p);
    }
    e.Sort();
    std::string order;
    for (auto& p : e.Params)
        order += p.Name + std::to_string(p.Rank);
    // Levels 12, 9, 3, 3 give d, b, a, c: a stays ahead of c because it was added first. Ties
    // still get ranks of their own, 3 and 4.
    EXPECT_EQ(order, "d1b2a3c4");
}

TEST_F(APIHelperTest, ReadsEntriesWithoutRegardToCaseAndRefusesWrongTypes) {
    // Member names match in any case, unknown members are skipped, and a null name reads as an
    // empty one rather than failing the reply.
    auto ok = UserInfoEntity::FromReply(
        R"({"data":[{"NAME":"Ann","vip_tier":2,"Rank":1,"level":4,"IsMe":true,"extra":[1,2]},{"name":null}],"more":1})");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->Params.size(), 2u);
    EXPECT_EQ(ok->Params[0].Name, "Ann");
    EXPECT_EQ(ok->Params[0].Vip_Tier, 2);
    EXPECT_TRUE(ok->Params[0].IsMe);
    EXPECT_EQ(ok->Params[1].Name, "");

    // One bad member refuses the whole reply, with a reason. Numbers are not converted: "4" in
    // quotes, 4.5 and 99999999999, which does not fit an int, all fail as a level. An empty array
    // is valid JSON but has the wrong kind at the top.
    for (const char* bad :
         {R"({"data":[{"level":"4"}]})", R"({"data":[{"level":4.5}]})", R"({"data":[{"level":99999999999}]})",
          R"({"data":[{"name":5}]})", R"({"data":[{"isme":1}]})", R"({"data":[7]})", R"({"data":{}})",
          R"([])", "{", ""}) {
        std::string why;
        EXPECT_FALSE(UserInfoEntity::FromReply(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST_F(APIHelperTest, UpdateInfoSendsEveryFieldInOrderByteForByte) {
    onlinetest::ScriptedServer server;
    UseServer(server.Url());
    Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode = "BG"; // no lookup in between
    APIHelper* api = MakeHelper();
    UserInfoEntity::Param p;
    p.Name = "Ace Pilot/1&2";
    p.UserId = "u-1";
    p.Country = "BG";
    p.Vip_Tier = 3;
    p.Level = 7;
    p.Star = 12;
    p.Endless_Point = 99;
    p.IsMe = true;
    bool done = false;
    api->UpdateInfo(p, [&] { done = true; });
    ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return done; }));
    // With the country known, the update is the sole request, so index 0 below is certain to be
    // it.
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    // rfind with position 0 can match just at the start, so this checks that the request begins
    // with the line.
    EXPECT_EQ(request.rfind("POST /orvane-server/updateInfo.php HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // Empty fields and the untouched rank of 0 are sent too, so the server gets the same set each
    // time. In the form encoding the brackets become %5B and %5D, a space becomes "+", "/" becomes
    // %2F and "&" becomes %26; a bare "&" in the name would end the field early. True is sent as
    // 1.
    EXPECT_EQ(server.Body(0),
              "data%5Bname%5D=Ace+Pilot%2F1%262&data%5Buserid%5D=u-1&data%5Bid_facebook%5D=&"
              "data%5Burlavatar%5D=&data%5Bcountry%5D=BG&data%5Bvip_tier%5D=3&data%5Brank%5D=0&"
              "data%5Blevel%5D=7&data%5Bstar%5D=12&data%5Bendless_point%5D=99&data%5Bisme%5D=1");
}

TEST_F(APIHelperTest, RankTableSendsTheLimitAloneWithoutACountry) {
    onlinetest::ScriptedServer server;
    server.Answer(onlinetest::HttpReply(200, R"({"data":[{"name":"Zed","rank":1,"level":5}]})"));
    UseServer(server.Url());
    Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode = "US";
    APIHelper* api = MakeHelper();
    std::vector<std::string> names;
    api->GetRankTable(50, "", [&](UserInfoEntity& e) {
        for (auto& p : e.Params)
            names.push_back(p.Name);
    });
    // Both requests get the same one-row reply: the first callback adds "Zed" and the second adds
    // "second", so two names mean that both have finished.
    api->GetRankTable(10, "BG", [&](UserInfoEntity&) { names.push_back("second"); });
    ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return names.size() == 2; }));
    // The two requests are in flight together and may arrive in either order. Sorting the bodies
    // puts limit 10 before limit 50 whichever came first.
    auto bodies = std::vector<std::string>{server.Body(0), server.Body(1)};
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies[0], "data%5Blimit%5D=10&data%5Bcountry%5D=BG");
    EXPECT_EQ(bodies[1], "data%5Blimit%5D=50");
    EXPECT_NE(std::find(names.begin(), names.end(), "Zed"), names.end());
}

TEST_F(APIHelperTest, CouponGrantsOnlyWhatAValidReplySaysAndSaturates) {
    onlinetest::ScriptedServer server;
    UseServer(server.Url());
    Profile& profile = Preference::Instance().DataGame.PlayerProfile;
    profile.CurrentCountryCode = "US";
    APIHelper* api = MakeHelper();
    auto redeem = [&](const std::string& reply) {
        server.Answer(onlinetest::HttpReply(200, reply));
        // The count is read before the coupon is sent, so the wait below ends with this attempt
        // and not with an earlier one.
        const int waits = ui.Waits;
        api->UseCoupon("GIFT");
        ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return ui.Waits > waits; }));
    };

    const std::string before = Save();
    // A readable refusal is reported as an invalid code and leaves the save identical.
    redeem(R"({"success":false})");
    EXPECT_EQ(ui.Invalids, 1);
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(server.Body(0), "data%5BGiftCode%5D=GIFT");

    const int coins = profile.Coin;
    redeem(R"({"success":true,"data":{"itemType":0,"itemValue":250}})");
    EXPECT_EQ(profile.Coin, coins + 250);
    EXPECT_EQ(ui.Coins, 1);

    // A type other than 0 pays gems, here 7 on top of the 0 a new game holds.
    redeem(R"({"success":true,"data":{"itemType":4,"itemValue":7}})");
    EXPECT_EQ(profile.Gem, 7);
    EXPECT_EQ(ui.Gems, 1);

    // INT_MAX - 5 plus 2000000000 would overflow, so the balance has to stop at INT_MAX.
    profile.Coin = INT_MAX - 5;
    redeem(R"({"success":true,"data":{"itemType":0,"itemValue":2000000000}})");
    EXPECT_EQ(profile.Coin, INT_MAX);
}

TEST_F(APIHelperTest, TheCountryIsStoredOnlyWhenItIsTwoLetters) {
    onlinetest::ScriptedServer server;
    UseServer(server.Url());
    // A reference into the save, so each check reads what the lookup stored.
    std::string& country = Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode;
    for (const char* bad : {R"({"countryCode":"D1"})", R"({"countryCode":"DEU"})", R"({"countryCode":"../"})",
                            R"({"countryCode":5})", R"({"status":"fail"})"}) {
        server.Answer(onlinetest::HttpReply(200, bad));
        // The country is still empty after each bad reply, so every new helper asks again and
        // meets the next one.
        MakeHelper();
        ASSERT_TRUE(onlinetest::PumpUntilIdle(world));
        EXPECT_EQ(country, "") << bad;
    }
    server.Answer(onlinetest::HttpReply(200, R"({"status":"success","countryCode":"DE"})"));
    MakeHelper();
    ASSERT_TRUE(onlinetest::PumpUntilIdle(world));
    EXPECT_EQ(country, "DE");
    // Known now: a later start asks nobody.
    const size_t asked = server.Requests().size();
    MakeHelper();
    ASSERT_TRUE(onlinetest::PumpUntilIdle(world));
    EXPECT_EQ(server.Requests().size(), asked);
}

TEST_F(APIHelperTest, WithNoAddressesSetAFreshGameMakesNoRequest) {
    OnlineSettings::SetCurrent(OnlineSettings());
    APIHelper* api = MakeHelper();
    bool called = false;
    // With no address these two calls drop their callbacks rather than calling them with an empty
    // result, so a caller can't count on being called back.
    api->UpdateInfo(APIHelper::MyInfo(), [&] { called = true; });
    api->GetRankTable(50, "", [&](UserInfoEntity&) { called = true; });
    api->UseCoupon("GIFT");
    world.Step(1.0f / 60.0f);
    // The world has no HTTP client at all, so nothing was even queued for sending.
    EXPECT_EQ(world.GetSystem<engine::HttpClient>(), nullptr);
    EXPECT_FALSE(called);
    EXPECT_EQ(ui.Waits, 1); // the wait a coupon opened still closes
}

TEST_F(APIHelperTest, ARoutineDestroyedBeforeItsReplyGetsNothing) {
    onlinetest::ScriptedServer server;
    // The server reads the request and then holds the connection open, which keeps the transfer in
    // flight until the client gives it up.
    server.Answer("", /*stall=*/true);
    UseServer(server.Url());
    Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode = "US";
    APIHelper* api = MakeHelper();
    bool called = false;
    api->GetRankTable(50, "", [&](UserInfoEntity&) { called = true; });
    // The request has to reach the server before the object goes, or the test would cover just a
    // request that had not been sent.
    ASSERT_TRUE(onlinetest::PumpUntil(world, [&] { return !server.Requests().empty(); }));
    EXPECT_EQ(engine::HttpClient::Get().InFlight(), 1);
    // The routine belongs to this object. Destroying it must also cancel the transfer: the count
    // of requests in flight falls from 1 to 0, and the callback, which refers to a local of the
    // caller, is not run.
    engine::Destroy(api->GetGameObject());
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::HttpClient::Get().InFlight(), 0);
    EXPECT_FALSE(called);
}

// Each reply goes to a table request, a coupon and a country lookup at once: none may crash,
// hang or hold up a frame, and the save stays as it was.
TEST_F(APIHelperTest, HostileRepliesChangeNothing) {
    // Well-formed JSON with 60000 empty entries, about 180 KB, which must still not be delivered
    // as a table.
    const std::string bigArray = [] {
        std::string s = R"({"data":[)";
        for (int i = 0; i < 60000; ++i)
            s += i ? ",{}" : "{}";
        return s + "]}";
    }();
    // 200000 arrays inside one another: a parser that calls itself for each level without a limit
    // would run out of stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    struct Case {
        const char* Name;
        std::string Raw;
        bool Stall = false;
    };
    // A reply the coupon and the country lookup would both accept: 100 coins and "FR". Several
    // cases wrap it in a bad status, a wrong length or too many bytes, so if the wrapping were
    // ignored the save would change and the test would fail.
    const std::string grant = R"({"success":true,"data":{"itemType":0,"itemValue":100},"countryCode":"FR"})";
    const Case cases[] = {
        {"malformed JSON", onlinetest::HttpReply(200, "{data:[{,]")},
        {"truncated JSON", onlinetest::HttpReply(200, R"({"success":true,"data":{"itemType":0,"itemV)")},
        {"body shorter than its length",
         "HTTP/1.1 200 OK\r\nContent-Length: 500\r\nConnection: close\r\n\r\n" + grant},
        {"wrong member types",
         onlinetest::HttpReply(
             200, R"({"success":"true","data":{"itemType":"0","itemValue":"100"},"countryCode":["FR"]})")},
        {"data of the wrong kind",
         onlinetest::HttpReply(200, R"({"success":true,"data":[1,2],"countryCode":7})")},
        {"negative and huge values",
         onlinetest::HttpReply(200, R"({"success":true,"data":{"itemType":0,"itemValue":-500}})")},
        {"numbers past int",
         onlinetest::HttpReply(200, R"({"success":true,"data":{"itemType":0,"itemValue":1e40}})")},
        {"huge array", onlinetest::HttpReply(200, bigArray)},
        {"deep nesting", onlinetest::HttpReply(200, deep)},
        {"oversized body", onlinetest::HttpReply(200, std::string(APIHelper::MAX_REPLY + 1000, ' ') + grant)},
        {"redirect", onlinetest::HttpReply(302, grant, "Location: /elsewhere\r\n")},
        {"server error with a good body", onlinetest::HttpReply(500, grant)},
        {"not found", onlinetest::HttpReply(404, grant)},
        {"not HTTP at all", "SSH-2.0-nothing here\r\n"},
        {"empty reply", ""},
        {"stalled server", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        onlinetest::ScriptedServer server;
        server.Answer(c.Raw, c.Stall);
        // The short timeout ends the stalled case after about half a second, well inside the ten
        // seconds the loop below allows.
        UseServer(server.Url(), /*timeout=*/0.5);
        // An empty country makes the helper start its lookup. The save is copied after this, since
        // clearing the code changes it.
        Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode.clear();
        const std::string before = Save();
        APIHelper* api = MakeHelper(); // the country lookup
        size_t rows = 0;
        bool table = false;
        api->GetRankTable(50, "", [&](UserInfoEntity& e) {
            table = true;
            rows = e.Params.size();
        });
        // The counters run on through all the cases, so this case is judged by the difference from
        // here.
        const int waits = ui.Waits, invalids = ui.Invalids;
        api->UseCoupon("GIFT");

        double longestFrame = 0.0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Both conditions are needed: the coupon may close its wait while the table or the lookup
        // is still in flight.
        while (ui.Waits == waits || engine::HttpClient::Get().InFlight() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "no end to the requests";
            engine::HttpClient::Get().WaitForActivity(20);
            // The clock starts after the wait for network activity, so the time measured is the
            // work of the frame itself, such as reading a huge reply.
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(1.0f / 60.0f);
            longestFrame = std::max(
                longestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        // One more frame lets the routines act on a reply that came in last, before the save is
        // compared.
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(Save(), before);
        EXPECT_EQ(ui.Coins + ui.Gems, 0);
        EXPECT_LT(longestFrame, 0.25);
        // The three are the lookup, the table and the coupon; following the redirect would add
        // more.
        EXPECT_EQ(server.Requests().size(), 3u) << "redirects are not followed";
        EXPECT_FALSE(table) << rows << " rows";
        // A readable "no" is the only reply that says the code is wrong.
        EXPECT_LE(ui.Invalids - invalids, 1);
        // The helper goes before the next case, which makes its own against a new server.
        engine::Destroy(api->GetGameObject());
        world.Step(1.0f / 60.0f);
    }
}

} // namespace
