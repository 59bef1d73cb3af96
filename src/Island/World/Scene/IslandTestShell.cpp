#include "src/Island/World/Scene/IslandTestShell.h"

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

void EnsureTestShell() {
    if (!VelkResFrame::UIMgr::Instance()) {
        if (auto manager = VelkResFrame::Mgr::ResMgr::LoadAb<engine::Template>("Prefab", "UIMgr"))
            manager->Instantiate();
    }
    // Test scenes show the whole main bar: a fresh store starts with the tutorial played.
    if (IslandPrefs::Instance().IsGuide()) UIGuide::StoreAsFinished();
    if (!engine::EventSystem::current()) {
        auto* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        engine::DontDestroyOnLoad(events);
    }
}

void AddSeaCamera() {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color{0.227f, 0.655f, 0.878f, 1.0f});  // the island's sea
}

MapObjData StoredObj(int constructKey, Point cell) {
    MapObjData obj;
    obj.number = IslandPrefs::Instance().ObjNumber();
    obj.constructKey = constructKey;
    obj.tileCellPoint = cell;
    return obj;
}

}  // namespace Island
