/*
 * Turns touches into footprint moves on the grid, and footprints into built, moved or removed
 * objects. Init has to run first, since it sets the grid size and makes the "Create" object that
 * carries the check tiles, the drag collider and the ghost. While a mode is on, Update feeds
 * Pointer, which converts the finger to an axis cell and calls the move and tap methods; these
 * shift the "Create" object and recolour the tiles. Both modes share the tiles and the collider
 * and judge cells through IsCellValid. Axis cells are centred on the grid's middle, while the
 * occupancy and ground maps count from 0.
 */
#include "src/Island/World/Scene/MapCreateControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/Common/Utils.h"
#include "src/Island/Panels/Bars/UIJoystick.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/Windows/UIEdit.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/BaseMapObj.h"
#include "src/Island/World/Objects/WarehouseObj.h"
#include "src/Island/World/Scene/CameraControl.h"
#include "src/Island/World/Scene/ResIslandMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

constexpr const char* kCheckFolder = "Create";
constexpr const char* kCheckName = "Check_1";

// Subtracting the world point of cell (0, 0) leaves a pure offset, which is what local positions
// and collider paths under the "Create" object need.
Vector3 AxisOffsetWorld(Vector2 axis) {
    return UtilsIsland::AxisToWorld(axis) - UtilsIsland::AxisToWorld(Vector2{0, 0});
}

// Whole axis numbers are cell centres, so the border lies half a cell outside them: a 2 × 1
// footprint at (0, 0) runs from -0.5 to 1.5 in x and from -0.5 to 0.5 in y.
std::vector<Vector2> Outline(float x, float y, float w, float h) {
    std::vector<Vector2> path;
    for (Vector2 corner : {Vector2{x - 0.5f, y - 0.5f}, Vector2{x + w - 0.5f, y - 0.5f},
                           Vector2{x + w - 0.5f, y + h - 0.5f}, Vector2{x - 0.5f, y + h - 0.5f}}) {
        const Vector3 world = AxisOffsetWorld(corner);
        path.push_back({world.x, world.y});
    }
    return path;
}

void SetCamera(bool createIng, std::optional<bool> clickCheck = std::nullopt) {
    if (auto* camera = CameraControl::Instance()) {
        camera->createIng = createIng;
        if (clickCheck) camera->isClickCheckTile = *clickCheck;
    }
}

void SetJoystickStopped(bool stop) {
    VelkResFrame::UIMgr::GetUI<UIJoystick>().SetStopState(stop);
}

}  // namespace

MapCreateControl::~MapCreateControl() {
    // The comparison keeps a control that goes away late from clearing the pointer to a newer one
    // that has already taken over in Awake.
    if (instance == this) instance = nullptr;
}

void MapCreateControl::Awake() {
    instance = this;
}

void MapCreateControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MapCreateControl::Init() {
    ++initCount;
    engine::Log::Info(8);
    width = UtilsIsland::Width();
    height = UtilsIsland::Height();
    // An existing "Create" child and its collider are reused, so a scene may bring its own or Init
    // may run again.
    engine::Transform* t = transform()->Find("Create");
    engine::GameObject* create = t ? t->gameObject() : engine::GameObject::Create("Create", transform());
    createMap = engine::Handle<engine::GameObject>(create);
    polygon2d = create->GetComponent<engine::PolygonCollider2D>();
    if (!polygon2d) polygon2d = create->AddComponent<engine::PolygonCollider2D>();
    // Without a path and switched off, the collider offers nothing to drag until CreateCheck gives
    // it an outline.
    polygon2d->SetPathCount(0);
    polygon2d->SetEnabled(false);
    createChecks.clear();
    editObjs.clear();
    checkTemplate = ResIslandMgr::GetTileGame(kCheckFolder, kCheckName);
    if (!checkTemplate) engine::Log::Error("MapCreateControl: no check tile MapObj/Obj/Create/Check_1");
}

Vector3 MapCreateControl::CornerWorld(Vector3Int corner) const {
    return UtilsIsland::AxisToWorld(corner);
}

// ---- check tiles ----

void MapCreateControl::ShowChecks(size_t count) {
    // The tiles are a pool that grows and never shrinks: going from a 2 × 2 to a 1 × 1 footprint
    // leaves four tiles, three of them inactive.
    while (createChecks.size() < count && checkTemplate && createMap) {
        engine::GameObject* tile = checkTemplate->Instantiate(createMap->transform());
        if (!tile) break;
        createChecks.emplace_back(tile);
    }
    for (size_t k = 0; k < createChecks.size(); ++k)
        if (createChecks[k]) createChecks[k]->SetActive(k < count);
    // Clamped to what exists, because the loop stops early without a template; CheckColors indexes
    // createChecks up to this number.
    shownChecks = std::min(count, createChecks.size());
}

void MapCreateControl::HideChecks() {
    for (auto& tile : createChecks)
        if (tile) tile->SetActive(false);
    shownChecks = 0;
    // The collider goes off along with the tiles, as Pointer takes it for the drag area.
    if (polygon2d) polygon2d->SetEnabled(false);
}

void MapCreateControl::PlaceCheck(size_t k, Vector3Int offset) {
    if (k >= createChecks.size() || !createChecks[k]) return;
    // The position is local to the "Create" object, so a drag moves that one object and the tiles
    // follow without being placed again.
    createChecks[k]->transform()->SetLocalPosition(
        AxisOffsetWorld(Vector2{static_cast<float>(offset.x), static_cast<float>(offset.y)}));
}

void MapCreateControl::ColourCheck(size_t k, bool valid) {
    if (k >= createChecks.size() || !createChecks[k]) return;
    engine::Transform* t = createChecks[k]->transform();
    if (auto* green = t->Find("Green")) green->gameObject()->SetActive(valid);
    if (auto* red = t->Find("Red")) red->gameObject()->SetActive(!valid);
}

std::vector<bool> MapCreateControl::CheckColors() const {
    std::vector<bool> out;
    for (size_t k = 0; k < shownChecks; ++k) {
        auto* green = createChecks[k] ? createChecks[k]->transform()->Find("Green") : nullptr;
        out.push_back(green && green->gameObject()->activeSelf());
    }
    return out;
}

// Tiles are laid out row by row: in a 3 × 2 footprint tile 4 stands at (4 % 3, 4 / 3) = (1, 1).
// Refresh_CheckColor numbers them the same way, as c + r * w, and both have to change together or
// colours land on the wrong cells.
void MapCreateControl::CreateCheck(int tileWidth, int tileHeight) {
    if (polygon2d) {
        polygon2d->SetPathCount(1);
        polygon2d->SetPath(0, Outline(0, 0, static_cast<float>(tileWidth), static_cast<float>(tileHeight)));
        polygon2d->SetEnabled(true);
    }
    ShowChecks(static_cast<size_t>(tileWidth * tileHeight));
    for (int k = 0; k < tileWidth * tileHeight; ++k)
        PlaceCheck(static_cast<size_t>(k), {k % tileWidth, k / tileWidth, 0});
}

// The order is object, then y, then x. Refresh_CheckColor_Edit counts its tiles in the same order,
// so the two loops must stay alike.
std::vector<Vector3Int> MapCreateControl::SelectionCells(const std::vector<BaseMapObj*>& objs) const {
    std::vector<Vector3Int> cells;
    for (BaseMapObj* obj : objs) {
        const Vector3Int c = obj->TileCallPos();
        for (int y = 0; y < obj->TileHeight(); ++y)
            for (int x = 0; x < obj->TileWidth(); ++x) cells.push_back({c.x + x, c.y + y, 0});
    }
    return cells;
}

// The corner is the smallest x and the smallest y taken separately, so it may be a cell that no
// object holds: corners (2, 5) and (4, 3) give (2, 3), and the objects sit at offsets (0, 2) and
// (2, 0).
void MapCreateControl::CreateCheck(const std::vector<BaseMapObj*>& objs) {
    if (objs.empty()) return;
    Vector3Int corner = objs.front()->TileCallPos();
    for (BaseMapObj* obj : objs) {
        corner.x = std::min(corner.x, obj->TileCallPos().x);
        corner.y = std::min(corner.y, obj->TileCallPos().y);
    }
    // Both start equal. A drag changes editMinTilePos alone, so their difference is how far the
    // selection has been moved.
    editDefTilePos = editMinTilePos = corner;
    if (createMap) createMap->transform()->SetPosition(CornerWorld(corner));
    if (polygon2d) {
        // One path per object, so gaps between selected objects don't belong to the drag area.
        polygon2d->SetPathCount(static_cast<int>(objs.size()));
        for (size_t i = 0; i < objs.size(); ++i) {
            const Vector3Int r = objs[i]->TileCallPos() - corner;
            polygon2d->SetPath(static_cast<int>(i), Outline(static_cast<float>(r.x), static_cast<float>(r.y),
                                                            static_cast<float>(objs[i]->TileWidth()),
                                                            static_cast<float>(objs[i]->TileHeight())));
        }
        polygon2d->SetEnabled(true);
    }
    const std::vector<Vector3Int> cells = SelectionCells(objs);
    ShowChecks(cells.size());
    for (size_t k = 0; k < cells.size(); ++k) PlaceCheck(k, cells[k] - corner);
}

bool MapCreateControl::IsCellValid(Vector3Int axis, const TBL_ConstructData* row,
                                   const std::vector<BaseMapObj*>& selection) const {
    // Shifts the axis cell to a map index. With a width of 10, axis -5 becomes 0 and axis 4
    // becomes 9, while axis 5 becomes 10 and is refused. The range check comes before the lookups,
    // which take these indices.
    const int x = axis.x + width / 2, y = axis.y + height / 2;
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    if (auto* construct = MapConstructControl::Instance()) {
        BaseMapObj* occupant = construct->GetMapObj(x, y);
        // Cells held by the selection count as free, so an object can be shifted by one cell onto
        // part of its own old footprint.
        if (occupant && std::find(selection.begin(), selection.end(), occupant) == selection.end())
            return false;
    }
    auto* ground = MapGroundControl::Instance();
    // Without a ground map no cell is valid, whereas a missing construct control merely skips the
    // occupancy test.
    if (!ground || !ground->IsLand(x, y)) return false;
    if (row && row->isCoast && !UtilsIsland::PD_IsCoast(ground->Maps(), {x, y})) return false;
    return true;
}

void MapCreateControl::Refresh_CheckColor() {
    if (!constructData) return;
    const int w = constructData->width, h = constructData->height;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            ColourCheck(static_cast<size_t>(c + r * w),
                        IsCellValid(tilePos + Vector3Int{c, r, 0}, &*constructData, {}));
}

// Asks IsCellValid again rather than reading tile colours, so the answer holds even if tiles are
// missing or the map changed since they were coloured.
bool MapCreateControl::PD_IsCanCreate() const {
    if (!constructData) return false;
    for (int r = 0; r < constructData->height; ++r)
        for (int c = 0; c < constructData->width; ++c)
            if (!IsCellValid(tilePos + Vector3Int{c, r, 0}, &*constructData, {})) return false;
    return true;
}

void MapCreateControl::Refresh_CheckColor_Edit(const std::vector<BaseMapObj*>& objs) {
    size_t k = 0;
    for (BaseMapObj* obj : objs) {
        // TileCallPos is still the corner from before the drag, so the drag distance is added per
        // cell: with editDefTilePos (2, 3) and editMinTilePos (5, 3), cell (4, 3) is tested as (7,
        // 3).
        const Vector3Int c = obj->TileCallPos();
        for (int y = 0; y < obj->TileHeight(); ++y)
            for (int x = 0; x < obj->TileWidth(); ++x, ++k)
                ColourCheck(k, IsCellValid(Vector3Int{c.x + x, c.y + y, 0} - editDefTilePos + editMinTilePos,
                                           obj->TblData(), objs));
    }
}

bool MapCreateControl::PD_IsCanCreate_Edit(const std::vector<BaseMapObj*>& objs) const {
    // All or nothing: one bad cell under one object refuses the whole selection. An empty
    // selection passes, so callers check for that themselves.
    for (BaseMapObj* obj : objs) {
        const Vector3Int c = obj->TileCallPos();
        for (int y = 0; y < obj->TileHeight(); ++y)
            for (int x = 0; x < obj->TileWidth(); ++x)
                if (!IsCellValid(Vector3Int{c.x + x, c.y + y, 0} - editDefTilePos + editMinTilePos,
                                 obj->TblData(), objs))
                    return false;
    }
    return true;
}

// ---- placement ----

void MapCreateControl::SetModes(bool on) {
    // Entering and leaving both clear the camera's footprint flag; Pointer sets it again when a
    // press lands on the footprint.
    SetCamera(on, false);
    SetJoystickStopped(on);
}

void MapCreateControl::MakeGhost() {
    // The previous ghost goes first, so at most one exists even if placement is entered twice
    // without leaving.
    if (createingObj) engine::Destroy(createingObj.Get());
    createingObj = {};
    if (!constructData || !createMap) return;
    auto tpl = ResIslandMgr::GetTileGame(constructData->tileBasePath, constructData->tileName);
    engine::GameObject* ghost = tpl ? tpl->Instantiate(createMap->transform()) : nullptr;
    if (!ghost) {
        engine::Log::Error("MapCreateControl: no template for row ", constructData->Key);
        return;
    }
    // The object's origin belongs in the middle of its footprint, while the parent stands on the
    // corner cell: a 3 × 1 row is offset by (1, 0), a 2 × 2 row by (0.5, 0.5).
    ghost->transform()->SetLocalPosition(
        AxisOffsetWorld(Vector2{constructData->width * 0.5f - 0.5f, constructData->height * 0.5f - 0.5f}));
    // Only a look: nothing of it may collide, work or be saved.
    for (auto* collider : ghost->GetComponentsInChildren<engine::Collider2D>(true))
        collider->SetEnabled(false);
    for (auto* sprite : ghost->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.5f});
    for (auto* obj : ghost->GetComponentsInChildren<BaseMapObj>(true)) obj->SetEnabled(false);
    createingObj = engine::Handle<engine::GameObject>(ghost);
}

void MapCreateControl::EnterCreate(const TBL_ConstructData& data) {
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_In);
    // A copy, so the caller's row needn't outlive this call.
    constructData = data;
    // Starts the position history afresh; otherwise RefreshCreatePos would continue a line from
    // the last placement.
    createIndex = 0;
    Vector3Int centre{0, 0, 0};
    if (engine::Camera* camera = engine::Camera::main())
        centre = UtilsIsland::WorldToAxis(camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}));
    // Centres the footprint on the cell in mid-screen: with that cell at x = 10, a width of 3
    // starts at 9 and covers 9 to 11, a width of 2 covers 9 and 10. tilePos and constructData must
    // be set before the tiles are coloured, which reads both.
    tilePos = {centre.x - data.width / 2, centre.y - data.height / 2, 0};
    if (createMap) createMap->transform()->SetPosition(CornerWorld(tilePos));
    CreateCheck(data.width, data.height);
    Refresh_CheckColor();
    isCheck = true;
    SetModes(true);
    VelkResFrame::UIMgr::GetUI<UIMain_Island>().SetActive(false);
    VelkResFrame::UIMgr::CloseUI<UIJoystick>();
    MakeGhost();
}

void MapCreateControl::MoveCreateTo(Vector3Int corner) {
    corner.z = 0;
    // A held finger calls this on every update, so nothing is recoloured until it reaches another
    // cell.
    if (corner == tilePos) return;
    tilePos = corner;
    if (createMap) createMap->transform()->SetPosition(CornerWorld(tilePos));
    Refresh_CheckColor();
}

bool MapCreateControl::ConfirmCreateObj() {
    // Validity is tested at the moment of building, not taken from the last recolouring.
    if (!constructData || !PD_IsCanCreate()) return false;
    auto* construct = MapConstructControl::Instance();
    if (!construct) return false;
    return construct->CreateNewObj({tilePos.x, tilePos.y, 0}, *constructData) != nullptr;
}

// Proposes the next footprint by repeating the step between the last two. The first call has no
// step yet, so it just remembers the position and recolours in place. With a width of 2, calls at
// (0, 0) and then (2, 0) move the footprint on to (4, 0), and the next call there gives (6, 0).
void MapCreateControl::RefreshCreatePos() {
    if (createIndex == 0) {
        lastCreatePos1 = tilePos;
        createIndex = 1;
        Refresh_CheckColor();
        return;
    }
    if (createIndex == 1) {
        lastCreatePos2 = tilePos;
    } else {
        // From the third call on, the older position drops out and the pair moves along by one.
        lastCreatePos1 = lastCreatePos2;
        lastCreatePos2 = tilePos;
    }
    const int w = constructData ? constructData->width : 1;
    const int h = constructData ? constructData->height : 1;
    const Vector3Int d = lastCreatePos2 - lastCreatePos1;
    // A step of more than two footprints counts as a jump and shrinks to one footprint in the same
    // direction. For a width of 2, a step of 4 is kept, leaving a gap as before, while a step of
    // 10 becomes 2. Equal positions give 0 and the footprint stays.
    const int sx = d.x > 2 * w ? w : (d.x < -2 * w ? -w : d.x);
    const int sy = d.y > 2 * h ? h : (d.y < -2 * h ? -h : d.y);
    tilePos = {lastCreatePos2.x + sx, lastCreatePos2.y + sy, 2 * lastCreatePos2.z - lastCreatePos1.z};
    if (createMap) createMap->transform()->SetPosition(CornerWorld(tilePos));
    ++createIndex;
    Refresh_CheckColor();
}

void MapCreateControl::ExitCreate() {
    if (createingObj) engine::Destroy(createingObj.Get());
    createingObj = {};
    HideChecks();
    // This flag is what ends placement: constructData keeps the last row, so its being set doesn't
    // mean the mode is on.
    isCheck = false;
    SetModes(false);
    VelkResFrame::UIMgr::GetUI<UIMain_Island>().SetActive(true);
    VelkResFrame::UIMgr::OpenUI<UIJoystick>();
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_Out);
}

// ---- edit ----

std::vector<BaseMapObj*> MapCreateControl::EditObjs() const {
    std::vector<BaseMapObj*> out;
    // Handles whose object is gone are skipped, so callers may use the returned pointers without
    // null checks, but shouldn't keep them beyond the call.
    for (const auto& obj : editObjs)
        if (obj) out.push_back(obj.Get());
    return out;
}

void MapCreateControl::EnterEdit() {
    isEdit = true;
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_In);
    SetModes(true);
    // Kept for EditTap, MoveEditTo and EditUp, which tell the window about the selection; they do
    // without it while it is null.
    uIEdit = &VelkResFrame::UIMgr::OpenUI<UIEdit>();
    VelkResFrame::UIMgr::CloseUI<UIMain_Island>();
    VelkResFrame::UIMgr::CloseUI<UIJoystick>();
}

void MapCreateControl::ExitEdit() {
    // Comes first, so a selection still being moved is either stored or put back before the mode
    // ends.
    EditUp();
    HideChecks();
    isEdit = false;
    SetModes(false);
    VelkResFrame::UIMgr::OpenUI<UIMain_Island>();
    VelkResFrame::UIMgr::OpenUI<UIJoystick>();
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_Out);
}

void MapCreateControl::EditTap(Vector3Int axis, BaseMapObj* animal) {
    // A tap with a selection just drops it; picking the next object takes another tap.
    if (!EditObjs().empty()) {
        EditUp();
        return;
    }
    BaseMapObj* picked = nullptr;
    if (auto* construct = MapConstructControl::Instance())
        picked = construct->GetMapObj(axis.x + width / 2, axis.y + height / 2);
    if (picked) {
        engine::Log::Info("点击到editObj");
    } else if (animal) {
        engine::Log::Info("点击到 ray editObj");
        picked = animal;
        // Has to precede CreateCheck, which reads the animal's TileCallPos for the footprint.
        picked->RefreshAnimalPoint();
    }
    if (!picked) return;
    editObjs = {engine::Handle<BaseMapObj>(picked)};
    CreateCheck(EditObjs());
    // Needs the editMinTilePos that CreateCheck has just set. Tapping (6, 4) on an object with
    // corner (5, 4) gives (-1, 0).
    tileOffsetPos = editMinTilePos - axis;
    Refresh_CheckColor_Edit(EditObjs());
    if (uIEdit) uIEdit->SetObj(picked->Key() != kStartBuildingKey);
}

// Moves just the look of the selection. TileCallPos must stay at the old corner until EditUp,
// which needs it both to work out the target and to put the object back.
void MapCreateControl::MoveEditTo(Vector3Int corner) {
    corner.z = editMinTilePos.z;
    if (corner == editMinTilePos) return;
    editMinTilePos = corner;
    if (uIEdit) uIEdit->SetMove();
    for (BaseMapObj* obj : EditObjs()) {
        const Vector3Int c = obj->TileCallPos() - editDefTilePos + editMinTilePos;
        // SetPos takes the centre of the footprint: a 2 × 1 object with corner (7, 3) goes to
        // (7.5, 3).
        obj->SetPos(UtilsIsland::AxisToWorld(
            Vector2{c.x + obj->TileWidth() * 0.5f - 0.5f, c.y + obj->TileHeight() * 0.5f - 0.5f}));
    }
    if (createMap) createMap->transform()->SetPosition(CornerWorld(editMinTilePos));
    Refresh_CheckColor_Edit(EditObjs());
}

void MapCreateControl::EditUp() {
    HideChecks();
    const std::vector<BaseMapObj*> objs = EditObjs();
    if (objs.empty()) return;
    if (PD_IsCanCreate_Edit(objs)) {
        engine::Log::Info("放置成功");
        std::vector<Vector3Int> moved;
        // Targets are all worked out before ChangedTilePos runs, while TileCallPos still holds the
        // old corners.
        for (BaseMapObj* obj : objs) moved.push_back(obj->TileCallPos() - editDefTilePos + editMinTilePos);
        // Two phases: every old cell is freed before any new one is claimed.
        if (auto* construct = MapConstructControl::Instance()) construct->ChangedTilePos(objs, moved);
    } else {
        // TileCallPos wasn't touched by the drag, so it leads back to the starting place.
        for (BaseMapObj* obj : objs) {
            const Vector3Int c = obj->TileCallPos();
            obj->SetPos(UtilsIsland::AxisToWorld(
                Vector2{c.x + obj->TileWidth() * 0.5f - 0.5f, c.y + obj->TileHeight() * 0.5f - 0.5f}));
        }
        engine::Log::Info("放置失败");
    }
    editObjs.clear();
    if (uIEdit) uIEdit->SetObj(false);
}

void MapCreateControl::Group(int groupType) {
    engine::Log::Info("groupType:", groupType);
    std::vector<BaseMapObj*> objs = EditObjs();
    // Starts again from the first object, so changing from a row to a column replaces the group,
    // and type 0 goes back to a single object.
    if (!objs.empty()) objs.resize(1);
    if (!objs.empty() && groupType != 0) {
        BaseMapObj* first = objs.front();
        auto* construct = MapConstructControl::Instance();
        const Vector3Int a = first->TileCallPos();
        const int cx = a.x + width / 2, cy = a.y + height / 2;
        const bool alongX = groupType == 1;
        // Steps by the object's own size, from corner to corner. For a width of 2 at index 4 the
        // walk looks at 2, 0 and then stops below 0, and the other way at 6, 8 and so on.
        const int step = alongX ? first->TileWidth() : first->TileHeight();
        auto walk = [&](int from, int dir) {
            for (int i = from;; i += dir * step) {
                const int x = alongX ? i : cx, y = alongX ? cy : i;
                if (x < 0 || y < 0 || x >= width || y >= height || !construct) break;
                BaseMapObj* obj = construct->GetMapObj(x, y);
                // The first gap or different key ends the walk, so equal objects beyond it stay
                // out.
                if (!obj || obj->Key() != first->Key()) break;
                if (std::find(objs.begin(), objs.end(), obj) == objs.end()) objs.push_back(obj);
            }
        };
        const int c = alongX ? cx : cy;
        walk(c - step, -1);
        walk(c + step, 1);
    }
    editObjs.clear();
    for (BaseMapObj* obj : objs) editObjs.emplace_back(obj);
    engine::Log::Info("editObjs.count:", objs.size());
    CreateCheck(objs);
    // Uses the same list as CreateCheck, so tile numbers and cells agree.
    Refresh_CheckColor_Edit(objs);
}

bool MapCreateControl::Remove() {
    const std::vector<BaseMapObj*> objs = EditObjs();
    if (objs.empty()) return false;
    // Goods in a warehouse would be lost with it (the backpack may not hold them): refuse and
    // keep the selection.
    if (!WarehouseObj::PD_CanRemove(objs)) return false;
    HideChecks();
    if (auto* construct = MapConstructControl::Instance()) construct->RemoveObj(objs);
    editObjs.clear();
    return true;
}

// ---- touches ----

void MapCreateControl::Update() {
    // Outside both modes touches are left alone here.
    if (isCheck || isEdit) Pointer();
}

void MapCreateControl::Pointer() {
    // One finger, or the mouse on desktop.
    bool began = false, held = false, ended = false;
    Vector2 screen;
    // Touch wins over the mouse, so the mouse is not read while a finger is down.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        screen = t.position;
        began = t.phase == engine::TouchPhase::Began;
        ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        held = !began && !ended;
    } else {
        const Vector3 m = engine::Input::mousePosition();
        screen = {m.x, m.y};
        began = engine::Input::GetMouseButtonDown(0);
        ended = engine::Input::GetMouseButtonUp(0);
        held = !began && !ended && engine::Input::GetMouseButton(0);
    }
    if (!began && !held && !ended) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const Vector3Int axis = UtilsIsland::WorldToAxis(Vector2{world.x, world.y});
    // Looks for the collider on the "Create" object itself; one on a child doesn't count.
    const auto onFootprint = [&] {
        for (auto* collider : engine::Physics2D::OverlapPointAll({world.x, world.y}))
            if (collider->gameObject() == createMap.Get()) return true;
        return false;
    };
    if (began) {
        pressed = true;
        isClickUI = Common::Utils::IsPointerOverUI(screen);
        isClickCheckTile = false;
        // pressed stays set here, so the rest of this press is ignored until its release, even if
        // the finger slides off the UI.
        if (isClickUI) return;
        const Vector3 vp = camera->ScreenToViewportPoint({screen.x, screen.y, 0.0f});
        downPos = {vp.x, vp.y};
        // In edit mode a hit also needs a live selection, since there would be nothing to drag.
        if (onFootprint() && (isCheck || !EditObjs().empty())) {
            isClickCheckTile = true;
            // Remembers where the footprint was grabbed, so it doesn't jump to the finger: a
            // corner at (5, 4) pressed at (6, 4) gives (-1, 0), and a finger at (8, 4) then puts
            // the corner at (7, 4).
            tileOffsetPos = (isCheck ? tilePos : editMinTilePos) - axis;
        }
        SetCamera(true, isClickCheckTile);
        return;
    }
    // A hold or release whose start wasn't seen here, such as a button already down when the mode
    // began, does nothing.
    if (!pressed || isClickUI) {
        if (ended) pressed = false;
        return;
    }
    if (held && isClickCheckTile) {
        if (isCheck)
            MoveCreateTo(axis + tileOffsetPos);
        else
            MoveEditTo(axis + tileOffsetPos);
        return;
    }
    if (ended) {
        pressed = false;
        const Vector3 vp = camera->ScreenToViewportPoint({screen.x, screen.y, 0.0f});
        // Measured in viewport units from press to release, so the screen's resolution doesn't
        // matter: 0.04 in x alone is a tap, 0.04 in both x and y is about 0.057 and is not.
        const float moved = std::hypot(vp.x - downPos.x, vp.y - downPos.y);
        if (isEdit && moved <= kTapSlop) {
            // A tap on the footprint itself keeps the selection; one beside it drops it.
            if (!EditObjs().empty() && !isClickCheckTile) {
                EditUp();
            } else if (EditObjs().empty()) {
                BaseMapObj* animal = nullptr;
                // Animals are found by collider, and the search ends at the first tagged one that
                // has a BaseMapObj on it or above it.
                for (auto* collider : engine::Physics2D::OverlapPointAll({world.x, world.y}))
                    if (collider->gameObject()->CompareTag("Product_Animal"))
                        if ((animal = collider->gameObject()->GetComponentInParent<BaseMapObj>())) break;
                EditTap(axis, animal);
            }
        }
        // Cleared last, because the tap test above still needs to know where the press began.
        isClickCheckTile = false;
        SetCamera(true, false);
    }
}

}  // namespace Island
