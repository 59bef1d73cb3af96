#pragma once
// The player's work animations ("Work_" + the type's name) and one work cycle's record.

#include <string_view>

namespace Island {

enum class ToolAnimType : int { Normal = 0, Hoe = 1, WateringCan = 2, Sickle = 3, Axe = 4, Pick = 5 };

[[nodiscard]] constexpr std::string_view ToolAnimName(ToolAnimType type) {
    switch (type) {
        case ToolAnimType::Hoe:
            return "Hoe";
        case ToolAnimType::WateringCan:
            return "WateringCan";
        case ToolAnimType::Sickle:
            return "Sickle";
        case ToolAnimType::Axe:
            return "Axe";
        case ToolAnimType::Pick:
            return "Pick";
        case ToolAnimType::Normal:
            break;
    }
    return "Normal";
}

struct WorkAnimData {
    ToolAnimType toolAnimType = ToolAnimType::Normal;
    /// Seconds of one work cycle.
    float length = 1.0f;
};

}  // namespace Island
