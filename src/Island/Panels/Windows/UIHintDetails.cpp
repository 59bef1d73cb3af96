/*
 * Shows a title and a text in a small window that closes on a click on its background.
 */
#include "src/Island/Panels/Windows/UIHintDetails.h"

#include "src/Common/UIButton.h"

namespace Island {

// Both strings are kept as copies before the base opens, because OnShow fills the texts from them.
void UIHintDetails::Open(const std::string& title, const std::string& content) {
    titleStr = title;
    contentStr = content;
    UIBase::Open();
}

void UIHintDetails::OnInit() {
    UIBase_Size::OnInit();
    titleText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Panel/Name"));
    contentText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Panel/Content/Text"));
    if (auto* bg = Find<Common::UIButton>("BG")) bg->OnClick([this] { Close(); });
}

void UIHintDetails::OnShow() {
    if (titleText) titleText->SetText(titleStr);
    if (contentText) contentText->SetText(contentStr);
}

}  // namespace Island
