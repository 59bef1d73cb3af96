#pragma once
// The window manager of the screen canvas: a scene object kept from the start scene to the end
// of the run (a second one destroys itself at once). It holds the screen canvas (child
// "UICanvas"), the UI camera (child "UICamera") and one parent per window layer; every UIBase
// window is made, kept, updated, re-texted and timed here (WindowMgr.h has the whole contract).
// Because the views hang under it, windows and their state survive scene changes.
//
//   UIMgr::GetUI<UIShop>().Open();
//   UIMgr::GetUI<UINotice>().OpenMsg("已保存");

#include <string_view>

#include "src/VelkResFrame/WindowMgr.h"

namespace VelkResFrame {

class UIMgr final : public WindowMgr<UIMgrTraits> {
public:
    static constexpr std::string_view kTypeName = "UIMgr";
};

}  // namespace VelkResFrame
