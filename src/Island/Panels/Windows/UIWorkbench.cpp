/*
 * Lets the player pick a tool, pay its materials and queue it at a workbench, then collect the
 * result. OnInit makes one card per tool row; ClickList makes a card current and Refresh fills the
 * material slots from its row. MakeClick checks those slots and hands the row to QueueJob, which
 * takes the materials and adds the task together. RefreshMakeBt swaps the making view for the
 * collecting view while the building works or holds finished goods. The building must be set
 * before the window shows, since OnShow already reads its state.
 */
#include "src/Island/Panels/Windows/UIWorkbench.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PrefStore.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Windows/UIHintDetails.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Objects/WorkbenchObj.h"

namespace Island {
namespace {

constexpr const char* kCardTemplate = "Root/Content/Scroll/Layout/ToolItem";
constexpr const char* kGridTemplate = "Root/Content/BpPanel/Bp/Layout/BpItem";

}  // namespace

void UIWorkbench::Open(WorkbenchObj* building) {
    workbenchObj = building;
    UIBase::Open();
}

// Returns false with nothing taken when the row's lists differ in length or a material is short;
// true means the job was added, even if the commit failed and was only logged.
bool UIWorkbench::QueueJob(BaseMakeObj& building, const TBL_ToolData& row) {
    if (row.needMaterialsType.size() != row.needCount.size()) {
        engine::Log::Error("UIWorkbench: tool ", row.Key, " lists ", row.needMaterialsType.size(),
                           " materials but ", row.needCount.size(), " counts; nothing made");
        return false;
    }
    BackpackMgr& bp = BackpackMgr::Instance();
    // All materials are checked before the first is taken. With needs of 2 and 3 and holdings of 5
    // and 1, the second fails and the first stays at 5.
    for (size_t i = 0; i < row.needCount.size(); ++i)
        if (bp.GetCount(row.needMaterialsType[i]) < row.needCount[i]) return false;
    // The materials go and the job is stored together: a crash never eats them for nothing.
    engine::PrefBatch batch;
    for (size_t i = 0; i < row.needCount.size(); ++i) SubBpItem(row.needMaterialsType[i], row.needCount[i]);
    building.AddMakeTask(row.Key, 1, static_cast<float>(row.makeTime));
    if (!batch.Commit()) engine::Log::Error("UIWorkbench: the job of tool ", row.Key, " is not stored yet");
    return true;
}

// Set receives the new total, not the difference: 10 held and 3 needed stores 7. A number that is
// no item type is passed over.
void UIWorkbench::SubBpItem(int bpType, int64_t needCount) {
    if (!IsBpItemType(bpType)) return;
    BackpackMgr& bp = BackpackMgr::Instance();
    bp.Set(static_cast<BpItemType>(bpType), bp.GetCount(bpType) - needCount);
}

void UIWorkbench::OnInit() {
    UIBase_Size::OnInit();
    if (auto* grid = Find(kGridTemplate)) grid->SetActive(false);
    engine::GameObject* card = Find(kCardTemplate);
    if (card) card->SetActive(false);
    icon = engine::Handle<engine::Image>(Find<engine::Image>("Root/Content/MakePanel/Obj/Icon"));
    content = engine::Handle<engine::GameObject>(Find("Root/Content"));
    getPanel = engine::Handle<engine::GameObject>(Find("Root/GetPanel"));
    getIcon = engine::Handle<engine::Image>(Find<engine::Image>("Root/GetPanel/Obj/Icon"));
    getCountText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/GetPanel/Obj/Count"));

    const std::pair<const char*, void (UIWorkbench::*)()> buttons[] = {
        {"Root/Content/MakePanel/MakeBt", &UIWorkbench::MakeClick},
        {"Root/GetPanel/GetMakeBt", &UIWorkbench::GetMakeClick},
        {"Root/Content/MakePanel/Obj", &UIWorkbench::ObjClick},
        {"Root/Content/MakePanel/Count/Add", &UIWorkbench::Add},
        {"Root/Content/MakePanel/Count/Sub", &UIWorkbench::Sub},
        {"Root/Content/MakePanel/Count/AddRedouble", &UIWorkbench::AddRedouble},
        {"Root/Content/MakePanel/Count/SubRedouble", &UIWorkbench::SubRedouble}};
    // Buttons missing from the template are skipped. The action is copied into the lambda under
    // its own name because C++17 does not allow a structured binding to be captured directly.
    for (const auto& [path, action] : buttons)
        if (auto* bt = Find<Common::UIButton>(path))
            bt->OnClick([this, action = action] { (this->*action)(); });
    if (auto* close = Find<Common::UIButton>("Root/Top/CloseBt")) close->OnClick([this] { Close(); });

    materialItems.assign(kMaterialSlots, MaterialItem{});
    for (int i = 0; i < kMaterialSlots; ++i)
        materialItems[i].Init(
            Find("Root/Content/MakePanel/Material/Layout/Item (" + std::to_string(i) + ")"));

    bpItems.clear();
    toolItems.clear();
    // It points into the list just cleared, so it has to be reset with it; otherwise the next show
    // would refresh from a destroyed card.
    last_tool = nullptr;
    allData = TBL_Tool::Instance().GetAllData();
    for (const auto& row : allData) {
        engine::GameObject* view = nullptr;
        if (card) {
            view = engine::Instantiate(*card, card->transform()->parent());
            view->SetActive(true);
        }
        // The card is made even without a template, with a null view, so there is still a first
        // tool for OnShow to select. Holding it by unique_ptr keeps last_tool valid while the list
        // grows.
        auto tool = std::make_unique<ToolItem>();
        tool->Init(view, row, this);
        toolItems.push_back(std::move(tool));
    }
}

// The first show selects the first card, and ClickList refreshes; later shows keep the player's
// choice and only read the material counts again.
void UIWorkbench::OnShow() {
    if (last_tool)
        Refresh();
    else if (!toolItems.empty())
        ClickList(toolItems.front()->Data(), toolItems.front().get());
    RefreshMakeBt();
}

void UIWorkbench::ClickList(const RowPtr& data, ToolItem* tool) {
    // Tapping the current card again does nothing. A null tool gets past this test and clears the
    // selection.
    if (tool && tool == last_tool) return;
    if (last_tool) last_tool->Select(false);
    last_tool = tool;
    if (tool) tool->Select(true);
    curData = data;
    Refresh();
}

void UIWorkbench::Refresh() {
    if (auto* i = icon.Get()) i->SetSprite(last_tool ? last_tool->Icon() : nullptr);
    // A row with 2 materials fills slots 0 and 1 and hides the others, so nothing of the
    // previously chosen tool remains.
    for (size_t i = 0; i < materialItems.size(); ++i) {
        // A row with fewer counts than materials shows only the pairs it has.
        if (curData && i < curData->needMaterialsType.size() && i < curData->needCount.size())
            materialItems[i].InitData(curData->needMaterialsType[i], curData->needCount[i]);
        else
            materialItems[i].Hide();
    }
}

void UIWorkbench::RefreshMakeBt() {
    // Finished goods count as busy even when nothing is being made, so they must be collected
    // before the making view returns.
    const bool busy = workbenchObj && (workbenchObj->IsMake() || workbenchObj->GetCompleteCount() > 0);
    if (auto* c = content.Get()) c->SetActive(!busy);
    if (auto* g = getPanel.Get()) g->SetActive(busy);
    if (!busy) return;
    // Finished goods decide the icon before the running task does. While the first piece is still
    // being made, the icon is the task's and the count shows 0.
    const int bpType = workbenchObj->GetCompleteCount() > 0 ? workbenchObj->GetCompleteBpType()
                       : workbenchObj->GetTaskData()        ? workbenchObj->GetTaskData()->bpType
                                                            : 0;
    if (auto* i = getIcon.Get()) i->SetSprite(BackpackMgr::GetIcon(bpType));
    if (auto* t = getCountText.Get()) t->SetText(std::to_string(workbenchObj->GetCompleteCount()));
}

void UIWorkbench::MakeClick() {
    if (!curData || !workbenchObj) return;
    Refresh();  // the counts held now, not those of the last show
    for (const MaterialItem& slot : materialItems) {
        if (slot.IsShow() && !slot.IsMeet()) {
            AppFace::Instance().NoticeMsg(kMissingMaterials);
            return;
        }
    }
    // QueueJob checks the backpack again over the whole row, including materials beyond the
    // visible slots, so it can still refuse after the slots passed.
    if (!QueueJob(*workbenchObj, *curData)) {
        AppFace::Instance().NoticeMsg(kMissingMaterials);
        return;
    }
    Close();
    // Sent only after a job was queued, since that is when the backpack changed.
    IslandModel::Instance().DataUpdate(IslandModelEvent::RefreshGoods);
}

void UIWorkbench::GetMakeClick() {
    if (!workbenchObj) return;
    // The type is read before GetMake collects the goods, so it is the one of the tool being
    // collected.
    const int bpType = workbenchObj->GetCompleteBpType();
    if (workbenchObj->GetMake()) TBL_Tool::Instance().RefreshIsHaveTool(bpType);
    // Runs whether or not anything was collected, so the view follows the building's state: it
    // stays on collecting while a task runs or goods remain.
    RefreshMakeBt();
}

void UIWorkbench::ObjClick() {
    if (!curData) return;
    // A tool without a backpack row has no name or text to show, so the tap opens nothing.
    if (const auto row = BackpackMgr::Instance().GetData(curData->Key))
        VelkResFrame::UIMgr::GetUI<UIHintDetails>().Open(row->name, row->content);
}

}  // namespace Island
