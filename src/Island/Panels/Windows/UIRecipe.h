#pragma once
// The recipe window of a recipe item, opened from the item details' use button: the text of
// one recipe type (TBL_Recipe::GetDishRecipe), read again on every show.
//
//   UIMgr::GetUI<UIRecipe>().Open(2);
//
// Template "UIIsland/UIRecipe": the text "Root/Panel/Content/Text", close "Root/Panel/CloseBt".

#include <string>

#include "engine/core/Object.h"
#include "src/Common/UIText.h"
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

    void OnInit() override;

    int recipeType = 0;

protected:
    void OnShow() override;

private:
    engine::Handle<Common::UIText> content;
};

}  // namespace Island
