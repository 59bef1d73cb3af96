/*
 * Binds one list entry to its view and robot row, and passes a tap on to the workshop window
 * together with the row and the entry itself. Init comes first because the other methods use what
 * it stores. It leaves the count alone: that text changes in Refresh, to be called after Init and
 * whenever the stored number changes.
 */
#include "src/Island/Panels/Windows/UI_MW_RobotList.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/Island/Panels/Windows/UIMachineWorkshop.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

namespace {

template <class T>
T* Child(engine::GameObject* go, const char* path) {
    engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? t->GetComponent<T>() : nullptr;
}

}  // namespace

void UI_MW_RobotList::Init(engine::GameObject* view, std::shared_ptr<const TBL_RobotData> row,
                           UIMachineWorkshop* window) {
    game = view;
    data = std::move(row);
    ui = window;
    if (data) {
        if (auto* t = Child<Common::UIText>(view, "NameText")) t->SetText(data->title);
        if (auto* icon = Child<engine::Image>(view, "Icon"))
            icon->SetSprite(UIMachineWorkshop::RobotSprite(data->name));
    }
    Select(false);
    // The handler holds a bare pointer to this entry, so the entry must keep its address while the
    // button can be tapped.
    if (view)
        if (auto* b = view->GetComponent<Common::UIButton>()) b->OnClick([this] { Click(); });
}

void UI_MW_RobotList::Click() {
    if (ui) ui->ClickList(data, this);
}

void UI_MW_RobotList::Refresh() {
    // Kept even when the view has no text, so CountText answers without a view.
    countStr = data ? std::to_string(IslandPrefs::Instance().RobotCount(data->Key)) : "0";
    if (auto* t = Child<Common::UIText>(game.Get(), "Count/CountText")) t->SetText(countStr);
}

void UI_MW_RobotList::Select(bool value) {
    selected = value;
    if (engine::GameObject* go = game.Get())
        if (engine::Transform* s = go->transform()->Find("Select")) s->gameObject()->SetActive(value);
}

}  // namespace Island
