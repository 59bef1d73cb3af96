#pragma once
// Named layers (0..31) for physics masks and cameras; the first few are built in.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    /// -1 when the name is unknown.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    [[nodiscard]] static std::string LayerToName(int layer);
    /// Names a user layer (8..31) or one of the free built-in slots 3, 6 and 7; refused with a
    /// log line for the named built-ins (0, 1, 2, 4, 5) and outside 0..31.
    static bool Define(int layer, std::string name);
    /// Mask with the bits of every named layer set (unknown names are skipped).
    template <class... Names>
    [[nodiscard]] static uint32_t GetMask(const Names&... names) {
        uint32_t mask = 0;
        ((mask |= MaskOf(names)), ...);
        return mask;
    }
    /// Forgets every user-given name (slots 3, 6, 7 and 8..31); the built-in names stay.
    static void Reset();

private:
    static uint32_t MaskOf(std::string_view name) {
        int l = NameToLayer(name);
        return l >= 0 ? (1u << l) : 0u;
    }
    static std::array<std::string, 32>& Names();
};

}  // namespace engine
