#pragma once
// What the island earned while the player was away, shown once at the island's start when the
// time away is above 30 s. The time counted is capped at OfflineLevel × 2 h. Coins always; wood,
// stone, crop and animal products and fish only with a robot of the matching kind. Everything is
// paid the moment the window shows; one rewarded ad raises the offline level (up to 5), another
// pays the same rows again and closes.
//
// - Only what fits in the backpack is paid; the rows show what was paid and the toast
//   "背包已满" tells about the rest.
// - The computation is single precision, in the order the rules are written, so the amounts are
//   the same on every device.
//
// Template "UIIsland/UIOfflineRewards": "Root/Content/MaxOfflineText", "Root/Content/CurOfflineText",
// the hidden row "Root/Content/Panel/Layout/BpItem" ("Icon", "Count"), "Root/Content/UpBt",
// "Root/Content/AdBt", "Root/Content/GetBt". Layer Top.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/Island/Panels/Windows/UIOfflineRewardsBpItem.h"
#include "src/Island/Panels/Windows/UIRewardData.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace engine {
class Text;
}

namespace Island {

class UIOfflineRewards final : public VelkResFrame::UIBase_Size {
public:
    static constexpr float kMinOfflineTime = 30.0f;
    static constexpr int kMaxOfflineLevel = 5;
    static constexpr int kMaxLevelGapTime = 7200;
    static constexpr const char* kBackpackFull = "背包已满";

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    /// Opens the window when the island manager measured more than 30 s away; true when it did.
    static bool TryOpen();
    [[nodiscard]] static int TryOpenCount() { return tryOpenCount; }

    /// The rows earned in `offlineTime` seconds (capped by `offlineLevel`) at `playerLevel`, with
    /// `robotCount` telling the robots owned per robot key and `objCountDic` the placed objects per
    /// construct key. `countedTime` receives the seconds counted.
    [[nodiscard]] static std::vector<UIRewardData> ComputeRewards(float offlineTime, int offlineLevel,
                                                                  int playerLevel,
                                                                  const std::function<int(int)>& robotCount,
                                                                  const std::map<int, int>& objCountDic,
                                                                  int& countedTime);
    /// "HHh:MMm:SSs" with total hours (three digits from 100 h).
    [[nodiscard]] static std::string FormatTime(double seconds);
    [[nodiscard]] static int GetCount(int curOffline, int playerLevel, int itemCount);

    void OnInit() override;
    void UpClick();
    void AdClick();
    void GetClick();

    std::vector<std::unique_ptr<UIOfflineRewardsBpItem>> uIOfflineRewardsBpItems;
    std::vector<UIRewardData> uIRewardDatas;
    float offlineTime = 0.0f;
    int maxLevelGapTime = kMaxLevelGapTime;
    engine::Handle<engine::Text> maxOfflineText;
    engine::Handle<engine::Text> curOfflineText;
    engine::Handle<engine::GameObject> upBt;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    void RefreshOfflineText();
    void InitRewardDatas();
    /// Pays the rows as one store transaction; returns what was paid of each.
    std::vector<UIRewardData> Reward(const std::vector<UIRewardData>& rows);

    engine::Handle<engine::GameObject> bpItem;
    static inline int tryOpenCount = 0;
};

}  // namespace Island
