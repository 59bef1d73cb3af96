/*
 * Maps item numbers to their text names and back, working from two small constant tables. One
 * lists single items, the other blocks of numbered items, and each function scans the singles
 * first and then the blocks. Listing, testing, naming and parsing share these tables, so a new
 * table entry reaches them all at once.
 */
#include "src/Island/World/Data/BpItemType.h"

#include <charconv>

namespace Island {
namespace {

// The single members, then the numbered blocks: prefix, base value, how many.
struct Single {
    std::string_view name;
    int value;
};
constexpr std::array<Single, 9> kSingles{{{"Wood", 1},
                                          {"Stone", 2},
                                          {"Water", 1001},
                                          {"WateringCan", 1101},
                                          {"Hoe", 1102},
                                          {"Sickle", 1103},
                                          {"Axe", 1104},
                                          {"Pick", 1105},
                                          {"FishingRod", 1106}}};

// Members are numbered from 1, so the base itself is no item: Crop covers 2001 to 2025, and 2000
// stays unassigned.
struct Block {
    std::string_view prefix;
    int base;
    int count;
};
constexpr std::array<Block, 6> kBlocks{{{"Crop", 2000, 25},
                                        {"Anim", 3000, 6},
                                        {"Meat", 3100, 6},
                                        {"Fish", 4000, 55},
                                        {"Dish", 5000, 51},
                                        {"Recipe", 6000, 6}}};

// Adds the singles and the block sizes, here 9 + 149 = 158. AllBpItemTypes fills an array of
// kBpItemTypeCount without bounds checks, so the assertion below must hold.
constexpr int CountMembers() {
    int n = static_cast<int>(kSingles.size());
    for (const Block& b : kBlocks) n += b.count;
    return n;
}
static_assert(CountMembers() == kBpItemTypeCount, "BpItemType blocks and the member count disagree");

}  // namespace

// Built once on first call, singles first and then the blocks in table order; callers share the
// one static array.
const std::array<BpItemType, kBpItemTypeCount>& AllBpItemTypes() {
    static const std::array<BpItemType, kBpItemTypeCount> all = [] {
        std::array<BpItemType, kBpItemTypeCount> out{};
        std::size_t i = 0;
        for (const Single& s : kSingles) out[i++] = static_cast<BpItemType>(s.value);
        for (const Block& b : kBlocks)
            for (int n = 1; n <= b.count; ++n) out[i++] = static_cast<BpItemType>(b.base + n);
        return out;
    }();
    return all;
}

bool IsBpItemType(int value) {
    for (const Single& s : kSingles)
        if (s.value == value) return true;
    for (const Block& b : kBlocks)
        if (value > b.base && value <= b.base + b.count) return true;
    return false;
}

// Turns 4007 into "Fish_7". A number outside the tables becomes its decimal text, so 2000 gives
// "2000", which BpItemFromName does not turn back.
std::string BpItemName(int value) {
    for (const Single& s : kSingles)
        if (s.value == value) return std::string(s.name);
    for (const Block& b : kBlocks)
        if (value > b.base && value <= b.base + b.count)
            return std::string(b.prefix) + "_" + std::to_string(value - b.base);
    return std::to_string(value);
}

std::string BpItemName(BpItemType type) {
    return BpItemName(static_cast<int>(type));
}

// Splits at the first underscore: "Fish_7" gives prefix "Fish" and 7, hence 4007. "Fish_56" fails
// because that block ends at 55.
std::optional<BpItemType> BpItemFromName(std::string_view name) {
    for (const Single& s : kSingles)
        if (s.name == name) return static_cast<BpItemType>(s.value);
    const std::size_t bar = name.find('_');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::string_view prefix = name.substr(0, bar);
    const std::string_view digits = name.substr(bar + 1);
    // Only the spelling the names are written in: no sign, no leading zero, no trailing text.
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    int n = 0;
    // Digits alone can still overflow an int; from_chars then reports an error and the name is
    // rejected.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    for (const Block& b : kBlocks)
        if (b.prefix == prefix && n >= 1 && n <= b.count) return static_cast<BpItemType>(b.base + n);
    return std::nullopt;
}

}  // namespace Island
