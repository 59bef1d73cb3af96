/*
 * Forwards the edit bar's buttons to MapCreateControl and keeps Remove and Group in step with the
 * selection, which is reported through SetObj and SetMove.
 */
#include "src/Island/Panels/Windows/UIEdit.h"

#include "engine/core/RectTransform.h"
#include "src/Common/UIButton.h"
#include "src/Island/World/Scene/MapCreateControl.h"

namespace Island {

void UIEdit::OnInit() {
    removeBt = Find("Root/Bottom/Remove");
    groupBt = Find("Root/Bottom/Group");
    if (auto* bt = Find<Common::UIButton>("Root/Bottom/Remove")) bt->OnClick([this] { RemoveClick(); });
    if (auto* bt = Find<Common::UIButton>("Root/Bottom/Group")) bt->OnClick([this] { GroupClick(); });
    if (auto* bt = Find<Common::UIButton>("Root/Bottom/Close")) bt->OnClick([this] { CloseClick(); });
    if (auto* root = Find("Root")) AdjustSafeArea(root->GetComponent<engine::RectTransform>());
}

// Opens with nothing selected, so both object buttons start hidden.
void UIEdit::OnShow() {
    isSelectObj = false;
    ShowButtons(false);
}

void UIEdit::ShowButtons(bool show) {
    if (removeBt) removeBt->SetActive(show);
    if (groupBt) groupBt->SetActive(show);
}

// Resetting groupType makes the next Group press start from single for each new selection.
void UIEdit::SetObj(bool selected) {
    isSelectObj = selected;
    ShowButtons(selected);
    groupType = 0;
}

// Only the buttons change; isSelectObj and groupType survive the drag.
void UIEdit::SetMove() {
    ShowButtons(false);
}

void UIEdit::RemoveClick() {
    // A refused removal keeps the selection, and with it Remove and Group.
    auto* create = MapCreateControl::Instance();
    if (create && !create->Remove()) return;
    ShowButtons(false);
}

void UIEdit::GroupClick() {
    // The remainder wraps the mode: 0 → 1 → 2 → 0.
    groupType = (groupType + 1) % 3;
    if (auto* create = MapCreateControl::Instance()) create->Group(groupType);
}

void UIEdit::CloseClick() {
    Close();
    if (auto* create = MapCreateControl::Instance()) create->ExitEdit();
}

}  // namespace Island
