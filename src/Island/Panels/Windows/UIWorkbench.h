#pragma once
// The workbench's panel: one card per tool of the tool table, the selected tool's materials in
// four slots, and Make, which takes the materials and starts a one-tool job on the building.
// While the building works or holds a finished tool the panel shows that tool to collect
// instead; collecting also records that the player owns the kind.
//
//   UIMgr::GetUI<UIWorkbench>().Open(workbenchObj);
//
// The materials leave the backpack and the job is stored in one store transaction. The cards and
// the selected tool survive closing.
//
// Template "UIIsland/UIWorkbench": the cards "Root/Content/Scroll/Layout/ToolItem" (template,
// with "Icon", "NameText", "Select"), the make panel "Root/Content/MakePanel" (tool "Obj/Icon",
// slots "Material/Layout/Item (0…3)", "MakeBt"), the collect panel "Root/GetPanel" ("Obj/Icon",
// "Obj/Count", "GetMakeBt"), close "Root/Top/CloseBt".
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/Common/UIText.h"
#include "src/Island/Panels/Windows/MaterialItem.h"
#include "src/Island/Panels/Windows/ToolItem.h"
#include "src/Island/World/Data/TBL_Tool.h"
#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

class BaseMakeObj;
class BpItem;
class WorkbenchObj;

class UIWorkbench final : public VelkResFrame::UIBase_Size {
public:
    using RowPtr = ToolItem::RowPtr;
    static constexpr int kMaterialSlots = 4;
    static constexpr const char* kMissingMaterials = "缺少材料";

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    void Open(WorkbenchObj* building);

    /// Takes one tool's materials from what the backpack holds now and starts its job on
    /// `building`, all in one store transaction. False (nothing taken) when a material is short
    /// or the row lists materials and counts of different lengths.
    static bool QueueJob(BaseMakeObj& building, const TBL_ToolData& row);

    void OnInit() override;
    void ClickList(const RowPtr& data, ToolItem* tool);
    void Refresh();
    void RefreshMakeBt();
    void MakeClick();
    void GetMakeClick();
    void ObjClick();
    /// Writes held − needCount; 0 or less removes the stack.
    static void SubBpItem(int bpType, int64_t needCount);
    // A job always makes one tool: the count buttons do nothing.
    void Add() {}
    void Sub() {}
    void AddRedouble() {}
    void SubRedouble() {}

    [[nodiscard]] WorkbenchObj* Building() const { return workbenchObj; }
    [[nodiscard]] const RowPtr& CurData() const { return curData; }
    [[nodiscard]] const std::vector<std::unique_ptr<ToolItem>>& ToolItems() const { return toolItems; }
    [[nodiscard]] const std::vector<MaterialItem>& MaterialItems() const { return materialItems; }

protected:
    void OnShow() override;

private:
    engine::Handle<engine::Image> icon;
    std::vector<MaterialItem> materialItems;
    std::vector<BpItem*> bpItems;  // stays empty: the template's grid is not used
    std::vector<std::unique_ptr<ToolItem>> toolItems;
    ToolItem* last_tool = nullptr;
    std::vector<RowPtr> allData;
    RowPtr curData;
    WorkbenchObj* workbenchObj = nullptr;
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::GameObject> getPanel;
    engine::Handle<engine::Image> getIcon;
    engine::Handle<Common::UIText> getCountText;
};

}  // namespace Island
