#pragma once
// The island's test window for scripted runs and screenshots: what the player has gathered
// (wood, stone, wheat, eggs), the coins, the level and the experience, refreshed every frame.
//
// Template "UIIsland/UIIslandTest": "Root/Panel/Wood", "Stone", "Crop", "Egg", "Coin", "Level" and
// "Ex" (UIText each). Layer Top; it takes no touches.

#include <string>

#include "src/VelkResFrame/UIBase.h"

namespace Island {

class UIIslandTest final : public VelkResFrame::UIBase {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    void OnUpdate() override;

protected:
    void OnShow() override { OnUpdate(); }

private:
    void Show(const char* path, const std::string& text);
};

}  // namespace Island
