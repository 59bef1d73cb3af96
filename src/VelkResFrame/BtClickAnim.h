#pragma once
// Makes a button react to touch: pressed, it swells in three quick steps with a stronger
// vertical stretch; released, it dips to 0.98 and settles back to 1. With orHx it also breathes
// while idle (to 1.02 × 1.1 over 2 × hxSpeed s, then to 0.95 over 2.5 × hxSpeed s, again and
// again). Templates put it on buttons with their settings; no code creates it.
//
// Every step kills the tween before it (and the component kills its tween when destroyed), so
// no stale tween is left behind. Disabling the component stops the breathing after the running
// half-cycle; enabling it starts again.
//
// Serialized fields: "orHx" (bool), "hxSpeed" (float, 1), "tr" (object path of the object to
// scale; the component's own object when empty).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"

namespace VelkResFrame {

class BtClickAnim final : public engine::ComponentT<BtClickAnim>,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    static constexpr std::string_view kTypeName = "BtClickAnim";

    BtClickAnim() = default;
    /// A copy takes the settings, not the running tween.
    BtClickAnim(const BtClickAnim& other)
        : ComponentT(other), orHx(other.orHx), hxSpeed(other.hxSpeed), tr(other.tr) {}

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    /// The breathing loop (nothing when stopped or without orHx).
    void StartPlayer();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ReadFields(engine::FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

    /// The scale tween driving the object now.
    engine::Tween tweener;
    bool orStop = false;
    bool orHx = false;
    float hxSpeed = 1.0f;
    engine::Handle<engine::Transform> tr;

private:
    /// Replaces the running tween by a scale tween of `tr`, owned by this component.
    engine::Tween ScaleTo(engine::Vector3 scale, float duration);
};

}  // namespace VelkResFrame
