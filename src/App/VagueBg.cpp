/*
 * Fades the blur parameter of a material that belongs to one UI image. Show and Close both run
 * Init first, so vagMat exists before a tween starts, and enabling the component starts the
 * blur-in.
 */
#include "src/App/VagueBg.h"

#include "engine/ui/Image.h"

namespace App {

void VagueBg::Init() {
    if (isInit) return;
    isInit = true;
    auto* image = gameObject() ? gameObject()->GetComponent<engine::Image>() : nullptr;
    const auto& shared = image ? image->material() : nullptr;
    // The template's material is shared by every copy of the window; blur only our own.
    vagMat = shared ? std::make_shared<engine::Material>(*shared)
                    : std::make_shared<engine::Material>(engine::shaders::kBlur);
    vagMat->SetFloat(kRadius, 0.0f);
    if (image) image->SetMaterial(vagMat);
}

void VagueBg::Show(float value, float duration) {
    Init();
    // Reset so that a reopened window starts sharp; Close leaves this out and fades from wherever
    // the radius stands.
    vagMat->SetFloat(kRadius, 0.0f);
    TweenTo(value, duration);
}

void VagueBg::Close(float value, float duration) {
    Init();
    TweenTo(value, duration);
}

float VagueBg::Radius() const {
    return vagMat ? vagMat->GetFloat(kRadius) : 0.0f;
}

void VagueBg::OnEnable() {
    Show(kShowRadius, kShowDuration);
}

void VagueBg::TweenTo(float value, float duration) {
    // Ends the fade in progress, or Show and Close would both write the radius when a window
    // closes within its 0.2 s blur-in.
    tween_.Kill();
    // The shared pointer keeps the material alive for as long as the tween's lambdas exist; the
    // image may be destroyed meanwhile, so it is held by a handle and tested at each step.
    auto material = vagMat;
    auto* image = gameObject() ? gameObject()->GetComponent<engine::Image>() : nullptr;
    engine::Handle<engine::Image> imageHandle(image);
    tween_ = engine::Tween::To([material] { return material->GetFloat(kRadius); },
                               [material, imageHandle](float v) {
                                   material->SetFloat(kRadius, v);
                                   // The drawn picture depends on the parameter.
                                   if (imageHandle) imageHandle->SetMaterialDirty();
                               },
                               value, duration)
                 .SetTarget(engine::Handle<engine::Object>(this));
}

}  // namespace App
