#pragma once
// Test scenes of the market and tech-tree windows: "IslandTest_Marketplace" opens the market over
// a few held goods, "IslandTest_TechTree" the tech tree with some lines raised.

namespace Island {

void RegisterMarketWindowsTestScenes();

}  // namespace Island
