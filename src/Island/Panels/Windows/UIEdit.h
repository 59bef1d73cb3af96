#pragma once
// The edit bar of edit mode: Remove and Group while an object is selected (never for the start
// building), Close to leave edit mode. Group cycles single → row → column → single.
//
// Template "UIIsland/UIEdit": "Root/Bottom/Remove", "Root/Bottom/Group", "Root/Bottom/Close".
// Layer Top.

#include <string>

#include "engine/core/GameObject.h"
#include "src/VelkResFrame/UIBase.h"

namespace Island {

class UIEdit final : public VelkResFrame::UIBase {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    void RemoveClick();
    void GroupClick();
    void CloseClick();
    /// An object was selected (true) or dropped (false): Remove and Group follow, single again.
    void SetObj(bool isSelectObj);
    /// The selection is being dragged: Remove and Group hide.
    void SetMove();

    engine::Handle<engine::GameObject> removeBt;
    engine::Handle<engine::GameObject> groupBt;
    int groupType = 0;
    bool isSelectObj = false;

protected:
    void OnShow() override;

private:
    void ShowButtons(bool show);
};

}  // namespace Island
