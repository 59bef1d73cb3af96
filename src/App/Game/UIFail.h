#pragma once
// The fail window: ends a level that was given up. Shows the level and the coins earned during
// play and offers Back (to the map) and Restart (through the level-start window). Every second
// closing in the run asks for an interstitial. Template "UI/UIFail". Main thread only.

#include <functional>

#include "engine/core/Object.h"
#include "src/App/Game/PropsTypes.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace Game {

class UIFail final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }

    void OnInit() override;
    /// For Coin the coin text shows the balance.
    void RefreshGoods(GoodsType goodsType);
    void BackClick();
    void RestartClick();

    engine::Handle<Common::UIText> levelText;
    engine::Handle<Common::UIText> baseText;
    engine::Handle<Common::UIText> coinText;
    int baseReward = 0;
    /// Closings of the fail window in the run.
    static inline int loseCount = 0;

protected:
    void OnShow() override;
    void OnClose() override;
};

/// Closes the in-game bar and changes to the main scene; `inLoad` runs when the map is ready.
void BackToMain(std::function<void()> inLoad = {});

}  // namespace Game
