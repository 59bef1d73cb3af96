#pragma once
// The toast: one short message at a time, above every other layer. The panel "Root/BackGround"
// unfolds vertically over 0.3 s showing the text at "Root/BackGround/ContentText", stays until
// two seconds after the open and folds away over 0.2 s, closing itself. A new message in any
// state replaces the old one at once and unfolds again; the two seconds start again. The
// window counts as shown until the fold has finished.
//
//   UIMgr::GetUI<UINotice>().Open("Notice_1");     // localised text of a key
//   UIMgr::GetUI<UINotice>().OpenMsg("已保存");     // text as given

#include <string>

#include "engine/core/Transform.h"
#include "src/VelkResFrame/UIBase.h"

namespace VelkResFrame {

class UINotice : public UIBase, public IUI_Overlay {
public:
    using UIBase::Open;
    /// Shows the localised text of `key`.
    void Open(const std::string& key);
    /// Shows `text` unchanged.
    void OpenMsg(const std::string& text);

    [[nodiscard]] Layer UILayer() const override { return Layer::Other; }
    void OnInit() override;
    void Close() override;

    /// The text shown (or about to be).
    [[nodiscard]] const std::string& Text() const { return str; }

protected:
    void OnShow() override;

    engine::Handle<engine::Transform> backGround;
    engine::Handle<Common::UIText> contentText;
    std::string str;
    engine::RoutineHandle cor;
};

}  // namespace VelkResFrame
