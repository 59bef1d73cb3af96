#pragma once
// A second, scene-local window manager: the twin of UIMgr for windows that belong to one scene's
// own canvas (child "UIGameCanvas", camera: that canvas's world camera) rather than the screen
// canvas kept across scenes. It makes UIGameBase windows; WindowMgr.h has the whole contract and
// WindowTraits.h how the two differ.
//
// Unlike UIMgr it lives and dies with its scene: the next scene load destroys it, and with it
// every window it made and their views. While one is alive a second one destroys itself. A window
// reference from GetUI is good only while its manager lives; don't keep one across a scene load.
//
//   UIGameMgr::OpenUI<UIScoreBoard>();

#include <string_view>

#include "src/VelkResFrame/WindowMgr.h"

namespace VelkResFrame {

class UIGameMgr final : public WindowMgr<UIGameMgrTraits> {
public:
    static constexpr std::string_view kTypeName = "UIGameMgr";
};

}  // namespace VelkResFrame
