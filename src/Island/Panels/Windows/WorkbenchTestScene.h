#pragma once
// Test scene of the workbench panel: "IslandTest_Workbench" opens it for a bench of its own with
// materials for some tools in the backpack and not for others.

namespace Island {

void RegisterWorkbenchTestScene();

}  // namespace Island
