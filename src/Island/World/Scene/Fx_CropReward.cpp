/*
 * Fills the popup's icon and count and then shows it, looking up the two parts once and keeping
 * handles to them for later reuse.
 */
#include "src/Island/World/Scene/Fx_CropReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace Island {

void Fx_CropReward::Init(std::shared_ptr<engine::Sprite> sprite, int count) {
    if (!found_) {
        // Set before the lookup, so a template with a missing part logs its error once and not on
        // each reuse.
        found_ = true;
        engine::Transform* img = transform()->Find(kImgPath);
        engine::Transform* text = transform()->Find(kTextPath);
        img_ = img ? img->GetComponent<engine::SpriteRenderer>() : nullptr;
        text_ = text ? text->GetComponent<engine::TextMesh>() : nullptr;
        // A template without its parts still shows what it has; say which part is missing.
        if (!img_) engine::Log::Error("Fx_CropReward: no sprite renderer at ", kImgPath);
        if (!text_) engine::Log::Error("Fx_CropReward: no world text at ", kTextPath);
    }
    if (img_) img_->SetSprite(std::move(sprite));
    // A count of 3 reads "+3".
    if (text_) text_->SetText("+" + std::to_string(count));
    // Comes last, so a reused popup does not appear with the previous reward's icon and count.
    gameObject()->SetActive(true);
}

}  // namespace Island
