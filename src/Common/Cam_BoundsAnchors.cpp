/*
 * Places its object at a relative point of a camera fitter's bounds whenever the model announces
 * that those bounds were refreshed. Awake registers with the model and OnDestroy leaves it; in
 * between, UpdateData filters the event codes and RefreshPos does the move.
 */
#include "src/Common/Cam_BoundsAnchors.h"

#include "engine/core/ComponentRegistry.h"
#include "src/Common/CameraMgr.h"
#include "src/Common/Singleton.h"

namespace Common {

void Cam_BoundsAnchors::Awake() {
    BaseGameModel::Instance().RegisterDataUpdate(this);
}

void Cam_BoundsAnchors::OnDestroy() {
    // Never makes a model at tear-down just to leave it.
    if (auto* model = detail::SingletonSlot<BaseGameModel>::Peek()) model->UnRegisterDataUpdate(this);
}

void Cam_BoundsAnchors::UpdateData(int code) {
    if (code == static_cast<int>(BaseModelEventType::RefreshCamMgrBounds)) RefreshPos();
}

void Cam_BoundsAnchors::UpdateData(int, const std::vector<std::string>&) {}

engine::Vector2 Cam_BoundsAnchors::GetLDAnchorsPos() const {
    // An assigned fitter wins over the shared instance.
    const CameraMgr* mgr = cameraMgr ? cameraMgr.Get() : CameraMgr::Instance();
    if (!mgr) {
        const engine::Vector3 own = transform()->position();
        return {own.x, own.y};
    }
    const engine::Vector3 center = mgr->bounds.center;
    const engine::Vector3 size = mgr->bounds.size();
    // With centre (0, 0), size 20 x 20 and anchors (1, 0) this gives (10, -10).
    return {center.x + size.x * (anchors.x - 0.5f), center.y + size.y * (anchors.y - 0.5f)};
}

void Cam_BoundsAnchors::RefreshPos() {
    const engine::Vector2 p = GetLDAnchorsPos();
    transform()->SetPosition({p.x, p.y, 0.0f});
}

void Cam_BoundsAnchors::ReadFields(engine::FieldReader& reader) {
    reader.ReadComponentRef("cameraMgr", cameraMgr);
    reader.Read("anchors", anchors);
}

void Cam_BoundsAnchors::RemapReferences(const Remap& map) {
    // An empty reference stays empty, so the fallback to the shared instance still applies
    // afterwards.
    if (CameraMgr* p = cameraMgr.Get())
        cameraMgr = engine::Handle<CameraMgr>(dynamic_cast<CameraMgr*>(map.Map(p)));
}

}  // namespace Common
