#pragma once
// The island's main bar, for now its shell: it opens the level bar with itself and holds the
// exit button (leave the island) and the backpack button, so one can leave and see the backpack.
// The other buttons of the full bar come with their windows.
//
// Template "UIIsland/UIMain_Island": "Root/Left/ExitBt", "Root/Left/BackpackBt". Layer Meun.

#include <string>

#include "src/VelkResFrame/UIBase.h"

namespace Island {

class UIMain_Island final : public VelkResFrame::UIBase {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Meun; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    /// The tutorial's marked buttons follow UIGuide::IsShowUIMainIcon (all shown in the shell).
    void RefresGuideIcon() {}
    /// The capture and let-go buttons (shell: they come with the full bar).
    void RefreshAnimalUI(bool /*isAnimal*/, int /*holdAnimalCount*/, int /*maxHoldAnimalCount*/) {}
    /// The fishing button at the shore (shell: it comes with the full bar).
    void RefreshFishingUI(bool /*isFishing*/) {}

protected:
    void OnShow() override;
    void OnClose() override;
};

}  // namespace Island
