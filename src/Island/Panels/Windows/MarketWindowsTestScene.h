#pragma once
// Test scenes of the market and tech-tree windows: "IslandTest_Marketplace" opens the market over
// a few held goods, "IslandTest_TechTree" the tech tree with some lines raised; both under the
// island's top bar, which shows the coins they take or pay.

namespace Island {

void RegisterMarketWindowsTestScenes();

}  // namespace Island
