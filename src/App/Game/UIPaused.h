#pragma once
// The pause window of a card level: music, sound and vibration switches, the hint window,
// Restart (through the level-start window) and Quit (gives the level up, which opens the fail
// window). Every second restart decision and every second quit in the run ask for an
// interstitial. Template "UI/UIPaused". Main thread only.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace Game {

class UIPaused final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }

    void OnInit() override;
    /// Shows "On" or "Off" of each switch.
    void Refresh();
    void Music();
    void Sound();
    void Vibrate();
    void HintClick();
    void RestartClick();
    void QuitClick();

    /// Restart decisions made from this window in the run.
    int loseCount = 0;
    /// Quits made from this window in the run.
    int quitCount = 0;

protected:
    void OnShow() override;

private:
    void RefreshSwitch(const char* path, bool on);
};

/// Registers the card windows (start, win, fail, pause); RegisterApp.h wires the table's hooks.
void RegisterCardWindows();

}  // namespace Game
