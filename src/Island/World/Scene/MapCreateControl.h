#pragma once
// Placement and editing of island objects on the grid.
//
// Placement (EnterCreate … ExitCreate): a half-transparent, inert copy of the row's object (the
// ghost) and a field of check tiles ("Check_1", green or red per cell) stand at a footprint the
// player drags; ConfirmCreateObj builds there when every cell is valid, and RefreshCreatePos
// proposes the next footprint so rows of objects go down quickly.
// Edit (EnterEdit … ExitEdit): a tap selects an object (animals by their tagged collider), Group
// widens the selection to a row or column of equal objects, a drag on the footprint moves it,
// the next tap drops it (moved when valid, otherwise put back), Remove takes it away.
//
// A cell is valid when it is on the grid, land, free (or held by the selection itself) and, for a
// coast row, on the coast. Both modes broadcast MapEdit_In / MapEdit_Out, hand one-finger drags
// to the camera, switch the joystick off and swap the main bar for the mode's bar.
//
// Lives on the island root with MapConstructControl and MapGroundControl; the "Create" child with
// its polygon collider is made by Init when the scene has none. Main thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/util/MathTypes.h"
#include "src/Island/World/Data/TBL_Construct.h"

namespace engine {
class PolygonCollider2D;
class Template;
}  // namespace engine

namespace Island {

class BaseMapObj;
class UIEdit;

class MapCreateControl final : public engine::ComponentT<MapCreateControl> {
public:
    static constexpr std::string_view kTypeName = "MapCreateControl";
    static constexpr int kStartBuildingKey = 1002;
    /// Viewport distance a press may travel and still count as a tap.
    static constexpr float kTapSlop = 0.05f;

    MapCreateControl() = default;
    MapCreateControl(const MapCreateControl& other) : ComponentT(other) {}
    ~MapCreateControl() override;

    [[nodiscard]] static MapCreateControl* Instance() { return instance; }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    [[nodiscard]] int InitCount() const { return initCount; }

    void EnterCreate(const TBL_ConstructData& data);
    /// Builds the row at the footprint when it is valid; stays in placement either way.
    bool ConfirmCreateObj();
    void RefreshCreatePos();
    void ExitCreate();
    [[nodiscard]] bool PD_IsCanCreate() const;
    /// Moves the placement footprint's corner (axis) there, as a drag does.
    void MoveCreateTo(engine::Vector3Int corner);

    void EnterEdit();
    void ExitEdit();
    /// Removes the selection; false (a toast, the selection kept) while a selected warehouse
    /// holds goods.
    bool Remove();
    void Group(int groupType);
    /// A tap on the axis cell `axis` in edit mode: drops a selection, or selects what stands there
    /// (`animal` is the animal under the finger, for cells the occupancy grid doesn't hold).
    void EditTap(engine::Vector3Int axis, BaseMapObj* animal = nullptr);
    /// Drags the selection's corner (axis) there.
    void MoveEditTo(engine::Vector3Int corner);
    void EditUp();
    [[nodiscard]] bool PD_IsCanCreate_Edit(const std::vector<BaseMapObj*>& objs) const;

    void CreateCheck(const std::vector<BaseMapObj*>& objs);
    void CreateCheck(int tileWidth, int tileHeight);
    void Refresh_CheckColor();
    void Refresh_CheckColor_Edit(const std::vector<BaseMapObj*>& objs);

    /// Whether the axis cell is valid for the row (`selection` may hold it).
    [[nodiscard]] bool IsCellValid(engine::Vector3Int axis, const TBL_ConstructData* row,
                                   const std::vector<BaseMapObj*>& selection) const;
    /// The check tiles shown now, in footprint order; true for green.
    [[nodiscard]] std::vector<bool> CheckColors() const;
    [[nodiscard]] std::vector<BaseMapObj*> EditObjs() const;

    engine::Handle<engine::GameObject> createMap;
    engine::Handle<engine::PolygonCollider2D> polygon2d;
    std::vector<engine::Handle<engine::GameObject>> createChecks;
    bool isClickUI = false;
    bool isClickCheckTile = false;
    engine::Vector3Int lastCreatePos1;
    engine::Vector3Int lastCreatePos2;
    int createIndex = 0;
    engine::Vector3Int tilePos;
    engine::Vector3Int editDefTilePos;
    engine::Vector3Int editMinTilePos;
    bool isCheck = false;
    bool isEdit = false;
    UIEdit* uIEdit = nullptr;
    std::vector<engine::Handle<BaseMapObj>> editObjs;
    engine::Vector3Int tileOffsetPos;
    engine::Vector2 downPos;
    std::optional<TBL_ConstructData> constructData;
    int width = 0;
    int height = 0;
    engine::Handle<engine::GameObject> createingObj;

private:
    void SetModes(bool on);
    void ShowChecks(size_t count);
    void HideChecks();
    void PlaceCheck(size_t k, engine::Vector3Int offset);
    void ColourCheck(size_t k, bool valid);
    void MakeGhost();
    [[nodiscard]] engine::Vector3 CornerWorld(engine::Vector3Int corner) const;
    /// The footprint cells of the selection at its stored corners, object by object.
    [[nodiscard]] std::vector<engine::Vector3Int> SelectionCells(const std::vector<BaseMapObj*>& objs) const;
    void Pointer();

    static inline MapCreateControl* instance = nullptr;
    std::shared_ptr<engine::Template> checkTemplate;
    size_t shownChecks = 0;
    int initCount = 0;
    bool pressed = false;
};

}  // namespace Island
