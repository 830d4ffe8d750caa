// The dialog manager with the shipped notice, toast and loading-screen templates.
#include "ui/DialogManager.h"
#include "app/DialogLoad.h"
#include "app/GameController.h"
#include "data/Preference.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/FreshGame.h"
#include "ui/DialogNoti.h"
#include "ui/SlideDialog.h"
#include "ui/Toast.h"

#include <gtest/gtest.h>

namespace fake {
// Stands in for the home screen: the reward bursts look its counters up by field name.
class MainController : public engine::Component {
    SKYVANE_COMPONENT(MainController)
public:
    engine::Ref<engine::GameObject> CoinImage;
    engine::Ref<engine::GameObject> GemImage;
    // The strings are what a lookup by field name sees: CounterPosition("CoinImage") finds the
    // counter through them. Renaming a C++ member changes nothing there, while renaming a string
    // breaks the lookup.
    void Visit(engine::FieldVisitor& v) override {
        v.Field("GemImage", GemImage);
        v.Field("CoinImage", CoinImage);
    }
};
} // namespace fake

namespace {

// Builds the smallest tree the manager works in: GameController, then DialogManager, a canvas and
// a stretched holder for the dialogs. Members are destroyed in reverse order, so the world goes
// before fresh does.
struct DialogManagerTest : ::testing::Test {
    testsupport::FreshGame fresh;
    engine::World world;
    DialogManager* dialogs = nullptr;
    engine::Transform* parent = nullptr;
    std::string log;

    void SetUp() override {
        Preference::Instance().DataGame = DataGame();
        world.NewScene("T");
        auto* root = engine::GameObject::Create("GameController");
        auto* manager = engine::GameObject::Create("DialogManager");
        manager->transform().SetParent(&root->transform());
        auto* canvas = engine::GameObject::Create("DialogCanvas");
        canvas->transform().SetParent(&manager->transform());
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* holder = engine::GameObject::Create("Dialogs");
        holder->transform().SetParent(&canvas->transform(), false);
        holder->AddComponent<engine::RectTransform>()->SetStretched();
        // Dialogs, coins and flying items all become children of this holder, which is why the
        // tests count its children.
        parent = &holder->transform();
        dialogs = manager->AddComponent<DialogManager>();
        dialogs->ParentDialog = holder->GetComponent<engine::RectTransform>();
        dialogs->NotiPrefab.Path = "Prefabs/UI/Dialogs/DialogNoti";
        dialogs->ToastPrefab.Path = "Prefabs/UI/Dialogs/Toast";
        dialogs->LoadPrefab.Path = "Prefabs/UI/Dialogs/DialogLoad";
        dialogs->CoinSprite.Path = "Sprites/UI/Shell/coin";
        // Added last, when the manager is already in the tree and has its parent and template
        // paths.
        root->AddComponent<GameController>();
        Step();
    }
    // The capture may point at the log member, so it is switched off before the fixture is
    // destroyed.
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    // One frame is 1/60 s, so Step(60) is one second of real time, and of game time at time scale
    // 1.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "<none>"; }
    // Returns the live profile by reference: assigning through it changes the balance that
    // Purchase reads.
    static Profile& Player() { return Preference::Instance().DataGame.PlayerProfile; }
};

TEST_F(DialogManagerTest, PurchasePaysOrRefusesWithTheNotice) {
    struct Case {
        bool ByGold;
        int Balance, Price;
        bool Paid;
        const char* Notice;
    };
    // For each currency one row pays and one falls a single unit short. Paying the exact balance,
    // 100 of 100, leaves 0; paying 12 of 30 gems leaves 18.
    for (Case c : {Case{true, 100, 100, true, nullptr}, Case{true, 99, 100, false, "NOT ENOUGHT COIN."},
                   Case{false, 30, 12, true, nullptr}, Case{false, 29, 30, false, "NOT ENOUGHT GEM."}}) {
        SCOPED_TRACE(testing::Message() << c.ByGold << " " << c.Balance << " " << c.Price);
        // Both balances start at 1000, then the one under test is overwritten. Charging the wrong
        // currency would therefore show as something other than 1000 in the last balance check.
        Player().Coin = Player().Gem = 1000;
        (c.ByGold ? Player().Coin : Player().Gem) = c.Balance;
        // The notice is one object shared by all rows. Without this, the one opened by the 99 coin
        // refusal would still be active in the next row, which expects it hidden.
        dialogs->HideAllDialog();

        EXPECT_EQ(GameController::Purchase(c.ByGold, c.Price), c.Paid);
        const int after = c.ByGold ? Player().Coin : Player().Gem;
        EXPECT_EQ(after, c.Paid ? c.Balance - c.Price : c.Balance);
        EXPECT_EQ(c.ByGold ? Player().Gem : Player().Coin, 1000) << "the other currency is untouched";
        // Makes the notice if no refusal has needed it yet. A new one starts inactive, so asking
        // for it in a paid row does not disturb the check below.
        DialogNoti* noti = dialogs->DialogNoti();
        ASSERT_NE(noti, nullptr);
        EXPECT_EQ(noti->gameObject().ActiveSelf(), !c.Paid);
        if (c.Notice) {
            EXPECT_EQ(TextOf(noti->TextContent), c.Notice);
            EXPECT_EQ(TextOf(noti->TextTitle), "OPPS!");
        }
    }
}

// Follows a dialog from its first request, through reuse, to the end of its scene. The accessor
// makes the object on the first call and returns the same one afterwards, with a single entry in
// ListDialogs.
TEST_F(DialogManagerTest, DialogIsMadeOnceInactiveUnderTheDialogParent) {
    DialogNoti* first = dialogs->DialogNoti();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dialogs->DialogNoti(), first);
    EXPECT_EQ(dialogs->ListDialogs.size(), 1u);
    EXPECT_FALSE(first->gameObject().ActiveSelf()) << "creating a dialog does not show it";
    EXPECT_EQ(first->transform().Parent(), parent);
    EXPECT_EQ(dialogs->GetNumberActiveDialog(), 0);

    // A replaced scene takes its dialogs along; the loading screen stays.
    engine::Ref<DialogNoti> firstRef(first);
    DialogLoad* load = dialogs->DialogLoad();
    ASSERT_NE(load, nullptr);
    // From here on the pointer first must not be dereferenced; only firstRef can still tell
    // whether its object lives.
    dialogs->DestroySceneDialogs();
    Step();
    EXPECT_EQ(dialogs->DialogLoad(), load);
    DialogNoti* second = dialogs->DialogNoti();
    ASSERT_NE(second, nullptr);
    // Compared by handle: the new dialog may well live at the old one's address.
    EXPECT_FALSE(firstRef) << "the old notice went with its scene";
    EXPECT_NE(engine::Ref<DialogNoti>(second), firstRef);
    // The loading screen and the new notice. An entry left over from the destroyed notice would
    // make it three.
    EXPECT_EQ(dialogs->ListDialogs.size(), 2u);
}

TEST_F(DialogManagerTest, MissingTemplateIsNamedAndGivesNull) {
    engine::Log::SetCapture(&log);
    // Cleared before anything has asked for the notice; a dialog already made would be returned
    // without needing its template.
    dialogs->NotiPrefab.Path.clear();
    EXPECT_EQ(dialogs->DialogNoti(), nullptr);
    EXPECT_NE(log.find("no template for DialogNoti (NotiPrefab is not set)"), std::string::npos) << log;
    dialogs->ToastPrefab.Path = "Prefabs/UI/Dialogs/NoSuchToast";
    EXPECT_EQ(dialogs->Toast(), nullptr);
    EXPECT_NE(log.find("Prefabs/UI/Dialogs/NoSuchToast"), std::string::npos) << log;
    // A failed creation adds nothing to the list, so code walking ListDialogs meets no null entry
    // from it.
    EXPECT_TRUE(dialogs->ListDialogs.empty());
    // A purchase refused without a notice still refuses.
    Player().Coin = 0;
    // NotiPrefab is still empty, so Purchase gets null for its notice here and must return false
    // without using it.
    EXPECT_FALSE(GameController::Purchase(true, 5));
}

TEST_F(DialogManagerTest, HideAllHidesEveryOpenDialog) {
    dialogs->HideAllDialog(); // nothing open: nothing happens
    dialogs->DialogNoti()->Show("a");
    dialogs->Toast()->Show("b");
    EXPECT_EQ(dialogs->GetNumberActiveDialog(), 2);
    EXPECT_EQ(parent->Children().back(), &dialogs->Toast()->transform()) << "shown last, drawn on top";
    dialogs->HideAllDialog();
    EXPECT_EQ(dialogs->GetNumberActiveDialog(), 0);

    // A slide dialog among them leaves by its own slide-out, not at once.
    auto* root = engine::GameObject::Create("Slide");
    root->transform().SetParent(parent, false);
    root->AddComponent<engine::RectTransform>()->SetStretched();
    auto* panel = engine::GameObject::Create("Group");
    panel->transform().SetParent(&root->transform(), false);
    panel->AddComponent<engine::RectTransform>()->SetCentered({400, 300});
    auto* slide = root->AddComponent<SlideDialog>();
    slide->Group = panel->GetComponent<engine::RectTransform>();
    slide->DialogType = DIALOG_TYPE::BOT;
    // Registered by hand because no accessor of the manager made this dialog, and HideAllDialog
    // has to reach it along with the others.
    dialogs->ListDialogs.push_back(slide);
    slide->Show();
    dialogs->DialogNoti()->Show("c");
    // A third of a second to slide in, so that hiding starts from the open position.
    Step(20);
    dialogs->HideAllDialog();
    // Checked with no frame in between: a plain dialog is inactive as soon as HideAllDialog
    // returns.
    EXPECT_FALSE(dialogs->DialogNoti()->gameObject().ActiveSelf());
    // 3 frames are 0.05 s, in the middle of the slide-out. A BOT dialog leaves downwards, hence
    // the negative y below. The 12 frames that follow bring the total to 0.25 s, by which time it
    // must be inactive.
    Step(3);
    EXPECT_TRUE(slide->gameObject().ActiveSelf()) << "still sliding out";
    EXPECT_LT(slide->Group->AnchoredPosition().y, 0.0f);
    Step(12);
    EXPECT_FALSE(slide->gameObject().ActiveSelf());
    EXPECT_EQ(dialogs->GetNumberActiveDialog(), 0);
}

// Show with the text alone keeps the title from the call before but drops the callback. Otherwise,
// pressing OK on a plain message could repeat an earlier purchase.
TEST_F(DialogManagerTest, NoticeKeepsItsTitleAndForgetsItsCallback) {
    DialogNoti* noti = dialogs->DialogNoti();
    int called = 0;
    noti->Show("Spend 30 gems?", "BUY", [&] { ++called; });
    Step();
    noti->ButtonOk->Press();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(noti->gameObject().ActiveSelf()) << "OK closes after the callback";

    noti->Show("Plain text");
    EXPECT_EQ(TextOf(noti->TextTitle), "BUY");
    EXPECT_EQ(TextOf(noti->TextContent), "Plain text");
    EXPECT_FALSE(noti->HasCallBack());
    Step();
    // OK is pressed with no callback set, so the count stays at 1 from the first notice.
    noti->ButtonOk->Press();
    EXPECT_EQ(called, 1);

    noti->Show("Again", "T", [&] { ++called; });
    Step();
    noti->ButtonClose->Press();
    EXPECT_EQ(called, 1) << "closing does not run the callback";
    EXPECT_FALSE(noti->gameObject().ActiveSelf());
}

// Counted from the second Show, the toast is still opaque at 110 frames (1.83 s), fading and
// rising at 130 (2.17 s) and gone at 160 (2.67 s). Had the second Show not restarted the sequence,
// the toast would already be hidden at the first check, 170 frames after the first Show.
TEST_F(DialogManagerTest, SecondToastRestartsTheSequenceWithItsText) {
    Toast* toast = dialogs->Toast();
    toast->Show("first");
    Step(60); // 1 s
    toast->Show("second");
    EXPECT_EQ(TextOf(toast->Text), "second");
    Step(110); // 2.83 s after the first, 1.83 s after the second
    EXPECT_TRUE(toast->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(toast->CanvasGroup->Alpha, 1.0f);
    Step(20);
    EXPECT_LT(toast->CanvasGroup->Alpha, 1.0f);
    EXPECT_GT(toast->CanvasGroup->transform().LocalPosition().y, 0.0f);
    Step(30);
    EXPECT_FALSE(toast->gameObject().ActiveSelf());
    // The group is left at its full rise when the toast hides; it is not moved back at the end.
    EXPECT_FLOAT_EQ(toast->CanvasGroup->transform().LocalPosition().y, Toast::RISE);
}

TEST_F(DialogManagerTest, CoinBurstFliesToTheCounterOnGameTime) {
    // New coins are appended after the existing children, so this count is also the index of the
    // first coin.
    const size_t before = parent->ChildCount();
    engine::Time::SetTimeScale(0.0f);
    dialogs->StartCoinEffect({100.0f, 200.0f});
    const size_t made = parent->ChildCount() - before;
    // The number of coins varies between bursts: BURST_MIN is included, BURST_MAX is not.
    EXPECT_GE(made, static_cast<size_t>(DialogManager::BURST_MIN));
    EXPECT_LT(made, static_cast<size_t>(DialogManager::BURST_MAX));
    engine::Transform* coin = parent->GetChild(before);
    Step(60);
    EXPECT_EQ(coin->Position(), glm::vec3(100.0f, 200.0f, 0.0f)) << "paused: the coins wait";

    engine::Time::SetTimeScale(1.0f);
    // 150 frames are 2.5 s, comfortably past the longest flight. The coin pointer is stale after
    // this and is fetched again for the second burst.
    Step(150); // the longest flight is 1.5 s
    EXPECT_EQ(parent->ChildCount(), before) << "every coin is gone at the end of its flight";

    // In the home scene the coins go to its coin counter.
    auto* home = engine::GameObject::Create("Home");
    auto* counter = engine::GameObject::Create("CoinImage");
    counter->transform().SetPosition({300.0f, 1200.0f, 0.0f});
    home->AddComponent<fake::MainController>()->CoinImage = counter;
    EXPECT_EQ(DialogManager::CounterPosition("CoinImage"), glm::vec3(300.0f, 1200.0f, 0.0f));
    // A counter that is not set gives the zero position rather than an error.
    EXPECT_EQ(DialogManager::CounterPosition("GemImage"), glm::vec3(0.0f)) << "no gem counter set";
    dialogs->StartCoinEffect({100.0f, 200.0f});
    coin = parent->GetChild(before);
    // 0.67 s into the flight. Only the direction is checked, because the coins do not all fly for
    // the same time.
    Step(40);
    EXPECT_GT(coin->Position().y, 200.0f) << "on its way up to the counter";
}

TEST_F(DialogManagerTest, LoadingScreenKeepsItsTipWhileUpAndSlidesItsLogoInOnce) {
    DialogLoad* load = dialogs->DialogLoad();
    ASSERT_NE(load, nullptr);
    load->Show();
    const std::string tip = TextOf(load->Text);
    EXPECT_EQ(tip.rfind("TIP: ", 0), 0u) << tip;
    // A marker no tip could match. Comparing with the first tip would miss a new pick that
    // happened to be the same one.
    load->Text->SetText("still this one");
    load->Show();
    EXPECT_EQ(TextOf(load->Text), "still this one") << "shown while up: the tip stays";

    engine::Time::SetTimeScale(0.0f); // the loading screen does not wait for game time
    // 45 frames are 0.75 s, enough for the logo to reach LOGO_Y even though game time stands
    // still.
    Step(45);
    engine::RectTransform* logo = load->Logo->GetRectTransform();
    EXPECT_NEAR(logo->AnchoredPosition().y, DialogLoad::LOGO_Y, 0.01f);
    // Moved away from its resting place on purpose: a second slide-in would carry the logo off
    // this height, so finding it at exactly 400 afterwards proves that none ran.
    logo->SetAnchoredPosition({0.0f, 400.0f});
    load->Hide();
    load->Show();
    EXPECT_EQ(TextOf(load->Text).rfind("TIP: ", 0), 0u) << "shown again after hiding: a fresh tip";
    Step(45);
    EXPECT_EQ(logo->AnchoredPosition().y, 400.0f) << "the logo slides in the first time only";
}

TEST_F(DialogManagerTest, ItemFliesSpinningToItsTargetAndIsGone) {
    const size_t before = parent->ChildCount();
    dialogs->StartItemEffect(dialogs->CoinSprite.Get(), {100.0f, 100.0f, 0.0f}, {500.0f, 900.0f, 0.0f});
    ASSERT_EQ(parent->ChildCount(), before + 1);
    engine::Transform* item = parent->GetChild(before);
    // 0.83 s in. Even after the longest wait of 0.3 s the item has been flying for half a second,
    // so it must have moved and turned.
    Step(50);
    EXPECT_GT(item->Position().y, 100.0f);
    EXPECT_NE(item->EulerAngles().z, 0.0f) << "turning";
    // Together 95 frames, or 1.58 s, just over the 1.55 s the three phases can take.
    Step(45); // at most 0.3 s wait + 1 s flight + 0.25 s shrink
    EXPECT_EQ(parent->ChildCount(), before);
}

} // namespace
