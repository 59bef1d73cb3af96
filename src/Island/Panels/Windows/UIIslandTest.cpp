/*
 * Writes item counts, coins, level and experience into seven labels, reading the stores anew on
 * each update and keeping no copy of its own.
 */
#include "src/Island/Panels/Windows/UIIslandTest.h"

#include <string>

#include "engine/util/BigInt.h"
#include "src/Common/UIText.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

void UIIslandTest::Show(const char* path, const std::string& text) {
    // A label the template lacks is skipped, so one missing node does not stop the others from
    // being filled.
    if (auto* t = Find<Common::UIText>(std::string("Root/Panel/") + path)) t->SetText(text);
}

void UIIslandTest::OnInit() {
    SetIsUpdate(true);
}

void UIIslandTest::OnUpdate() {
    const BackpackMgr& bp = BackpackMgr::Instance();
    auto& prefs = IslandPrefs::Instance();
    Show("Wood", "木头 " + std::to_string(bp.GetCount(1)));
    Show("Stone", "石头 " + std::to_string(bp.GetCount(2)));
    Show("Crop", "小麦 " + std::to_string(bp.GetCount(2001)));
    Show("Egg", "鸡蛋 " + std::to_string(bp.GetCount(3001)));
    Show("Coin", "金币 " + engine::ToDecimalString(prefs.Coin()));
    Show("Level", "等级 " + std::to_string(prefs.PlayerLevel()));
    Show("Ex", "经验 " + std::to_string(prefs.CurExperience()));
}

}  // namespace Island
