/*
 * Puts the window's UiName in the title and hooks the close button; either element may be absent.
 */
#include "src/VelkResFrame/UIMy.h"

#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"

namespace VelkResFrame {

void UIMy::OnInit() {
    if (auto* title = FindText<Common::UIText>("Root/TitleText")) title->SetText(UiName());
    if (auto* close = Find<Common::UIButton>("Root/CloseBt")) close->OnClick([this] { Close(); });
}

}  // namespace VelkResFrame
