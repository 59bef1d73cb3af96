#pragma once
// One cell of an item grid (BpPanel): an item's icon and held count on a button that reports
// the tap to the grid. A hidden cell is inactive and takes no room in the grid's layout.
// Children of the cell: "Icon" (image), "Count" (text); the button is on the cell itself.

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"

namespace Island {

class BpPanel;

class BpItem {
public:
    /// Binds the cell's view and its button to `bpPanel`.
    void Init(engine::GameObject* view, BpPanel* bpPanel);
    /// Shows `count` of the item `bpType` (its icon, the count as decimal text) and activates.
    void Show(int bpType, int64_t count);
    void SetActive(bool active);
    void Hide() { SetActive(false); }
    /// Reports the item, the count shown and the icon to the grid's owner.
    void Click();

    [[nodiscard]] int BpType() const { return bpType; }
    [[nodiscard]] bool IsShow() const { return isShow; }
    [[nodiscard]] int64_t Count() const { return count; }
    [[nodiscard]] std::shared_ptr<engine::Sprite> Icon() const;
    [[nodiscard]] engine::RectTransform* Rect() const { return rect.Get(); }
    [[nodiscard]] Common::UIButton* Bt() const { return bt.Get(); }
    [[nodiscard]] engine::GameObject* View() const { return view.Get(); }

private:
    engine::Handle<engine::RectTransform> rect;
    engine::Handle<engine::GameObject> view;
    BpPanel* bpPanel = nullptr;
    engine::Handle<Common::UIButton> bt;
    int bpType = 0;
    engine::Handle<Common::UIText> countText;
    engine::Handle<engine::Image> icon;
    int64_t count = 0;
    bool isShow = false;
};

}  // namespace Island
