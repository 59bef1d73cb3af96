#pragma once
// The pointing finger of the first levels: after every stock turn and every played table card it
// points at the first table card that can be played now, or at the stock when none can. Other
// guides may borrow the finger with their own step number (Show/Close); the move hint uses 0.
// One per game scene; `Instance()` is the live one. Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/util/MathTypes.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Game {

class CardItem;

class GuideControl final : public engine::ComponentT<GuideControl> {
public:
    static constexpr std::string_view kTypeName = "GuideControl";
    /// The guide step of the move hint.
    static constexpr int kMoveHint = 0;
    /// Levels up to this one show the move hint.
    static constexpr int kLastGuideLevel = 2;

    /// The live guide of the game scene; nullptr when there is none.
    [[nodiscard]] static GuideControl* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// Points at the next possible move among `cardItems` (table order); `curItem` is unused.
    void Check_Card(CardItem* curItem, const std::vector<engine::Handle<CardItem>>& cardItems);
    /// The table's call after a stock turn or a played card: Check_Card on the live guide, only on
    /// the first levels.
    static void CheckAfterMove(int level, CardItem* curItem,
                               const std::vector<engine::Handle<CardItem>>& cardItems);
    /// Step `guideNum` takes the finger and shows it at `pos` (world).
    void Show(int guideNum, engine::Vector3 pos);
    /// Hides the finger when step `guideNum` owns it.
    void Close(int guideNum);

    /// The finger object (a child "Finger" is made when the scene gives none).
    [[nodiscard]] engine::GameObject* Finger() const;
    void SetFinger(engine::GameObject* finger);
    /// The finger is out (shown or growing), not hidden or shrinking.
    [[nodiscard]] bool IsFingerShown() const { return fingerShown_; }

    int curGuideNum = kMoveHint;
    bool isGuide = false;

private:
    void Hide();

    engine::Handle<engine::GameObject> finger_;
    engine::Tween fingerTween_;
    bool fingerShown_ = false;
    static inline engine::Handle<GuideControl> instance_;
};

}  // namespace Game
