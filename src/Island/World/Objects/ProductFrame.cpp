/*
 * Looks up the icon renderer on first use and remembers the attempt, so a missing child is not
 * searched for again and SetIcon then does nothing.
 */
#include "src/Island/World/Objects/ProductFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Island {

engine::SpriteRenderer* ProductFrame::Icon() {
    if (!found) {
        found = true;
        if (engine::Transform* t = transform()->Find("Point/Icon"))
            productIcon = t->GetComponent<engine::SpriteRenderer>();
    }
    return productIcon.Get();
}

void ProductFrame::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* icon = Icon()) icon->SetSprite(std::move(sprite));
}

void ProductFrame::SetActive(bool active) {
    gameObject()->SetActive(active);
}

}  // namespace Island
