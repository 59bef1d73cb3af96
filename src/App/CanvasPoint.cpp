/*
 * Projects a point through the window manager's camera, which is looked up anew at each call.
 */
#include "src/App/CanvasPoint.h"

#include "engine/render/Camera.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {

engine::Vector3 CanvasPoint(engine::Vector3 world) {
    VelkResFrame::UIMgr* mgr = VelkResFrame::UIMgr::Instance();
    engine::Camera* cam = mgr ? mgr->GetCamera() : nullptr;
    if (!cam) return world;
    // Projecting at z = 0 keeps the point's own depth from influencing x and y.
    const engine::Vector3 screen = cam->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {screen.x, screen.y, world.z};
}

}  // namespace App
