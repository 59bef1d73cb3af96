#pragma once
// Test scene "IslandTest_Cooking": the cooking window over a few held ingredients, with flour,
// egg and milk picked.

namespace Island {

void RegisterCookingTestScene();

}  // namespace Island
