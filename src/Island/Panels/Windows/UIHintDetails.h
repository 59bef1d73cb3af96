#pragma once
// A plain title and text, for the details of buildings, robots and tools. Tapping the backdrop
// closes it.
//
//   UIMgr::GetUI<UIHintDetails>().Open("伐木机器人", "自动砍伐附近的树木。");
//
// Template "UIIsland/UIHintDetails": "Root/Panel/Name", "Root/Panel/Content/Text", "BG".
// Main thread only.

#include <string>

#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace Island {

class UIHintDetails final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    void Open(const std::string& title, const std::string& content);

    void OnInit() override;

    std::string titleStr;
    std::string contentStr;

protected:
    void OnShow() override;

private:
    engine::Handle<Common::UIText> titleText;
    engine::Handle<Common::UIText> contentText;
};

}  // namespace Island
