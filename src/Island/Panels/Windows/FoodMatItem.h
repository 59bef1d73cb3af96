#pragma once
// One ingredient slot of the cooking window ("Root/Content/CookingPanel/FoodSelection/Layout/
// Item (i)", children "Icon" and "Count"). Slot 0 always holds wood (two pieces a dish); slots 1
// to 3 hold the picks (one piece a dish each).
//
// A press of pressDuration seconds or more opens the item's details; a shorter one is a tap,
// which empties a pick slot (the wood slot ignores taps). The long-press timer runs on the
// window, so closing the window ends it.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"  // RoutineHandle
#include "engine/ui/Image.h"
#include "src/Common/UIText.h"

namespace Island {

class UICooking;

class FoodMatItem {
public:
    /// Pieces needed per item key over the filled slots.
    using CountDic = std::map<int, int64_t>;

    void Init(engine::GameObject* view, UICooking* window, int slot);
    /// Fills the slot: `count` pieces held, `groupCount` pieces per dish.
    void InitData(int bpType, std::shared_ptr<engine::Sprite> sprite, int64_t count, int64_t groupCount);
    /// Empties the slot (the count it had is kept).
    void Hide();
    /// A tap: empties a pick slot and refreshes the window.
    void Click();
    /// Re-reads the held count from the backpack.
    void RefreshCount();
    [[nodiscard]] int64_t GetCount(int64_t cookingCount) const { return cookingCount * groupCount; }
    /// The label need/held, held in red when below the total `dic` needs of this item.
    void SetCookingCount(int64_t cookingCount, const CountDic& dic);
    [[nodiscard]] bool PD_IsCanCooking(int64_t cookingCount, const CountDic& dic) const;
    /// Takes this slot's share from what the backpack holds now, and stores the rest.
    void SubBpItem(int64_t cookingCount);

    void OnPointerDown();
    void OnPointerUp();

    [[nodiscard]] bool IsExist() const { return isExist; }
    [[nodiscard]] int64_t Count() const { return count; }
    [[nodiscard]] int BpType() const { return bpType; }
    [[nodiscard]] int64_t GroupCount() const { return groupCount; }
    [[nodiscard]] engine::GameObject* View() const { return view.Get(); }

    float pressDuration = 0.5f;

private:
    void StopPress();

    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::Image> icon;
    engine::Handle<Common::UIText> countText;
    std::shared_ptr<engine::Sprite> sprite;
    int bpType = 0;
    int64_t count = 0;
    int64_t groupCount = 1;
    bool isExist = false;
    bool isHolding = false;
    bool isDetails = false;
    UICooking* ui = nullptr;
    engine::RoutineHandle cor;
    int index = 0;
};

}  // namespace Island
