#pragma once
// One row of the offline-rewards window: an icon and a count; tapping a backpack item's row opens
// its details and pulses the row. A plain object around a copy of the row template.

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "src/Island/Panels/Windows/UIRewardData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Island {

class UIOfflineRewardsBpItem {
public:
    /// Binds the row's button and finds "Icon" and "Count" under `go`.
    void Init(engine::GameObject* go);
    /// Shows `data`: its icon and its count in decimal.
    void Init(const UIRewardData& data);
    void SetActive(bool active);
    /// Backpack items only: the details window and a pulse.
    void Click();

    engine::Handle<engine::GameObject> game;
    int count = 0;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::Image> icon;
    std::optional<UIRewardData> uIRewardData;

private:
    engine::Tween pulse;
};

}  // namespace Island
