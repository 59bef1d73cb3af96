#include "src/Island/Panels/Bars/UIMain_Island.h"

#include "src/Common/UIButton.h"
#include "src/Island/Panels/Bars/UIJoystick.h"
#include "src/Island/Panels/Bars/UIPlayerLevel.h"
#include "src/Island/Panels/Windows/UIBackpack.h"
#include "src/Island/World/Scene/IslandMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

void UIMain_Island::OnInit() {
    if (auto* exit = Find<Common::UIButton>("Root/Left/ExitBt"))
        exit->OnClick([] {
            if (auto* mgr = IslandMgr::Instance()) mgr->ExitIsland();
        });
    if (auto* backpack = Find<Common::UIButton>("Root/Left/BackpackBt"))
        backpack->OnClick([] { VelkResFrame::UIMgr::GetUI<UIBackpack>().Open(); });
    if (auto* root = Find("Root")) AdjustSafeArea(root->GetComponent<engine::RectTransform>());
}

void UIMain_Island::OnShow() {
    VelkResFrame::UIMgr::OpenUI<UIPlayerLevel>();
    VelkResFrame::UIMgr::OpenUI<UIJoystick>();
}

void UIMain_Island::OnClose() {
    VelkResFrame::UIMgr::CloseUI<UIPlayerLevel>();
    VelkResFrame::UIMgr::CloseUI<UIJoystick>();
}

}  // namespace Island
