// The campaign result screens: their quest rows (the quests the match moved come first, with
// their progress after it, then the others of the day; a done quest carries its mark), and the
// defeat screen's lessons and offers.
#include "MainSceneFixture.h"

#include "data/QuestRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameDefeat.h"
#include "match/GameVictory.h"
#include "match/TutorialController.h"
#include "ui/AchievPanel.h"
#include "ui/DialogInstantEvolution.h"
#include "ui/UpgradeItem.h"
#include "ui/UpgradePanel.h"

namespace {

using mainscene::MainScene;

QuestInfo Quest(QuestType type, int target, int current, int status = 0) {
    QuestInfo q;
    q.QuestType = type;
    q.Value = target;
    q.CurrentValue = current;
    q.Status = status;
    q.Value1 = 0;
    q.Value2 = 49;
    return q;
}

struct Row {
    std::string Content, Progress;
    bool Done;
    float Bar; // fill width once the bar has grown
};

std::vector<Row> Rows(const std::vector<engine::Ref<QuestInPopup>>& rows) {
    std::vector<Row> out;
    for (const auto& ref : rows) {
        const QuestInPopup* row = ref.Get();
        if (!row || !row->gameObject().ActiveInHierarchy()) continue;
        const auto* fill = row->ImageProgress->gameObject().GetComponent<engine::RectTransform>();
        out.push_back({row->TextContent->GetText(), row->TextProgress->GetText(),
                       row->ImageDone->ActiveInHierarchy(), fill ? fill->SizeDelta().x : -1.0f});
    }
    return out;
}

struct ResultQuests : MainScene {
    // A campaign match of stage 3 that killed 30 enemies and used no booster.
    void Match(bool won) {
        Game().CurrentStage = 2;
        Rules().CurrentModeGame = 0;
        Rules().ListBoosters = {};
        MatchData& m = Rules().MatchData;
        m = MatchData();
        m.IsWin = won;
        m.Stage = 2;
        m.EnemyDestroy = 30;
        m.TotalEnemy = 40;
    }
    std::vector<Row> Open(GameState* screen, const std::vector<engine::Ref<QuestInPopup>>& rows) {
        screen->Open();
        Step(30); // the bars grow over 0.3 s
        return Rows(rows);
    }
};

TEST_F(ResultQuests, TheQuestsAMatchMovedComeFirstWithTheirProgressAfterIt) {
    Boot();
    // The day's list: the watch-adverts quest is not moved by a match; the play quest reaches
    // its target with this one; the kill quest moves; the boss quest does not (no boss died).
    Game().QuestInfos = {Quest(QuestType::WATCH_ADS, 2, 1), Quest(QuestType::PLAY_NORMAL, 3, 2),
                         Quest(QuestType::DESTROY_BOSS, 1, 0), Quest(QuestType::KILL_ENEMY, 100, 10)};
    const auto& q = Game().QuestInfos;
    Match(true);
    auto* victory = dynamic_cast<GameVictory*>(Main()->GameVictory.Get());
    ASSERT_NE(victory, nullptr);
    ASSERT_EQ(victory->QuestInPopups.size(), 3u);
    const float w = victory->QuestInPopups[0]->WProgress;
    const std::vector<Row> rows = Open(victory, victory->QuestInPopups);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Content, QuestRules::GetDes(q[1]));
    EXPECT_EQ(rows[0].Progress, "3/3");
    EXPECT_TRUE(rows[0].Done) << "reached by this match";
    EXPECT_FLOAT_EQ(rows[0].Bar, w);
    EXPECT_EQ(rows[1].Content, QuestRules::GetDes(q[3]));
    EXPECT_EQ(rows[1].Progress, "40/100");
    EXPECT_FALSE(rows[1].Done);
    EXPECT_NEAR(rows[1].Bar, w * 0.4f, 0.5f);
    EXPECT_EQ(rows[2].Content, QuestRules::GetDes(q[0])) << "filled up with the day's first other quest";
    EXPECT_EQ(rows[2].Progress, "1/2");
    EXPECT_NEAR(rows[2].Bar, w * 0.5f, 0.5f);
    EXPECT_EQ(q[1].Status, 1) << "claimable on the quests page";
    Shot("result_victory_quests.png");
}

TEST_F(ResultQuests, TheDefeatScreenShowsThemTooAndHidesRowsWithoutAQuest) {
    Boot();
    // A claimed quest stays at its target and keeps its mark; only two quests today.
    Game().QuestInfos = {Quest(QuestType::PLAY_NORMAL, 1, 1, 2), Quest(QuestType::KILL_ENEMY, 50, 45)};
    Match(false);
    auto* defeat = dynamic_cast<GameDefeat*>(Main()->GameDefeat.Get());
    ASSERT_NE(defeat, nullptr);
    const std::vector<Row> rows = Open(defeat, defeat->QuestInPopups);
    ASSERT_EQ(rows.size(), 2u) << "the third row is hidden";
    EXPECT_EQ(rows[0].Progress, "50/50");
    EXPECT_TRUE(rows[0].Done);
    EXPECT_EQ(rows[1].Progress, "1/1");
    EXPECT_TRUE(rows[1].Done) << "claimed earlier";
    Shot("result_defeat_quests.png");
    defeat->Close();

    // The next match finds no quests at all (a day without a list): every row hidden.
    Game().QuestInfos.clear();
    Match(false);
    EXPECT_TRUE(Open(defeat, defeat->QuestInPopups).empty());
}

TEST_F(ResultQuests, DefeatWithThePendingUpgradeLessonPointsAtUpgradeAndThenAtTheShipsCoinUpgrade) {
    Boot([](DataGame& g) {
        g.TutorialInfo.FirstUpgrade = true;
        g.PlayerProfile.Coin = 1000000;
    });
    Match(false);
    auto* defeat = dynamic_cast<GameDefeat*>(Main()->GameDefeat.Get());
    defeat->Open();
    Step(30);
    EXPECT_TRUE(defeat->_isTut);
    TutorialController* tutorial = Dialogs()->TutorialController();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurrentButton(), defeat->ButtonUpgrade.Get());
    {
        // The pilot's words stand clear of the button they point at.
        glm::vec3 panel[4], button[4];
        tutorial->Group->GetWorldCorners(panel);
        defeat->ButtonUpgrade->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(button);
        const bool apart = panel[2].x <= button[0].x || button[2].x <= panel[0].x ||
                           panel[2].y <= button[0].y || button[2].y <= panel[0].y;
        EXPECT_TRUE(apart) << "panel y " << panel[0].y << ".." << panel[2].y << ", button y " << button[0].y
                           << ".." << button[2].y;
    }
    Shot("defeat_upgrade_lesson.png");
    defeat->ButtonUpgrade->Press();
    EXPECT_FALSE(Shown(defeat));
    EXPECT_EQ(tutorial->CurrentButton(), nullptr) << "the pressed button is let go";
    EXPECT_EQ(defeat->ButtonUpgrade->transform().Parent(), defeat->ButtonBack->transform().Parent())
        << "and put back on its panel";
    Step(30); // not yet: the upgrade page is still sliding in
    EXPECT_EQ(tutorial->CurrentButton(), nullptr);
    Step(30);
    UpgradeItem* ship = Main()->UpgradePanel->ShipItems.Get();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(tutorial->CurrentButton(), ship->ButtonUpgradeCoin.Get());
    EXPECT_TRUE(Shown(tutorial));
    EXPECT_FALSE(Shown(tutorial->Group.Get())) << "a pointer alone, nothing to say";
    Step(30);
    // The arrow bobs over the button it points at now, not over the first one.
    const glm::vec3 arrow = tutorial->GoArrow->transform().Position();
    const glm::vec3 coin = ship->ButtonUpgradeCoin->transform().Position();
    EXPECT_NEAR(arrow.x, coin.x, 1e-3f);
    EXPECT_GT(arrow.y, coin.y);
    Shot("upgrade_coin_lesson.png");
}

TEST_F(ResultQuests, TheFifthDefeatInARowPastStage24OffersTheInstantEvolutionOnce) {
    Boot([](DataGame& g) { g.TutorialInfo.FirstUpgrade = false; });
    auto* defeat = dynamic_cast<GameDefeat*>(Main()->GameDefeat.Get());
    DialogInstantEvolution* offer = Dialogs()->DialogInstantEvolution();
    ASSERT_NE(offer, nullptr);
    Rules().NumLose = 3;
    for (int loss = 4; loss <= 6; ++loss) {
        Match(false);
        Game().CurrentStage = 24;
        defeat->Open();
        Step();
        EXPECT_EQ(Rules().NumLose, loss);
        EXPECT_EQ(Shown(offer), loss == 5) << "loss " << loss;
        offer->Hide();
        defeat->Close();
        Step(30);
    }
    EXPECT_TRUE(Rules().IsShowOfferEvolution);
}

} // namespace
