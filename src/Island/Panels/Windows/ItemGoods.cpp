#include "src/Island/Panels/Windows/ItemGoods.h"

#include <algorithm>

#include "engine/util/BigInt.h"
#include "src/Common/Singleton.h"
#include "src/VelkResFrame/ResAtlasMgr.h"

namespace Island::ItemGoods {
namespace {

// Stand-in state until the island stores serve these calls.
struct Goods {
    std::vector<std::pair<std::string, int64_t>> stacks;
    int capacity = 28;
    engine::BigInt coin;
};

Goods& State() {
    return Common::detail::SingletonSlot<Goods>::Get([] { return std::make_unique<Goods>(); }, [](Goods&) {});
}

}  // namespace

std::string NameOf(int bpType) {
    struct Block {
        int first;
        int last;
        const char* prefix;
    };
    static const Block blocks[] = {{2001, 2025, "Crop_"}, {3001, 3006, "Anim_"}, {3101, 3106, "Meat_"},
                                   {4001, 4055, "Fish_"}, {5001, 5051, "Dish_"}, {6001, 6006, "Recipe_"}};
    static const char* tools[] = {"WateringCan", "Hoe", "Sickle", "Axe", "Pick", "FishingRod"};
    if (bpType == 1) return "Wood";
    if (bpType == 2) return "Stone";
    if (bpType == 1001) return "Water";
    if (bpType >= 1101 && bpType <= 1106) return tools[bpType - 1101];
    for (const auto& b : blocks)
        if (bpType >= b.first && bpType <= b.last) return b.prefix + std::to_string(bpType - b.first + 1);
    return std::to_string(bpType);
}

int64_t Held(const std::string& name) {
    for (const auto& [key, count] : State().stacks)
        if (key == name) return count;
    return 0;
}

int64_t Held(int bpType) {
    return Held(NameOf(bpType));
}

std::vector<std::pair<std::string, int64_t>> Stacks() {
    return State().stacks;
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    return VelkResFrame::ResAtlasMgr::Instance().LoadSprite("BpImg", name);
}

std::shared_ptr<engine::Sprite> Icon(int bpType) {
    return Icon(NameOf(bpType));
}

std::optional<ItemRow> Row(const std::string&) {
    return std::nullopt;
}

int Capacity() {
    return State().capacity;
}

void SetCapacity(int capacity) {
    State().capacity = capacity;
}

engine::BigInt Coins() {
    return State().coin;
}

void AddCoins(int64_t count) {
    State().coin = State().coin + engine::BigInt(count);
}

int64_t AddItem(int bpType, int64_t count) {
    Goods& g = State();
    const std::string name = NameOf(bpType);
    auto it = std::find_if(g.stacks.begin(), g.stacks.end(), [&](const auto& s) { return s.first == name; });
    if (it != g.stacks.end()) {
        it->second += count;
        return 0;
    }
    if (static_cast<int>(g.stacks.size()) >= g.capacity) return count;
    g.stacks.emplace_back(name, count);
    return 0;
}

void RefreshGoods() {}

}  // namespace Island::ItemGoods
