#pragma once
// The player's tools. A tool's item is its value + 1100 (BpItemType::WateringCan 1101 …
// BpItemType::FishingRod 1106).

namespace Island {

enum class ToolType : int {
    WateringCan = 1,
    Hoe = 2,
    Sickle = 3,
    Axe = 4,
    Pick = 5,
    FishingRod = 6,
};

/// Offset from a tool's type to its item value.
inline constexpr int kToolItemOffset = 1100;

}  // namespace Island
