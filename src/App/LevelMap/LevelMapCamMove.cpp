/*
 * Moves the map camera along one axis on request and reports its position to LevelMapControl each
 * frame, also while a tween runs. InitX and InitY share one tween, so a new move replaces the one
 * before it.
 */
#include "src/App/LevelMap/LevelMapCamMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "src/App/LevelMap/LevelMapControl.h"
#include "src/App/LevelMap/MyCameraMove.h"

namespace LevelMap {
namespace {
engine::Handle<LevelMapCamMove> g_instance;
}  // namespace

LevelMapCamMove* LevelMapCamMove::Instance() {
    return g_instance.Get();
}

void LevelMapCamMove::Awake() {
    g_instance = this;
    myCameraMove = GetComponent<MyCameraMove>();
}

void LevelMapCamMove::Update() {
    if (auto* map = LevelMapControl::Instance()) map->CamMove(transform()->position());
}

void LevelMapCamMove::InitX(float x, bool anim) {
    // Needed for a direct jump too: a tween still running would pull the camera away from the new
    // position.
    move.Kill();
    if (anim) {
        move = engine::DoMoveX(transform(), x, kMoveDuration);
        return;
    }
    engine::Vector3 p = transform()->position();
    p.x = x;
    transform()->SetPosition(p);
}

void LevelMapCamMove::InitY(float y, bool anim) {
    move.Kill();
    if (anim) {
        move = engine::DoMoveY(transform(), y, kMoveDuration);
        return;
    }
    engine::Vector3 p = transform()->position();
    p.y = y;
    transform()->SetPosition(p);
}

void LevelMapCamMove::SetBounds(engine::Vector2 center, engine::Vector2 size) {
    // Without a MyCameraMove on the same object the bounds are ignored.
    if (auto* m = myCameraMove.Get()) m->SetBounds(center, size);
}

}  // namespace LevelMap
