/*
 * Builds the tabs and their lists from the construction table at init, then shows one pair at a
 * time. A tab and its list share one index in cMenuGames and cScrolls, and lastIndex remembers the
 * open pair between openings.
 */
#include "src/Island/Panels/Windows/UIConstruct.h"

#include "engine/core/RectTransform.h"
#include "src/Common/UIButton.h"

namespace Island {

void UIConstruct::OnInit() {
    if (auto* bt = Find<Common::UIButton>("Root/Top/CloseBt")) bt->OnClick([this] { Close(); });
    engine::GameObject* tab = Find("Root/Panel/Menu/ConstructMenuItem");
    engine::GameObject* list = Find("Root/Panel/Content/Scroll");
    if (tab) tab->SetActive(false);
    if (list) list->SetActive(false);
    if (auto* root = Find("Root")) AdjustSafeArea(root->GetComponent<engine::RectTransform>());
    if (!tab || !list) return;
    int index = 0;
    for (const auto& [type, rows] : TBL_Construct::Instance().Dic()) {
        if (type == ConstructType::Res) continue;
        engine::GameObject* tabGo = engine::Instantiate(*tab, tab->transform()->parent());
        engine::GameObject* listGo = engine::Instantiate(*list, list->transform()->parent());
        // The index advances only when both copies exist, which keeps each tab's stored index
        // equal to its position in the two vectors.
        if (!tabGo || !listGo) continue;
        tabGo->SetName("ConstructMenuItem_" + std::to_string(index));
        listGo->SetName("Scroll_" + std::to_string(index));
        auto menu = std::make_unique<CMenuGameItem>();
        menu->Init(tabGo, type, this, index);
        auto scroll = std::make_unique<CScrollItem>();
        scroll->Init(listGo, type, rows, this);
        cMenuGames.push_back(std::move(menu));
        cScrolls.push_back(std::move(scroll));
        ++index;
    }
}

void UIConstruct::OnShow() {
    // Reopening returns to the last tab and runs its list's Show again, which refreshes counts,
    // prices and locks.
    ShowConstructPanel(lastIndex);
}

void UIConstruct::CMenuClick(int index) {
    // The old pair must be hidden before ShowConstructPanel overwrites lastIndex. Tapping the open
    // tab skips the hiding and only refreshes its list.
    if (index != lastIndex && lastIndex < static_cast<int>(cMenuGames.size())) {
        cMenuGames[lastIndex]->Hide();
        cScrolls[lastIndex]->Hide();
    }
    ShowConstructPanel(index);
}

void UIConstruct::ShowConstructPanel(int index) {
    if (index < 0 || index >= static_cast<int>(cMenuGames.size())) return;
    lastIndex = index;
    cMenuGames[index]->Show();
    cScrolls[index]->Show();
}

GuideTarget UIConstruct::GetGuideCropMenuBtRect() const {
    if (cMenuGames.size() <= 2) return {};
    Common::UIButton* bt = cMenuGames[1]->Bt();
    return {bt ? bt->gameObject()->rectTransform() : nullptr, bt};
}

GuideTarget UIConstruct::GetGuideCropBtRect() const {
    // Cards are made when their list is first shown, so this target stays empty until the second
    // tab has been opened.
    if (cScrolls.size() <= 1 || cScrolls[1]->Cards().empty()) return {};
    Common::UIButton* bt = cScrolls[1]->Cards().front()->Bt();
    return {bt ? bt->gameObject()->rectTransform() : nullptr, bt};
}

}  // namespace Island
