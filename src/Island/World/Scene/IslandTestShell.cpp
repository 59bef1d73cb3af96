/*
 * Gets a bare test scene ready to run and keeps its layout data free of overlapping objects. The
 * shell steps look first and create after, so calling them again adds nothing twice. The layout
 * helpers work on the caller's MapConstructData in memory: a scene asks whether its mark is there,
 * then adds records, which are refused where footprints would collide.
 */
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
    // Opening waits for Start, so the object can be created while the scene is still being built.
    static constexpr std::string_view kTypeName = "TestWindowOpener";
    void Start() override { VelkResFrame::UIMgr::OpenUI<UIIslandTest>(); }
};

/// Width and height in cells of construction row `constructKey` (1 × 1 without a row).
Point Footprint(int constructKey) {
    // A key without a row still takes up one cell, so its records keep blocking others.
    auto row = TBL_Construct::Instance().GetData(constructKey);
    return row ? Point{row->width, row->height} : Point{1, 1};
}

/// Whether the footprint of row `constructKey` at `cell` shares a cell with `record`'s.
bool Overlaps(const MapObjData& record, int constructKey, Point cell) {
    const Point a = record.tileCellPoint, aSize = Footprint(record.constructKey);
    const Point bSize = Footprint(constructKey);
    // Strict comparisons let footprints touch: a 2 × 2 at (0, 0) and a 1 × 1 at (2, 0) fail at 2 <
    // 0 + 2 and don't overlap.
    return a.x < cell.x + bSize.x && cell.x < a.x + aSize.x && a.y < cell.y + bSize.y &&
           cell.y < a.y + aSize.y;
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
        // Kept across scene loads, so the check above finds it again in the next scene.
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
        // Key and corner must both match; a record that has moved since no longer counts.
        return r.constructKey == constructKey && r.tileCellPoint == cell;
    });
}

std::optional<MapObjData> AddStoredObj(MapConstructData& layout, int constructKey, Point cell) {
    if (std::any_of(layout.mapObjDatas.begin(), layout.mapObjDatas.end(),
                    [&](const MapObjData& r) { return Overlaps(r, constructKey, cell); }))
        return std::nullopt;
    // Runs after the overlap check, so a refused record never asks for a serial number.
    layout.mapObjDatas.push_back(StoredObj(constructKey, cell));
    return layout.mapObjDatas.back();
}

void OpenTestWindowOnStart() {
    engine::GameObject::Create("IslandTestWindow")->AddComponent<TestWindowOpener>();
}

}  // namespace Island
