/*
 * Writes the text of the chosen recipe type on each show; Open stores the type before opening, so
 * OnShow reads the new one.
 */
#include "src/Island/Panels/Windows/UIRecipe.h"

#include "src/Common/UIButton.h"
#include "src/Island/World/Data/TBL_Recipe.h"

namespace Island {

void UIRecipe::OnInit() {
    UIBase_Size::OnInit();
    content = Find<Common::UIText>("Root/Panel/Content/Text");
    if (auto* close = Find<Common::UIButton>("Root/Panel/CloseBt")) close->OnClick([this] { Close(); });
}

void UIRecipe::OnShow() {
    if (content) content->SetText(TBL_Recipe::Instance().GetDishRecipe(recipeType));
}

}  // namespace Island
