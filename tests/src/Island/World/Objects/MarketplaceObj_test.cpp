// The start building is a marketplace: its circle opens the marketplace panel unless the tutorial
// holds it closed; the tech-tree building (row 1008) opens the tech tree.

#include "src/Island/World/Objects/MarketplaceObj.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "src/Island/World/Objects/BuildingsFixture.h"
#include "src/Island/World/Objects/TechTreeObj.h"

using namespace Island;

namespace {

class MarketplaceTest : public island_buildings_test::BuildingsTest {
protected:
    void TearDown() override {
        MarketplaceObj::isGuideJump = false;
        BuildingsTest::TearDown();
    }
};

TEST_F(MarketplaceTest, TheStartBuildingOpensTheMarketplaceUnlessTheTutorialHoldsIt) {
    const auto cell = Island::MapConstructControl::kShopCell;
    auto* market = dynamic_cast<MarketplaceObj*>(At(cell.x, cell.y));
    ASSERT_NE(market, nullptr);
    // The test has no window manager: an open request is logged by the window's name.
    engine::LogCapture log;
    MarketplaceObj::isGuideJump = true;
    market->TriggerCircle();
    EXPECT_FALSE(log.Contains("UIMarketplace"));
    MarketplaceObj::isGuideJump = false;
    market->TriggerCircle();
    EXPECT_TRUE(log.Contains("UIMarketplace"));
}

TEST_F(MarketplaceTest, TheTechTreeBuildingOpensTheTechTree) {
    auto* tree = Place<TechTreeObj>(1008, 1, -3);
    ASSERT_NE(tree, nullptr);
    engine::LogCapture log;
    tree->TriggerCircle();
    EXPECT_TRUE(log.Contains("UITechTree"));
}

}  // namespace
