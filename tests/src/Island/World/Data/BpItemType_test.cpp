/*
 * Pins the two-way mapping between item numbers and names, which saved data and tables depend on.
 * Numbers lie in blocks with gaps between them, and a name is a block's prefix plus its index, or
 * a fixed word. The tests cover known pairs, values and spellings just outside the members, and
 * finally a round trip over the whole list.
 */
#include "src/Island/World/Data/BpItemType.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Island::BpItemType;

TEST(BpItemType, NamesAndValuesOfEveryBlock) {
    struct Case {
        int value;
        const char* name;
    };
    const Case cases[] = {
        {1, "Wood"},      {2, "Stone"},      {1001, "Water"},    {1101, "WateringCan"}, {1106, "FishingRod"},
        {2001, "Crop_1"}, {2025, "Crop_25"}, {3001, "Anim_1"},   {3106, "Meat_6"},      {4055, "Fish_55"},
        {5001, "Dish_1"}, {5051, "Dish_51"}, {6006, "Recipe_6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Island::BpItemName(c.value), c.name);
        ASSERT_TRUE(Island::BpItemFromName(c.name).has_value()) << c.name;
        EXPECT_EQ(static_cast<int>(*Island::BpItemFromName(c.name)), c.value);
    }
    EXPECT_EQ(Island::BpItemName(BpItemType::Crop_3), "Crop_3");
}

TEST(BpItemType, NonMembersGiveDecimalTextAndNoMember) {
    // Mostly the numbers next to a block's edge, such as 2000 and 2026 around Crop_1 to Crop_25.
    for (int value : {0, 3, 1000, 1107, 2000, 2026, 3007, 3100, 4056, 5052, 6007, -1})
        EXPECT_EQ(Island::BpItemName(value), std::to_string(value)) << value;
    // Parsing has to be strict, so that each item has one spelling: case, leading zeros, signs,
    // trailing characters and an index too big for an int all fail.
    for (const char* name : {"", "wood", "Crop", "Crop_", "Crop_0", "Crop_01", "Crop_26", "Crop_+1",
                             "Crop_1x", "Fish_-2", "Tool_1", "2001", "Dish_99999999999"})
        EXPECT_FALSE(Island::BpItemFromName(name).has_value()) << name;
}

TEST(BpItemType, AllMembersRoundTripInValueOrder) {
    const auto& all = Island::AllBpItemTypes();
    // 2 materials, 1 water, 6 tools, 25 crops, 6 animals, 6 meats, 55 fish, 51 dishes and 6
    // recipes make 158.
    ASSERT_EQ(all.size(), 158u);
    std::set<std::string> names;
    int last = 0;
    for (BpItemType t : all) {
        const int v = static_cast<int>(t);
        // Strictly greater, so a repeated value fails as well as a misplaced one.
        EXPECT_GT(v, last);
        last = v;
        EXPECT_TRUE(Island::IsBpItemType(v));
        const std::string name = Island::BpItemName(t);
        names.insert(name);
        EXPECT_EQ(Island::BpItemFromName(name), t) << name;
    }
    EXPECT_EQ(names.size(), 158u);
    EXPECT_FALSE(Island::IsBpItemType(1107));
}

}  // namespace
