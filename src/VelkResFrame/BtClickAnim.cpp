/*
 * Drives one scale tween at a time through chains of completion callbacks: each finished step
 * starts the next through ScaleTo, which kills the tween still held. Press, release and the idle
 * loop can thus interrupt one another without further state. Only StartPlayer and the end of a
 * release look at orStop.
 */
#include "src/VelkResFrame/BtClickAnim.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace VelkResFrame {

engine::Tween BtClickAnim::ScaleTo(engine::Vector3 scale, float duration) {
    // Killed rather than paused: a paused tween would stay alive for nothing.
    tweener.Kill();
    if (!tr) return {};
    tweener = engine::DoScale(tr.Get(), scale, duration).SetOwner(this);
    return tweener;
}

void BtClickAnim::StartPlayer() {
    // Checked once per cycle, not between its halves; with hxSpeed 1 a cycle lasts 2.0 + 2.5 = 4.5
    // s.
    if (orStop || !orHx) return;
    ScaleTo({1.02f, 1.1f, 1.0f}, 2.0f * hxSpeed).OnComplete([this] {
        ScaleTo({0.95f, 0.95f, 1.0f}, 2.5f * hxSpeed).OnComplete([this] { StartPlayer(); });
    });
}

void BtClickAnim::OnPointerDown(engine::PointerEventData&) {
    ScaleTo({1.095f, 1.2f, 1.0f}, 0.2f).OnComplete([this] {
        ScaleTo({1.055f, 1.1f, 1.0f}, 0.1f).OnComplete([this] { ScaleTo({1.075f, 1.15f, 1.0f}, 0.05f); });
    });
}

void BtClickAnim::OnPointerUp(engine::PointerEventData&) {
    ScaleTo({0.98f, 0.98f, 0.98f}, 0.15f).OnComplete([this] {
        if (orHx && !orStop)
            StartPlayer();
        else
            ScaleTo(engine::Vector3::one(), 0.05f);
    });
}

void BtClickAnim::OnEnable() {
    if (!tr) tr = transform();
    orStop = false;
    StartPlayer();
}

void BtClickAnim::OnDisable() {
    orStop = true;
}

void BtClickAnim::OnDestroy() {
    tweener.Kill();
}

void BtClickAnim::ReadFields(engine::FieldReader& reader) {
    reader.Read("orHx", orHx);
    reader.Read("hxSpeed", hxSpeed);
    reader.ReadComponentRef("tr", tr);
}

void BtClickAnim::RemapReferences(const Remap& map) {
    // A mapped object that is no Transform leaves tr empty, and OnEnable then falls back to the
    // component's own.
    if (tr) tr = dynamic_cast<engine::Transform*>(map.Map(tr.Get()));
}

}  // namespace VelkResFrame
