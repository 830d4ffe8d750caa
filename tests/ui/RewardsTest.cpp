// The reward rules of the boxes, the VIP ladder, the premium gift, the quests page and the
// shop: draws from the authored drop-rate tables with a fixed seed, bad tables, grants that
// pay once and counters that saturate.
#include "data/BoxDropRate.h"
#include "data/QuestRules.h"
#include "engine/Content.h"
#include "engine/FindObjects.h"
#include "engine/InputSystem.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/MainSceneFixture.h"
#include "ui/AchievPanel.h"
#include "ui/DialogBox.h"
#include "ui/DialogConfirmPurchase.h"
#include "ui/DialogOpenBox.h"
#include "ui/DialogOpenChest.h"
#include "ui/DialogPremium.h"
#include "ui/DialogPurchaseSuccess.h"
#include "ui/DialogVip.h"
#include "ui/Home.h"
#include "ui/Popup.h"
#include "ui/ProgressBar.h"
#include "ui/SelectStage.h"
#include "ui/ShopPanel.h"
#include "ui/Tab.h"
#include "ui/Toast.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

using mainscene::MainScene;

// At 10000 draws the standard deviation of a share is at most 0.5 percentage points (for a 50 %
// weight), so the 1.5 allowed below is at least three deviations. Fewer draws would need a wider
// tolerance.
constexpr int DRAWS = 10000;

// The images flying under the dialogs' parent that show `sprite`, in creation order.
std::vector<engine::Ref<engine::GameObject>> Flights(engine::Sprite* sprite) {
    // References rather than pointers, because a flying image is destroyed when it lands and the
    // reference then tests as null, which Landings relies on.
    std::vector<engine::Ref<engine::GameObject>> out;
    engine::RectTransform* parent = mainscene::MainScene::Dialogs()->ParentDialog.Get();
    for (size_t i = 0; parent && i < parent->transform().ChildCount(); ++i) {
        engine::GameObject& g = parent->transform().GetChild(i)->gameObject();
        // The dialogs hang under the same parent and may have an image of their own, so anything
        // with a Popup is left out.
        if (auto* image = g.GetComponent<engine::Image>();
            image && !g.GetComponent<Popup>() && image->GetSprite() == sprite)
            out.emplace_back(&g);
    }
    return out;
}
// Steps until every flight has ended (at most 3 s); where each was last seen.
std::vector<glm::vec3> Landings(MainScene& t, const std::vector<engine::Ref<engine::GameObject>>& flights) {
    std::vector<glm::vec3> last(flights.size());
    // Positions are read before the step, since the step may destroy the object. What stays in
    // last is therefore the place in its final living frame. 180 frames of 1/60 s make the 3 s.
    for (int frame = 0; frame < 180; ++frame) {
        bool flying = false;
        for (size_t i = 0; i < flights.size(); ++i)
            if (engine::GameObject* g = flights[i].Get()) {
                last[i] = g->transform().Position();
                flying = true;
            }
        if (!flying) break;
        t.Step();
    }
    for (const auto& f : flights)
        EXPECT_FALSE(f) << "still flying after 3 s";
    return last;
}
// A burst is last seen one frame short of its target (its fastest frame: up to about 50 units).
void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what, float within = 1.0f) {
    // Only x and y count; a difference in depth is ignored.
    EXPECT_NEAR(a.x, b.x, within) << what;
    EXPECT_NEAR(a.y, b.y, within) << what;
}

TEST(BoxDraws, TenThousandDrawsFollowEachAuthoredTable) {
    const BoxDropRate* rates = DialogOpenBox::DropRates();
    ASSERT_NE(rates, nullptr);
    for (int type = 0; type < BoxDropRate::BOX_KINDS; ++type) {
        const std::vector<int>& table = rates->Table(type);
        // A table with a problem stops the test here, before its weights are compared as
        // percentages.
        ASSERT_EQ(BoxDropRate::Problem(table), "") << type;
        // Every box gets its own seed, so a change in how many random numbers one box uses does
        // not shift the results of the next.
        engine::Random::InitState(2026 + static_cast<uint64_t>(type));
        std::array<int, BoxDropRate::KINDS> seen{};
        for (int i = 0; i < DRAWS; ++i) {
            const BoxItemInfo info = DialogOpenBox::RandomBoxItem(type);
            // Checked with ASSERT because the kind is used as an index into seen right after.
            ASSERT_GE(info.BoxItemType, 0);
            ASSERT_LT(info.BoxItemType, BoxDropRate::KINDS);
            ++seen[static_cast<size_t>(info.BoxItemType)];
        }
        // The weights of a valid table add up to 100, so they can be compared with percentages
        // directly: 1500 hits in 10000 draws are 15.0, to be held against a weight of 15.
        for (int k = 0; k < BoxDropRate::KINDS; ++k)
            EXPECT_NEAR(100.0 * seen[static_cast<size_t>(k)] / DRAWS, table[static_cast<size_t>(k)], 1.5)
                << "box " << type << " kind " << k;
    }
    // The normal box never gives a key; the super box's magnet share is 15 %.
    EXPECT_EQ(rates->NormalDropRate[static_cast<size_t>(BoxItemType::KEY)], 0);
    EXPECT_EQ(rates->SuperDropRate[0], 15);
}

TEST(BoxDraws, AmountsHighlightsAndPartsByBox) {
    engine::Random::InitState(7);
    // A single weight of 100 forces the kind, so only the amount is left to chance: index 6 gives
    // coins, 7 gems, 11 cores and 0 magnets. The first argument of RandomBoxItem still selects the
    // box, and with it the amounts.
    const std::vector<int> coins = {0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0};
    const std::vector<int> gems = {0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0};
    const std::vector<int> cores = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100};
    const std::vector<int> magnet = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 500; ++i) {
        BoxItemInfo c = DialogOpenBox::RandomBoxItem(0, coins);
        EXPECT_TRUE(c.Amount % 1000 == 0 && c.Amount >= 1000 && c.Amount <= 10000) << c.Amount;
        // Amounts are whole thousands here, so 8000, 9000 and 10000 are highlighted and 7000 is
        // not.
        EXPECT_EQ(c.IsHigh, c.Amount > 7999);
        BoxItemInfo g = DialogOpenBox::RandomBoxItem(0, gems);
        // The gem amounts have a gap: 10 or 20 to 50, with nothing from 11 to 19.
        EXPECT_TRUE(g.Amount == 10 || (g.Amount >= 20 && g.Amount <= 50)) << g.Amount;
        // The super box pays ten times the normal box's coin range, and its highlight starts ten
        // times higher too.
        BoxItemInfo s = DialogOpenBox::RandomBoxItem(1, coins);
        EXPECT_TRUE(s.Amount >= 10000 && s.Amount <= 100000);
        EXPECT_EQ(s.IsHigh, s.Amount > 79999);
        BoxItemInfo m = DialogOpenBox::RandomBoxItem(2, coins);
        EXPECT_TRUE(m.Amount >= 100000 && m.Amount <= 400000);
        BoxItemInfo core = DialogOpenBox::RandomBoxItem(2, cores);
        // The amount of cores depends on the box: a fixed 20 from the mega box, 2 to 4 from the
        // super box. Id tells which of the four cores it is.
        EXPECT_EQ(core.Amount, 20);
        EXPECT_TRUE(core.Id >= 0 && core.Id <= 3);
        BoxItemInfo superCore = DialogOpenBox::RandomBoxItem(1, cores);
        EXPECT_TRUE(superCore.Amount >= 2 && superCore.Amount <= 4);
        EXPECT_EQ(DialogOpenBox::RandomBoxItem(1, magnet).Amount, 3) << "3 magnet boosters from a super box";
    }
}

TEST(BoxDraws, BrokenTablesAreReportedAndNeverReadPast) {
    struct Case {
        std::vector<int> rates;
        const char* problem; // part of the message
    };
    // Each row breaks one thing the message has to name. The 11 weights do add up to 100, so only
    // their count is wrong; the 13 weights also add up to 100, but all of it lies on index 12,
    // past the last kind.
    const Case cases[] = {
        {{}, "empty"},
        {{10, 10, 10, 10, 5, 5, 20, 5, 5, 10, 10}, "11 weights"},
        {{5, 5, 5, 5, 5, 5, 20, 5, 5, 10, 10, 10}, "adds up to 90"},
        {{-10, 20, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, "negative"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}, "13 weights"},
    };
    engine::Random::InitState(11);
    for (const Case& c : cases) {
        // The problem text need only contain the expected part, so the rest of the wording may
        // change.
        EXPECT_NE(BoxDropRate::Problem(c.rates).find(c.problem), std::string::npos)
            << BoxDropRate::Problem(c.rates);
        for (int i = 0; i < 300; ++i) {
            // A broken table must still give a kind that can serve as an index, even when it is
            // empty or has its whole weight past the end.
            const int kind = DialogOpenBox::DrawKind(c.rates);
            ASSERT_TRUE(kind >= 0 && kind < BoxDropRate::KINDS) << kind;
            // Only the row starting with -10 gets here; kind 0 must not come up for it.
            if (!c.rates.empty() && c.rates[0] < 0) {
                EXPECT_NE(kind, 0) << "a negative weight is never drawn";
            }
        }
    }
    // Normal gets the table that adds up to 90, super the one with the negative weight. The mega
    // table is left as constructed, which is empty, and so makes the third error.
    BoxDropRate bad;
    bad.NormalDropRate = cases[2].rates;
    bad.SuperDropRate = cases[3].rates;
    std::vector<engine::ContentError> errors;
    bad.Validate("BoxDropRate.json", errors);
    ASSERT_EQ(errors.size(), 3u) << "normal, super and the empty mega table";
    EXPECT_EQ(errors[0].Field, "NormalDropRate");
    // The shipped content has none of these.
    engine::World world;
    std::vector<engine::ContentError> all;
    engine::Content::ValidateAll(all);
    // Errors of other content files are passed over; this test answers only for the box rates.
    for (const auto& e : all)
        EXPECT_EQ(e.File.find("BoxDropRate"), std::string::npos) << e.ToString();
}

TEST(BoxDraws, ClaimedRewardsSaturate) {
    // This test runs without the scene fixture, so it resets the preferences itself, here and
    // again at the end, to keep its profile from reaching other tests.
    Preference::ResetInstance();
    Profile& p = Preference::Instance().DataGame.PlayerProfile;
    // Only 5 below the largest int: adding 1000 would overflow, so the claim has to stop at the
    // maximum.
    p.Coin = std::numeric_limits<int>::max() - 5;
    // The values are kind, amount, id and highlight. Kind 6 is coins; kind 10 below adds its 4
    // pieces to the tiny part with id 3.
    DialogOpenBox::ClaimItem({6, 1000, 0, false});
    EXPECT_EQ(p.Coin, std::numeric_limits<int>::max());
    const int pieces = p.TinyParts[3].Piece;
    DialogOpenBox::ClaimItem({10, 4, 3, false});
    EXPECT_EQ(p.TinyParts[3].Piece, pieces + 4);
    DialogOpenBox::ClaimItem({9, 4, 99, false}); // a part past the list grants nothing
    DialogOpenBox::ClaimItem({4, 2, 0, false});
    EXPECT_EQ(p.NumBoosters[4], 2);
    Preference::ResetInstance();
}

// --- On the main scene ---------------------------------------------------------------------

TEST_F(MainScene, MegaBoxWithKeysAndNormalBoxPaidWithCoins) {
    // Both balances are picked at the edge. 39 keys pay one mega box of 20 and leave 19, one short
    // of the next; 9999 coins are one short of a normal box.
    Boot([](DataGame& g) {
        g.PlayerProfile.NumKey = 39;
        g.PlayerProfile.NumNormalBox = 1;
        g.PlayerProfile.Coin = 9999;
    });
    DialogOpenBox* box = Dialogs()->DialogOpenBox();
    ASSERT_NE(box, nullptr);
    box->Show(2);
    box->OnOpenButton();
    // The keys are taken on the press, before the opening has played out.
    EXPECT_EQ(Player().NumKey, 19);
    // 400 frames are about 6.7 s, enough for the five rewards to be dealt.
    Step(400);
    EXPECT_FALSE(box->IsOpening());
    EXPECT_EQ(box->LastRewards().size(), 5u);
    box->OnOpenButton(); // 19 keys: the toast, nothing paid
    // Keys, kind 8, can be among the five rewards and count one each, so they are added to the 19
    // left after paying.
    EXPECT_EQ(Player().NumKey, 19 + std::count_if(box->LastRewards().begin(), box->LastRewards().end(),
                                                  [](const BoxItemInfo& i) { return i.BoxItemType == 8; }));
    DialogBox* screen = Dialogs()->DialogBox();
    ASSERT_NE(screen, nullptr);
    screen->Show();
    // With fewer keys than the price, the screen shows the key sign in place of the open button.
    EXPECT_FALSE(Shown(screen->ButtonOpenMega.Get()));
    EXPECT_TRUE(Shown(screen->GoKey.Get()));

    box->Show(0);
    // Read only now, because the mega box may have paid out coins.
    const int coinsBefore = Player().Coin;
    box->OnOpenButton(); // the held box
    // A held box is used up before coins are asked for.
    EXPECT_EQ(Player().NumNormalBox, 0);
    EXPECT_FALSE(Shown(box->TextNumBox.Get()));
    EXPECT_TRUE(box->GoPayNormal->ActiveSelf()) << "the coin price, shown with the button after the opening";
    box->OnOpenButton(); // opening: ignored, pays nothing
    Step(300);
    ASSERT_EQ(box->LastRewards().size(), 3u);
    // Coins won in this opening are summed up, so the check below shows that neither the held box
    // nor the second press cost any.
    int64_t won = 0;
    for (const BoxItemInfo& i : box->LastRewards())
        if (i.BoxItemType == 6) won += i.Amount;
    EXPECT_EQ(Player().Coin, coinsBefore + won);
    // Put back to one coin short, since the rewards may have lifted the balance above the price.
    Player().Coin = 9999;
    box->OnOpenButton(); // 10000 coins needed: the notice, nothing opened
    EXPECT_EQ(Player().Coin, 9999);
    EXPECT_FALSE(box->IsOpening());
}

TEST_F(MainScene, VipRewardsOncePerTierAndOnlyWhenReached) {
    // Rank 2 leaves tier 3 out of reach and tiers 1 and 2 open to claim. The balances start at 0,
    // so the grants can be read off directly.
    Boot([](DataGame& g) {
        g.PlayerProfile.VipRank = 2;
        g.PlayerProfile.VipPoint = 1200;
        g.PlayerProfile.Gem = 0;
        g.PlayerProfile.Coin = 0;
    });
    DialogVip* vip = Dialogs()->DialogVip();
    ASSERT_NE(vip, nullptr);
    vip->Show(3);
    Step(60);
    Shot("vip_tier3.png");
    EXPECT_EQ(vip->Tier(), 3);
    EXPECT_FALSE(Shown(vip->ButtonClaim.Get())) << "tier above the rank";
    EXPECT_TRUE(Shown(vip->ClaimDisable.Get()));
    EXPECT_EQ(vip->ProgressBar->TextProgress->GetText(), "1200/2000");
    // The rule sits in ClaimTier itself and not only in the hidden button, so a direct call is
    // refused as well.
    EXPECT_FALSE(DialogVip::ClaimTier(3));
    vip->GoToTier(2);
    EXPECT_EQ(vip->Tier(), 2);
    ASSERT_TRUE(Shown(vip->ButtonClaim.Get()));
    vip->ButtonClaim->Press();
    EXPECT_EQ(Player().Gem, 200);
    EXPECT_EQ(Player().Coin, 5000);
    EXPECT_FALSE(Shown(vip->ButtonClaim.Get()));
    EXPECT_TRUE(Shown(vip->ClaimDisable.Get()));
    EXPECT_FALSE(DialogVip::ClaimTier(2));
    // Claims are kept per tier: tier 1 can still be taken after tier 2, and its 50 gems and 1000
    // coins come on top.
    EXPECT_TRUE(DialogVip::ClaimTier(1));
    EXPECT_EQ(Player().Gem, 200 + 50);
    EXPECT_EQ(Player().Coin, 5000 + 1000);
    EXPECT_TRUE(Player().CardsInfo[2].IsUnlock[2]);
    EXPECT_FALSE(DialogVip::ClaimTier(0)) << "tier 0 has no reward";
    vip->GoToTier(0);
    EXPECT_TRUE(Shown(vip->Vip1.Get()));
    EXPECT_FALSE(Shown(vip->GoBenefit.Get()));
}

TEST_F(MainScene, VipPagesScaleByDistanceFromTheCentreAndASwipeFocusesTheNextTier) {
    Boot([](DataGame& g) {
        g.PlayerProfile.VipRank = 1;
        g.PlayerProfile.DefaultShip = 2;
    });
    // The badge scale: full at the centre, down to 0.7 from 0.6 page widths on.
    const struct {
        float Offset, Scale;
    } table[] = {{0, 1.0f}, {-55, 0.875f}, {110, 0.75f}, {132, 0.7f}, {220, 0.7f}, {-660, 0.7f}};
    // At a page width of 220, an offset of -55 is a quarter page and gives 1 - 0.25 / 2 = 0.875.
    // At 132, which is 0.6 pages, 1 - 0.3 reaches the floor of 0.7. The sign of the offset does
    // not matter.
    for (const auto& c : table)
        EXPECT_NEAR(DialogVip::ScaleAt(c.Offset, 220.0f), c.Scale, 1e-4f) << c.Offset;

    DialogVip* vip = Dialogs()->DialogVip();
    vip->Show();
    Step(60);
    ASSERT_EQ(vip->Tier(), 1) << "opens on the player's rank";
    // Tiers count from 0 but the label counts from 1, so tier 1 reads VIP 2.
    EXPECT_EQ(vip->TextVip->GetText(), "VIP 2");
    EXPECT_EQ(vip->ImageAvatar->GetSprite(), vip->SpriteCharacters[2].Get()) << "the player's pilot";
    for (int t = 0; t < DialogVip::TIERS; ++t) {
        engine::Image* badge = vip->PageImage(t);
        ASSERT_NE(badge, nullptr) << t;
        // Only the focused badge has full size and opacity; the others rest at 0.7 and half
        // opacity.
        EXPECT_NEAR(badge->transform().LocalScale().x, t == 1 ? 1.0f : 0.7f, 1e-3f) << t;
        EXPECT_NEAR(badge->Color.a, t == 1 ? 1.0f : 0.5f, 1e-3f) << t;
    }

    // A swipe to the left, across the strip: the next tier comes to the middle.
    engine::PageScroller* pager = vip->HorizontalScrollSnap.Get();
    // The injected touches are in screen coordinates, so the canvas is needed to convert the
    // strip's world position.
    engine::Canvas* canvas = engine::Canvas::Find(pager->gameObject());
    ASSERT_NE(canvas, nullptr);
    // Starts 120 to the right of the middle; six moves of 40 then end 120 to the left of it.
    const glm::vec2 from = canvas->WorldToScreen(pager->transform().Position()) + glm::vec2(120.0f, 0.0f);
    auto& in = engine::InputSystem::Ensure(*world).Injector();
    in.Press(from, 31);
    Step();
    // One frame per move, so the pager sees a drag over several frames and not a single jump.
    for (int i = 1; i <= 6; ++i) {
        in.Move(from - glm::vec2(40.0f * static_cast<float>(i), 0.0f), 31);
        Step();
    }
    in.Release(31);
    Step();
    // Tier, label and claim button have changed within a frame of the release, while the badges
    // still glide; their sizes are checked a second later.
    EXPECT_EQ(vip->Tier(), 2);
    EXPECT_EQ(vip->TextVip->GetText(), "VIP 3");
    EXPECT_FALSE(Shown(vip->ButtonClaim.Get())) << "tier 2 is above rank 1";
    Step(60);
    EXPECT_NEAR(vip->PageImage(2)->transform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(vip->PageImage(1)->transform().LocalScale().x, 0.7f, 1e-3f);
    EXPECT_NEAR(vip->PageImage(2)->Color.a, 1.0f, 1e-3f);
    EXPECT_NEAR(vip->PageImage(1)->Color.a, 0.5f, 1e-3f);
    Shot("vip_tier2_swiped.png");
}

TEST_F(MainScene, PremiumPlayerOnTheThirdDaySeesDayThreeAndGets400Gems) {
    // The clock stands at 2 May, 18:00, so the purchase falls on 30 April, 09:00: two full days
    // and nine hours ago, which makes today the third day. The last daily reward lies a day back,
    // so today's is still due.
    Boot([](DataGame& g) {
        g.IsPremium = true;
        // Bought in the morning two days ago.
        g.TimeBuyPremium = mainscene::CLOCK.AddDays(-2).AddHours(-9).ToPacked();
        g.PlayerProfile.Gem = 10;
        g.DailyRewardLastTime = mainscene::CLOCK.AddDays(-1).Ticks();
    });
    DialogDailyPremium* gift = Dialogs()->DialogDailyPremium();
    ASSERT_NE(gift, nullptr);
    // Nothing in the test opens the gift; it comes up during the boot.
    EXPECT_TRUE(Shown(gift));
    EXPECT_EQ(gift->TextDay->GetText(), "DAY 3");
    EXPECT_EQ(Player().Gem, 410);
    // The boot already paid 10 + 400 = 410; a second check on the same day must add nothing.
    Main()->CheckDailyPremium();
    EXPECT_EQ(Player().Gem, 410) << "once a day";
}

TEST_F(MainScene, ComboBonusesAt246ClaimedQuestsPayOnce) {
    Boot();
    auto& quests = Game().QuestInfos;
    ASSERT_GE(quests.size(), 5u);
    // The third bonus needs six claimed quests, so a shorter list is filled up with copies of its
    // last one.
    while (quests.size() < 6)
        quests.push_back(quests.back());
    for (QuestInfo& q : quests)
        q.Status = 0;
    Main()->TabOption->SetFocus(3);
    Step(2);
    // The true argument makes the search include inactive objects.
    auto* panel = engine::FindObjectOfType<AchievPanel>(true);
    ASSERT_NE(panel, nullptr);
    // Binds the rows to the quests again, now that the list and its states were changed from
    // outside.
    panel->InitQuest();
    Player().Gem = 0;
    // The bonuses add up: 5 at two claims, another 10 at four and another 20 at six. The claimed
    // quests' own rewards must not show here, so the total is bonuses alone.
    const std::array<int, 7> paid = {0, 0, 5, 5, 15, 15, 35}; // gems after k claimed quests
    for (int k = 0; k <= 6; ++k) {
        if (k > 0) {
            QuestInfo& q = quests[static_cast<size_t>(k - 1)];
            q.CurrentValue = q.Value;
            q.Status = 1;
            ASSERT_EQ(panel->QuestItems[static_cast<size_t>(k - 1)]->OnClaim(), q.Reward);
            EXPECT_EQ(panel->QuestItems[static_cast<size_t>(k - 1)]->OnClaim(), 0) << "double click";
        }
        // All three bonuses are tried twice after every claim, so one not yet reached must pay
        // nothing and a reached one must pay a single time.
        for (int j = 0; j < 3; ++j) {
            panel->ClaimCombo(j);
            panel->ClaimCombo(j);
        }
        EXPECT_EQ(Player().Gem, paid[static_cast<size_t>(k)]) << k << " claimed";
    }
    // The progress bar and the pulsing combo buttons tween on their own objects, quietly.
    EXPECT_EQ(log.find("SetTarget ignored"), std::string::npos) << log;
}

// Opening the quests page pops its rows in one after another, a claimed one back to its dim
// look; an achievement's last step, once claimed, leaves three white stars and nothing else.
TEST_F(MainScene, QuestRowsPopInAndAFinishedAchievementShowsOnlyItsStars) {
    Boot([](DataGame& g) {
        ASSERT_FALSE(g.AchieveInfos.empty());
        // Level 2 with status 1 is the last step, reached but not yet claimed.
        g.AchieveInfos[0].Level = 2;
        g.AchieveInfos[0].CurrentValue = 1000000;
        g.AchieveInfos[0].Status = 1;
    });
    auto& quests = Game().QuestInfos;
    ASSERT_GE(quests.size(), 3u);
    for (QuestInfo& q : quests)
        q.Status = 0;
    // Quest states are 0 for open, 1 for claimable and 2 for claimed. One of each kind is set up
    // so that order and dimming can both be seen.
    quests[0].Status = 2;
    quests[1].CurrentValue = quests[1].Value;
    quests[1].Status = 1; // a claimable quest: the page opens on the quests
    Main()->TabOption->SetFocus(3);
    auto* panel = engine::FindObjectOfType<AchievPanel>(true);
    ASSERT_NE(panel, nullptr);
    // The rows in the order they stand on the page; the claimed one went to the bottom.
    auto rows = [&] {
        // Walks the children of the content, because a row's place on the page differs from its
        // quest index once claimed rows have moved down.
        std::vector<QuestItem*> out;
        for (engine::Transform* child : panel->QuestContent->Children())
            if (auto* row = child->gameObject().GetComponent<QuestItem>()) out.push_back(row);
        return out;
    };
    auto alpha = [](QuestItem* row) { return row->TextContent->Color.a; };
    Step(1);
    std::vector<QuestItem*> list = rows();
    ASSERT_EQ(list.size(), quests.size());
    for (QuestItem* row : list) {
        EXPECT_EQ(row->transform().LocalScale().x, 0.0f) << "hidden before its entrance";
        EXPECT_EQ(alpha(row), 0.0f);
    }
    Step(6); // 0.1 s: the first row is most of the way, the third about a quarter
    // The rows enter in turn, so at one moment an earlier row must be larger and more opaque than
    // a later one.
    EXPECT_GT(list[0]->transform().LocalScale().x, list[2]->transform().LocalScale().x);
    EXPECT_GT(list[2]->transform().LocalScale().x, 0.0f);
    EXPECT_GT(alpha(list[0]), alpha(list[2]));
    Shot("quests_rows_entering.png");
    // The last row takes its count times the step.
    Step(static_cast<int>(60.0f * AchievPanel::ENTRANCE_STEP * static_cast<float>(quests.size())) + 2);
    for (QuestItem* row : list) {
        EXPECT_NEAR(row->transform().LocalScale().x, 1.0f, 1e-4f);
        // Index leads from the row back to its quest, whatever its place on the page. A claimed
        // row ends at an opacity of 0.6 instead of 1.
        const bool claimed = quests[static_cast<size_t>(row->Index)].Status == 2;
        EXPECT_NEAR(alpha(row), claimed ? 0.6f : 1.0f, 1e-4f) << "row " << row->Index;
    }
    EXPECT_EQ(quests[static_cast<size_t>(list.back()->Index)].Status, 2) << "claimed rows go last";

    AchievItem* ladder = panel->AchieveItems[0].Get();
    // OnClaim returns what was paid. After the last step there is nothing left to claim or to go
    // to, so both buttons must be gone.
    ASSERT_GT(ladder->OnClaim(), 0);
    EXPECT_EQ(Game().AchieveInfos[0].Status, 2);
    EXPECT_FALSE(Shown(ladder->GameObjectDone.Get()));
    EXPECT_FALSE(Shown(ladder->ButtonClaim.Get()));
    EXPECT_FALSE(Shown(ladder->ButtonGo.Get()));
    for (auto& star : ladder->ImageStars)
        EXPECT_EQ(star->Color, glm::vec4(1.0f));
    panel->AchievTab->SetFocus(1);
    Step(30);
    Shot("achievement_finished.png");
}

TEST_F(MainScene, ClaimAfterMidnightPaysNothingFromYesterday) {
    Boot();
    Main()->TabOption->SetFocus(3);
    Step(2);
    auto* panel = engine::FindObjectOfType<AchievPanel>(true);
    ASSERT_NE(panel, nullptr);
    QuestInfo& q = Game().QuestInfos[0];
    q.CurrentValue = q.Value;
    q.Status = 1;
    panel->InitQuest();
    const int coins = Player().Coin;
    // Midnight passes while the page is open, with no restart and no new InitQuest, so the claim
    // itself has to notice the new date.
    GameClock::SetNow(mainscene::CLOCK.AddDays(1));
    EXPECT_EQ(panel->QuestItems[0]->OnClaim(), 0);
    EXPECT_EQ(Player().Coin, coins);
    // The quest is looked up again through Game(), not through q: the claim brings in the new
    // day's list, and a reference into the old one may no longer hold.
    EXPECT_EQ(Game().QuestInfos[0].Status, 0) << "the new day's quests";
}

TEST_F(MainScene, FreeGiftOncePerDayAndAgainAfterMidnight) {
    Boot([](DataGame& g) { g.PlayerProfile.VipRank = 1; });
    Main()->TabOption->SetFocus(4);
    Step(2);
    auto* shop = engine::FindObjectOfType<ShopPanel>(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(Shown(shop->ButtonVipInfo.Get())) << "VIP rank above 0";
    // The gift is set after the shop has opened, to one with a known result: 9 gems on a balance
    // of 0.
    Game().DailyGiftId = 1;
    Game().DailyGiftValue = 9;
    Player().Gem = 0;
    EXPECT_TRUE(shop->ClaimFreeGift());
    EXPECT_FALSE(shop->ClaimFreeGift());
    EXPECT_EQ(Player().Gem, 9);
    EXPECT_TRUE(Shown(shop->GoClaimedGift.Get()));
    // Moving the clock is enough; the shop stays open and must see the new day when the gift is
    // claimed. What the new gift holds is not checked.
    GameClock::SetNow(mainscene::CLOCK.AddDays(1));
    EXPECT_TRUE(shop->ClaimFreeGift()) << "a new day's gift";
}

TEST_F(MainScene, OfferConfirmationAndKeyOffer) {
    Boot([](DataGame& g) {
        g.PlayerProfile.NumKey = 3;
        g.PlayerProfile.Gem = 5000;
        g.PlayerProfile.ShipParts[2].Piece = 7;
    });
    // The values are type, amount, id, price and whether it was bought. Id 2 is the ship part that
    // holds 7 pieces in this save, hence the 7/40 in the text.
    OfferInfo ship{OfferType::SHIP_PIECES, 3, 2, 150, false};
    const std::string text = DialogConfirmPurchase::Describe(ship);
    EXPECT_NE(text.find(" SHIP PIECES <color=#FF8700>7/40</color>"), std::string::npos) << text;
    // The first lowercase letter must belong to the colour tag: the words are in capitals, but the
    // markup has to keep its own case to work.
    EXPECT_EQ(text.find_first_of("abcdefghijklmnopqrstuvwxyz", 0), text.find("color")) << "words upper-cased";

    Main()->TabOption->SetFocus(4);
    Step(2);
    auto* shop = engine::FindObjectOfType<ShopPanel>(true);
    ASSERT_NE(shop, nullptr);
    // Replaces the day's offers with known ones. The products buy by their position in this list,
    // so the order matters below.
    Game().OfferInfos = std::vector<OfferInfo>{
        {OfferType::KEY, 17, 0, 1020, false}, {OfferType::SUPER_BOX, 1, 0, 9000, false}, ship};
    ItemOfferProduct* key = shop->ItemOfferProducts[0].Get();
    ASSERT_TRUE(key->Buy());
    // 3 keys held plus the 17 bought. The gems go down to 5000 - 1020 = 3980.
    EXPECT_EQ(Player().NumKey, 20);
    EXPECT_EQ(Player().Gem, 5000 - 1020);
    EXPECT_FALSE(key->Buy()) << "bought once";
    // A refused purchase must leave no trace: the offer stays unbought and the gems stay at 3980.
    EXPECT_FALSE(shop->ItemOfferProducts[1]->Buy()) << "9000 gems are not held";
    EXPECT_FALSE((*Game().OfferInfos)[1].IsPurchased);
    EXPECT_EQ(Player().Gem, 5000 - 1020);
}

} // namespace

namespace {

TEST(ChestPrizes, ThreeDistinctPrizesAndAnEnergyCardWhenLow) {
    engine::Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        // Runs through energies 0 to 9, so both sides of the limit at 5 come up throughout the
        // draws.
        const int energy = i % 10;
        std::vector<int> ids = DialogOpenChest::DealPrizes(energy);
        ASSERT_EQ(ids.size(), 3u);
        // Sorting puts equal prizes side by side, which is what adjacent_find needs to spot a
        // pair.
        std::sort(ids.begin(), ids.end());
        EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end()) << "two equal prizes";
        for (int id : ids)
            ASSERT_TRUE(id >= 0 && id <= 12);
        // Id 12 is the energy card. Up to 5 energy it must be among the three; above that the deal
        // is free to include it or not.
        if (energy <= 5) {
            EXPECT_TRUE(std::count(ids.begin(), ids.end(), 12) == 1) << "energy " << energy;
        }
    }
    for (int i = 0; i < 200; ++i) {
        // The value drawn depends on the prize id: a booster such as 3 counts one, 7 gives whole
        // thousands of coins, 11 gives 5 to 14 gems and 12 gives 4 to 9 energy.
        EXPECT_EQ(DailyBonusItem::DrawValue(3), 1);
        const int coins = DailyBonusItem::DrawValue(7);
        EXPECT_TRUE(coins % 1000 == 0 && coins >= 1000 && coins <= 9000);
        const int gems = DailyBonusItem::DrawValue(11);
        EXPECT_TRUE(gems >= 5 && gems <= 14);
        const int energy = DailyBonusItem::DrawValue(12);
        EXPECT_TRUE(energy >= 4 && energy <= 9);
    }
}

TEST_F(MainScene, StarChestDealsItsCardsOneByOneAndPaysThemOnceOnClaim) {
    Boot([](DataGame& g) {
        // One star short of the 10 a chest costs, so the refusal is seen first and the opening
        // after a single change.
        g.StarColect = 9;
        g.PlayerProfile.Energy = 20;
    });
    SelectStage* map = Main()->SelectStage.Get();
    map->Open();
    std::vector<StarChest*> buttons;
    map->gameObject().GetComponentsInChildren(buttons, true);
    ASSERT_EQ(buttons.size(), 1u);
    StarChest* button = buttons[0];
    DialogOpenChest* chest = Dialogs()->DialogOpenChest();
    ASSERT_NE(chest, nullptr);
    Step(30);
    EXPECT_EQ(button->TextProgress->GetText(), "9/10");
    const auto* fill = button->ImageProgress->gameObject().GetComponent<engine::RectTransform>();
    // The bar's width follows the share of stars: 9 of 10 fill 0.9 of the full width.
    EXPECT_NEAR(fill->SizeDelta().x, button->WProgress * 0.9f, 0.01f);
    EXPECT_FALSE(button->OnClick()) << "9 of 10 stars";
    EXPECT_EQ(Game().StarColect, 9);
    EXPECT_FALSE(Shown(chest));
    // Short of the stars the chest sits still; once they are there it hops, never past its hop.
    auto highest = [&](int frames) {
        // Starts far below any place the chest can have, so the first frame sets the value.
        float top = -1000.0f;
        for (int i = 0; i < frames; ++i) {
            Step();
            top = std::max(top, button->ImageChess->LocalPosition().y);
        }
        return top;
    };
    // Watched for 1.5 s: a chest without its stars does not leave its resting height in any frame.
    EXPECT_FLOAT_EQ(highest(90), button->RestY());
    Game().StarColect = 10;
    // The button is told of the new count itself; the test changed the saved number behind its
    // back.
    button->SetProgress(Game().StarColect);
    const float hop = highest(90);
    // A clear hop of more than 10 units, yet no higher than HOP; the 0.01 is room for rounding.
    EXPECT_GT(hop, button->RestY() + 10.0f);
    EXPECT_LE(hop, button->RestY() + StarChest::HOP + 0.01f);
    Shot("map_star_chest_ready.png");

    // Opening spends the stars and swaps the map for the chest dialog.
    ASSERT_TRUE(button->OnClick());
    EXPECT_EQ(Game().StarColect, 0);
    EXPECT_FALSE(Shown(map));
    ASSERT_TRUE(Shown(chest));
    Step(60); // the dialog's opening
    auto shown = [&] {
        std::vector<bool> out;
        for (auto& card : chest->Cards)
            out.push_back(Shown(card.Get()));
        return out;
    };
    ASSERT_EQ(chest->Cards.size(), 3u);
    EXPECT_EQ(shown(), std::vector<bool>({false, false, false}));
    EXPECT_FALSE(chest->OnClaim()) << "nothing dealt yet";
    // A copy, not a reference: it keeps the balances from before the deal for the comparison after
    // the claim.
    const Profile before = Player();

    chest->ButtonOpen->Press();
    EXPECT_FALSE(Shown(chest->ButtonOpen.Get()));
    chest->ButtonOpen->Press(); // hidden and already dealing: nothing more happens
    // The first card comes out after a shake and a hop (0.75 s), the others 1.4 s apart.
    Step(42);
    EXPECT_EQ(shown(), std::vector<bool>({false, false, false}));
    EXPECT_TRUE(Shown(chest->ImageChest.Get()));
    // 42 frames are 0.7 s, just short of the first card at 0.75 s; with these 6 more it is 0.8 s,
    // just past it.
    Step(6);
    EXPECT_EQ(shown(), std::vector<bool>({true, false, false}));
    EXPECT_FALSE(Shown(chest->ImageChest.Get()));
    EXPECT_TRUE(Shown(chest->ImageChestOpen.Get()));
    EXPECT_LT(chest->Cards[0]->transform().LocalScale().x, 0.5f) << "grows out of the chest";
    // 84 frames are 1.4 s, the gap between cards. The running time is now 2.2 s, and the second
    // card was due at 2.15 s.
    Step(84);
    EXPECT_EQ(shown(), std::vector<bool>({true, true, false}));
    EXPECT_FALSE(Shown(chest->ButtonClaim.Get()));
    Shot("chest_dealing.png");
    Step(84);
    EXPECT_EQ(shown(), std::vector<bool>({true, true, true}));
    // The third card is out, but the chest is still in the air; the claim button waits for it to
    // land.
    Step(12);
    EXPECT_TRUE(Shown(chest->ButtonClaim.Get())) << "once the chest has landed";
    EXPECT_FLOAT_EQ(chest->Chest->LocalPosition().y, 0.0f);
    Step(90); // the last card turns over in 1 s
    for (size_t k = 0; k < 3; ++k) {
        const DailyBonusItem* card = chest->Cards[k].Get();
        // The cards end at their own places, full size and face up, whatever path they took out of
        // the chest.
        const glm::vec3 at = card->transform().LocalPosition();
        EXPECT_NEAR(at.x, chest->CardPosition(k).x, 0.01f) << k;
        EXPECT_NEAR(at.y, chest->CardPosition(k).y, 0.01f) << k;
        EXPECT_NEAR(card->transform().LocalScale().x, 1.0f, 0.01f) << k;
        EXPECT_TRUE(Shown(card->ImageIcon.Get())) << "face up " << k;
        EXPECT_TRUE(Shown(card->ImageFocus.Get())) << "each chest card is its own pick " << k;
        EXPECT_FALSE(Shown(card->ImageBack.Get())) << k;
    }
    EXPECT_NE(chest->CardPosition(0).x, chest->CardPosition(2).x) << "three places, not one";
    EXPECT_EQ(Player().Coin, before.Coin) << "nothing paid before the claim";
    Shot("chest_dealt.png");

    ASSERT_TRUE(chest->OnClaim());
    EXPECT_FALSE(Shown(chest));
    EXPECT_TRUE(Shown(map));
    // What the player should own now is worked out from the cards' own ids and values, as the deal
    // is random.
    Profile expected = before;
    for (auto& card : chest->Cards) {
        const int id = card->PrizeId;
        // Ids 0 to 5 are boosters and match their slot in NumBoosters, 6 to 9 are coins, 10 and 11
        // gems, 12 energy. Two cards may pay into the same balance, so the values are added up.
        if (id <= 5) expected.NumBoosters[static_cast<size_t>(id)] += card->Value;
        if (id >= 6 && id <= 9) expected.Coin += card->Value;
        if (id == 10 || id == 11) expected.Gem += card->Value;
        if (id == 12) expected.Energy += card->Value;
    }
    // A reference, so the checks after the second claim read the live balances.
    const Profile& now = Player();
    EXPECT_EQ(now.NumBoosters, expected.NumBoosters);
    EXPECT_EQ(now.Coin, expected.Coin);
    EXPECT_EQ(now.Gem, expected.Gem);
    EXPECT_EQ(now.Energy, expected.Energy);
    EXPECT_FALSE(chest->OnClaim()) << "a second claim pays nothing";
    EXPECT_EQ(now.Coin, expected.Coin);
    EXPECT_EQ(now.Energy, expected.Energy);
}

// A booster prize flies its icon to the button that leads to the match it is for; coins,
// energy and gems burst to their counters.
TEST_F(MainScene, ChestAndDailyBonusFlyTheirBoosterPrizesToTheButtonThatPlays) {
    Boot([](DataGame& g) { g.IsDailyBonus = true; });
    DialogDailyBonus* bonus = Dialogs()->DialogDailyBonus();
    bonus->Show();
    Step(60);
    DailyBonusItem* picked = bonus->Items[1].Get();
    // The prize is set by hand before the card is revealed, so the test knows which icon to look
    // for.
    picked->SetInfo(3, bonus->IconPrize[3].Get());
    bonus->ShowResult(picked->Id);
    Step(90);
    // Taken before the claim, while the card is still in place.
    const glm::vec3 card = picked->transform().Position();
    ASSERT_TRUE(bonus->OnClaim());
    auto flights = Flights(bonus->IconPrize[3].Get());
    ASSERT_EQ(flights.size(), 1u) << "one shield icon";
    ExpectNear(flights[0]->transform().Position(), card, "from the picked card");
    Step(30);
    Shot("daily_bonus_booster_flying.png");
    // From the home page the flight ends at its PLAY button; the chest below, opened from the map,
    // sends its boosters to the map's own button.
    ExpectNear(Landings(*this, flights)[0], Main()->Home->ButtonPlay->transform().Position(), "to PLAY");

    SelectStage* map = Main()->SelectStage.Get();
    map->Open();
    Game().StarColect = 10;
    std::vector<StarChest*> buttons;
    map->gameObject().GetComponentsInChildren(buttons, true);
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_TRUE(buttons[0]->OnClick());
    DialogOpenChest* chest = Dialogs()->DialogOpenChest();
    Step(60);
    const int prizes[] = {0, 6, 5}; // magnet, coins, clear-the-screen
    // The known prizes go onto the cards before the chest is opened. The flights checked below
    // show that they are still there at the claim.
    for (size_t k = 0; k < 3; ++k)
        chest->Cards[k]->SetInfo(prizes[k], chest->IconPrize[static_cast<size_t>(prizes[k])].Get());
    chest->OnOpen();
    // 330 frames are 5.5 s: the last card comes out at 3.55 s and takes 1 s to turn, so all three
    // lie open by then.
    Step(330);
    ASSERT_TRUE(Shown(chest->ButtonClaim.Get()));
    std::vector<glm::vec3> cards;
    for (auto& c : chest->Cards)
        cards.push_back(c->transform().Position());
    ASSERT_TRUE(chest->OnClaim());
    const glm::vec3 play = map->ButtonContinue->transform().Position();
    std::vector<engine::Ref<engine::GameObject>> boosters;
    // Cards 0 and 2 hold the boosters. Card 1 holds coins and must not send its icon flying.
    for (size_t k : {size_t{0}, size_t{2}}) {
        auto one = Flights(chest->IconPrize[static_cast<size_t>(prizes[k])].Get());
        ASSERT_EQ(one.size(), 1u) << "card " << k;
        ExpectNear(one[0]->transform().Position(), cards[k], "from its card");
        boosters.push_back(one[0]);
    }
    EXPECT_TRUE(Flights(chest->IconPrize[6].Get()).empty()) << "coins burst as coins";
    Step(30);
    Shot("chest_boosters_flying.png");
    for (const glm::vec3& landed : Landings(*this, boosters))
        ExpectNear(landed, play, "to the map's play button");
}

// The key and piece offers fly from the icon of the confirmation the player pressed OK on;
// pieces fly as the pieces badge to the upgrade tab.
TEST_F(MainScene, OfferFlightsStartAtTheConfirmationAndPiecesFlyTheirBadge) {
    Boot([](DataGame& g) { g.PlayerProfile.Gem = 5000; });
    Main()->TabOption->SetFocus(4);
    Step(2);
    auto* shop = engine::FindObjectOfType<ShopPanel>(true);
    ASSERT_NE(shop, nullptr);
    Game().OfferInfos = std::vector<OfferInfo>{{OfferType::KEY, 5, 0, 100, false},
                                               {OfferType::TINY_PIECES, 7, 1, 100, false},
                                               {OfferType::SHIP_PIECES, 3, 2, 100, false}};
    DialogConfirmPurchase* confirm = Dialogs()->DialogConfirmPurchase();
    Tab* tabs = Main()->TabOption.Get();
    // One purchase: the offer's place in the list, the image that should fly, how many of them,
    // and the tab they fly to.
    struct Case {
        size_t Item;
        engine::Sprite* Sprite;
        int Count, Tab;
    };
    ItemOfferProduct* key = shop->ItemOfferProducts[0].Get();
    // The pieces are expected to fly as this badge, so its sprite is what the second case searches
    // for.
    engine::Sprite* badge = key->GoPieces->GetComponent<engine::Image>()->GetSprite();
    ASSERT_NE(badge, nullptr);
    const Case cases[] = {{0, key->SpriteKey.Get(), 5, 2}, {1, badge, 7, 1}};
    for (const Case& c : cases) {
        ItemOfferProduct* item = shop->ItemOfferProducts[c.Item].Get();
        // This button only opens the confirmation; the purchase happens on its OK.
        item->Button->Press();
        ASSERT_TRUE(Shown(confirm)) << c.Item;
        Step(30);
        // Remembered before OK is pressed, since the flights are compared with it afterwards.
        const glm::vec3 icon = confirm->ImageIcon->transform().Position();
        // The two possible starting points must lie well apart, or a flight from the shop's button
        // could pass for one from the confirmation.
        ASSERT_GT(glm::length(icon - item->Button->transform().Position()), 50.0f) << "two different places";
        confirm->ButtonOk->Press();
        auto flights = Flights(c.Sprite);
        // One image for each unit bought: 5 keys, then 7 pieces.
        ASSERT_EQ(static_cast<int>(flights.size()), c.Count) << c.Item;
        for (auto& f : flights)
            ExpectNear(f->transform().Position(), icon, "from the confirmation's icon");
        Step(15);
        Shot(c.Item == 0 ? "offer_keys_flying.png" : "offer_pieces_flying.png");
        // Only the last image is compared, and loosely: a burst's final frame can lie about 50
        // units before the target.
        ExpectNear(Landings(*this, flights).back(),
                   tabs->Buttons[static_cast<size_t>(c.Tab)]->transform().Position(), "to its tab", 60.0f);
    }
    EXPECT_EQ(Player().NumKey, 5);
    EXPECT_EQ(Player().TinyParts[1].Piece, 7);
}

TEST_F(MainScene, StarterPackageFromTheHomeButtonPaysOnceAndGoesAway) {
    // Completes the first mission of stages 0 to 3, four stages in all, which brings the offer to
    // the home page.
    Boot([](DataGame& g) {
        for (int i = 0; i <= 3; ++i)
            g.ListStages[static_cast<size_t>(i)].MissionsStatus[0].IsComplete = true;
        g.PlayerProfile.Gem = 5;
        g.PlayerProfile.Coin = 10;
    });
    Home* home = Main()->Home.Get();
    ASSERT_TRUE(Shown(home->ButtonStarterPackage.Get())) << "offered from the 4th stage on";
    DialogStarterPackage* offer = Dialogs()->DialogStarterPackage();
    ASSERT_NE(offer, nullptr);
    if (Shown(offer)) offer->Hide(); // the home opening may offer it by itself
    Step(30);
    Shot("home_starter_button.png");
    home->ButtonStarterPackage->Press();
    Step(60);
    ASSERT_TRUE(Shown(offer));
    const auto* price = offer->ButtonBuy->gameObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetText(), "0.01");
    Shot("starter_package.png");

    // The purchase is complete within the press, with no frame stepped: the offer and its home
    // button are gone and the balances have grown from 5 to 2005 gems and from 10 to 100010 coins.
    offer->ButtonBuy->Press();
    EXPECT_FALSE(Shown(offer));
    EXPECT_FALSE(Shown(home->ButtonStarterPackage.Get()));
    EXPECT_TRUE(Game().StarterPackPurchased);
    EXPECT_EQ(Player().Gem, 2005);
    EXPECT_EQ(Player().Coin, 100010);
    DialogPurchaseSuccess* thanks = Dialogs()->DialogPurchaseSuccess();
    EXPECT_TRUE(Shown(thanks));
    Step(60);
    Shot("starter_package_bought.png");

    // Opened again some other way, its buy pays nothing more.
    offer->Show();
    Step();
    offer->ButtonBuy->Press();
    // The dialog can still be shown after the purchase, so the balances have to hold against a
    // second press as well.
    EXPECT_EQ(Player().Gem, 2005);
    EXPECT_EQ(Player().Coin, 100010);
}

TEST_F(MainScene, DailyBonusPaysOnePickedCardOnce) {
    Boot([](DataGame& g) {
        g.IsDailyBonus = true;
        g.PlayerProfile.DefaultShip = 1;
    });
    DialogDailyBonus* bonus = Dialogs()->DialogDailyBonus();
    ASSERT_NE(bonus, nullptr);
    bonus->Show();
    ASSERT_EQ(Player().DefaultShip, 1);
    EXPECT_EQ(bonus->ImageAvatar->GetSprite(), bonus->SpriteCharacters[1].Get()) << "the player's pilot";
    // Showing the dialog spends the day's bonus, even before a card has been picked.
    EXPECT_FALSE(Game().IsDailyBonus) << "used up on opening";
    EXPECT_FALSE(bonus->OnClaim()) << "nothing picked";
    Step(60);
    Shot("daily_bonus.png");
    // The first pick settles it: the card with index 2 is the one that gets paid, and the buttons
    // of all cards are locked, the unpicked ones included.
    bonus->ShowResult(2);
    bonus->ShowResult(4); // a second pick changes nothing
    DailyBonusItem* picked = bonus->Items[2].Get();
    for (auto& card : bonus->Items)
        EXPECT_FALSE(card->Button->Interactable);
    Step(120);
    Shot("daily_bonus_picked.png");
    // Copied after the card has turned over and before the claim, so the difference is the claim's
    // payment alone.
    const Profile before = Player();
    EXPECT_TRUE(bonus->OnClaim());
    EXPECT_FALSE(bonus->OnClaim());
    const int id = picked->PrizeId;
    const Profile& now = Player();
    // The prize is random, so the check follows its id: a booster adds one to its own slot, while
    // coins, gems and energy grow by the card's value. Comparing after two claims also shows that
    // the second one paid nothing.
    const bool paid =
        id <= 5 ? now.NumBoosters[static_cast<size_t>(id)] == before.NumBoosters[static_cast<size_t>(id)] + 1
        : id <= 9  ? now.Coin == before.Coin + picked->Value
        : id <= 11 ? now.Gem == before.Gem + picked->Value
                   : now.Energy == before.Energy + picked->Value;
    EXPECT_TRUE(paid) << "prize " << id;
}

} // namespace
