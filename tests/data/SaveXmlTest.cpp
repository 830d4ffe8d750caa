/*
 * Holds the save format to fixed texts and values from both sides: what SaveXml::Write puts out,
 * and what SaveXml::Read accepts, replaces by defaults, keeps untouched or refuses. Documents come
 * from the savedocs helpers, from the game built by Populated, or from fragments wrapped by
 * WithRootBody. Tests that expect a clean load go through ReadOk, while those about warnings and
 * errors look at the ReadResult themselves. A recurring check writes a game, reads it and writes
 * it again, then compares the two texts, so a non-default value the reader drops shows up as a
 * difference. One test changes the UTC offset of the static GameClock and must clear it again.
 */
#include "data/SaveXml.h"

#include "SaveTestDocs.h"
#include "data/GameClock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Moves the game out of the result, or returns a default one if loading failed, because
// dereferencing an empty optional would be undefined. ASSERT cannot be used here, as it only
// compiles in functions returning void. After a failure the caller therefore runs on with
// defaults, and its own checks may fail as well; the first message, with the reader's error, is
// the one to look at.
DataGame ReadOk(const std::string& text) {
    SaveXml::ReadResult r = SaveXml::Read(text);
    EXPECT_TRUE(r.Game.has_value()) << r.Error;
    return r.Game ? std::move(*r.Game) : DataGame();
}

// The text is compared in slices. The head and the end must sit at their exact positions, while
// the slices between them only have to occur somewhere. Renaming, reordering or re-indenting an
// element inside a slice fails here, and so does changing one of the defaults it shows, such as
// Coin 500 or Energy 20.
TEST(SaveXml, WritesTheStoredLayout) {
    const std::string text = SaveXml::Write(DataGame());
    // The raw string carries its indentation and line feeds into the comparison. An empty string
    // is expected as a self-closed element with a blank before the slash, as CurrentCountryCode
    // and ProductSale show.
    const std::string head = R"(<?xml version="1.0" encoding="utf-16"?>
<DataGame xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <IsRateUs>false</IsRateUs>
  <NoAds>false</NoAds>
  <IsMusic>true</IsMusic>
  <IsSound>true</IsSound>
  <IsVibrate>true</IsVibrate>
  <IsLoginGG>false</IsLoginGG>
  <ModeControl>1</ModeControl>
  <LastOnlineTime>0</LastOnlineTime>
  <DailyRewardLastTime>0</DailyRewardLastTime>
  <IsPremium>false</IsPremium>
  <TimeBuyPremium>0</TimeBuyPremium>
  <IsDailyBonus>false</IsDailyBonus>
  <IsClaimedGiftDaily>false</IsClaimedGiftDaily>
  <DailyGiftId>0</DailyGiftId>
  <DailyGiftValue>0</DailyGiftValue>
  <ProductSale />
  <SaleValue>0</SaleValue>
  <PurchaseSale>false</PurchaseSale>
  <StarterPackPurchased>false</StarterPackPurchased>
  <PlayerProfile>
    <CurrentCountryCode />
    <TimeEnergy>0</TimeEnergy>
    <Energy>20</Energy>
    <Coin>500</Coin>
    <Gem>0</Gem>
    <DefaultShip>0</DefaultShip>
    <DefaultTinyShip>0</DefaultTinyShip>
    <DefaultPowerCore>0</DefaultPowerCore>
    <ShipParts>
      <Part>
        <Type>0</Type>
        <Id>0</Id>
        <Level>0</Level>
        <Rank>0</Rank>
        <IsUnlock>true</IsUnlock>
        <Piece>0</Piece>
      </Part>
)";
    // substr stops at the end of the text, so an output shorter than head gives a plain mismatch
    // and no exception.
    EXPECT_EQ(text.substr(0, head.size()), head);

    // Runs from the end of one list into the next two, which fixes their order as well as the six
    // zeroed boosters and the three flags of a card.
    const std::string profileTail = R"(    </ListDroneInfos>
    <NumBoosters>
      <int>0</int>
      <int>0</int>
      <int>0</int>
      <int>0</int>
      <int>0</int>
      <int>0</int>
    </NumBoosters>
    <CardsInfo>
      <Card>
        <Id>0</Id>
        <IsUnlock>
          <boolean>false</boolean>
          <boolean>false</boolean>
          <boolean>false</boolean>
        </IsUnlock>
      </Card>
)";
    EXPECT_NE(text.find(profileTail), std::string::npos);
    // Starts with the closing tag of the profile, so the daily combo flags are tied to the place
    // right behind it.
    const std::string middle = R"(  </PlayerProfile>
  <ReceiveDailyCombo>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
  </ReceiveDailyCombo>
)";
    EXPECT_NE(text.find(middle), std::string::npos);
    // OfferInfos is null in a new document: left out, so TutorialInfo follows IsFirstTimeOpen.
    EXPECT_NE(
        text.find("  <IsFirstTimeOpen>true</IsFirstTimeOpen>\n  <TutorialInfo>\n    <FirstPowerUp>true"),
        std::string::npos);
    EXPECT_EQ(text.find("OfferInfos"), std::string::npos);
    // The list's opening tag is part of this check and its closing tag part of the next, so
    // nothing may stand before the first stage or after the last. Numbering starts at zero: a
    // MaxStage of 50 goes with a last stage of 49.
    EXPECT_NE(text.find("  <MaxStage>50</MaxStage>\n  <ListStages>\n" + savedocs::Stage(0, true, 0)),
              std::string::npos);
    EXPECT_NE(text.find(savedocs::Stage(49, false, 0) + "  </ListStages>\n"), std::string::npos);
    // An empty list is still written, as a self-closed element, unlike the null OfferInfos, which
    // leaves no trace. Enumerations are stored by name, so renaming an enumerator's stored text
    // would break existing saves.
    const std::string tail = R"(  <CurrentStage>0</CurrentStage>
  <QuestInfos />
  <AchieveInfos>
    <AchieveInfo>
      <Level>0</Level>
      <AchieveType>KILL_ENEMY</AchieveType>
      <CurrentValue>0</CurrentValue>
      <Status>0</Status>
    </AchieveInfo>
)";
    EXPECT_NE(text.find(tail), std::string::npos);
    // The literal stops right at the root's closing tag, so even a trailing line feed in the
    // output would fail.
    const std::string end = R"(      <AchieveType>PLAY</AchieveType>
      <CurrentValue>0</CurrentValue>
      <Status>0</Status>
    </AchieveInfo>
  </AchieveInfos>
  <StarColect>0</StarColect>
  <MissionLevel>0</MissionLevel>
  <BestKillEnemy>0</BestKillEnemy>
  <EnermyKillInLevel>0</EnermyKillInLevel>
</DataGame>)";
    // Guards the subtraction below: with a shorter text the unsigned difference would wrap round
    // and substr would throw.
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

// Where an expected value differs from the default, such as Coin 123456 against 500, an element
// the reader skipped cannot pass unnoticed. The document has thirty stages where a new game has
// fifty, and the reader must hand over what is stored without filling it up.
TEST(SaveXml, ReadsAnOlderBuildsDocument) {
    DataGame g = ReadOk(savedocs::OldThirtyStageDocument());
    EXPECT_TRUE(g.IsRateUs);
    EXPECT_FALSE(g.IsMusic);
    EXPECT_FALSE(g.IsVibrate);
    EXPECT_EQ(g.ModeControl, 0);
    EXPECT_EQ(g.LastOnlineTime, 638400000000000000LL);
    // A tick count with the sign bit set on top: -9223372036854775808 + 638400000000000000 gives
    // this number, so the ticks are the same as in LastOnlineTime above. The reader has to keep
    // all 64 bits, the sign included.
    EXPECT_EQ(g.TimeBuyPremium, -8584972036854775808LL);
    EXPECT_EQ(g.ProductSale, "skyvane.package.gem.3");
    EXPECT_EQ(g.DailyGiftValue, 7);
    EXPECT_TRUE(g.StarterPackPurchased);
    const Profile& p = g.PlayerProfile;
    EXPECT_EQ(p.CurrentCountryCode, "VN");
    EXPECT_EQ(p.Coin, 123456);
    EXPECT_EQ(p.VipRank, 3); // read although stored out of order
    EXPECT_EQ(p.VipPoint, 340);
    EXPECT_EQ(p.ShipParts[2].Level, 61);
    EXPECT_EQ(p.ShipParts[2].Rank, 2);
    EXPECT_EQ(p.ShipParts[3].Piece, 12);
    EXPECT_EQ(p.NumBoosters, (std::vector<int>{3, 0, 1, 0, 0, 2}));
    EXPECT_EQ(p.CardsInfo[0].IsUnlock, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(p.CardsInfo[6].IsUnlock, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(p.ListDroneInfos[1].IsUnlock, true);
    EXPECT_EQ(g.ReceiveLevelReward, (std::vector<bool>{true, true, false, false, false}));
    // A missing element leaves the optional without a value, which is not the same as an empty
    // list.
    EXPECT_FALSE(g.OfferInfos.has_value());
    EXPECT_FALSE(g.TutorialInfo.FirstPowerUp);
    EXPECT_TRUE(g.TutorialInfo.FirstPart);
    EXPECT_EQ(g.MaxStage, 30); // repaired by loading, not by the reader
    // Fatal on purpose, since index 29 is used below and would be out of range in a shorter list.
    ASSERT_EQ(g.ListStages.size(), 30u);
    EXPECT_EQ(g.ListStages[3].MissionsStatus[8].IsComplete, false);
    EXPECT_EQ(g.ListStages[3].MissionsStatus[5].IsComplete, true);
    EXPECT_EQ(g.ListStages[3].MissionsStatus[5].TaskType, TaskType::UNDAMAGED);
    EXPECT_EQ(g.ListStages[29].CurrentMode, 2);
    EXPECT_FALSE(g.ListStages[25].IsOpen);
    ASSERT_EQ(g.QuestInfos.size(), 2u);
    EXPECT_EQ(g.QuestInfos[1].QuestType, QuestType::DESTROY_BOSS);
    EXPECT_EQ(g.QuestInfos[1].Reward, 6000);
    EXPECT_EQ(g.AchieveInfos[0].CurrentValue, 25000);
    EXPECT_EQ(g.AchieveInfos[7].AchieveType, AchieveType::PLAY);
    EXPECT_EQ(g.MissionLevel, 0); // element missing: default
    EXPECT_EQ(g.EnermyKillInLevel, 42);
}

// Works in both directions on one fixed document: first the values are checked one by one, then
// the game is written back and compared with the text it came from.
TEST(SaveXml, TheStandardSerializersDocumentLoadsAndIsWrittenBackAsItWas) {
    const std::string doc = savedocs::SerializerWrittenDocument();
    DataGame g = ReadOk(doc);
    EXPECT_TRUE(g.IsRateUs);
    EXPECT_FALSE(g.IsVibrate);
    EXPECT_EQ(g.ModeControl, 0);
    // These two are plain tick counts and can be compared at once. TimeBuyPremium and TimeEnergy
    // are packed dates, which are checked further down once the UTC offset is set.
    EXPECT_EQ(g.LastOnlineTime, DateTime(2026, 3, 14, 22, 5).Ticks());
    EXPECT_EQ(g.DailyRewardLastTime, DateTime(2026, 3, 14, 8, 0).Ticks());
    EXPECT_EQ(g.ProductSale, "skyvane.package.gem.4");
    const Profile& p = g.PlayerProfile;
    // An ampersand and a less-than sign cannot stand raw in XML text, so this shows that the
    // reader decodes them. The comparison of the bodies at the end shows that the writer encodes
    // them the same way again.
    EXPECT_EQ(p.CurrentCountryCode, "R&D <x>");
    EXPECT_EQ(p.Coin, -50);
    EXPECT_EQ(p.Gem, std::numeric_limits<int>::max());
    ASSERT_EQ(p.ShipParts.size(), 2u); // arrays replace the defaults whole
    EXPECT_EQ(p.ShipParts[1].Id, 4);
    EXPECT_EQ(p.ShipParts[1].Level, 41);
    EXPECT_EQ(p.ShipParts[1].Rank, 1);
    EXPECT_EQ(p.ShipParts[1].Piece, 12);
    EXPECT_TRUE(p.PowerCoreParts.empty());
    EXPECT_EQ(p.NumBoosters, (std::vector<int>{0, 3}));
    EXPECT_EQ(p.CardsInfo[0].IsUnlock, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p.VipRank, 2);
    EXPECT_EQ(p.VipRewardReceiver[1], true);
    EXPECT_EQ(g.ReceiveDailyCombo, (std::vector<bool>{true, false, false}));
    // Must come before the size check, because dereferencing an empty optional is undefined.
    ASSERT_TRUE(g.OfferInfos.has_value());
    ASSERT_EQ(g.OfferInfos->size(), 3u);
    EXPECT_EQ((*g.OfferInfos)[0].OfferType, OfferType::CORE_PIECES);
    EXPECT_EQ((*g.OfferInfos)[0].Price, 2050);
    EXPECT_TRUE((*g.OfferInfos)[1].IsPurchased);
    EXPECT_FALSE(g.TutorialInfo.FirstDamaged);
    EXPECT_EQ(g.MaxStage, 2);
    ASSERT_EQ(g.ListStages.size(), 1u);
    EXPECT_EQ(g.ListStages[0].MissionsStatus[5].TaskType, TaskType::UNDAMAGED);
    EXPECT_TRUE(g.ListStages[0].MissionsStatus[5].IsComplete);
    EXPECT_EQ(g.ListStages[0].CurrentMode, 1);
    ASSERT_EQ(g.QuestInfos.size(), 2u);
    EXPECT_EQ(g.QuestInfos[1].QuestType, QuestType::DESTROY_BOSS);
    EXPECT_EQ(g.QuestInfos[1].Status, 2);
    ASSERT_EQ(g.AchieveInfos.size(), 2u);
    EXPECT_EQ(g.AchieveInfos[0].Level, 1);
    EXPECT_EQ(g.AchieveInfos[0].CurrentValue, 25000);
    EXPECT_EQ(g.AchieveInfos[1].AchieveType, AchieveType::PLAY);
    EXPECT_EQ(g.EnermyKillInLevel, 42);

    // The packed dates read back as the local moments they were made from, and ours pack the same.
    GameClock::SetUtcOffset(TimeSpan(0, 7, 0, 0));
    EXPECT_EQ(DateTime::FromPacked(g.TimeBuyPremium), DateTime(2026, 3, 14, 9, 30));
    EXPECT_EQ(DateTime::FromPacked(p.TimeEnergy), DateTime(2026, 3, 14, 9, 10));
    // The opposite direction under the same seven-hour offset: packing the local time must give
    // exactly the number found in the document.
    EXPECT_EQ(DateTime(2026, 3, 14, 9, 30).ToPacked(), g.TimeBuyPremium);
    // Clears the offset, which would otherwise stay in the static clock for the tests that follow.
    // Only EXPECT is used since it was set, so a failed check cannot skip this line.
    GameClock::SetUtcOffset(std::nullopt);

    // Written back, it is the same text below the root element's declarations (which that
    // serializer orders xsd first, ours xsi first; readers take either).
    const auto body = [](const std::string& text) {
        // Returns the text from the line feed that ends the root's opening line. Without a root it
        // returns an empty string, which then fails the comparison with a real body.
        const size_t root = text.find("<DataGame ");
        return root == std::string::npos ? std::string() : text.substr(text.find('\n', root));
    };
    const std::string written = SaveXml::Write(g);
    // What stands before the root, the XML declaration, has no such freedom of order and must
    // match exactly.
    EXPECT_EQ(written.substr(0, written.find("<DataGame ")), doc.substr(0, doc.find("<DataGame ")));
    EXPECT_EQ(body(written), body(doc));
}

// Builds a game that strains the format: characters that need escaping, blanks at the edges,
// extreme numbers, an emptied list, an optional list with content and a stage list longer than the
// default. A field added to the save is only tested in the round trip if it gets a value here that
// differs from its default.
DataGame Populated() {
    DataGame g;
    g.NoAds = true;
    g.IsLoginGG = true;
    g.LastOnlineTime = 638500000000000000LL;
    // A packed date made by hand: the top bit is set above a tick count, which makes the signed
    // value negative. The OR is done on unsigned numbers, as the hexadecimal constant does not fit
    // a signed 64-bit integer.
    g.TimeBuyPremium = static_cast<int64_t>(0x8000000000000000ULL | 638499000000000000ULL);
    // Mixes the three signs that get escaped with quotes that stay as they are, a carriage return
    // before a line feed, and a character of three UTF-8 bytes.
    g.ProductSale = "a<b & c>d \"q\" 'x'\r\nnext line \xE6\x98\x9F";
    // Blanks at both ends must survive, so strings cannot be trimmed the way numbers are.
    g.PlayerProfile.CurrentCountryCode = "  spaced  ";
    g.PlayerProfile.Coin = -50;
    // The lowest 64-bit value has no positive counterpart, so a parser that reads the digits first
    // and negates afterwards would fail on it.
    g.PlayerProfile.TimeEnergy = std::numeric_limits<int64_t>::min();
    g.PlayerProfile.ShipParts[4].IsUnlock = true;
    g.PlayerProfile.ShipParts[4].Rank = 1;
    g.PlayerProfile.CardsInfo[3].IsUnlock = {true, false, true};
    g.PlayerProfile.NumBoosters[5] = std::numeric_limits<int>::max();
    g.PlayerProfile.VipRewardReceiver[6] = true;
    // Entry 1 is left at its defaults, so an untouched record between two filled ones is written
    // and read too.
    g.OfferInfos = std::vector<OfferInfo>(3);
    (*g.OfferInfos)[0].OfferType = OfferType::CORE_PIECES;
    (*g.OfferInfos)[0].Value = 41;
    (*g.OfferInfos)[2].OfferType = OfferType::KEY;
    (*g.OfferInfos)[2].IsPurchased = true;
    g.QuestInfos.resize(2);
    g.QuestInfos[0].QuestType = QuestType::USE_BOOSTER;
    g.QuestInfos[1].QuestType = QuestType::KILL_ENEMY_ENDLESS;
    g.QuestInfos[1].CurrentValue = 199;
    g.ListStages[7].IsOpen = true;
    g.ListStages[7].MissionsStatus[4].IsComplete = true;
    // Grows the list from 50 entries to 53. All three new ones are copies of the same
    // StageInfo(52), so the list also holds repeated stages.
    g.ListStages.resize(53, StageInfo(52));
    g.AchieveInfos[5].Level = 2;
    g.AchieveInfos[5].Status = 2;
    g.TutorialInfo.FirstChangePart = false;
    // Has to come back empty and not refilled with the three default flags.
    g.ReceiveDailyCombo.clear();
    g.MissionLevel = 9;
    return g;
}

// The comparison of the two texts covers whatever Write puts out. It cannot see a value that Write
// itself gets wrong, since that would be equal in both texts; for this the checks after it compare
// with the source game or with literals.
TEST(SaveXml, RoundTripKeepsEveryField) {
    const DataGame g = Populated();
    const std::string text = SaveXml::Write(g);
    EXPECT_NE(text.find("<TimeEnergy>-9223372036854775808</TimeEnergy>"), std::string::npos);
    // The carriage return goes out as a character reference, because an XML parser turns a raw one
    // followed by a line feed into a single line feed. The line feed and the quotes may stand raw
    // in element text.
    EXPECT_NE(text.find("<ProductSale>a&lt;b &amp; c&gt;d \"q\" 'x'&#xD;\nnext line"), std::string::npos);
    EXPECT_NE(text.find("<ReceiveDailyCombo />"), std::string::npos);
    EXPECT_NE(text.find("<OfferType>CORE_PIECES</OfferType>"), std::string::npos);

    DataGame back = ReadOk(text);
    EXPECT_EQ(SaveXml::Write(back), text); // every field survives, in order
    EXPECT_EQ(back.ProductSale, g.ProductSale);
    EXPECT_EQ(back.PlayerProfile.CurrentCountryCode, "  spaced  ");
    EXPECT_EQ(back.PlayerProfile.Coin, -50);
    EXPECT_EQ(back.TimeBuyPremium, g.TimeBuyPremium);
    ASSERT_TRUE(back.OfferInfos.has_value());
    EXPECT_EQ((*back.OfferInfos)[2].OfferType, OfferType::KEY);
    EXPECT_TRUE((*back.OfferInfos)[2].IsPurchased);
    EXPECT_EQ(back.QuestInfos[1].CurrentValue, 199);
    EXPECT_EQ(back.ListStages.size(), 53u);
    EXPECT_TRUE(back.ReceiveDailyCombo.empty());
    EXPECT_EQ(back.MissionLevel, 9);
}

// Adds the declaration and the root, so a test states only the elements it is about. The default
// root declares the xsi prefix, which nil attributes in the body need. Passing another root
// replaces the whole opening tag; the closing tag stays DataGame, so the name has to match unless
// a broken document is wanted.
std::string
WithRootBody(const std::string& body,
             const std::string& root = "<DataGame xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">") {
    return "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n" + root + "\n" + body + "\n</DataGame>";
}

// One document gathers the tolerated forms, and the expectations go through them. The strict side,
// values that are refused, is tested in RejectsWhatIsNotADocument.
TEST(SaveXml, ForgivingAboutFormButNotAboutValues) {
    // Whitespace around numbers, signs, numeric booleans, CDATA, comments, xsi:nil, items with other
    // names, foreign elements, repeated elements (first wins) and a UTF-8 byte order mark.
    const std::string body = R"(  <PlayerProfile>
    <Coin>
      +750
    </Coin>
    <Gem><!-- c -->1<![CDATA[2]]></Gem>
    <NumBoosters><int>1</int><note>x</note><int> 2 </int></NumBoosters>
    <CurrentCountryCode xsi:nil="true" />
    <x:Energy xmlns:x="urn:other">99</x:Energy>
    <Energy xmlns="urn:other">98</Energy>
  </PlayerProfile>
  <IsRateUs>1</IsRateUs>
  <NoAds> 0 </NoAds>
  <OfferInfos xsi:nil="true" />
  <MissionLevel>4</MissionLevel>
  <MissionLevel>5</MissionLevel>
  <ListStages><StageInfo xsi:nil="true" /><StageInfo><Id>1</Id><IsOpen>true</IsOpen></StageInfo></ListStages>
  <ProductSale>   </ProductSale>)";
    // The mark stands in front of the XML declaration, where the reader has to step over it before
    // parsing.
    DataGame g = ReadOk("\xEF\xBB\xBF" + WithRootBody(body));
    EXPECT_EQ(g.PlayerProfile.Coin, 750);
    // The 1 and the 2 from the CDATA section are joined into one text, and the comment before them
    // adds nothing, which gives 12.
    EXPECT_EQ(g.PlayerProfile.Gem, 12);
    // The note is left out and not counted as a zero, so two numbers remain.
    EXPECT_EQ(g.PlayerProfile.NumBoosters, (std::vector<int>{1, 2}));
    EXPECT_EQ(g.PlayerProfile.CurrentCountryCode, "");
    // Both Energy elements belong to another namespace, one through a prefix and one through its
    // own default declaration. Neither is taken for the profile's field, so the default of 20
    // stays.
    EXPECT_EQ(g.PlayerProfile.Energy, 20);
    EXPECT_TRUE(g.IsRateUs);
    EXPECT_FALSE(g.NoAds);
    EXPECT_FALSE(g.OfferInfos.has_value());
    EXPECT_EQ(g.MissionLevel, 4);
    ASSERT_EQ(g.ListStages.size(), 2u);
    EXPECT_EQ(g.ListStages[0].MissionsStatus.size(), 9u); // nil item: a fresh stage
    EXPECT_TRUE(g.ListStages[1].IsOpen);
    EXPECT_EQ(g.ListStages[1].MissionsStatus.size(), 9u); // missing in the item: its default
    // For a string, blanks are content even when there is nothing else, unlike the blanks round a
    // number.
    EXPECT_EQ(g.ProductSale, "   ");
}

// A newer build's document: the elements this build does not know are written back where they
// stood (in the root, in a nested record, in a record inside a list, in a list, foreign ones).
TEST(SaveXml, ElementsOfANewerBuildAreKeptWhereTheyStood) {
    // The elements are inserted into a plain written document, so the expected output is simply
    // the changed text itself.
    std::string doc = SaveXml::Write(DataGame());
    // Inserts behind the first place where anchor occurs; for the Piece line, found in each part,
    // that is the first ship part. The ASSERT leaves only this lambda and not the test, which
    // would then go on with the document unchanged.
    auto insertAfter = [&doc](const std::string& anchor, const std::string& added) {
        size_t at = doc.find(anchor);
        ASSERT_NE(at, std::string::npos) << anchor;
        doc.insert(at + anchor.size(), added);
    };
    insertAfter("XMLSchema\">\n", "  <Season n=\"1\">spring &amp; more</Season>\n");
    // The inside of this element does not follow the writer's style: it has no line breaks, and no
    // blank before the slash. A match therefore shows that unknown elements are repeated as they
    // were, not rebuilt.
    insertAfter("<NoAds>false</NoAds>\n", "  <NewRoot><A>1</A><B/></NewRoot>\n");
    insertAfter("<Coin>500</Coin>\n", "    <Shards>12</Shards>\n");
    insertAfter("<Piece>0</Piece>\n", "        <Skin>gold</Skin>\n");
    // Lands between two items of ShipParts, where it must neither become a part nor slide to the
    // end of the list.
    insertAfter("      </Part>\n", "      <Ghost/>\n");
    // This is also the spot where the null OfferInfos would be written. Once that list gets
    // content below, the unknown element must still follow IsFirstTimeOpen directly.
    insertAfter("<IsFirstTimeOpen>true</IsFirstTimeOpen>\n", "  <OfferHistory>3</OfferHistory>\n");
    insertAfter("<EnermyKillInLevel>0</EnermyKillInLevel>\n", "  <x:Extra xmlns:x=\"urn:new\">v</x:Extra>\n");

    DataGame g = ReadOk(doc);
    EXPECT_EQ(g.PlayerProfile.ShipParts.size(), 6u) << "the unknown list item is not a Part";
    EXPECT_EQ(g.PlayerProfile.Coin, 500);
    EXPECT_TRUE(SaveXml::Write(g) == doc) << "written back as it was:\n" << SaveXml::Write(g).substr(0, 3000);

    // Changed values keep the kept elements in place, and a list that grew keeps them in order.
    g.PlayerProfile.Coin = 7;
    g.OfferInfos = std::vector<OfferInfo>(1);
    const std::string written = SaveXml::Write(g);
    EXPECT_NE(written.find("<Coin>7</Coin>\n    <Shards>12</Shards>"), std::string::npos) << written;
    EXPECT_NE(written.find("<IsFirstTimeOpen>true</IsFirstTimeOpen>\n  <OfferHistory>3</OfferHistory>"),
              std::string::npos);
    EXPECT_EQ(SaveXml::Write(ReadOk(written)), written);

    // Strays between the items of a long list keep their places among them.
    std::string items;
    // Each third flag, beginning with item 0, is true, and behind each flag stands an unknown
    // element that carries its index.
    for (int i = 0; i < 5000; ++i)
        items +=
            "<boolean>" + std::string(i % 3 ? "false" : "true") + "</boolean><x" + std::to_string(i) + "/>";
    DataGame list = ReadOk("<DataGame><ReceiveLevelReward>" + items + "</ReceiveLevelReward></DataGame>");
    ASSERT_EQ(list.ReceiveLevelReward.size(), 5000u);
    const std::string listed = SaveXml::Write(list);
    // Item 2 is false and item 3 is true, as 3 is divisible by three, so x2 and x3 must stand
    // right behind those two. The line feeds and indentation come from the writer, as the input
    // had none.
    EXPECT_NE(listed.find("<boolean>false</boolean>\n    <x2/>\n    <boolean>true</boolean>\n    <x3/>"),
              std::string::npos);
    EXPECT_TRUE(SaveXml::Write(ReadOk(listed)) == listed);

    // Kept as they were written, not escaped again on every save: text full of '>' (legal as it
    // stands) once grew four times in one save, past what the reader takes.
    const std::string raw =
        "<Note q='say \"hi\"' r=\"it's\">a > b -> c &lt; d &amp; e ]]&gt; f<![CDATA[x<y]]>"
        "</Note>";
    DataGame noted = ReadOk("<DataGame>" + raw + std::string(1000, ' ') + "</DataGame>");
    const std::string once = SaveXml::Write(noted);
    EXPECT_NE(once.find("a > b -> c &lt; d &amp; e ]]&gt; f<![CDATA[x<y]]></Note>"), std::string::npos)
        << once;
    const std::string twice = SaveXml::Write(ReadOk(once));
    EXPECT_EQ(twice, once);
    const std::string arrows(100000, '>');
    const std::string arrowsWritten =
        SaveXml::Write(ReadOk("<DataGame><Arrows>" + arrows + "</Arrows></DataGame>"));
    // Allows for the plain layout, the signs once, and 100 characters for the tags around them.
    // Escaping each sign into four characters would add 400000 and break the limit.
    EXPECT_LT(arrowsWritten.size(), SaveXml::Write(DataGame()).size() + arrows.size() + 100);

    // A document without any stays exactly the plain layout.
    EXPECT_EQ(SaveXml::Write(ReadOk(SaveXml::Write(DataGame()))), SaveXml::Write(DataGame()));
}

// An unknown name costs only its own field: the document loads and the record's other fields are
// still read, such as Value 4 and Price 120. Names are case-sensitive and numbers do not count as
// names, so both the 5 and the lower-case super_box are unknown.
TEST(SaveXml, UnknownEnumerationNameKeepsTheDefaultAndWarns) {
    const std::string body = R"(  <QuestInfos>
    <QuestInfo><QuestType>WATCH_MORE_ADS</QuestType><Value>4</Value></QuestInfo>
    <QuestInfo><QuestType>5</QuestType></QuestInfo>
    <QuestInfo><QuestType>PLAY_NORMAL</QuestType></QuestInfo>
  </QuestInfos>
  <OfferInfos><OfferInfo><OfferType>super_box</OfferType><Price>120</Price></OfferInfo></OfferInfos>)";
    SaveXml::ReadResult r = SaveXml::Read(WithRootBody(body));
    ASSERT_TRUE(r.Game.has_value()) << r.Error;
    ASSERT_EQ(r.Game->QuestInfos.size(), 3u);
    EXPECT_EQ(r.Game->QuestInfos[0].QuestType, QuestType::WATCH_ADS);
    EXPECT_EQ(r.Game->QuestInfos[0].Value, 4);
    EXPECT_EQ(r.Game->QuestInfos[1].QuestType, QuestType::WATCH_ADS);
    EXPECT_EQ(r.Game->QuestInfos[2].QuestType, QuestType::PLAY_NORMAL);
    // This is the default left standing, not the lower-case name being accepted. The count of
    // three warnings proves it: two quests and this offer.
    EXPECT_EQ((*r.Game->OfferInfos)[0].OfferType, OfferType::SUPER_BOX);
    EXPECT_EQ((*r.Game->OfferInfos)[0].Price, 120);
    ASSERT_EQ(r.Warnings.size(), 3u);
    // The first quest's warning is at index 1 although it comes first in this text, so warnings do
    // not follow the order of the document. That fits the written layout, where OfferInfos
    // precedes QuestInfos.
    EXPECT_EQ(r.Warnings[1],
              "DataGame/QuestInfos[0]/QuestType: unknown value 'WATCH_MORE_ADS'; kept its default");
}

TEST(SaveXml, RejectsWhatIsNotADocument) {
    const std::string full = SaveXml::Write(DataGame());
    struct Case {
        const char* what;
        std::string text;
        // An empty string is found in any error, so such a case only demands that there is some
        // message.
        const char* errorHas;
    };
    // The overflow cases use the first number past the range, one above the largest int and the
    // largest 64-bit integer. Where a value is refused, the expected text names the element, with
    // its index in brackets if it sits in a list, as that is what helps to find it in a save.
    const Case cases[] = {
        {"empty", "", "No document element"},
        {"not xml", "{\"Coin\": 5}", "No document element"},
        {"cut off half way", full.substr(0, full.size() / 2), "line "},
        {"cut before the last tag", full.substr(0, full.size() - 3), ""},
        {"other root", "<Profile><Coin>5</Coin></Profile>", "<Profile>"},
        {"root in a namespace", WithRootBody("", "<DataGame xmlns=\"urn:x\">"), "not <DataGame>"},
        {"two roots", full + "<DataGame/>", "more than one root"},
        {"int overflow", WithRootBody("<PlayerProfile><Coin>2147483648</Coin></PlayerProfile>"),
         "DataGame/PlayerProfile/Coin: '2147483648' is not an int"},
        {"empty int", WithRootBody("<MaxStage />"), "MaxStage"},
        {"hex int", WithRootBody("<MaxStage>0x10</MaxStage>"), "MaxStage"},
        {"double sign", WithRootBody("<MaxStage>+-1</MaxStage>"), "MaxStage"},
        {"bad bool", WithRootBody("<IsMusic>True</IsMusic>"), "IsMusic"},
        {"long overflow", WithRootBody("<LastOnlineTime>9223372036854775808</LastOnlineTime>"),
         "LastOnlineTime"},
        {"bad item", WithRootBody("<ListStages><StageInfo><IsOpen>yes</IsOpen></StageInfo></ListStages>"),
         "ListStages[0]/IsOpen"},
        {"mismatched tags", "<DataGame><Coin>1</Gem></DataGame>", "line 1"},
    };
    for (const Case& c : cases) {
        SaveXml::ReadResult r = SaveXml::Read(c.text);
        EXPECT_FALSE(r.Game.has_value()) << c.what;
        EXPECT_FALSE(r.Error.empty()) << c.what;
        EXPECT_NE(r.Error.find(c.errorHas), std::string::npos) << c.what << ": " << r.Error;
    }
}

// Each byte that cannot be carried becomes one U+FFFD. The encoded surrogate ED A0 80 is therefore
// replaced by three of them, not by one.
TEST(SaveXml, TextXmlCannotCarryIsReplacedSoTheDocumentStillReads) {
    DataGame g;
    // The count of 9 covers a, 01, b, FF, c, ED, A0, 80 and d. The literal is split because a
    // hexadecimal escape would otherwise swallow a following letter such as b. The zero byte is
    // added through the fill constructor.
    g.ProductSale = std::string("a\x01"
                                "b\xFF"
                                "c\xED\xA0\x80"
                                "d",
                                9) +
                    std::string(1, '\0') + "e";
    DataGame back = ReadOk(SaveXml::Write(g));
    EXPECT_EQ(back.ProductSale, "a\xEF\xBF\xBD"
                                "b\xEF\xBF\xBD"
                                "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                "d\xEF\xBF\xBD"
                                "e");
}

TEST(SaveXml, NumberForms) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // Holds both sides of each switch of notation: 1234567 is plain and 1e7 gets an exponent,
    // 0.0001 is plain and 0.00001 gets one. Exponents have a sign and at least two digits. The
    // table also includes the largest float and the smallest positive one.
    const FloatCase floats[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.2345678E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {3.4028235e38f, "3.4028235E+38"},
        {1e-45f, "1E-45"},
        {16777216.0f, "1.6777216E+07"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(SaveXml::FormatFloat(c.value), c.text);
        // Negative zero equals zero, so its sign is only checked by the text comparison above.
        EXPECT_EQ(SaveXml::ParseFloat(c.text), c.value) << c.text;
    }
    // NaN is unequal to itself, so it cannot go through the table's comparison and needs isnan.
    EXPECT_EQ(SaveXml::FormatFloat(NAN), "NaN");
    EXPECT_TRUE(std::isnan(*SaveXml::ParseFloat("NaN")));
    EXPECT_EQ(SaveXml::FormatDouble(0.1), "0.1");
    EXPECT_EQ(SaveXml::FormatDouble(1e15), "1E+15");
    EXPECT_EQ(SaveXml::FormatDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(SaveXml::FormatDouble(1.0 / 3.0), "0.3333333333333333");
    // Shortest forms read back to exactly the same value.
    for (float f = 1e-30f; f < 1e30f; f *= 7.3f)
        EXPECT_EQ(SaveXml::ParseFloat(SaveXml::FormatFloat(f)), f);
    // Multiplying by 13.7 covers the range in roughly 530 steps with changing digits. Exact
    // equality is right here, because the written digits have to identify one double.
    for (double d = 1e-300; d < 1e300; d *= 13.7)
        EXPECT_EQ(SaveXml::ParseDouble(SaveXml::FormatDouble(d)), d);
    EXPECT_EQ(SaveXml::ParseFloat(" +1.5e2 "), 150.0f);
    // Infinity and NaN are only taken in the exact spelling the writer uses. A number too large
    // for a double, 1e999, is refused and not turned into infinity.
    for (const char* bad : {"inf", "Infinity", "nan", "1,5", "0x1p3", "", "1e999", "--1"})
        EXPECT_FALSE(SaveXml::ParseDouble(bad).has_value()) << bad;
}

} // namespace
