#pragma once
// The shell's test window and the scene that shows it ("ShellTest"), for end-to-end scripts:
// the scene installs the app face as start-up does, opens this window and changes to the main
// scene, so platform reports arrive as they would in play. The window shows the card-mode
// balances straight from the store and reads them again on every GoodsValue event:
//   "Root/Panel/Coin/Value", "Root/Panel/Diamond/Value", "Root/Panel/Props_0/Value" ... "Props_2".
// The game never opens it.

#include "src/Common/BaseModel.h"
#include "src/VelkResFrame/UIBase.h"

namespace App {

class UIShellTest final : public VelkResFrame::UIBase, public Common::BaseModelEvent {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Middle; }
    void OnInit() override {}
    void UpdateData(int code) override;

    /// Shows the balances held by the store now.
    void Refresh();

protected:
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;
};

/// Registers the scene "ShellTest" (see above).
void RegisterShellTestScene();

}  // namespace App
