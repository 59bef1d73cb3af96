#pragma once
// The developer panel: win the running level, add 200 coins or diamonds, and try each kind of
// ad. Template "UI/UITest" (buttons "Root/Panel/Win", "AddDiamond", "AddCoin", "Open", "Reward",
// "Inter", and "Root/Panel/CloseBt"). Not the engine's UI sample scene "UITest".
//
// Nothing in play opens it: only a developer build (compiled with COVE_DEV_AUTOMATION) or a run
// with the environment variable COVE_DEV_AUTOMATION=1 installs the key (F9) that toggles it.
//
// Main thread only.

#include <string>

#include "engine/routine/Routine.h"
#include "src/Common/AppFace.h"
#include "src/VelkResFrame/UIBase.h"

namespace App {

class UITest final : public VelkResFrame::UIBase {
public:
    static constexpr int kAddAmount = 200;

    [[nodiscard]] Layer UILayer() const override { return Layer::Other; }
    void OnInit() override;

    /// Wins the level of the game scene; logs and does nothing outside it.
    void Win();
    void AddDiamond();
    void AddCoin();
    void Open_Ad();
    void Reward_Ad();
    void Inter_Ad();

    /// The text the rewarded-ad test logs after "play_".
    [[nodiscard]] static std::string ToString(const Common::AdCallBackData& data);

protected:
    void OnShow() override {}

private:
    engine::Routine WinIE();
};

/// True in a developer build or with COVE_DEV_AUTOMATION=1 in the environment.
[[nodiscard]] bool DevToolsEnabled();
/// Opens the panel when it is closed, closes it when open.
void ToggleUITest();
/// With DevToolsEnabled: F9 toggles the panel from then on (once per process). False otherwise.
bool InstallDevToolsKey();
/// Registers the developer windows (UITest, UIPhotosSize).
void RegisterDevToolsWindows();

}  // namespace App
