#pragma once
// The floating coin texts of the card game: every coin payment for a played card shows "+" and
// the amount one unit above the card, rising 0.3 units and fading out over 0.6 s. Texts are
// copies of the hidden template "Root/CoinPoint" (a group alpha with a child "Text"), pooled and
// reused, so the pool grows to the most ever visible at once. The window opens on the first
// payment and is never closed; its view is transparent but for the texts.
//
// Positions are in world units of the window manager's camera (CanvasPoint.h). Main thread only.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/util/MathTypes.h"
#include "src/VelkResFrame/UIBase.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace App {

class UIFlyGoods;

/// One floating text.
class UIFlyGoodsCoin {
public:
    /// Binds the item to its window and its copy of the template.
    void Init(UIFlyGoods* window, engine::GameObject* copy);
    /// Runs one floating text of `reward` from `pos`.
    void InitData(int reward, engine::Vector3 pos);

    [[nodiscard]] engine::GameObject* Gameobject() const { return gameobject.Get(); }

    UIFlyGoods* uIFlyGoods = nullptr;
    engine::Handle<engine::GameObject> gameobject;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Text> text;
};

class UIFlyGoods final : public VelkResFrame::UIBase, public VelkResFrame::IUI_Overlay {
public:
    static constexpr float kDuration = 0.6f;
    static constexpr float kRise = 0.3f;

    using UIBase::Open;
    /// Shows "+reward" rising from one unit above `pos` (opening the window when needed).
    void Open(int reward, engine::Vector3 pos);
    /// An idle item, or a new copy of the template; nullptr when the window has no view.
    UIFlyGoodsCoin* GetFlyItem();
    /// Hides the item's copy and puts it back into the pool (once).
    void RecoveryFlyItem(UIFlyGoodsCoin* item);

    /// Items made so far, busy and idle (tests and benchmarks).
    [[nodiscard]] size_t ItemCount() const { return items_.size(); }
    [[nodiscard]] size_t IdleCount() const { return uIFlyGoodsCoins.size(); }

    engine::Handle<engine::GameObject> coinPrefab;
    /// Idle items, ready for reuse.
    std::deque<UIFlyGoodsCoin*> uIFlyGoodsCoins;

protected:
    void OnInit() override;
    void OnShow() override {}

private:
    // Owns every item for the window's life; the pool and the running tweens refer to them.
    std::vector<std::unique_ptr<UIFlyGoodsCoin>> items_;
};

}  // namespace App
