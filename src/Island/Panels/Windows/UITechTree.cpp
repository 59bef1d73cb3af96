/*
 * Binds the line views to the tech table's rows once, in OnInit, and redraws them from the stored
 * levels on each show. Scrolling is held off until the end of a frame.
 */
#include "src/Island/Panels/Windows/UITechTree.h"

#include "engine/routine/Waits.h"
#include "src/Common/UIButton.h"
#include "src/Island/World/Data/TBL_TechTree.h"

namespace Island {

void UITechTree::OnInit() {
    UIBase_Size::OnInit();
    if (auto* close = Find<Common::UIButton>("Root/Top/CloseBt")) close->OnClick([this] { Close(); });
    for (int i = 0; i < kLines; ++i) {
        engine::GameObject* line =
            Find("Root/Panel/UpScrollPanel/UpPanel/UpItem (" + std::to_string(i) + ")");
        // Views count from 0 and table types from 1, so "UpItem (0)" gets the rows of type 1.
        items[static_cast<size_t>(i)].Init(line, TBL_TechTree::Instance().GetDatas(i + 1));
    }
    // The lines settle in the first frame; scrolling comes after.
    scrollRect = engine::Handle<engine::ScrollRect>(Find<engine::ScrollRect>("Root/Panel/UpScrollPanel"));
    if (scrollRect) {
        scrollRect->SetEnabled(false);
        StartCor(EnableScrollIE());
    }
}

engine::Routine UITechTree::EnableScrollIE() {
    co_await engine::WaitForEndOfFrame();
    if (scrollRect) scrollRect->SetEnabled(true);
}

void UITechTree::OnShow() {
    for (auto& item : items) item.Refresh();
    // Still disabled here means the wait begun in OnInit has not finished, so another is started;
    // enabling twice changes nothing.
    if (scrollRect && !scrollRect->enabled()) StartCor(EnableScrollIE());
}

}  // namespace Island
