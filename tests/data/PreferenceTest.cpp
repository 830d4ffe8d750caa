/*
 * Follows the player's document from stored text to memory and back. A test puts text into the
 * preference store, and the first Preference::Instance() loads it once, fills gaps in its lists
 * and exposes it as DataGame. SaveData() writes the document back into the store, and
 * Store().Save() then puts the store into its file. Text must therefore be stored before the first
 * Instance() call, or ResetInstance() must come first. Text that can't be read is left as it is
 * and saving is refused.
 */
#include "data/Preference.h"

#include "SaveTestDocs.h"
#include "data/SaveXml.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "tests/support/FreshGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A private preference store in a temporary directory, and a fresh singleton per test.
class PreferenceTest : public ::testing::Test {
protected:
    // As a member it is built before SetUp opens the store and destroyed after TearDown has closed
    // it.
    testsupport::FreshGame _fresh;

    void SetUp() override {
        // Process id and test name keep runs in parallel from sharing a directory. Leftovers of an
        // earlier run with the same name are removed before opening.
        _dir = fs::temp_directory_path() / ("skyvane-pref-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        Store().Open(_dir);
        engine::Log::SetCapture(&_log);
    }
    void TearDown() override {
        // The log holds a pointer to _log, which dies with the fixture, so it is released here.
        // The store is closed before its directory is deleted.
        engine::Log::SetCapture(nullptr);
        Store().Close();
        fs::remove_all(_dir);
    }
    static engine::PrefStore& Store() { return engine::PrefStore::Instance(); }
    std::string Stored() const { return Store().GetString(Preference::DATA); }

    fs::path _dir;
    std::string _log;
};

TEST_F(PreferenceTest, FirstStartStoresTheDefaultDocument) {
    // The key is spelled out instead of using Preference::DATA: if the constant changed, existing
    // saves would no longer be found, and this test would fail.
    ASSERT_FALSE(Store().HasKey("Kestralon"));
    Preference& pref = Preference::Instance();
    EXPECT_TRUE(pref.IsLoad());
    ASSERT_TRUE(Store().HasKey("Kestralon"));
    // No SaveData() was called, so loading alone must have stored the defaults.
    EXPECT_EQ(Stored(), SaveXml::Write(DataGame()));
    EXPECT_EQ(&Preference::Instance(), &pref); // one instance, loaded once
}

TEST_F(PreferenceTest, OlderDocumentIsRepairedToFiftyStagesWithNothingLost) {
    Store().SetString("Kestralon", savedocs::OldThirtyStageDocument());
    Preference& pref = Preference::Instance();
    ASSERT_TRUE(pref.IsLoad()) << _log;
    const DataGame& g = pref.DataGame;
    EXPECT_EQ(g.MaxStage, 50);
    ASSERT_EQ(g.ListStages.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        const StageInfo& s = g.ListStages[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.Id, i);
        // The old document holds 30 stages with the first 25 open. The 20 added ones must come in
        // closed, in mode 0 and with no mission done.
        EXPECT_EQ(s.IsOpen, i < 25);
        EXPECT_EQ(s.CurrentMode, i < 30 ? i % 3 : 0);
        ASSERT_EQ(s.MissionsStatus.size(), 9u);
        for (int j = 0; j < 9; ++j) {
            EXPECT_EQ(s.MissionsStatus[j].Id, j);
            EXPECT_EQ(static_cast<int>(s.MissionsStatus[j].TaskType), j % 3);
            // OldDone(i) is a bit mask in which bit j stands for mission j. The i < 30 test comes
            // first, so the mask is not asked for stages the old document never had.
            EXPECT_EQ(s.MissionsStatus[j].IsComplete, i < 30 && ((savedocs::OldDone(i) >> j) & 1));
        }
    }
    EXPECT_EQ(g.PlayerProfile.Coin, 123456);
    EXPECT_EQ(g.CurrentStage, 24);
    EXPECT_EQ(g.QuestInfos.size(), 2u);
    EXPECT_FALSE(g.OfferInfos.has_value());

    // Saving writes the repaired document, still without OfferInfos, and it reads back the same.
    ASSERT_TRUE(pref.SaveData());
    // A list absent from the document must stay absent, since writing an empty one would change
    // what the save says.
    EXPECT_EQ(Stored().find("OfferInfos"), std::string::npos);
    SaveXml::ReadResult again = SaveXml::Read(Stored());
    ASSERT_TRUE(again.Game.has_value());
    // Comparing the written texts covers the whole document without a field-by-field comparison.
    EXPECT_EQ(SaveXml::Write(*again.Game), SaveXml::Write(g));
    EXPECT_EQ(again.Game->ListStages.size(), 50u);
}

TEST_F(PreferenceTest, UnreadableDocumentIsNeverWrittenOver) {
    const std::string full = SaveXml::Write(DataGame());
    for (const std::string& bad :
         {full.substr(0, full.size() - 40), std::string("not a document"), std::string()}) {
        // Instance() loads just once, so the old object has to go before the next bad text is
        // stored and read.
        Preference::ResetInstance();
        _log.clear();
        Store().SetString("Kestralon", bad);
        Preference& pref = Preference::Instance();
        EXPECT_FALSE(pref.IsLoad());
        EXPECT_NE(_log.find("cannot be read"), std::string::npos) << _log;
        // The game plays on in memory with the defaults...
        EXPECT_EQ(pref.DataGame.PlayerProfile.Coin, 500);
        // Changes the document so that a save slipping through would alter the stored text and be
        // noticed.
        pref.DataGame.PlayerProfile.Coin = 99999;
        // ...but every save is refused and the stored text stays as it was.
        EXPECT_FALSE(pref.SaveData());
        EXPECT_EQ(Stored(), bad);
    }
    // A value stored as a number is just as unreadable.
    Preference::ResetInstance();
    Store().SetInt("Kestralon", 5);
    EXPECT_FALSE(Preference::Instance().SaveData());
    EXPECT_EQ(Store().GetInt("Kestralon"), 5);
}

TEST_F(PreferenceTest, ShortListsArePaddedWithLockedEntries) {
    const std::string body = R"(<?xml version="1.0" encoding="utf-16"?>
<DataGame xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <PlayerProfile>
    <Coin>-20</Coin>
    <ShipParts>
      <Part><Type>0</Type><Id>0</Id><Level>7</Level><IsUnlock>true</IsUnlock></Part>
      <Part><Type>0</Type><Id>1</Id><IsUnlock>false</IsUnlock></Part>
    </ShipParts>
    <PowerCoreParts />
    <NumBoosters><int>4</int></NumBoosters>
    <CardsInfo><Card><Id>0</Id><IsUnlock><boolean>true</boolean></IsUnlock></Card></CardsInfo>
  </PlayerProfile>
  <ReceiveLevelReward><boolean>true</boolean></ReceiveLevelReward>
  <ListStages>
    <StageInfo><Id>0</Id><MissionsStatus><MissionStatus><Id>0</Id><IsComplete>true</IsComplete></MissionStatus></MissionsStatus><IsOpen>true</IsOpen></StageInfo>
  </ListStages>
  <AchieveInfos><AchieveInfo><CurrentValue>3</CurrentValue></AchieveInfo></AchieveInfos>
</DataGame>)";
    Store().SetString("Kestralon", body);
    const DataGame& g = Preference::Instance().DataGame;
    ASSERT_TRUE(Preference::Instance().IsLoad()) << _log;
    const Profile& p = g.PlayerProfile;
    EXPECT_EQ(p.Coin, -20); // kept as stored: nothing here depends on it being positive
    ASSERT_EQ(p.ShipParts.size(), 6u);
    EXPECT_EQ(p.ShipParts[0].Level, 7);
    EXPECT_FALSE(p.ShipParts[1].IsUnlock); // stored entries untouched
    // Added parts take their position as id and stay locked, so a repair never hands out something
    // the player hasn't earned.
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(p.ShipParts[i].Id, i);
        EXPECT_EQ(p.ShipParts[i].Type, 0);
        EXPECT_FALSE(p.ShipParts[i].IsUnlock);
    }
    // An element that is present but empty is padded with locked entries. An element missing
    // altogether, like TinyParts here, gets the default list instead.
    ASSERT_EQ(p.PowerCoreParts.size(), 4u);
    EXPECT_EQ(p.PowerCoreParts[3].Type, 2);
    EXPECT_FALSE(p.PowerCoreParts[0].IsUnlock);
    EXPECT_EQ(p.NumBoosters, (std::vector<int>{4, 0, 0, 0, 0, 0}));
    ASSERT_EQ(p.CardsInfo.size(), 7u);
    // Padding also reaches inside entries: one stored flag grows to three, and the new ones are
    // false.
    EXPECT_EQ(p.CardsInfo[0].IsUnlock, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(p.CardsInfo[6].Id, 6);
    EXPECT_EQ(g.ReceiveLevelReward, (std::vector<bool>{true, false, false, false, false}));
    ASSERT_EQ(g.ListStages.size(), 50u);
    ASSERT_EQ(g.ListStages[0].MissionsStatus.size(), 9u);
    EXPECT_TRUE(g.ListStages[0].MissionsStatus[0].IsComplete);
    // Added missions follow the index % 3 pattern for their task, so index 8 gets type 2.
    EXPECT_EQ(g.ListStages[0].MissionsStatus[8].TaskType, TaskType::UNDAMAGED);
    EXPECT_FALSE(g.ListStages[1].IsOpen);
    ASSERT_EQ(g.AchieveInfos.size(), 8u);
    EXPECT_EQ(g.AchieveInfos[0].CurrentValue, 3);
    EXPECT_EQ(g.AchieveInfos[7].AchieveType, AchieveType::PLAY);
    EXPECT_EQ(g.PlayerProfile.TinyParts.size(), 6u); // missing element: the default list
}

TEST_F(PreferenceTest, SavedProgressSurvivesARestart) {
    Preference::Instance().DataGame.PlayerProfile.Gem = 321;
    Preference::Instance().DataGame.ListStages[3].IsOpen = true;
    Preference::Instance().DataGame.OfferInfos = std::vector<OfferInfo>(3);
    ASSERT_TRUE(Preference::Instance().SaveData());
    // Two steps are needed before a restart: SaveData() updates the store in memory, and this call
    // writes its file.
    ASSERT_TRUE(Store().Save());

    // A new process: the store is read back from its file and the document loaded again.
    Preference::ResetInstance();
    Store().Close();
    Store().Open(_dir);
    const DataGame& g = Preference::Instance().DataGame;
    EXPECT_TRUE(Preference::Instance().IsLoad());
    EXPECT_EQ(g.PlayerProfile.Gem, 321);
    EXPECT_TRUE(g.ListStages[3].IsOpen);
    ASSERT_TRUE(g.OfferInfos.has_value());
    EXPECT_EQ(g.OfferInfos->size(), 3u);
}

// Through the file: a newer build's elements survive this build's load, repair and save.
TEST_F(PreferenceTest, ANewerBuildsElementsSurviveASaveThroughTheFile) {
    std::string doc = SaveXml::Write(DataGame());
    // Places unknown elements at two depths, one directly under the root and one inside the player
    // profile, since both levels have to carry them along.
    doc.insert(doc.find("  <NoAds>"), "  <SeasonPass><Tier>3</Tier></SeasonPass>\n");
    doc.insert(doc.find("    <Gem>"), "    <Shards>12</Shards>\n");
    Store().SetString(Preference::DATA, doc);
    ASSERT_TRUE(Store().Save());
    Store().Close();
    Store().Open(_dir);
    // Changing a known field proves that the document was really written anew and that the old
    // text wasn't simply left in place.
    Preference::Instance().DataGame.PlayerProfile.Coin = 4321;
    ASSERT_TRUE(Preference::Instance().SaveData());
    ASSERT_TRUE(Store().Save());

    Preference::ResetInstance();
    Store().Close();
    Store().Open(_dir);
    const std::string stored = Stored();
    // The unknown elements must also keep their place between the same neighbours, not move to the
    // end.
    EXPECT_NE(stored.find("<IsRateUs>false</IsRateUs>\n  <SeasonPass><Tier>3</Tier></SeasonPass>\n  <NoAds>"),
              std::string::npos);
    EXPECT_NE(stored.find("<Coin>4321</Coin>\n    <Shards>12</Shards>\n    <Gem>"), std::string::npos);
}

} // namespace
