/*
 * Checks the level file's JSON in both directions, the mapping between the kinds stored in a file
 * and the kinds in play, and the level file names. One two-card level built by hand serves both
 * the exact comparison of the written text and the round trip through the reader. The reader's
 * result carries the level, a list of errors and the indexes of cards that came without downCards,
 * and the tests look at all three.
 */
#include "tools/levels/LevelText.h"

#include <gtest/gtest.h>

#include <string>

namespace levels {
namespace {

// The back card is index 0 and lies under the front card, index 1. The cover is recorded from both
// sides: upCards of the back names 1, downCards of the front names 0. The position and rotation
// values all differ, so two swapped members would show in the text.
LevelData TwoCardLevel() {
    LevelData level;
    LevelCardData back;
    back.cardTypeData = StoredType(5, 1, 0, 0);
    back.pos_x = 1250;
    back.pos_y = -2500;
    back.pos_z = 700;
    back.rot_z = 1050;
    back.upCards = {1};
    LevelCardData front;
    front.cardTypeData = StoredType(0, 3, 3, 4);
    front.upCards = {};
    front.downCards = {0};
    level.showCards = {back, front};
    level.bottomCards = {StoredType(13, 0, 0, 0), StoredType(0, 2, 0, 3)};
    return level;
}

TEST(LevelTextTest, WritesTheMembersInTheFileOrder) {
    // Compares the whole text, so the order of the members and the absence of spaces are fixed
    // too. Zero positions and empty lists are written out, not dropped.
    EXPECT_EQ(WriteLevelJson(TwoCardLevel()),
              R"({"showCards":[)"
              R"({"cardTypeData":{"cardType":5,"cardColor":1,"cardSpecialType":0,"myCardSpecialType":0},)"
              R"("pos_x":1250,"pos_y":-2500,"pos_z":700,"rot_z":1050,"upCards":[1],"downCards":[]},)"
              R"({"cardTypeData":{"cardType":0,"cardColor":3,"cardSpecialType":3,"myCardSpecialType":4},)"
              R"("pos_x":0,"pos_y":0,"pos_z":0,"rot_z":0,"upCards":[],"downCards":[0]}],)"
              R"("bottomCards":[{"cardType":13,"cardColor":0,"cardSpecialType":0,"myCardSpecialType":0},)"
              R"({"cardType":0,"cardColor":2,"cardSpecialType":0,"myCardSpecialType":3}]})");
}

TEST(LevelTextTest, ReadsBackWhatItWrites) {
    const LevelData level = TwoCardLevel();
    // Layout must not matter to the reader: the texts written with both indents have to give back
    // an equal level.
    for (int indent : {-1, 1}) {
        LevelReadResult read = ReadLevelJson(WriteLevelJson(level, indent));
        EXPECT_TRUE(read.errors.empty());
        ASSERT_TRUE(read.level);
        EXPECT_EQ(*read.level, level);
    }
}

TEST(LevelTextTest, ReadingReportsEveryDepartureFromTheFormat) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    };
    // Each text departs from the format in one place. The "huge" case is a whole number, but
    // 99999999999 is beyond a 32-bit int, whose limit is 2147483647.
    const Case cases[] = {
        {"not json", "{", "not valid JSON"},
        {"not an object", "[]", "not a JSON object"},
        {"no table list", R"({"bottomCards":[]})", "the list \"showCards\" is missing"},
        {"no stock list", R"({"showCards":[]})", "the list \"bottomCards\" is missing"},
        {"no cover list", R"({"showCards":[{"pos_x":1}],"bottomCards":[]})",
         "card 0: the list \"upCards\" is missing"},
        {"cover list of text", R"({"showCards":[{"upCards":"1"}],"bottomCards":[]})",
         "card 0: \"upCards\" is not a list"},
        {"fraction", R"({"showCards":[{"upCards":[],"pos_x":1.5}],"bottomCards":[]})",
         "card 0: \"pos_x\" is not a whole number"},
        {"huge", R"({"showCards":[{"upCards":[],"rot_z":99999999999}],"bottomCards":[]})",
         "card 0: \"rot_z\""},
        {"bad index", R"({"showCards":[{"upCards":[0.5]}],"bottomCards":[]})",
         "card 0: \"upCards\" entry 0 is not a card index"},
        {"bad stock entry", R"({"showCards":[],"bottomCards":[{"cardType":"K"}]})",
         "stock entry 0: \"cardType\""},
    };
    for (const auto& c : cases) {
        const LevelReadResult read = ReadLevelJson(c.json);
        // Asserted first because the failure message below reads errors.front(), which needs at
        // least one entry.
        ASSERT_FALSE(read.errors.empty()) << c.name;
        bool found = false;
        for (const auto& e : read.errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.name << ": " << read.errors.front();
    }
}

TEST(LevelTextTest, MembersTheRecordDoesNotHaveAreSkippedAndDownCardsMayBeAbsent) {
    // Unknown members are skipped without an error. A missing downCards list is no error either,
    // but the card's index is noted in withoutDownCards, while a missing upCards is refused.
    const LevelReadResult read = ReadLevelJson(
        R"({"showCards":[{"upCards":[],"isPosInit":true,"extra":{"a":1}}],"bottomCards":[],"name":"x"})");
    EXPECT_TRUE(read.errors.empty());
    ASSERT_TRUE(read.level);
    EXPECT_TRUE(read.level->showCards[0].downCards.empty());
    EXPECT_EQ(read.withoutDownCards, std::vector<int>{0});
}

TEST(LevelTextTest, KindsFromTheFileVocabulary) {
    struct Case {
        int stored;
        MyCardSpecialType plays;
    };
    // Stored numbers with no kind of their own in play, such as 2, 14 or the out-of-vocabulary 99,
    // count as plain cards.
    const Case cases[] = {
        {0, MyCardSpecialType::Normal},  {1, MyCardSpecialType::Wild},   {2, MyCardSpecialType::Normal},
        {3, MyCardSpecialType::Vine},    {4, MyCardSpecialType::Normal}, {5, MyCardSpecialType::Normal},
        {6, MyCardSpecialType::Lock},    {7, MyCardSpecialType::Key},    {8, MyCardSpecialType::Normal},
        {14, MyCardSpecialType::Normal}, {99, MyCardSpecialType::Normal}};
    for (const auto& c : cases)
        EXPECT_EQ(TableKind(static_cast<CardSpecialType>(c.stored)), c.plays) << c.stored;
    // Only the way from play to file and back can be lossless: 0, 2, 4 and 5 all play as Normal,
    // so the stored number can't be recovered from the kind.
    for (auto kind : {MyCardSpecialType::Normal, MyCardSpecialType::Wild, MyCardSpecialType::Vine,
                      MyCardSpecialType::Lock, MyCardSpecialType::Key})
        EXPECT_EQ(TableKind(FileKindFor(kind)), kind) << KindName(kind);
}

TEST(LevelTextTest, FileNamesAreDecimalWithoutPadding) {
    EXPECT_EQ(LevelFileName(1), "Level_1.txt");
    EXPECT_EQ(LevelFileName(300), "Level_300.txt");
    // The name must be exactly what LevelFileName would write. Refusing "Level_01.txt" keeps two
    // names from standing for one level, and a number too large for an int gives nullopt instead
    // of wrapping.
    EXPECT_EQ(LevelFileNumber("Level_1.txt"), 1);
    EXPECT_EQ(LevelFileNumber("Level_300.txt"), 300);
    for (const char* other : {"Level_01.txt", "Level_0.txt", "Level_.txt", "Level_1.json", "level_1.txt",
                              "Level_-1.txt", "Level_1a.txt", "Level_99999999999.txt"})
        EXPECT_FALSE(LevelFileNumber(other).has_value()) << other;
}

}  // namespace
}  // namespace levels
