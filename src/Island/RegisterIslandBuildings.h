#pragma once
// Registration of the island's buildings, robots and their panels; called from the island's
// registration point (RegisterIsland.h).

namespace Island {

void RegisterIslandBuildingComponents();
void RegisterIslandBuildingWindows();

}  // namespace Island
