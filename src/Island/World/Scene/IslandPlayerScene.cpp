/*
 * Sets up which physics layers meet, then creates the character and points the main camera at it.
 * The layers come first so that the character's colliders start under the finished matrix.
 */
#include "src/Island/World/Scene/IslandPlayerScene.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "src/Island/World/Scene/CameraControl.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {

namespace {

void Define(int layer, const char* name) {
    // A name that already has a layer keeps it, so running the setup again on a later visit is
    // harmless.
    if (engine::Layers::NameToLayer(name) < 0) engine::Layers::Define(layer, name);
}

/// Both directions, so the pair test holds whichever collider comes first.
void Meet(int a, uint32_t mask) {
    engine::Physics2D::SetLayerCollisionMask(a, mask);
    // The last argument means "ignore", hence the inverted test: for mask 1 only layer 0 gets
    // false and meets `a`, while layers 1 to 31 are ignored.
    for (int b = 0; b < 32; ++b) engine::Physics2D::IgnoreLayerCollision(b, a, (mask & (1u << b)) == 0);
}

}  // namespace

// Each Meet rewrites its pairs in both directions, so a later call overrides an earlier one. Masks
// must therefore agree: PlayerTrigger lists MapObj and MapObj lists PlayerTrigger.
void SetIslandLayers() {
    Define(kIslandTriggerCircleLayer, "TriggerCircle");
    Define(kPlayerLayer, "Player");
    Define(kPlayerTriggerLayer, "PlayerTrigger");
    Define(kMapObjLayer, "MapObj");
    constexpr uint32_t kDefault = 1u << 0;
    Meet(kIslandTriggerCircleLayer, 0u);
    Meet(kPlayerLayer, kDefault);
    Meet(kPlayerTriggerLayer, kDefault | (1u << kMapObjLayer));  // trees and stones lie on Default
    Meet(kMapObjLayer, kDefault | (1u << kPlayerTriggerLayer));
}

engine::GameObject* BuildIslandPlayer() {
    SetIslandLayers();
    auto tpl = ResIslandMgr::GetObj(ConstructType::Other, "Player");
    engine::GameObject* player = tpl ? tpl->Instantiate() : nullptr;
    if (!player) {
        engine::Log::Error("IslandScene: no player template MapObj/Obj/Other/Player");
        return nullptr;
    }
    player->transform()->SetPosition(kPlayerStart);
    if (engine::Camera* cam = engine::Camera::main()) {
        auto* follow = cam->gameObject()->GetComponent<CameraControl>();
        // A follow component already on the camera is reused, so two do not drive it at once.
        if (!follow) follow = cam->gameObject()->AddComponent<CameraControl>();
        follow->targetObj = player;
        const engine::Vector3 c = cam->transform()->position();
        // Places the view on the character at once; z stays, as it is the camera's distance from
        // the map. This replaces the y of -0.6 from AddCamera with -1.3.
        cam->transform()->SetPosition({kPlayerStart.x, kPlayerStart.y, c.z});
    }
    return player;
}

}  // namespace Island
