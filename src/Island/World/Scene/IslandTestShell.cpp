#include "src/Island/World/Scene/IslandTestShell.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/Panels/Windows/UIIslandTest.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Construct.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

namespace {

class TestWindowOpener final : public engine::ComponentT<TestWindowOpener> {
public:
    static constexpr std::string_view kTypeName = "TestWindowOpener";
    void Start() override { VelkResFrame::UIMgr::OpenUI<UIIslandTest>(); }
};

bool Covers(const MapObjData& record, Point cell) {
    auto row = TBL_Construct::Instance().GetData(record.constructKey);
    const int w = row ? row->width : 1, h = row ? row->height : 1;
    const Point c = record.tileCellPoint;
    return cell.x >= c.x && cell.x < c.x + w && cell.y >= c.y && cell.y < c.y + h;
}

}  // namespace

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

bool HasStoredObj(const MapConstructData& layout, int constructKey, Point cell) {
    return std::any_of(layout.mapObjDatas.begin(), layout.mapObjDatas.end(), [&](const MapObjData& r) {
        return r.constructKey == constructKey && r.tileCellPoint == cell;
    });
}

std::optional<MapObjData> AddStoredObj(MapConstructData& layout, int constructKey, Point cell) {
    if (std::any_of(layout.mapObjDatas.begin(), layout.mapObjDatas.end(),
                    [cell](const MapObjData& r) { return Covers(r, cell); }))
        return std::nullopt;
    layout.mapObjDatas.push_back(StoredObj(constructKey, cell));
    return layout.mapObjDatas.back();
}

void OpenTestWindowOnStart() {
    engine::GameObject::Create("IslandTestWindow")->AddComponent<TestWindowOpener>();
}

}  // namespace Island
