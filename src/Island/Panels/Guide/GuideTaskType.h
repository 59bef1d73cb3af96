#pragma once
// The tutorial's task events and spotlight targets.

namespace Island {

enum class GuideTaskType : int {
    None = 0,
    Tree = 1,
    Stone = 2,
    OpenUIMarketplace = 3,
    Sell_ClickTree = 4,
    Sell = 5,
    Construct = 6,
    CropMenu = 7,
    Crop_1 = 8,
    Crop_Create = 9,
};

}  // namespace Island
