/*
 * Builds effect objects through ResGameMgr::GetItem; the two centre effects also get a timed
 * destroy, while the vine, lock and key overlays get none and live until something else removes
 * them.
 */
#include "src/App/Game/FxControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "src/App/Game/ResGameMgr.h"

namespace Game {
namespace {

// Holds a handle, not a pointer, because the object may be destroyed during the wait; the handle
// then tests false and Destroy is skipped.
engine::Routine DieIE(engine::Handle<engine::GameObject> game, float time) {
    co_await engine::WaitForSeconds(time);
    if (game) engine::Destroy(game.Get());
}

}  // namespace

engine::GameObject* FxControl::ShowAtCentre(std::string_view name) {
    engine::GameObject* fx = ResGameMgr::GetItem(name, kFxPath);
    if (!fx) return nullptr;
    fx->transform()->SetPosition({0.0f, 0.0f, -5.0f});
    // Starts the countdown at creation, so the object goes after kLife even if the caller ignores
    // the returned pointer.
    DieIe(fx, kLife);
    return fx;
}

engine::GameObject* FxControl::Show_CardTornado() {
    return ShowAtCentre("Fx_Card_Tornado");
}

engine::GameObject* FxControl::Show_CardClear_3() {
    return ShowAtCentre("Fx_Card_Clear_3");
}

engine::GameObject* FxControl::Get_CardVine() {
    return ResGameMgr::GetItem("Fx_Card_Vine", kFxPath);
}

engine::GameObject* FxControl::Get_CardLock() {
    return ResGameMgr::GetItem("Fx_Card_Lock", kFxPath);
}

engine::GameObject* FxControl::Get_CardKey() {
    return ResGameMgr::GetItem("Fx_Card_Key", kFxPath);
}

void FxControl::DieIe(engine::GameObject* game, float time) {
    if (game) StartCoroutine(DieIE(game, time));
}

}  // namespace Game
