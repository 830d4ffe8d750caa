// The online pieces where a player meets them in the shipped main scene: the home page's rank
// button opens the ranking (offline without a game server), and the settings' gift code is
// redeemed behind the waiting dialog.
#include "MainSceneFixture.h"

#include "data/TextData.h"
#include "engine/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/OnlineSettings.h"
#include "tests/services/OnlineTestSupport.h"
#include "ui/DialogNoti.h"
#include "ui/DialogRank.h"
#include "ui/DialogSetting.h"
#include "ui/DialogWait.h"
#include "ui/GiftCodeField.h"
#include "ui/Home.h"
#include "ui/Toast.h"

namespace {

using mainscene::MainScene;

// Adds a choice of game server to the scene fixture. The settings are static and outlive a test,
// so each test installs its own before Boot, and TearDown resets them before the base class
// releases the world.
struct OnlineWiring : MainScene {
    void TearDown() override {
        OnlineSettings::Reset();
        MainScene::TearDown();
    }
    // Installs a fresh settings object, so fields other than GameServer are back at their
    // defaults. Call it before Boot, as the tests here do.
    void UseServer(const std::string& url) {
        OnlineSettings s;
        s.GameServer = url;
        OnlineSettings::SetCurrent(s);
    }
    // Waits by stepping this test's world, for answers whose frame of arrival is not fixed. The
    // result must be asserted: false means the condition did not come true.
    bool Pump(const std::function<bool()>& done) { return onlinetest::PumpUntil(*world, done); }
    static DialogManager* Dialogs() { return GameController::DialogManager.Get(); }
};

TEST_F(OnlineWiring, TheRankButtonOpensTheRankingWhichSaysOfflineWithoutAServer) {
    OnlineSettings::SetCurrent(OnlineSettings());
    Boot();
    Main()->Home->ButtonRank->Press();
    Step(2);
    DialogRank* rank = Dialogs()->DialogRank();
    ASSERT_TRUE(rank);
    EXPECT_TRUE(rank->gameObject().ActiveSelf());
    EXPECT_TRUE(rank->TextOffline->ActiveSelf());
    EXPECT_FALSE(rank->ImageLoad->ActiveSelf());
    // Looks for the client system itself rather than for a failed request: while it is missing
    // from the world, nothing has gone through it.
    EXPECT_EQ(world->GetSystem<engine::HttpClient>(), nullptr) << "no address, no request";
}

TEST_F(OnlineWiring, TheRankButtonPublishesThePlayerThenAsksForTheTable) {
    onlinetest::ScriptedServer server;
    server.Answer(
        onlinetest::HttpReply(200, R"({"success":true,"data":[{"name":"Ace","rank":1,"level":3}]})"));
    UseServer(server.Url());
    // The save already carries a country code; the count of exactly two requests below holds for
    // that state.
    Boot([](DataGame& g) { g.PlayerProfile.CurrentCountryCode = "US"; });
    Main()->Home->ButtonRank->Press();
    DialogRank* rank = Dialogs()->DialogRank();
    // The one-row list is the sign that the table's answer was read, so both requests have reached
    // the server by the time they are inspected.
    ASSERT_TRUE(Pump([&] { return rank->ListPlayer.size() == 1; }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // rfind with position 0 can match only at the start, so a result of 0 means the request begins
    // with this text.
    EXPECT_EQ(requests[0].rfind("POST /orvane-server/updateInfo.php", 0), 0u);
    EXPECT_EQ(requests[1].rfind("POST /orvane-server/getRankTable.php", 0), 0u);
    // Index 1 is the second request. %5B and %5D are the URL-encoded brackets, so the form field
    // is data[limit] with the value 50.
    EXPECT_EQ(server.Body(1), "data%5Blimit%5D=50");
}

TEST_F(OnlineWiring, AGiftCodeInTheSettingsIsRedeemedBehindTheWaitingDialog) {
    onlinetest::ScriptedServer server;
    UseServer(server.Url());
    Boot([](DataGame& g) { g.PlayerProfile.CurrentCountryCode = "US"; });
    Main()->ButtonSetting->Press();
    Step(2);
    DialogSetting* settings = Dialogs()->DialogSetting();
    ASSERT_TRUE(settings && settings->GiftCodeSlot);
    GiftCodeField* gift = settings->GiftCodeSlot->gameObject().GetComponentInChildren<GiftCodeField>();
    ASSERT_TRUE(gift);
    // One whole redemption. The reply is queued before the code is submitted. A failing ASSERT
    // leaves only this lambda, so the test body still goes on after it.
    auto redeem = [&](const std::string& reply) {
        server.Answer(onlinetest::HttpReply(200, reply));
        // Type and Submit are static and name no field, so the gift field needs the focus first.
        gift->Field->Focus();
        engine::InputField::Type("launch");
        engine::InputField::Submit();
        EXPECT_TRUE(Dialogs()->DialogWait()->gameObject().ActiveSelf())
            << "the wait shows while the server answers";
        // The waiting dialog closing marks the reply as handled; toast and coins are read only
        // after that.
        ASSERT_TRUE(Pump([&] { return !Dialogs()->DialogWait()->gameObject().ActiveSelf(); }));
    };

    const int coins = Player().Coin;
    // A refused code costs nothing and leaves the settings open for another try.
    redeem(R"({"success":false})");
    EXPECT_EQ(Dialogs()->Toast()->Text->GetText(), "Coupon Invalid!");
    EXPECT_TRUE(settings->gameObject().ActiveSelf());
    EXPECT_EQ(Player().Coin, coins);

    redeem(R"({"success":true,"data":{"itemType":0,"itemValue":300}})");
    EXPECT_EQ(Player().Coin, coins + 300);
    EXPECT_FALSE(settings->gameObject().ActiveSelf()) << "a granted coupon closes the settings";
    // The code was typed as "launch" and goes out in capitals. Body(1) belongs to the second
    // redemption, so each one made a single request.
    EXPECT_EQ(server.Body(1), "data%5BGiftCode%5D=LAUNCH");
}

// Without a server, or with one that does not answer, the player is told on screen in the
// game's notice and can go on: no spinner for ever, no code silently dropped.
TEST_F(OnlineWiring, NoServerOrNoAnswerIsANoticeOnScreen) {
    struct Case {
        const char* name;
        std::string server; // empty: none set
        std::string_view couponNotice;
    };
    // Nothing listens on this port of the ones these tests may use: the connection is refused.
    const Case cases[] = {
        {"no server", "", TextData::COUPON_NO_SERVER},
        {"no answer", "http://127.0.0.1:18107", TextData::COUPON_UNREACHABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one test, so the defaults go in first and no address carries over from
        // the pass before.
        OnlineSettings::SetCurrent(OnlineSettings());
        if (!c.server.empty()) UseServer(c.server);
        Boot([](DataGame& g) { g.PlayerProfile.CurrentCountryCode = "US"; });
        // Fetched after Boot, because each pass builds a new world with its own dialogs.
        DialogNoti* noti = Dialogs()->DialogNoti();
        ASSERT_TRUE(noti);

        Main()->ButtonSetting->Press();
        Step(2);
        DialogSetting* settings = Dialogs()->DialogSetting();
        GiftCodeField* gift = settings->GiftCodeSlot->gameObject().GetComponentInChildren<GiftCodeField>();
        ASSERT_TRUE(gift);
        gift->Field->Focus();
        engine::InputField::Type("launch");
        // Redeems with the field's button; the test above submits from the keyboard.
        gift->ButtonUse->Press();
        ASSERT_TRUE(Pump([&] { return noti->gameObject().ActiveSelf(); }));
        EXPECT_EQ(noti->TextContent->GetText(), c.couponNotice);
        Shot(c.server.empty() ? "notice_coupon_no_server.png" : "notice_coupon_no_answer.png");
        EXPECT_FALSE(Dialogs()->DialogWait()->gameObject().ActiveSelf());
        if (c.server.empty()) EXPECT_EQ(gift->Field->GetText(), "LAUNCH") << "the code is still there";
        // The ranking step below waits for this same notice. If it were still up from the coupon,
        // that wait would end at once and read the old text.
        noti->Hide();
        settings->Hide();
        ASSERT_TRUE(Pump([&] { return !noti->gameObject().ActiveSelf(); }));

        if (c.server.empty()) continue; // without a server the ranking says offline in itself
        Main()->Home->ButtonRank->Press();
        DialogRank* rank = Dialogs()->DialogRank();
        ASSERT_TRUE(Pump([&] { return noti->gameObject().ActiveSelf(); }));
        EXPECT_EQ(noti->TextContent->GetText(), TextData::RANK_UNREACHABLE);
        Shot("notice_rank_no_answer.png");
        EXPECT_FALSE(rank->ImageLoad->ActiveSelf()) << "the spinner stops";
        EXPECT_TRUE(rank->gameObject().ActiveSelf()) << "the ranking's close is the way out";
    }
}

} // namespace
