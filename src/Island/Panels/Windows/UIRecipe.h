#pragma once
// The recipe window of a recipe item, opened from the item details' use button. For now it only
// takes the recipe number; its contents and template come with the cooking window.

#include <string>

#include "src/VelkResFrame/UIBase_Size.h"

namespace Island {

class UIRecipe final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    /// Shows recipe `recipeType` (1 to 6).
    void Open(int type) {
        recipeType = type;
        UIBase::Open();
    }

    int recipeType = 0;
};

}  // namespace Island
