#pragma once
// The parts of the construction menu: a category tab, a category's card list and one card. The
// limit and price rule of a card: with n on the island at player level L, the limit is
// min(L × baseCount, maxCount) and the next one costs (n + 1) × each need.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/util/BigInt.h"
#include "src/Island/World/Data/TBL_Construct.h"

namespace engine {
class Text;
}
namespace Common {
class UIButton;
}

namespace Island {

class UIConstruct;

/// One tab.
class CMenuGameItem {
public:
    void Init(engine::GameObject* go, ConstructType constructType, UIConstruct* uIConstruct, int index);
    void Click();
    void Show();
    void Hide();
    [[nodiscard]] Common::UIButton* Bt() const;
    /// The tab's label: "建筑", "农作物", "家畜", else the member name.
    [[nodiscard]] static std::string Label(ConstructType type);

    engine::Handle<engine::GameObject> game;
    engine::Handle<engine::GameObject> selectPanel;
    ConstructType constructType = ConstructType::Building;
    UIConstruct* uIConstruct = nullptr;
    int index = 0;
};

/// One card.
class CScrollCardItem {
public:
    void Init(engine::GameObject* go, TBL_Construct::RowPtr data, UIConstruct* uIConstruct);
    void Show(int level, const engine::BigInt& coin, int64_t wood, int64_t stone, int count);
    void ConstructClick();
    void HintClick();
    /// After a build: adds the experience, pays for the object now standing and sets the bar's
    /// prices for the next; true when another one may follow.
    bool PD_ConfirmCreateObj(int& needCoin, int& needWood, int& needStone);
    [[nodiscard]] Common::UIButton* Bt() const;
    /// min(level × baseCount, maxCount).
    [[nodiscard]] static int Limit(const TBL_ConstructData& row, int level);
    /// The lock text for `count` placed, or empty when the next one can be built.
    [[nodiscard]] static std::string LockText(const TBL_ConstructData& row, int level,
                                              const engine::BigInt& coin, int64_t wood, int64_t stone,
                                              int count);

    int key = 0;
    int curCount = 0;
    engine::Handle<engine::GameObject> game;
    TBL_Construct::RowPtr data;
    UIConstruct* uIConstruct = nullptr;
    engine::Handle<engine::Text> countText, coinText, woodText, stoneText, lockText;
    engine::Handle<engine::GameObject> coinObj, woodObj, stoneObj, lockGame;
};

/// One category's card list.
class CScrollItem {
public:
    void Init(engine::GameObject* go, ConstructType constructType, TBL_Construct::RowList datas,
              UIConstruct* uIConstruct);
    void Show();
    void Hide();
    [[nodiscard]] const std::vector<std::unique_ptr<CScrollCardItem>>& Cards() const { return cards; }

    engine::Handle<engine::GameObject> game;
    ConstructType constructType = ConstructType::Building;
    TBL_Construct::RowList datas;
    UIConstruct* uIConstruct = nullptr;
    std::vector<std::unique_ptr<CScrollCardItem>> cards;
    engine::Handle<engine::GameObject> cardTemplate;
};

}  // namespace Island
