#pragma once
// Test scene "IslandTest_Crafting": the island with a cooking station, a workbench and a tech
// tree built around the start marketplace, the tutorial done, and goods to work with: wood,
// stone, flour, eggs and milk, the cake mastered (its heat game skipped), coins and level 4.
// The player walks into each building to open its window.

namespace Island {

void RegisterCraftingTestScene();

}  // namespace Island
