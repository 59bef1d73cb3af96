#pragma once
// The island's top bar: coins, stamina, wood and stone, refreshed on the island model's
// RefreshGoods while it shows.
//
// Template "UIIsland/UITop": "Root/Top/Coin/UIText", "Root/Top/Stamina/UIText",
// "Root/Top/Wood/UIText", "Root/Top/Stone/UIText". Layer TopChinese.

#include <string>

#include "engine/core/GameObject.h"
#include "src/Common/BaseModel.h"
#include "src/VelkResFrame/UIBase.h"

namespace engine {
class Text;
}

namespace Island {

class UITop final : public VelkResFrame::UIBase, public Common::BaseModelEvent {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::TopChinese; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    /// RefreshGoods refreshes the four texts; other codes are ignored.
    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    /// "N0": every digit with "," between groups of three.
    [[nodiscard]] static std::string StaminaText(int stamina);

    engine::Handle<engine::Text> coinText;
    engine::Handle<engine::Text> staminaText;
    engine::Handle<engine::Text> woodText;
    engine::Handle<engine::Text> stoneText;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    void Refresh();
};

}  // namespace Island
