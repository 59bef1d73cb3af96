#pragma once
// What the tutorial spotlights in another window: a rectangle and the button the player must
// press under it. Both null when the window has none on screen now.

namespace engine {
class RectTransform;
}
namespace Common {
class UIButton;
}

namespace Island {

struct GuideTarget {
    engine::RectTransform* rect = nullptr;
    Common::UIButton* button = nullptr;
};

}  // namespace Island
