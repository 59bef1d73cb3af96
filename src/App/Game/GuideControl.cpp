/*
 * Points one finger object at a place on the table, with a pop on the way in and out.
 * CheckAfterMove finds the live instance, Check_Card picks the target, and Show records which step
 * owns the finger before animating it. Hide plays the way out and deactivates the object at its
 * end. They share fingerTween_, so the running tween is killed before another replaces it. Awake
 * must come first, as it sets both the instance and the finger.
 */
#include "src/App/Game/GuideControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweening.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/GameControl.h"
#include "src/VelkResFrame/ResMgr.h"

namespace Game {
namespace {

// Peak of both tweens: showing scales 0 to 1.2 to 1, hiding goes from 1 to 1.2 to 0.
constexpr float kPopScale = 1.2f;
constexpr float kShowGrowTime = 0.2f;
constexpr float kShowSettleTime = 0.15f;
constexpr float kHideGrowTime = 0.15f;
constexpr float kHideShrinkTime = 0.15f;
// In front of every card and pile.
constexpr int kFingerSortingOrder = 100;
// The fingertip rests just below the card's centre, so the rank stays readable.
constexpr engine::Vector3 kHandOffset{0.25f, -0.45f, 0.0f};

}  // namespace

GuideControl* GuideControl::Instance() {
    return instance_.Get();
}

void GuideControl::Awake() {
    instance_ = this;
    // A finger that is already set wins, then a child named "Finger"; one is built only when both
    // are absent.
    if (!finger_) {
        if (engine::Transform* child = transform()->Find("Finger")) finger_ = child->gameObject();
    }
    if (!finger_) {
        auto* finger = engine::GameObject::Create("Finger", transform());
        auto* hand = engine::GameObject::Create("Hand", finger->transform());
        hand->transform()->SetLocalPosition(kHandOffset);
        auto* renderer = hand->AddComponent<engine::SpriteRenderer>();
        if (auto sprite = VelkResFrame::Mgr::ResMgr::LoadAb<engine::Sprite>("Img/Guide", "finger"))
            renderer->SetSprite(std::move(sprite));
        else
            engine::Log::Warning("GuideControl: no finger sprite Img/Guide/finger");
        renderer->SetSortingOrder(kFingerSortingOrder);
        finger_ = finger;
    }
    finger_->transform()->SetLocalScale(engine::Vector3::zero());
    finger_->SetActive(false);
    fingerShown_ = false;
}

void GuideControl::OnDestroy() {
    fingerTween_.Kill(false);
    // Clears the slot only if it still names this guide, so a newer one that has registered itself
    // stays reachable.
    if (instance_.Get() == this) instance_ = nullptr;
}

engine::GameObject* GuideControl::Finger() const {
    return finger_.Get();
}

void GuideControl::SetFinger(engine::GameObject* finger) {
    fingerTween_.Kill(false);
    finger_ = finger;
    // Taken from the new object's own state, so that Hide also works on a finger handed over
    // active.
    fingerShown_ = finger && finger->activeSelf();
}

void GuideControl::Check_Card(CardItem* /*curItem*/, const std::vector<engine::Handle<CardItem>>& cardItems) {
    GameControl* table = GameControl::Instance();
    if (!table) return;
    for (const auto& h : cardItems) {
        CardItem* card = h.Get();
        // Handles of destroyed cards come back null and are skipped; the first card that is both
        // uncovered and adjacent wins.
        if (!card || !table->PD_IsTop(card) || !table->PD_IsAdjacent(card)) continue;
        Show(kMoveHint, card->transform()->position());
        return;
    }
    if (!cardItems.empty()) {
        // Nothing to play: the stock is the next move, empty or not.
        Show(kMoveHint, table->bottomPos);
        return;
    }
    // With no cards left the move hint ends, but a finger held by another step stays out.
    if (curGuideNum == kMoveHint) Hide();
}

void GuideControl::CheckAfterMove(int level, CardItem* curItem,
                                  const std::vector<engine::Handle<CardItem>>& cardItems) {
    if (level > kLastGuideLevel) return;
    if (GuideControl* guide = Instance()) guide->Check_Card(curItem, cardItems);
}

void GuideControl::Show(int guideNum, engine::Vector3 pos) {
    curGuideNum = guideNum;
    engine::GameObject* finger = finger_.Get();
    if (!finger) return;
    // A hide still in progress would otherwise go on shrinking the finger and deactivate it after
    // this call.
    fingerTween_.Kill(false);
    // Keep the finger on its own plane in front of the cards; only x and y follow the target.
    const engine::Vector3 at{pos.x, pos.y, finger->transform()->position().z};
    finger->transform()->SetPosition(at);
    finger->transform()->SetLocalScale(engine::Vector3::zero());
    finger->SetActive(true);
    fingerShown_ = true;
    fingerTween_ = engine::Sequence::Create()
                       .Append(engine::DoScale(finger->transform(), kPopScale, kShowGrowTime))
                       .Append(engine::DoScale(finger->transform(), 1.0f, kShowSettleTime))
                       .SetTarget(finger);
}

void GuideControl::Close(int guideNum) {
    if (guideNum != curGuideNum) return;
    Hide();
}

void GuideControl::Hide() {
    engine::GameObject* finger = finger_.Get();
    if (!finger || !fingerShown_) return;
    // Cleared before the tween ends, so a second Hide returns early instead of restarting the
    // animation.
    fingerShown_ = false;
    fingerTween_.Kill(false);
    // The callback runs later, when the finger may be gone; the handle lets it check.
    engine::Handle<engine::GameObject> target(finger);
    fingerTween_ = engine::Sequence::Create()
                       .Append(engine::DoScale(finger->transform(), kPopScale, kHideGrowTime))
                       .Append(engine::DoScale(finger->transform(), 0.0f, kHideShrinkTime))
                       .SetTarget(finger)
                       .OnComplete([target] {
                           if (target) target->SetActive(false);
                       });
}

}  // namespace Game
