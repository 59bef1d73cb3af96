/*
 * Keeps a window of map pieces loaded around the camera and turns presses on level buttons into
 * clicks. Start settles the scene values and the level count, then goes to the player's level.
 * From then on LevelMapCamMove calls CamMove with the camera position, CamMove picks the nearest
 * piece, and RefreshMap rebuilds the window when that piece has changed. curMapNum is the wanted
 * centre and lastMapNum the one last built for. Update feeds PointerDown and PointerUp, which
 * share the pressed button and the positions noted at the press.
 */
#include "src/App/LevelMap/LevelMapControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "src/App/GamePrefs.h"
#include "src/App/LevelMap/LevelBt.h"
#include "src/App/LevelMap/LevelMapCamMove.h"
#include "src/App/LevelMap/LevelMapItem.h"
#include "src/App/LevelMap/LevelMapModel.h"
#include "src/App/LevelMap/MyCameraMove.h"
#include "src/App/LevelMap/TBL_LevelMap.h"
#include "src/Common/CameraMgr.h"
#include "src/Common/SortData.h"
#include "src/Common/Utils.h"

namespace LevelMap {
namespace {

engine::Handle<LevelMapControl> g_instance;
// The camera fit keeps one piece across and five pieces along the map.
constexpr float kFitPieces = 5.0f;

engine::Vector2 Centre2(const LevelMapItem* item) {
    const engine::Vector3 p = item->transform()->position();
    return {p.x, p.y};
}

}  // namespace

LevelMapControl* LevelMapControl::Instance() {
    return g_instance.Get();
}

void LevelMapControl::Awake() {
    g_instance = this;
}

// Centres the window on cur and shifts it at either end so that it stays full. With showCount 5
// and maxNum 300, cur 10 gives 8 to 12, cur 1 gives 1 to 5, and cur 300 gives 296 to 300. With
// maxNum 3, cur 2 gives 1 to 3. A maxNum of 0 means no upper end. An even count shows one piece
// fewer after cur: count 4 at cur 10 gives 8 to 11.
MapWindow LevelMapControl::GetWindow(int cur, int showCount, int maxNum) {
    const int count = std::max(1, showCount);
    const int h = count / 2;
    int first = std::max(1, cur - h);
    const int wantedLast = cur + h;
    if (maxNum > 0 && wantedLast > maxNum) first = maxNum - count + 1;
    // Fewer pieces than the window holds: show those that exist, never a piece 0.
    first = std::max(1, first);
    int last = first + count - 1;
    if (maxNum > 0) last = std::min(last, maxNum);
    return {first, last};
}

void LevelMapControl::ValidateSceneValues() {
    // Equal bounds are fine: the loop then repeats a single row.
    if (loopMap && loopMaxMap < loopMinMap) {
        engine::Log::Error("LevelMapControl: loop rows ", loopMinMap, " to ", loopMaxMap,
                           " hold no piece; the map does not loop");
        loopMap = false;
    }
    if (mapShowCount < 1) {
        engine::Log::Error("LevelMapControl: mapShowCount ", mapShowCount, " shows no piece; using 3");
        mapShowCount = 3;
    }
}

// Piece numbers keep growing on a looping map while table rows repeat, so many pieces can share a
// row. The row picks the template; the piece number identifies the piece.
int LevelMapControl::LoopRow(int mapNum) const {
    return loopMap ? TBL_LevelMap::LoopMapNum(mapNum, loopStart, loopMinMap, loopMaxMap) : mapNum;
}

void LevelMapControl::Start() {
    // Comes first because the level count and the window below are computed from these values.
    ValidateSceneValues();
    levelMapItems.clear();
    numDic.clear();
    // Loaded before ToLevel creates the first pieces, so GetNumSprite can already serve their
    // buttons.
    for (char c = '0'; c <= '9'; ++c) {
        numDic[c] = LevelMapModel::LoadSpriteWithAtlas(LevelMapModel::atlasName, LevelMapModel::atlasBt,
                                                       std::string(LevelMapModel::levelNumBt) + c);
    }
    auto& table = TBL_LevelMap::Instance();
    if (loopMap && loopMapMaxNum > 0) {
        const int total =
            table.GetLoopMapStartLevelNum(loopMapMaxNum, loopStart, loopMinMap, loopMaxMap).endLevel;
        // A loop with a fixed number of pieces cannot offer levels past its last piece: if that
        // piece ends at level 240, a maxLevel of 300 becomes 240.
        maxLevel = std::min(maxLevel, total);
    }
    if (maxLevel < 1) {
        engine::Log::Error("LevelMapControl: the map offers no level (maxLevel ", maxLevel, "); using 1");
        maxLevel = 1;
    }
    // Replaces the default count in GamePrefs before the first move and before initCallback runs.
    App::GamePrefs::Instance().maxLevel = maxLevel;
    ToLevel(LevelMapModel::Instance().CurLevel() + 1, false);
    if (initCallback) initCallback();
}

int LevelMapControl::GetMapNum(int level) {
    return TBL_LevelMap::Instance().GetMapNum(level, loopMap, loopStart, loopMinMap, loopMaxMap);
}

void LevelMapControl::ToLevel(int level, bool anim) {
    level = std::min(level, LevelMapModel::Instance().MaxLevel());
    if (level < 0) level = 1;
    curMapNum = GetMapNum(level);
    mapMaxNum = loopMap ? loopMapMaxNum : TBL_LevelMap::Instance().GetMaxMapNum();
    // Must come before GetLevelBt, which searches loaded pieces and would miss a button whose
    // piece is not there yet. If no button has this level, the camera stays where it is.
    RefreshMap();
    if (LevelBt* bt = GetLevelBt(level)) {
        const engine::Vector3 p = bt->transform()->position();
        if (auto* cam = LevelMapCamMove::Instance()) {
            if (isHorizontal)
                cam->InitX(p.x, anim);
            else
                cam->InitY(p.y, anim);
        }
    }
}

LevelMapItem* LevelMapControl::Loaded(int n) const {
    for (LevelMapItem* item : levelMapItems)
        if (item->MapNum() == n) return item;
    return nullptr;
}

void LevelMapControl::RefreshMap() {
    // CamMove comes here every frame, so this check keeps the rebuild to the frames in which the
    // centre piece changes.
    if (curMapNum == lastMapNum) return;
    lastMapNum = curMapNum;
    // An endless looping map has no last piece.
    const int maxNum = (loopMap && (endless || loopMapMaxNum <= 0)) ? 0 : mapMaxNum;
    // GetWindow reads 0 as "no end", so a map that does not loop passes at least 1, even with an
    // empty table.
    const MapWindow window = GetWindow(curMapNum, mapShowCount, loopMap ? maxNum : std::max(mapMaxNum, 1));

    std::vector<LevelMapItem*> kept;
    for (LevelMapItem* item : levelMapItems) {
        if (item->MapNum() < window.first || item->MapNum() > window.last)
            item->Close();
        else
            kept.push_back(item);
    }
    // Closed pieces leave the list before new ones are made; otherwise Loaded could return one and
    // CreatePiece would link a road to it.
    levelMapItems = std::move(kept);

    for (int n = window.first; n <= window.last; ++n)
        if (!Loaded(n)) CreatePiece(n);

    // New pieces are appended, so scrolling back can leave the order 4, 5, 3; sorting by piece
    // number puts them in sequence again.
    std::vector<Common::SortData> order;
    order.reserve(levelMapItems.size());
    for (LevelMapItem* item : levelMapItems) order.emplace_back(item, static_cast<float>(item->MapNum()));
    Common::Utils::Sort(order);
    levelMapItems.clear();
    for (auto& entry : order) levelMapItems.push_back(std::any_cast<LevelMapItem*>(entry.obj));

    RefreshCamBounds();
}

// Builds piece n: loads the template of its row, places it along the map, gives it its first level
// and joins its road to the loaded neighbours.
void LevelMapControl::CreatePiece(int n) {
    const int row = LoopRow(n);
    const std::string name = std::string(LevelMapModel::levelItem) + std::to_string(row);
    auto prefab = LevelMapModel::LoadAb(
        isHorizontal ? LevelMapModel::prefabsNameHorizontal : LevelMapModel::prefabsNameVertical, name);
    // Without a template the window keeps a gap at n. lastMapNum is already set, so the next
    // attempt comes when the centre piece changes.
    if (!prefab) {
        engine::Log::Error("LevelMapControl: no piece template ", name);
        return;
    }
    engine::GameObject* go = prefab->Instantiate(transform());
    if (!go) return;
    auto* item = go->AddComponent<LevelMapItem>();

    auto& table = TBL_LevelMap::Instance();
    float x = 0.0f;
    float y = 0.0f;
    int startLevel = 1;
    if (loopMap) {
        // Asked with the piece number, not the row: a repeated row has a different position and
        // first level each time it appears.
        const LoopMapStart start = table.GetLoopMapStartLevelNum(n, loopStart, loopMinMap, loopMaxMap);
        x = start.x;
        y = start.y;
        startLevel = start.startLevel;
    } else {
        // A piece without a table row stays at the map's origin.
        if (auto data = table.GetData(n)) {
            x = static_cast<float>(data->MapPosX);
            y = static_cast<float>(data->MapPosY);
        }
        startLevel = table.GetMapStartLevelNum(n);
    }
    go->transform()->SetLocalPosition(isHorizontal ? engine::Vector3{x, 0.0f, 0.0f}
                                                   : engine::Vector3{0.0f, y, 0.0f});
    item->Init(n, startLevel);
    levelMapItems.push_back(item);

    // Roads are joined on both sides because pieces appear in either direction. When piece 3 is
    // made while 4 is loaded, the second test draws the road from 3 to 4. A piece without buttons
    // has no first button to lead to, hence the checks.
    if (LevelMapItem* before = Loaded(n - 1); before && !item->LevelBts().empty())
        before->SetUpLastMapBt(item->GetFirstBtPos());
    if (LevelMapItem* after = Loaded(n + 1); after && !after->LevelBts().empty())
        item->SetUpLastMapBt(after->GetFirstBtPos());
    if (!isSetCamSize) SetCamSize(item);
    if (mapRefreshCallback) mapRefreshCallback(n);
}

void LevelMapControl::SetCamSize(const LevelMapItem* item) {
    const engine::Vector2 s = item->GetMapSrSize();
    // Leaves the flag unset for a piece without a size, so the next piece created can still fit
    // the camera.
    if (s.x <= 0.0f || s.y <= 0.0f) return;
    isSetCamSize = true;
    if (auto* fit = Common::CameraMgr::Instance()) {
        // A vertical piece 10 wide and 8 high gives bounds of 10 by 40.
        fit->SetBounds(isHorizontal ? engine::Vector3{kFitPieces * s.y, s.y, 0.0f}
                                    : engine::Vector3{s.x, kFitPieces * s.y, 0.0f});
    }
}

void LevelMapControl::RefreshCamBounds() {
    if (levelMapItems.empty()) return;
    engine::Vector2 mn = Centre2(levelMapItems.front());
    engine::Vector2 mx{0.0f, 0.0f};
    engine::Vector2 total{0.0f, 0.0f};
    for (const LevelMapItem* item : levelMapItems) {
        const engine::Vector2 p = Centre2(item);
        const engine::Vector2 s = item->GetMapSrSize();
        mn = {std::min(mn.x, p.x - s.x / 2.0f), std::min(mn.y, p.y - s.y / 2.0f)};
        mx = {std::max(mx.x, p.x + s.x / 2.0f), std::max(mx.y, p.y + s.y / 2.0f)};
        total = total + s;
    }
    if (auto* cam = MyCameraMove::Instance()) {
        // The centre is the middle between the outer edges and the extents are half sizes. Three
        // pieces 8 long, centred at 8, 16 and 24 along the map, reach from 4 to 28: centre 16,
        // extent 12.
        cam->Bounds.center = {(mn.x + mx.x) / 2.0f, (mn.y + mx.y) / 2.0f, 0.0f};
        cam->Bounds.extents = {total.x / 2.0f, total.y / 2.0f, 0.0f};
    }
}

// Searches the loaded pieces, so a level outside the window gives null.
LevelBt* LevelMapControl::GetLevelBt(int level) const {
    for (const LevelMapItem* item : levelMapItems)
        for (LevelBt* bt : item->LevelBts())
            if (bt->Level() == level) return bt;
    return nullptr;
}

// Compares distances along the map's direction. With pieces at 8, 16 and 24 and the camera at 19,
// the distances are 11, 3 and 5, so the middle piece becomes the centre. On a tie the earlier one
// in the list wins.
void LevelMapControl::CamMove(engine::Vector3 camPos) {
    const float cam = isHorizontal ? camPos.x : camPos.y;
    float best = std::numeric_limits<float>::infinity();
    int nearest = curMapNum;
    for (const LevelMapItem* item : levelMapItems) {
        const engine::Vector3 p = item->transform()->position();
        const float d = std::fabs((isHorizontal ? p.x : p.y) - cam);
        if (d < best) {
            best = d;
            nearest = item->MapNum();
        }
    }
    curMapNum = nearest;
    // Called after the loop has ended, since it replaces the list the loop walks through.
    RefreshMap();
}

// The result can be null, either for a character without an entry or for a sprite that did not
// load, so callers test it.
std::shared_ptr<engine::Sprite> LevelMapControl::GetNumSprite(char digit) const {
    auto it = numDic.find(digit);
    return it == numDic.end() ? nullptr : it->second;
}

engine::Vector3 LevelMapControl::WorldPoint(engine::Vector2 screen) const {
    const MyCameraMove* move = MyCameraMove::Instance();
    // Takes the mover's camera if it has one, else the main camera. CameraPos and ButtonAt choose
    // the same way and must keep doing so, because PointerUp combines their results.
    engine::Camera* cam = move && move->cam ? move->cam.Get() : engine::Camera::main();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3{};
}

engine::Vector2 LevelMapControl::CameraPos() const {
    const MyCameraMove* move = MyCameraMove::Instance();
    engine::Camera* cam = move && move->cam ? move->cam.Get() : engine::Camera::main();
    if (!cam) return {};
    const engine::Vector3 p = cam->transform()->position();
    return {p.x, p.y};
}

LevelBt* LevelMapControl::ButtonAt(engine::Vector2 screen) const {
    const MyCameraMove* move = MyCameraMove::Instance();
    engine::Camera* cam = move && move->cam ? move->cam.Get() : engine::Camera::main();
    if (!cam) return nullptr;
    const engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
    // Walks through all hits, so a collider without a button does not hide a button behind it. The
    // search goes up through the parents, so the collider may sit on a child of the button.
    for (const auto& hit : engine::Physics2D::GetRayIntersectionAll(ray.origin, ray.direction)) {
        if (!hit.collider) continue;
        if (auto* bt = hit.collider->gameObject()->GetComponentInParent<LevelBt>()) return bt;
    }
    return nullptr;
}

void LevelMapControl::PointerDown(engine::Vector2 screen) {
    // A press that starts over the UI picks no button, so its release does not count as a level
    // click.
    if (Common::Utils::IsPointerOverUI(screen)) return;
    const engine::Vector3 w = WorldPoint(screen);
    btDownPos = {w.x, w.y};
    btDownCamPos = CameraPos();
    curClickBt = ButtonAt(screen);
    if (auto* bt = curClickBt.Get()) bt->Down();
}

void LevelMapControl::PointerUp(engine::Vector2 screen) {
    LevelBt* bt = curClickBt.Get();
    // Cleared before the click callback runs, so the press is already finished if the callback
    // changes the map.
    curClickBt.Reset();
    if (!bt) return;
    bt->Up();
    // The camera follows a dragging finger, so the world point under it hardly changes: take out
    // the camera's own movement to measure how far the finger went.
    const engine::Vector3 w = WorldPoint(screen);
    const engine::Vector2 camMoved = CameraPos() - btDownCamPos;
    // If the camera moved by -2 while the world point under the finger stayed at 5, dx is 5 + 2 -
    // 5 = 2: the finger dragged by 2 units.
    const float dx = w.x - camMoved.x - btDownPos.x;
    const float dy = w.y - camMoved.y - btDownPos.y;
    const bool still = std::fabs(dx) < kTapSlop && std::fabs(dy) < kTapSlop;
    // With PassLevel 4, levels 1 to 5 can be opened. Locked buttons still play the press
    // animation.
    const bool open = bt->Level() <= App::GamePrefs::Instance().PassLevel() + 1;
    // Looks the button up again at the release point, so the finger must come up on the button it
    // went down on.
    if (open && still && ButtonAt(screen) == bt && mapItemClickCallback) mapItemClickCallback(bt->Level());
}

void LevelMapControl::Update() {
    const bool touching = engine::Input::touchCount() > 0;
    const engine::Touch t = touching ? engine::Input::GetTouch(0) : engine::Touch{};
    const engine::Vector3 m = engine::Input::mousePosition();
    // Mouse and touch merge into one flag, so a touch that is also reported as a mouse button
    // still presses once per frame.
    const bool down =
        engine::Input::GetMouseButtonDown(0) || (touching && t.phase == engine::TouchPhase::Began);
    const bool up =
        engine::Input::GetMouseButtonUp(0) ||
        (touching && (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled));
    const engine::Vector2 at = touching ? t.position : engine::Vector2{m.x, m.y};
    // The press is handled first, so a press and release within one frame still make a complete
    // tap.
    if (down) PointerDown(at);
    if (up && curClickBt) PointerUp(at);
}

}  // namespace LevelMap
