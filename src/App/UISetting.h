#pragma once
// The settings dialog: music, sound and vibration switches (stored by AudioMgr as "orMusic",
// "orSound", "orVibrate") and the privacy-policy link, which opens the server table's policy
// page in the browser (http and https addresses only).
//
// Template "UI/UISetting": "Root/Panel/CloseBt", "Root/Panel/Layout/Music", ".../Sound",
// ".../Vibrate" (each with "On" and "Off"), "Root/Panel/UIText" (the link button).
//
// Main thread only.

#include <string>

#include "src/VelkResFrame/UIBase_Size.h"

namespace App {

class UISetting final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    void OnInit() override;

    /// On/Off children from the switches.
    void Refresh();
    void Music();
    void Sound();
    void Vibrate();
    /// Opens the privacy-policy page.
    void P();

    /// The address is one the browser may be sent to (http or https with a host).
    [[nodiscard]] static bool IsWebAddress(const std::string& url);

protected:
    void OnShow() override;
};

}  // namespace App
