/*
 * Keeps a pool of cells that grows to the longest key list shown and refills it on each Show. Show
 * pauses the scroll view, clones the template for the cells it lacks, then shows or hides each
 * cell by its held count. Taps travel from a cell through ItemClick to the owner, and
 * RefreshBpItem uses the same path to report a changed count. Init must come first, since it finds
 * the template that Show clones.
 */
#include "src/Island/Panels/Windows/BpPanel.h"

#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "src/Island/Panels/Windows/ItemGoods.h"

namespace Island {

void BpPanel::Init(BpPanelIf* owner) {
    bpPanelIf = owner;
    engine::Transform* t = transform()->Find("Bp/Layout/BpItem");
    itemTemplate = engine::Handle<engine::GameObject>(t ? t->gameObject() : nullptr);
    if (itemTemplate)
        itemTemplate->SetActive(false);
    else
        engine::Log::Error("BpPanel: no cell template Bp/Layout/BpItem under ", gameObject()->name());
    bpItems.clear();
    engine::Transform* bp = transform()->Find("Bp");
    scroll = engine::Handle<engine::ScrollRect>(bp ? bp->gameObject()->GetComponent<engine::ScrollRect>()
                                                   : nullptr);
    engine::Transform* grid = transform()->Find("Bp/Layout");
    layout = engine::Handle<engine::GameObject>(grid ? grid->gameObject() : nullptr);
}

void BpPanel::PauseScroll() {
    if (!scroll) return;
    // The layout settles this frame; a drag before that would scroll stale cells.
    scroll->SetEnabled(false);
    // An inactive panel gets no wait: scrolling is switched back on at once, so it isn't left
    // disabled.
    if (gameObject()->activeInHierarchy())
        engine::StartCoroutine(this, EnableScrollIE());
    else
        scroll->SetEnabled(true);
}

engine::Routine BpPanel::EnableScrollIE() {
    co_await engine::WaitForEndOfFrame();
    if (scroll) scroll->SetEnabled(true);
}

void BpPanel::Show(const std::vector<int>& keys) {
    PauseScroll();
    // With 3 cells and 5 keys this adds BpItem_3 and BpItem_4. With fewer keys than cells nothing
    // is removed; the loop below takes the surplus cells' count as 0 and hides them.
    while (itemTemplate && bpItems.size() < keys.size()) {
        engine::GameObject* copy = engine::Instantiate(*itemTemplate, itemTemplate->transform()->parent());
        if (!copy) break;
        copy->SetName("BpItem_" + std::to_string(bpItems.size()));
        auto cell = std::make_unique<BpItem>();
        cell->Init(copy, this);
        bpItems.push_back(std::move(cell));
    }
    for (size_t i = 0; i < bpItems.size(); ++i) {
        const int64_t held = i < keys.size() ? ItemGoods::Held(keys[i]) : 0;
        if (held >= 1)
            bpItems[i]->Show(keys[i], held);
        else
            bpItems[i]->SetActive(false);
    }
}

bool BpPanel::RefreshBpItem(int bpType) {
    for (auto& cell : bpItems) {
        if (!cell->IsShow() || cell->BpType() != bpType) continue;
        const int64_t held = ItemGoods::Held(bpType);
        if (held < 1) {
            cell->SetActive(false);
            return false;
        }
        cell->Show(bpType, held);
        // The owner hears of the new count as if the cell had been tapped. A count that ran out is
        // not reported this way, so the caller has to act on the false.
        ItemClick(bpType, held, cell->Icon());
        return true;
    }
    return false;
}

void BpPanel::ItemClick(int bpType, int64_t count, std::shared_ptr<engine::Sprite> sprite) {
    if (bpPanelIf) bpPanelIf->ItemClick(bpType, count, std::move(sprite));
}

}  // namespace Island
