/*
 * Shows floating reward texts from a pool of template copies. Open takes an item from GetFlyItem
 * and starts it with InitData, which runs a fade and a rise side by side. The end of the rise
 * calls RecoveryFlyItem, which hides the copy and returns the item to the idle queue. The queue
 * holds plain pointers, while the window owns the items.
 */
#include "src/App/UIFlyGoods.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/App/CanvasPoint.h"

namespace App {

void UIFlyGoodsCoin::Init(UIFlyGoods* window, engine::GameObject* copy) {
    uIFlyGoods = window;
    gameobject = copy;
    canvasGroup = copy ? copy->GetComponent<engine::CanvasGroup>() : nullptr;
    text = window ? window->Find<engine::Text>(copy, "Text", false) : nullptr;
}

void UIFlyGoodsCoin::InitData(int reward, engine::Vector3 pos) {
    engine::GameObject* go = gameobject.Get();
    if (!go) return;
    if (text) text->SetText("+" + std::to_string(reward));
    go->SetActive(true);
    go->transform()->SetPosition(CanvasPoint(pos));
    engine::Handle<engine::CanvasGroup> group = canvasGroup;
    if (group) {
        // A reused copy ended its last run at alpha 0, so it must be made opaque again before the
        // fade starts.
        group->SetAlpha(1.0f);
        engine::Tween::To([group] { return group ? group->alpha() : 0.0f; },
                          [group](float a) {
                              if (group) group->SetAlpha(a);
                          },
                          0.0f, UIFlyGoods::kDuration)
            .SetEase(engine::Ease::InExpo)
            .SetTarget(go);
    }
    // The tween dies with the copy, and the window (owner of this item) outlives its view.
    UIFlyGoods* window = uIFlyGoods;
    // The rise is added before the conversion, so start and end go through the same mapping.
    const float endY = CanvasPoint({pos.x, pos.y + UIFlyGoods::kRise, pos.z}).y;
    engine::DoMoveY(go->transform(), endY, UIFlyGoods::kDuration).OnComplete([window, this] {
        if (window) window->RecoveryFlyItem(this);
    });
}

void UIFlyGoods::OnInit() {
    coinPrefab = Find("Root/CoinPoint");
    if (coinPrefab) coinPrefab->SetActive(false);
    // Items of an earlier view lost their copies with it; they stay owned but are never reused.
    uIFlyGoodsCoins.clear();
}

void UIFlyGoods::Open(int reward, engine::Vector3 pos) {
    if (!IsShow()) Open();
    UIFlyGoodsCoin* item = GetFlyItem();
    if (!item) return;
    // The depth comes from the copy, not the caller. For a card at y = 2 the text starts at 3 and
    // rises to 3.3.
    item->InitData(reward, {pos.x, pos.y + 1.0f, item->Gameobject()->transform()->position().z});
}

UIFlyGoodsCoin* UIFlyGoods::GetFlyItem() {
    while (!uIFlyGoodsCoins.empty()) {
        UIFlyGoodsCoin* idle = uIFlyGoodsCoins.front();
        uIFlyGoodsCoins.pop_front();
        // Idle items whose copy was destroyed are dropped here, so a returned item has a live copy
        // and Open can use its transform unchecked.
        if (idle->Gameobject()) return idle;
    }
    engine::GameObject* prefab = coinPrefab.Get();
    if (!prefab) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*prefab, prefab->transform()->parent());
    if (!copy) return nullptr;
    // Each item is allocated separately, so its address stays valid for the queue and the tween
    // callbacks when the vector grows.
    items_.push_back(std::make_unique<UIFlyGoodsCoin>());
    items_.back()->Init(this, copy);
    return items_.back().get();
}

void UIFlyGoods::RecoveryFlyItem(UIFlyGoodsCoin* item) {
    if (!item) return;
    if (engine::GameObject* go = item->Gameobject()) go->SetActive(false);
    // A second entry for the same item would hand it to two payments at once.
    if (std::find(uIFlyGoodsCoins.begin(), uIFlyGoodsCoins.end(), item) == uIFlyGoodsCoins.end())
        uIFlyGoodsCoins.push_back(item);
}

}  // namespace App
