/*
 * Keeps one table of 32 layer names that lookups read in both directions and that Define and Reset
 * change. An empty string marks a slot without a name.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace engine {

// Built on first use, so it is ready even when another file's static initializer asks for a layer.
std::array<std::string, 32>& Layers::Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot, such as 3.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

namespace {
// Slots 0..7 are built in; 3, 6 and 7 carry no name of their own, so a game may name them.
bool IsUserSlot(int layer) {
    return layer == 3 || layer == 6 || layer == 7 || (layer >= 8 && layer < 32);
}
}  // namespace

bool Layers::Define(int layer, std::string name) {
    if (!IsUserSlot(layer)) {
        Log::Error("Layers::Define: layer ", layer, " is not a user layer (3, 6, 7, 8..31)");
        return false;
    }
    // Replaces any earlier name of the slot; an empty one frees it.
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

void Layers::Reset() {
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (IsUserSlot(i)) names[static_cast<size_t>(i)].clear();
}

}  // namespace engine
