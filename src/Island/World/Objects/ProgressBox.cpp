/*
 * Shows a value as the width of a child sprite, which is looked up once; SetWidth calls Find
 * itself, so the bar works even before Awake.
 */
#include "src/Island/World/Objects/ProgressBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Island {

void ProgressBox::Awake() {
    Find();
}

void ProgressBox::Find() {
    if (found) return;
    found = true;
    if (engine::Transform* t = transform()->Find("ProgressBar"))
        progressBar = t->GetComponent<engine::SpriteRenderer>();
}

void ProgressBox::SetWidth(float width) {
    Find();
    engine::SpriteRenderer* bar = progressBar.Get();
    if (!bar) return;
    if (bar->drawMode() == engine::SpriteDrawMode::Simple) bar->SetDrawMode(engine::SpriteDrawMode::Sliced);
    bar->SetSize({width, bar->size().y});
}

void ProgressBox::SetActive(bool active) {
    gameObject()->SetActive(active);
    if (active) SetWidth(0.0f);
}

// The value is not clamped: 0.5 gives 0.7 units and 1.5 would give 2.1.
void ProgressBox::SetValue(float value) {
    SetWidth(value * kFullWidth);
}

}  // namespace Island
