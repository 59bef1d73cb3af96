// Test scenes join their pieces to a layout another scene left in the same data folder, never
// stacking a piece on or across a stored one.

#include "src/Island/World/Scene/IslandTestShell.h"

#include <gtest/gtest.h>

#include "src/Island/World/Data/IslandDataFixture.h"

namespace {

using Island::AddStoredObj;
using Island::MapConstructData;
using Island::Point;

constexpr int kCooking = 1001;  // 2 × 2
constexpr int kRain = 1005;     // 1 × 1

class IslandTestShellTest : public island_data_test::IslandDataTest {
protected:
    void SetUp() override {
        IslandDataTest::SetUp();
        WriteTable("TBL_Construct", R"([{"Key": 1001, "constructType": 1, "width": 2, "height": 2},
                                        {"Key": 1005, "constructType": 1, "width": 1, "height": 1}])");
    }
};

TEST_F(IslandTestShellTest, APieceJoinsOnlyWhereItsWholeFootprintIsFree) {
    struct Case {
        int stored;
        Point at;
        int added;
        Point to;
        bool joins;
    };
    const Case cases[] = {
        {kRain, {3, 3}, kCooking, {2, 2}, false},  // the new building's far corner is taken
        {kRain, {2, 2}, kCooking, {2, 2}, false},  // its own cell is taken
        {kCooking, {2, 2}, kRain, {3, 3}, false},  // inside a stored building
        {kCooking, {2, 2}, kRain, {4, 2}, true},   // just beside it
        {kCooking, {2, 2}, kCooking, {2, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.added << " at " << c.to.x << "," << c.to.y);
        MapConstructData layout;
        ASSERT_TRUE(AddStoredObj(layout, c.stored, c.at).has_value());
        const auto added = AddStoredObj(layout, c.added, c.to);
        EXPECT_EQ(added.has_value(), c.joins);
        EXPECT_EQ(layout.mapObjDatas.size(), c.joins ? 2u : 1u);
        if (added) {
            EXPECT_NE(added->number, layout.mapObjDatas.front().number);
        }
    }
}

}  // namespace
