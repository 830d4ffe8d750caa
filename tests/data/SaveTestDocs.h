/*
 * Builds sample text as plain strings: single stage records, a thirty-stage document assembled
 * from them, and a fixed document kept as one literal. Nothing here parses or checks anything; the
 * expected values stand in the tests that read the strings. The stage builder serves twice, to
 * fill the long document and as a pattern searched for in freshly written output, so a change to
 * its spacing or element order reaches both uses. The functions are independent of each other's
 * calls and return a new string every time.
 */
#pragma once
// Stored documents written out by hand in the stored layout, for the reader and loading tests.
#include <string>

namespace savedocs {

// One <StageInfo> in the stored layout; bit j of `done` marks mission j complete.
inline std::string Stage(int id, bool open, unsigned done, int mode = 0, const char* indent = "    ") {
    // The names repeat through j % 3: missions 0, 3 and 6 get LEVEL_COMPLETE, 1, 4 and 7
    // KILL_ALL_ENEMY, 2, 5 and 8 UNDAMAGED. They must be spelled exactly as the reader knows them,
    // because a wrong name is no error there, just a warning and a default value.
    static const char* const TASKS[] = {"LEVEL_COMPLETE", "KILL_ALL_ENEMY", "UNDAMAGED"};
    // The indent is the depth of the StageInfo tag itself, and deeper lines add two spaces per
    // level. The default of four spaces is the depth of a ListStages item, which lets the result
    // match written output character for character.
    std::string in(indent);
    // Lines end with a bare line feed, the closing tag included, so records can simply be appended
    // to one another and the list's closing tag can follow directly.
    std::string s =
        in + "<StageInfo>\n" + in + "  <Id>" + std::to_string(id) + "</Id>\n" + in + "  <MissionsStatus>\n";
    // Nine missions are written, complete or not, with Ids equal to their positions. A list that
    // is read replaces the default one whole, so with fewer records here a test that looks at
    // MissionsStatus[8] would index past the end.
    for (int j = 0; j < 9; ++j) {
        s += in + "    <MissionStatus>\n";
        s += in + "      <Id>" + std::to_string(j) + "</Id>\n";
        s += in + "      <TaskType>" + TASKS[j % 3] + "</TaskType>\n";
        // Bit j is shifted to the lowest place and masked: with done = 0x3F, mission 5 gives 1 and
        // so true, mission 6 gives 0 and so false. Bits 9 and up are ignored. The parentheses
        // around the whole choice are needed, because + binds tighter than ?: and would pull the
        // text before it into the condition.
        s += in + "      <IsComplete>" + ((done >> j) & 1 ? "true" : "false") + "</IsComplete>\n";
        s += in + "    </MissionStatus>\n";
    }
    s += in + "  </MissionsStatus>\n";
    // IsOpen and CurrentMode follow the missions because the writer puts them there; the layout
    // test searches for this whole record and would not find a swapped pair. The reader itself
    // does not depend on the order.
    s += in + "  <IsOpen>" + (open ? "true" : "false") + "</IsOpen>\n";
    s += in + "  <CurrentMode>" + std::to_string(mode) + "</CurrentMode>\n";
    s += in + "</StageInfo>\n";
    return s;
}

// Completed missions of stage i in the old document below.
inline unsigned OldDone(int i) {
    // The first twelve stages lose one mission from the top for each step of i % 4: stage 0 has
    // 0x1FF with nine done, stage 1 0xFF with eight, stage 2 0x7F with seven, stage 3 0x3F with
    // missions 0 to 5, and stage 4 starts again at nine. Stages 12 to 24 have missions 0 and 1,
    // later ones nothing. Over thirty stages that is 3 * (9 + 8 + 7 + 6) = 90 plus 13 * 2 = 26, so
    // 116 completed missions.
    return i < 12 ? 0x1FFu >> (i % 4) : (i < 25 ? 0x3u : 0u);
}

// A document from an older build: 30 stages (0-24 open), MaxStage 30, no OfferInfos, no
// MissionLevel, xsd declared before xsi, CRLF line ends, a comment, a field that build had and this
// one does not, and a few fields out of order.
inline std::string OldThirtyStageDocument() {
    std::string stages;
    // The limit 25 is the same as in OldDone, so no closed stage has a finished mission. The mode
    // runs 0, 1, 2 and round again, giving stage 29 the mode 29 % 3 = 2. The numbers in the
    // literal have to agree with this loop: CurrentStage 24 is the last open stage and MaxStage 30
    // the number of records.
    for (int i = 0; i < 30; ++i)
        stages += Stage(i, i < 25, OldDone(i), i % 3);
    // LegacyRating is the field this build does not have, and VipPoint standing before VipRank is
    // a pair out of order. Many records sit on one line, unlike in the writer's layout, so this
    // text suits reading but not a comparison with written output. TimeBuyPremium is packed:
    // adding 2^63 to -8584972036854775808 takes off the top bit and leaves 638400000000000000, the
    // number LastOnlineTime holds as plain ticks. The tests repeat many of these values, so both
    // have to change together.
    std::string doc = R"(<?xml version="1.0" encoding="utf-16"?>
<DataGame xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <IsRateUs>true</IsRateUs>
  <NoAds>false</NoAds>
  <IsMusic>false</IsMusic>
  <IsSound>true</IsSound>
  <IsVibrate>false</IsVibrate>
  <IsLoginGG>false</IsLoginGG>
  <ModeControl>0</ModeControl>
  <LastOnlineTime>638400000000000000</LastOnlineTime>
  <DailyRewardLastTime>638399990000000000</DailyRewardLastTime>
  <IsPremium>true</IsPremium>
  <TimeBuyPremium>-8584972036854775808</TimeBuyPremium>
  <!-- written by the 1.0 build -->
  <IsDailyBonus>false</IsDailyBonus>
  <IsClaimedGiftDaily>true</IsClaimedGiftDaily>
  <DailyGiftId>2</DailyGiftId>
  <DailyGiftValue>7</DailyGiftValue>
  <ProductSale>skyvane.package.gem.3</ProductSale>
  <SaleValue>3</SaleValue>
  <PurchaseSale>false</PurchaseSale>
  <StarterPackPurchased>true</StarterPackPurchased>
  <LegacyRating>5</LegacyRating>
  <PlayerProfile>
    <CurrentCountryCode>VN</CurrentCountryCode>
    <TimeEnergy>-8584972036854775808</TimeEnergy>
    <Energy>13</Energy>
    <Coin>123456</Coin>
    <Gem>77</Gem>
    <DefaultShip>2</DefaultShip>
    <DefaultTinyShip>1</DefaultTinyShip>
    <DefaultPowerCore>1</DefaultPowerCore>
    <ShipParts>
      <Part><Type>0</Type><Id>0</Id><Level>35</Level><Rank>1</Rank><IsUnlock>true</IsUnlock><Piece>4</Piece></Part>
      <Part><Type>0</Type><Id>1</Id><Level>3</Level><Rank>0</Rank><IsUnlock>true</IsUnlock><Piece>0</Piece></Part>
      <Part><Type>0</Type><Id>2</Id><Level>61</Level><Rank>2</Rank><IsUnlock>true</IsUnlock><Piece>40</Piece></Part>
      <Part><Type>0</Type><Id>3</Id><Level>0</Level><Rank>0</Rank><IsUnlock>false</IsUnlock><Piece>12</Piece></Part>
      <Part><Type>0</Type><Id>4</Id><Level>0</Level><Rank>0</Rank><IsUnlock>false</IsUnlock><Piece>0</Piece></Part>
      <Part><Type>0</Type><Id>5</Id><Level>0</Level><Rank>0</Rank><IsUnlock>false</IsUnlock><Piece>0</Piece></Part>
    </ShipParts>
    <TinyParts>
      <Part><Type>1</Type><Id>0</Id><Level>1</Level><Rank>0</Rank><IsUnlock>true</IsUnlock><Piece>0</Piece></Part>
      <Part><Type>1</Type><Id>1</Id><Level>9</Level><Rank>0</Rank><IsUnlock>true</IsUnlock><Piece>2</Piece></Part>
      <Part><Type>1</Type><Id>2</Id><Level>0</Level><Rank>0</Rank><IsUnlock>false</IsUnlock><Piece>0</Piece></Part>
      <Part><Type>1</Type><Id>3</Id><Level>0</Level><Rank>0</Rank><IsUnlock>false</IsUnlock><Piece>0</Piece></Part>
      <Part><Type>1</Type><Id>4</Id><Level>0</Level><Rank>0</Rank><IsUnlock>false</IsUnlock><Piece>0</Piece></Part>
      <Part><Type>1</Type><Id>5</Id><Level>0</Level><Rank>0</Rank><IsUnlock>false</IsUnlock><Piece>0</Piece></Part>
    </TinyParts>
    <PowerCoreParts>
      <Part><Type>2</Type><Id>0</Id><Level>0</Level><Rank>0</Rank><IsUnlock>true</IsUnlock><Piece>0</Piece></Part>
      <Part><Type>2</Type><Id>1</Id><Level>4</Level><Rank>0</Rank><IsUnlock>true</IsUnlock><Piece>0</Piece></Part>
      <Part><Type>2</Type><Id>2</Id><Level>0</Level><Rank>0</Rank><IsUnlock>false</IsUnlock><Piece>0</Piece></Part>
      <Part><Type>2</Type><Id>3</Id><Level>0</Level><Rank>0</Rank><IsUnlock>false</IsUnlock><Piece>0</Piece></Part>
    </PowerCoreParts>
    <ListDroneInfos>
      <DroneInfo><Id>0</Id><Level>2</Level><IsUnlock>true</IsUnlock></DroneInfo>
      <DroneInfo><Id>1</Id><Level>0</Level><IsUnlock>true</IsUnlock></DroneInfo>
      <DroneInfo><Id>2</Id><Level>0</Level><IsUnlock>false</IsUnlock></DroneInfo>
      <DroneInfo><Id>3</Id><Level>0</Level><IsUnlock>false</IsUnlock></DroneInfo>
      <DroneInfo><Id>4</Id><Level>0</Level><IsUnlock>false</IsUnlock></DroneInfo>
    </ListDroneInfos>
    <NumBoosters>
      <int>3</int>
      <int>0</int>
      <int>1</int>
      <int>0</int>
      <int>0</int>
      <int>2</int>
    </NumBoosters>
    <CardsInfo>
      <Card><Id>0</Id><IsUnlock><boolean>true</boolean><boolean>true</boolean><boolean>false</boolean></IsUnlock></Card>
      <Card><Id>1</Id><IsUnlock><boolean>false</boolean><boolean>false</boolean><boolean>false</boolean></IsUnlock></Card>
      <Card><Id>2</Id><IsUnlock><boolean>true</boolean><boolean>false</boolean><boolean>false</boolean></IsUnlock></Card>
      <Card><Id>3</Id><IsUnlock><boolean>false</boolean><boolean>false</boolean><boolean>false</boolean></IsUnlock></Card>
      <Card><Id>4</Id><IsUnlock><boolean>false</boolean><boolean>false</boolean><boolean>false</boolean></IsUnlock></Card>
      <Card><Id>5</Id><IsUnlock><boolean>false</boolean><boolean>false</boolean><boolean>false</boolean></IsUnlock></Card>
      <Card><Id>6</Id><IsUnlock><boolean>false</boolean><boolean>false</boolean><boolean>true</boolean></IsUnlock></Card>
    </CardsInfo>
    <VipPoint>340</VipPoint>
    <VipRank>3</VipRank>
    <VipRewardReceiver>
      <boolean>true</boolean>
      <boolean>true</boolean>
      <boolean>true</boolean>
      <boolean>false</boolean>
      <boolean>false</boolean>
      <boolean>false</boolean>
      <boolean>false</boolean>
    </VipRewardReceiver>
    <NumKey>9</NumKey>
    <NumNormalBox>1</NumNormalBox>
    <NumSuperBox>0</NumSuperBox>
  </PlayerProfile>
  <ReceiveDailyCombo>
    <boolean>true</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
  </ReceiveDailyCombo>
  <ReceiveLevelReward>
    <boolean>true</boolean>
    <boolean>true</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
  </ReceiveLevelReward>
  <IsFirstTimeOpen>false</IsFirstTimeOpen>
  <TutorialInfo>
    <FirstPowerUp>false</FirstPowerUp>
    <FirstDamaged>false</FirstDamaged>
    <FirstPart>true</FirstPart>
    <FirstUpgrade>false</FirstUpgrade>
    <FirstChangePart>true</FirstChangePart>
  </TutorialInfo>
  <MaxStage>30</MaxStage>
  <ListStages>
)" + stages + R"(  </ListStages>
  <CurrentStage>24</CurrentStage>
  <QuestInfos>
    <QuestInfo>
      <QuestType>WATCH_ADS</QuestType>
      <Value>1</Value>
      <CurrentValue>1</CurrentValue>
      <Reward>5000</Reward>
      <Value1>20</Value1>
      <Value2>24</Value2>
      <Status>2</Status>
    </QuestInfo>
    <QuestInfo>
      <QuestType>DESTROY_BOSS</QuestType>
      <Value>1</Value>
      <CurrentValue>0</CurrentValue>
      <Reward>6000</Reward>
      <Value1>20</Value1>
      <Value2>24</Value2>
      <Status>0</Status>
    </QuestInfo>
  </QuestInfos>
  <AchieveInfos>
    <AchieveInfo><Level>1</Level><AchieveType>KILL_ENEMY</AchieveType><CurrentValue>25000</CurrentValue><Status>1</Status></AchieveInfo>
    <AchieveInfo><Level>0</Level><AchieveType>DESTROY_BOSS</AchieveType><CurrentValue>12</CurrentValue><Status>0</Status></AchieveInfo>
    <AchieveInfo><Level>0</Level><AchieveType>COLLECT_STARS</AchieveType><CurrentValue>44</CurrentValue><Status>0</Status></AchieveInfo>
    <AchieveInfo><Level>0</Level><AchieveType>UNLOCK_CARD</AchieveType><CurrentValue>4</CurrentValue><Status>0</Status></AchieveInfo>
    <AchieveInfo><Level>0</Level><AchieveType>UPGRADE_MAIN</AchieveType><CurrentValue>38</CurrentValue><Status>0</Status></AchieveInfo>
    <AchieveInfo><Level>0</Level><AchieveType>UPGRADE_TINY</AchieveType><CurrentValue>10</CurrentValue><Status>0</Status></AchieveInfo>
    <AchieveInfo><Level>0</Level><AchieveType>UPGRADE_POWER_CORE</AchieveType><CurrentValue>4</CurrentValue><Status>0</Status></AchieveInfo>
    <AchieveInfo><Level>0</Level><AchieveType>PLAY</AchieveType><CurrentValue>150</CurrentValue><Status>0</Status></AchieveInfo>
  </AchieveInfos>
  <StarColect>6</StarColect>
  <BestKillEnemy>310</BestKillEnemy>
  <EnermyKillInLevel>42</EnermyKillInLevel>
</DataGame>)";
    // The old build ran on a phone that wrote CRLF line ends.
    std::string crlf;
    // The conversion runs once the document is complete, so the generated stage lines get the same
    // line ends as the literal ones. The text must hold bare line feeds up to here, or the
    // carriage returns would be doubled.
    for (char c : doc) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// A document written by the standard XML serializer itself for these classes (not by our
// writer), on a device seven hours east of UTC: the packed dates are 2026-03-14 09:30 (premium
// bought) and 09:10 (energy reference), local. Its lists are cut short to keep it small; the
// root declares xsd before xsi, as that serializer does.
inline std::string SerializerWrittenDocument() {
    // A test reads this text, writes it again and compares all below the root line, so the
    // indentation, the element order and the short form of an empty element, as in PowerCoreParts,
    // must stay exactly what the writer produces. For the same reason no line end follows the
    // closing tag. The premium date works out as -8584281514854775808 + 2^63 = 639090522000000000
    // ticks, which is 02:30 UTC or 09:30 seven hours east; the energy reference lies 12000000000
    // ticks, twenty minutes, earlier. LastOnlineTime and DailyRewardLastTime are plain ticks for
    // 22:05 and 08:00.
    return R"(<?xml version="1.0" encoding="utf-16"?>
<DataGame xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <IsRateUs>true</IsRateUs>
  <NoAds>false</NoAds>
  <IsMusic>true</IsMusic>
  <IsSound>true</IsSound>
  <IsVibrate>false</IsVibrate>
  <IsLoginGG>false</IsLoginGG>
  <ModeControl>0</ModeControl>
  <LastOnlineTime>639091227000000000</LastOnlineTime>
  <DailyRewardLastTime>639090720000000000</DailyRewardLastTime>
  <IsPremium>true</IsPremium>
  <TimeBuyPremium>-8584281514854775808</TimeBuyPremium>
  <IsDailyBonus>false</IsDailyBonus>
  <IsClaimedGiftDaily>false</IsClaimedGiftDaily>
  <DailyGiftId>1</DailyGiftId>
  <DailyGiftValue>14</DailyGiftValue>
  <ProductSale>skyvane.package.gem.4</ProductSale>
  <SaleValue>3</SaleValue>
  <PurchaseSale>false</PurchaseSale>
  <StarterPackPurchased>false</StarterPackPurchased>
  <PlayerProfile>
    <CurrentCountryCode>R&amp;D &lt;x&gt;</CurrentCountryCode>
    <TimeEnergy>-8584281526854775808</TimeEnergy>
    <Energy>7</Energy>
    <Coin>-50</Coin>
    <Gem>2147483647</Gem>
    <DefaultShip>4</DefaultShip>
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
      <Part>
        <Type>0</Type>
        <Id>4</Id>
        <Level>41</Level>
        <Rank>1</Rank>
        <IsUnlock>true</IsUnlock>
        <Piece>12</Piece>
      </Part>
    </ShipParts>
    <TinyParts>
      <Part>
        <Type>1</Type>
        <Id>1</Id>
        <Level>0</Level>
        <Rank>0</Rank>
        <IsUnlock>true</IsUnlock>
        <Piece>0</Piece>
      </Part>
    </TinyParts>
    <PowerCoreParts />
    <ListDroneInfos>
      <DroneInfo>
        <Id>0</Id>
        <Level>0</Level>
        <IsUnlock>true</IsUnlock>
      </DroneInfo>
    </ListDroneInfos>
    <NumBoosters>
      <int>0</int>
      <int>3</int>
    </NumBoosters>
    <CardsInfo>
      <Card>
        <Id>3</Id>
        <IsUnlock>
          <boolean>true</boolean>
          <boolean>false</boolean>
          <boolean>true</boolean>
        </IsUnlock>
      </Card>
    </CardsInfo>
    <VipRank>2</VipRank>
    <VipPoint>950</VipPoint>
    <VipRewardReceiver>
      <boolean>false</boolean>
      <boolean>true</boolean>
      <boolean>false</boolean>
      <boolean>false</boolean>
      <boolean>false</boolean>
      <boolean>false</boolean>
      <boolean>false</boolean>
    </VipRewardReceiver>
    <NumKey>21</NumKey>
    <NumNormalBox>0</NumNormalBox>
    <NumSuperBox>0</NumSuperBox>
  </PlayerProfile>
  <ReceiveDailyCombo>
    <boolean>true</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
  </ReceiveDailyCombo>
  <ReceiveLevelReward>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
    <boolean>false</boolean>
  </ReceiveLevelReward>
  <IsFirstTimeOpen>false</IsFirstTimeOpen>
  <OfferInfos>
    <OfferInfo>
      <OfferType>CORE_PIECES</OfferType>
      <Value>41</Value>
      <Id>1</Id>
      <Price>2050</Price>
      <IsPurchased>false</IsPurchased>
    </OfferInfo>
    <OfferInfo>
      <OfferType>SUPER_BOX</OfferType>
      <Value>1</Value>
      <Id>0</Id>
      <Price>120</Price>
      <IsPurchased>true</IsPurchased>
    </OfferInfo>
    <OfferInfo>
      <OfferType>SHIP_PIECES</OfferType>
      <Value>3</Value>
      <Id>5</Id>
      <Price>150</Price>
      <IsPurchased>false</IsPurchased>
    </OfferInfo>
  </OfferInfos>
  <TutorialInfo>
    <FirstPowerUp>true</FirstPowerUp>
    <FirstDamaged>false</FirstDamaged>
    <FirstPart>true</FirstPart>
    <FirstUpgrade>true</FirstUpgrade>
    <FirstChangePart>true</FirstChangePart>
  </TutorialInfo>
  <MaxStage>2</MaxStage>
  <ListStages>
    <StageInfo>
      <Id>0</Id>
      <MissionsStatus>
        <MissionStatus>
          <Id>0</Id>
          <TaskType>LEVEL_COMPLETE</TaskType>
          <IsComplete>true</IsComplete>
        </MissionStatus>
        <MissionStatus>
          <Id>1</Id>
          <TaskType>KILL_ALL_ENEMY</TaskType>
          <IsComplete>false</IsComplete>
        </MissionStatus>
        <MissionStatus>
          <Id>2</Id>
          <TaskType>UNDAMAGED</TaskType>
          <IsComplete>false</IsComplete>
        </MissionStatus>
        <MissionStatus>
          <Id>3</Id>
          <TaskType>LEVEL_COMPLETE</TaskType>
          <IsComplete>false</IsComplete>
        </MissionStatus>
        <MissionStatus>
          <Id>4</Id>
          <TaskType>KILL_ALL_ENEMY</TaskType>
          <IsComplete>false</IsComplete>
        </MissionStatus>
        <MissionStatus>
          <Id>5</Id>
          <TaskType>UNDAMAGED</TaskType>
          <IsComplete>true</IsComplete>
        </MissionStatus>
        <MissionStatus>
          <Id>6</Id>
          <TaskType>LEVEL_COMPLETE</TaskType>
          <IsComplete>false</IsComplete>
        </MissionStatus>
        <MissionStatus>
          <Id>7</Id>
          <TaskType>KILL_ALL_ENEMY</TaskType>
          <IsComplete>false</IsComplete>
        </MissionStatus>
        <MissionStatus>
          <Id>8</Id>
          <TaskType>UNDAMAGED</TaskType>
          <IsComplete>false</IsComplete>
        </MissionStatus>
      </MissionsStatus>
      <IsOpen>true</IsOpen>
      <CurrentMode>1</CurrentMode>
    </StageInfo>
  </ListStages>
  <CurrentStage>1</CurrentStage>
  <QuestInfos>
    <QuestInfo>
      <QuestType>WATCH_ADS</QuestType>
      <Value>1</Value>
      <CurrentValue>0</CurrentValue>
      <Reward>5000</Reward>
      <Value1>0</Value1>
      <Value2>4</Value2>
      <Status>0</Status>
    </QuestInfo>
    <QuestInfo>
      <QuestType>DESTROY_BOSS</QuestType>
      <Value>1</Value>
      <CurrentValue>1</CurrentValue>
      <Reward>6000</Reward>
      <Value1>0</Value1>
      <Value2>4</Value2>
      <Status>2</Status>
    </QuestInfo>
  </QuestInfos>
  <AchieveInfos>
    <AchieveInfo>
      <Level>1</Level>
      <AchieveType>KILL_ENEMY</AchieveType>
      <CurrentValue>25000</CurrentValue>
      <Status>1</Status>
    </AchieveInfo>
    <AchieveInfo>
      <Level>0</Level>
      <AchieveType>PLAY</AchieveType>
      <CurrentValue>0</CurrentValue>
      <Status>0</Status>
    </AchieveInfo>
  </AchieveInfos>
  <StarColect>2</StarColect>
  <MissionLevel>0</MissionLevel>
  <BestKillEnemy>310</BestKillEnemy>
  <EnermyKillInLevel>42</EnermyKillInLevel>
</DataGame>)";
}

} // namespace savedocs
