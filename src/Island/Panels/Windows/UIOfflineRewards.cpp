/*
 * Turns the seconds the player was away into reward rows, pays them and lists what was paid.
 * TryOpen hands over the time and opens the window; OnShow then computes the rows into
 * uIRewardDatas, pays them through UIReward_Island::PayRows and fills a reused pool of row objects
 * with the paid amounts. Because showing is what pays, the get button merely closes, while the ad
 * button pays the computed rows once more. ComputeRewards takes levels, robots and placed objects
 * as arguments and reads no preferences itself.
 */
#include "src/Island/Panels/Windows/UIOfflineRewards.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Animal.h"
#include "src/Island/World/Data/TBL_Construct.h"
#include "src/Island/World/Data/TBL_Crop.h"
#include "src/Island/World/Data/TBL_Fish.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Scene/IslandMgr.h"
#include "src/Island/World/Scene/ResIslandMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

constexpr int kCropRobot = 1;
constexpr int kWoodRobot = 2;
constexpr int kStoneRobot = 3;
constexpr int kAnimalRobot = 4;
constexpr int kFishRobot = 5;
constexpr int kFishingPlatformKey = 1011;

void AddItemRow(std::vector<UIRewardData>& rows, int bpType, int count) {
    rows.emplace_back(bpType, ItemGoods::Icon(bpType), count);
}

}  // namespace

bool UIOfflineRewards::TryOpen() {
    // Counts attempts, including those that open nothing.
    ++tryOpenCount;
    const float away = IslandMgr::Instance() ? IslandMgr::Instance()->OfflineTime() : 0.0f;
    engine::Log::Info("offlineTime:", away);
    // Exactly 30 s does not open the window, and neither does a missing island manager, which
    // counts as 0 s.
    if (away <= kMinOfflineTime) return false;
    auto& window = VelkResFrame::UIMgr::GetUI<UIOfflineRewards>();
    // Must be set before Open, since OnShow computes the rewards from it.
    window.offlineTime = away;
    window.Open();
    return true;
}

std::string UIOfflineRewards::FormatTime(double seconds) {
    // Negative times count as 0 and fractions are dropped: 7325.9 gives 02h:02m:05s.
    const auto total = static_cast<int64_t>(std::max(0.0, seconds));
    char text[48];
    std::snprintf(text, sizeof text, "%02lldh:%02lldm:%02llds", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return text;
}

int UIOfflineRewards::GetCount(int curOffline, int playerLevel, int itemCount) {
    // The division is on integers, so only full 720 s steps count: 5000 s make 6 steps, and at
    // level 5 with 3 objects that is 6 × 0.5 × 2 × 3 = 18, the amount ComputeRewards gives for
    // crops.
    return static_cast<int>(static_cast<float>(curOffline / 720) * 0.5f *
                            (static_cast<float>(playerLevel) * 0.2f + 1.0f) * static_cast<float>(itemCount));
}

std::vector<UIRewardData> UIOfflineRewards::ComputeRewards(float offlineTime, int offlineLevel,
                                                           int playerLevel,
                                                           const std::function<int(int)>& robotCount,
                                                           const std::map<int, int>& objCountDic,
                                                           int& countedTime) {
    std::vector<UIRewardData> rows;
    // Seconds beyond the cap are lost: 10000 s at offline level 1 count as 7200.
    const int t = std::min(static_cast<int>(offlineTime), offlineLevel * kMaxLevelGapTime);
    countedTime = t;
    const int L = playerLevel;
    // The player level's factor on everything but coins: 1.2 at level 1, 2 at level 5.
    const float k = static_cast<float>(L) * 0.2f + 1.0f;
    // An empty robotCount means no robots, which leaves the coins alone.
    const auto owned = [&](int robot) { return robotCount && robotCount(robot) > 0; };

    // 5000 s at level 5 give 5000 × 0.05 × 5 = 1250 coins. The row is added even when the amount
    // is 0, unlike the item rows below.
    const int coins = static_cast<int>(static_cast<float>(t) * 0.05f * static_cast<float>(L));
    rows.emplace_back(
        OtherItemType::Coin,
        ResIslandMgr::LoadSpriteWithAtlas(ResIslandMgr::kAtlasFolder, ResIslandMgr::kIconAtlas, "Coin"),
        coins);
    if (owned(kWoodRobot)) {
        // t / 600 stays an integer division: 5000 s are 8 full steps, so k = 2 gives 16 wood.
        // Doing it in floating point would pay for the unfinished step too.
        const int wood = static_cast<int>(k * static_cast<float>(t / 600));
        if (wood >= 1) AddItemRow(rows, static_cast<int>(BpItemType::Wood), wood);
    }
    if (owned(kStoneRobot)) {
        // Half the wood rate, truncated only at the end: 8 / 2 × 2 = 8 stone for the same 5000 s.
        const int stone = static_cast<int>((static_cast<float>(t / 600) / 2.0f) * k);
        if (stone >= 1) AddItemRow(rows, static_cast<int>(BpItemType::Stone), stone);
    }
    // Pieces per placed object, shared by crops and animals. It stays a fraction until multiplied
    // by the object count: one 720 s step at level 1 is 0.6, so one object yields nothing but two
    // yield 1.
    const float a = (static_cast<float>(t / 720) / 2.0f) * k;
    if (owned(kCropRobot)) {
        for (const auto& [key, n] : objCountDic) {
            // Crop constructs have the keys 2001 to 2999.
            if (key < 2001 || key > 2999) continue;
            const int m = static_cast<int>(a * static_cast<float>(n));
            // Checked before the table lookups, so a construct that earned nothing is skipped
            // without an error.
            if (m < 1) continue;
            auto construct = TBL_Construct::Instance().GetData(key);
            auto crop = construct ? TBL_Crop::Instance().GetData(construct->objKey) : nullptr;
            // Either missing row ends here; this construct is skipped and the others are still
            // paid.
            if (!crop) {
                engine::Log::Error("UIOfflineRewards: construct ", key, " names no crop row");
                continue;
            }
            AddItemRow(rows, crop->bpItemType, m);
        }
    }
    if (owned(kAnimalRobot)) {
        for (const auto& [key, n] : objCountDic) {
            // Animal constructs have the keys 3001 to 3999.
            if (key < 3001 || key > 3999) continue;
            const int m = static_cast<int>(a * static_cast<float>(n));
            if (m < 1) continue;
            auto construct = TBL_Construct::Instance().GetData(key);
            if (!construct) continue;
            // The m pieces are handed to the animal's table, which may return several items; each
            // becomes its own row, and rows of the same item are not merged.
            for (const ItemCount& item : TBL_Animal::Instance().GetFishWeightDic(construct->objKey, m))
                AddItemRow(rows, item.bpType, item.count);
        }
    }
    if (owned(kFishRobot)) {
        const auto it = objCountDic.find(kFishingPlatformKey);
        if (it != objCountDic.end()) {
            // The same rate as for crops and animals, times the number of fishing platforms; the
            // fish table then turns the total into kinds and counts.
            const int m =
                static_cast<int>((static_cast<float>(t / 720) / 2.0f) * k * static_cast<float>(it->second));
            if (m >= 1)
                for (const ItemCount& fish : TBL_Fish::Instance().GetFishWeightDic(m))
                    AddItemRow(rows, fish.bpType, fish.count);
        }
    }
    return rows;
}

void UIOfflineRewards::OnInit() {
    UIBase_Size::OnInit();
    maxOfflineText = Find<engine::Text>("Root/Content/MaxOfflineText");
    curOfflineText = Find<engine::Text>("Root/Content/CurOfflineText");
    bpItem = Find("Root/Content/Panel/Layout/BpItem");
    // The template stays hidden; OnShow shows copies of it.
    if (bpItem) bpItem->SetActive(false);
    upBt = Find("Root/Content/UpBt");
    if (auto* bt = Find<Common::UIButton>("Root/Content/UpBt")) bt->OnClick([this] { UpClick(); });
    if (auto* bt = Find<Common::UIButton>("Root/Content/AdBt")) bt->OnClick([this] { AdClick(); });
    if (auto* bt = Find<Common::UIButton>("Root/Content/GetBt")) bt->OnClick([this] { GetClick(); });
}

void UIOfflineRewards::OnShow() {
    RefreshOfflineText();
    InitRewardDatas();
    // Pays now. From here on the window shows the paid amounts, while uIRewardDatas keeps the
    // computed ones for AdClick.
    const std::vector<UIRewardData> paid = Reward(uIRewardDatas);
    // Runs over the longer of the two lists, so rows left from an earlier show are hidden: with 3
    // row objects and 2 paid rows, the third goes inactive.
    for (size_t i = 0; i < std::max(paid.size(), uIOfflineRewardsBpItems.size()); ++i) {
        if (i >= uIOfflineRewardsBpItems.size()) {
            if (!bpItem) break;
            // Held by pointer because Init binds a click handler to the object's address, which
            // must not move when the vector grows.
            auto item = std::make_unique<UIOfflineRewardsBpItem>();
            engine::GameObject* go = engine::Instantiate(*bpItem, bpItem->transform()->parent());
            if (go) go->SetName("BpItem_" + std::to_string(i));
            item->Init(go);
            uIOfflineRewardsBpItems.push_back(std::move(item));
        }
        if (i < paid.size())
            uIOfflineRewardsBpItems[i]->Init(paid[i]);
        else
            uIOfflineRewardsBpItems[i]->SetActive(false);
    }
}

void UIOfflineRewards::OnClose() {
    // Paying refreshes the goods at the coin row, which comes before the item rows, so a refresh
    // is needed once everything is in.
    ItemGoods::RefreshGoods();
}

void UIOfflineRewards::RefreshOfflineText() {
    const int level = IslandPrefs::Instance().OfflineLevel();
    if (maxOfflineText)
        maxOfflineText->SetText("最大离线时长：" + FormatTime(static_cast<double>(level) * maxLevelGapTime));
    // At the highest level there is nothing left to raise.
    if (upBt) upBt->SetActive(level < kMaxOfflineLevel);
}

void UIOfflineRewards::InitRewardDatas() {
    int t = 0;
    const auto* construct = MapConstructControl::Instance();
    // Without a construct control the map is empty: crops, animals and fish earn nothing, while
    // coins, wood and stone do not depend on it.
    uIRewardDatas = ComputeRewards(
        offlineTime, IslandPrefs::Instance().OfflineLevel(), IslandPrefs::Instance().PlayerLevel(),
        [](int robot) { return IslandPrefs::Instance().RobotCount(robot); },
        construct ? construct->GetObjCountDic() : std::map<int, int>{}, t);
    // Shows the capped time that was counted, not the full time away.
    if (curOfflineText) curOfflineText->SetText("离线时长：" + FormatTime(t));
}

std::vector<UIRewardData> UIOfflineRewards::Reward(const std::vector<UIRewardData>& rows) {
    bool anyRefused = false;
    std::vector<UIRewardData> paid = UIReward_Island::PayRows(rows, anyRefused);
    // One toast, however many rows were refused.
    if (anyRefused) AppFace::Instance().NoticeMsg(kBackpackFull);
    return paid;
}

void UIOfflineRewards::GetClick() {
    Close();
}

void UIOfflineRewards::UpClick() {
    AppFace::Instance().PlayRewardedAd(0, [this](const Common::AdCallBackData& data) {
        // An ad that did not succeed raises nothing.
        if (!data.ok) return;
        // The button may have been pressed twice before the first ad paid.
        IslandPrefs& prefs = IslandPrefs::Instance();
        prefs.SetOfflineLevel(std::min(prefs.OfflineLevel() + 1, kMaxOfflineLevel));
        // Updates the cap text and the button only; the rows already computed and paid stay as
        // they are.
        RefreshOfflineText();
    });
}

void UIOfflineRewards::AdClick() {
    AppFace::Instance().PlayRewardedAd(0, [this](const Common::AdCallBackData& data) {
        if (!data.ok) return;
        // Pays the computed rows, not the paid ones, so an item refused at the first payment is
        // tried again in full.
        Reward(uIRewardDatas);
        Close();
    });
}

}  // namespace Island
