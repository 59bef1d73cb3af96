#pragma once
// The island model's event codes.

namespace Island {

enum class IslandModelEvent : int {
    /// Coins or backpack contents changed; the top bar refreshes.
    RefreshGoods = 0,
    /// Edit or placement mode starts: work pauses.
    MapEdit_In = 1,
    /// Edit or placement mode ends: work resumes.
    MapEdit_Out = 2,
};

}  // namespace Island
