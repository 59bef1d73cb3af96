// Utils: weighted choice and the stable sorts.
#include "src/Common/Utils.h"

namespace Common {
namespace {

// Walks the running sum until it passes a random share of the total. With weights 1, 3, 6 and a
// threshold of 2.5, the sums 1 and 4 select index 1. The comparison is strict, so the loop never
// picks an entry of weight zero. An empty list gives -1.
template <class W>
int ChooseByWeight(std::span<const W> weights) {
    if (weights.empty()) return -1;
    // Integer weights are summed wide so a large table can't overflow the total.
    using Sum = std::conditional_t<std::is_integral_v<W>, int64_t, float>;
    Sum total = 0;
    for (W w : weights) total += w;
    const float threshold = engine::Random::value() * static_cast<float>(total);
    Sum running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (static_cast<float>(running) > threshold) return static_cast<int>(i);
    }
    // Reached when no sum exceeds the threshold, for example when all weights are zero.
    return static_cast<int>(weights.size()) - 1;
}

// Sorts ascending by key. Swapping only on a strictly greater key keeps equal entries in their
// order. Each pass settles the largest remaining entry at the end, and a pass without swaps ends
// the work early.
template <class T, class Key>
void BubbleSort(std::span<T> list, Key key) {
    for (size_t end = list.size(); end > 1; --end) {
        bool swapped = false;
        for (size_t i = 0; i + 1 < end; ++i) {
            if (key(list[i]) > key(list[i + 1])) {
                std::swap(list[i], list[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) return;
    }
}

}  // namespace

int Utils::RandomByWeight(std::span<const int> weights) {
    return ChooseByWeight(weights);
}

int Utils::RandomByWeight(std::span<const float> weights) {
    return ChooseByWeight(weights);
}

void Utils::Sort(std::span<SortData> list) {
    BubbleSort(list, [](const SortData& d) { return d.num; });
}

void Utils::Sort(std::span<int> list) {
    BubbleSort(list, [](int v) { return v; });
}

}  // namespace Common
