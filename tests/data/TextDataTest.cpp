/*
 * Checks the game's text tables: skill texts looked up by three indexes, placeholder filling, and
 * list lengths with a few sampled entries. The tests share nothing and compare whole strings, so a
 * change of wording in a sampled entry has to be made here as well.
 */
#include "data/TextData.h"

#include <gtest/gtest.h>

namespace {

TEST(TextDataTest, SkillDescriptionByPartTypeAndSkill) {
    struct Case {
        int Type, Id, Skill;
        std::string_view Expected;
    };
    const Case cases[] = {
        {0, 2, 0, "Shoot semicircular bullets in 4 directions"},
        {0, 2, 1, "Attack power increases by +100% in the follow-up upgrade version"},
        {0, 5, 2, "Increase the power of accompanying Sub Ship by 30%"},
        {1, 1, 0, "Bullet will be split in 4 when hitting the enemy"},
        {1, 0, 2, "Increase the power of accompanying Main Ship by 30%"},
        {2, 2, 0, "Chance tp active Golden Core power for a short time whenever attacked"},
        {2, 0, 2, "Increase the power of accompanying Main anb Sub Ship by 20%"},
        {2, 0, 3, ""},
        {0, 0, -1, ""},
        {3, 0, 0, ""},
        // Ids beyond the table come from damaged saves; they get no text rather than a crash.
        {0, 6, 0, ""},
        {2, 4, 0, ""},
        {1, -1, 0, ""},
    };
    // The three indexes are streamed into a failure, as the loop would otherwise not say which row
    // broke.
    for (const Case& c : cases)
        EXPECT_EQ(TextData::GetSkillDescription(c.Type, c.Id, c.Skill), c.Expected)
            << c.Type << "/" << c.Id << "/" << c.Skill;
}

TEST(TextDataTest, FormatFillsPlaceholders) {
    EXPECT_EQ(TextData::Format(TextData::QUEST_DES[6], 5, 46, 50), "WIN 5 GAME FROM LEVEL 46 TO 50");
    EXPECT_EQ(TextData::Format(TextData::RESET_QUEST, "01H 05M"), "RESET IN <color=#FF8700>01H 05M</color>");
    // An argument too many does no harm: the result has no number in it, so the 1 is dropped.
    EXPECT_EQ(TextData::Format(TextData::QUEST_DES[0], 1), "WATCH A SHORT VIDEO");
    // Too few arguments: the raw text, not an exception.
    EXPECT_EQ(TextData::Format(TextData::QUEST_DES[10], 1), TextData::QUEST_DES[10]);
}

TEST(TextDataTest, ListsHaveOneEntryPerIndex) {
    EXPECT_EQ(TextData::QUEST_DES.size(), 12u);
    EXPECT_EQ(TextData::CARD_NAME.size(), 7u);
    EXPECT_EQ(TextData::VIP_BENEFIT1.size(), 7u);
    // Slot 0 holds an empty text, so the seven entries run from index 0 to 6.
    EXPECT_TRUE(TextData::VIP_BENEFIT1[0].empty());
    EXPECT_EQ(TextData::VIP_BENEFIT2[6], "Decrease stars require to open chest to 7");
    EXPECT_EQ(TextData::At(TextData::MODE_GAME, 2), "HELL");
    EXPECT_EQ(TextData::At(TextData::MODE_GAME, 3), "");
    EXPECT_EQ(TextData::GUIDE1, "Welcome on board!\nMove your finger on the screen\n to control the ship");
}

} // namespace
