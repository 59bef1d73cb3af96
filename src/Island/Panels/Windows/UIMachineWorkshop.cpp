/*
 * Sells and scraps robots for one workshop building. Open stores the building and its unlock
 * level, EnsureRows makes one list entry per robot row, and ClickList chooses the row that the
 * buttons act on. Count, cap and price are worked out from the stored preferences on each Refresh,
 * so every change to the robots has to be followed by one. The building pointer is borrowed and is
 * dropped on close.
 */
#include "src/Island/Panels/Windows/UIMachineWorkshop.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Image.h"
#include "src/Common/BigIntegerFormatter.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/Island/Panels/Windows/UIHintDetails.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Objects/MachineWorkshopObj.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {

namespace {

constexpr const char* kEntryTemplate = "Root/Panel/Scroll/Layout/RobotCardItem";
constexpr std::string_view kRobotAtlas = "UIMachineWorkshop";

}  // namespace

std::shared_ptr<engine::Sprite> UIMachineWorkshop::RobotSprite(const std::string& name) {
    return ResIslandMgr::LoadSpriteWithAtlas(ResIslandMgr::kAtlasFolder, kRobotAtlas, name);
}

namespace {}  // namespace

void UIMachineWorkshop::Open(MachineWorkshopObj* building, int level) {
    obj = building;
    unlockLevel = level;
    // The building and the level are stored before the base class opens the panel, since OnShow
    // leads to Cap(), which reads unlockLevel.
    EnsureRows();
    UIBase::Open();
}

void UIMachineWorkshop::EnsureRows() {
    // Entries are built once and kept, which lets Open, OnInit and OnShow all call this freely.
    if (!lists.empty()) return;
    allData = TBL_Robot::Instance().GetAllData();
    engine::GameObject* tpl = nullptr;
    if (game())
        if (engine::Transform* t = game()->transform()->Find(kEntryTemplate)) tpl = t->gameObject();
    for (const auto& row : allData) {
        engine::GameObject* view = nullptr;
        if (tpl) {
            view = engine::Instantiate(*tpl, tpl->transform()->parent());
            // The template may already be switched off by an earlier build, so each copy is
            // switched on by itself.
            view->SetActive(true);
        }
        auto entry = std::make_unique<UI_MW_RobotList>();
        // Without a template the entry is still made, with a null view, so a robot can be selected
        // and priced before the view exists.
        entry->Init(view, row, this);
        lists.push_back(std::move(entry));
    }
    if (tpl) tpl->SetActive(false);
}

void UIMachineWorkshop::OnInit() {
    UIBase_Size::OnInit();
    if (auto* b = Find<Common::UIButton>("Root/Panel/RobotPanel/Panel/CreateBt"))
        b->OnClick([this] { CreateClick(); });
    if (auto* b = Find<Common::UIButton>("Root/Panel/RobotPanel/Panel/RemoveBt"))
        b->OnClick([this] { RemoveClick(); });
    if (auto* b = Find<Common::UIButton>("Root/Panel/RobotPanel/Panel/HintBt"))
        b->OnClick([this] { HintClick(); });
    if (auto* b = Find<Common::UIButton>("Root/Panel/CloseBt")) b->OnClick([this] { Close(); });
    if (auto* coin = Find<engine::Image>("Root/Panel/RobotPanel/Panel/Coin/Icon"))
        coin->SetSprite(ResIslandMgr::LoadSpriteWithAtlas(ResIslandMgr::kAtlasFolder, "Icon", "Coin"));
    // Entries made before the view existed have no cards: make them again on the view.
    lists.clear();
    // last_mw points into lists without owning the entry, so it has to be reset whenever lists is
    // cleared.
    last_mw = nullptr;
    EnsureRows();
}

void UIMachineWorkshop::OnShow() {
    EnsureRows();
    // A selection from an earlier showing is kept and its numbers are brought up to date.
    // Otherwise the first entry is selected, and ClickList does the refresh.
    if (last_mw)
        Refresh();
    else if (!lists.empty())
        ClickList(lists.front()->Data(), lists.front().get());
    RefreshList();
}

void UIMachineWorkshop::ClickList(const RowPtr& data, UI_MW_RobotList* mw) {
    // Choosing the selected entry again changes nothing. A null entry passes this test: it unmarks
    // the old card and still takes over the row.
    if (mw && mw == last_mw) return;
    if (last_mw) last_mw->Select(false);
    last_mw = mw;
    if (mw) mw->Select(true);
    curData = data;
    Refresh();
}

int UIMachineWorkshop::CurCount() const {
    int r = 0;
    auto& prefs = IslandPrefs::Instance();
    for (const auto& row : TBL_Robot::Instance().GetAllData()) r += prefs.RobotCount(row->Key);
    return r;
}

int UIMachineWorkshop::Cap() const {
    // At player level 5 with unlock level 3 the cap is (5 − 3) × 2 + 2 = 6. One level below the
    // unlock level it is 0, and further below it turns negative; CreateClick refuses in both
    // cases.
    return (IslandPrefs::Instance().PlayerLevel() - unlockLevel) * 2 + 2;
}

void UIMachineWorkshop::Refresh() {
    const int r = CurCount();
    countStr = std::to_string(r) + "/" + std::to_string(Cap());
    // The product is widened before multiplying so that it cannot overflow an int. With 3 robots
    // of any kinds owned and a needCoin of 100, the next one costs 400.
    needCoin = curData ? static_cast<int64_t>(curData->needCoin) * (r + 1) : 0;
    coinStr = Common::BigIntegerFormatter::ToStr(needCoin);
    SetText("Root/Panel/RobotPanel/Panel/Count/CountText", countStr);
    SetText("Root/Panel/RobotPanel/Panel/Coin/Text", coinStr);
    // The strings are set before this return, so CountText and CoinText are current even without a
    // view.
    if (!curData || !game()) return;
    SetText("Root/Panel/RobotPanel/Panel/NameText", curData->title);
    if (auto* icon = Find<engine::Image>("Root/Panel/RobotPanel/Panel/Icon"))
        icon->SetSprite(RobotSprite(curData->name));
}

void UIMachineWorkshop::RefreshList() {
    for (auto& entry : lists) entry->Refresh();
}

void UIMachineWorkshop::CreateClick() {
    const int r = CurCount();
    const int cap = Cap();
    engine::Log::Info("UIMachineWorkshop: cap ", cap, " robots ", r);
    if (!curData || r >= cap) return;
    // The price comes from the count just read, not from the needCoin of the last Refresh.
    const int64_t price = static_cast<int64_t>(curData->needCoin) * (r + 1);
    if (!Purchase(obj, *curData, price)) return;
    Refresh();
    RefreshList();
}

bool UIMachineWorkshop::Purchase(MachineWorkshopObj* building, const TBL_RobotData& row, int64_t price) {
    auto& prefs = IslandPrefs::Instance();
    if (prefs.Coin() <= engine::BigInt(price)) return false;
    engine::Log::Info("CreateClick");
    // The coins go as the robot is counted, or neither happens.
    engine::PrefBatch batch;
    prefs.SetCoin(prefs.Coin() - engine::BigInt(price));
    // Raised after the coins are changed, so whoever redraws on this event reads the reduced
    // balance.
    IslandModel::Instance().DataUpdate(IslandModelEvent::RefreshGoods);
    if (building) building->Add(row);
    // A failed commit is logged and the result stays true: true means the purchase was made, not
    // that it has reached storage.
    if (!batch.Commit()) engine::Log::Error("UIMachineWorkshop: the purchase is not stored yet");
    return true;
}

void UIMachineWorkshop::RemoveClick() {
    if (curData && obj) obj->Remove(*curData);
    // One robot fewer also lowers the price of the next one for every kind, so the selected
    // robot's panel is redrawn along with the cards.
    Refresh();
    RefreshList();
}

void UIMachineWorkshop::HintClick() {
    if (curData) VelkResFrame::UIMgr::GetUI<UIHintDetails>().Open(curData->title, curData->content);
}

void UIMachineWorkshop::SetText(const char* path, const std::string& text) {
    if (!game()) return;
    if (auto* t = Find<Common::UIText>(path)) t->SetText(text);
}

}  // namespace Island
