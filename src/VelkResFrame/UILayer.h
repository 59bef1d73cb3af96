#pragma once
// The eight window layers (the value is the index of the layer's parent in UIMgr) and whether a
// window class has one window or several.

#include <array>
#include <string_view>

namespace VelkResFrame {

enum class UILayer {
    Ground = 0,
    Meun = 1,
    Middle = 2,
    TopLow = 3,
    TopChinese = 4,
    Top = 5,
    Guide = 6,
    Other = 7,
};

inline constexpr int kUILayerCount = 8;

/// The member names in value order: the names of the layer objects under "UICanvas".
inline constexpr std::array<std::string_view, kUILayerCount> kUILayerNames = {
    "Ground", "Meun", "Middle", "TopLow", "TopChinese", "Top", "Guide", "Other"};

[[nodiscard]] constexpr std::string_view ToString(UILayer layer) {
    const int i = static_cast<int>(layer);
    return i >= 0 && i < kUILayerCount ? kUILayerNames[static_cast<size_t>(i)] : std::string_view("Ground");
}

/// Normal: one window per class. Many: several at once (the class also derives from IUI_Many).
enum class UIType { Normal = 0, Many = 1 };

}  // namespace VelkResFrame
