#pragma once
// Sorting layers: named bands drawn in order ("Default" first until the game says otherwise).
// A renderer names its layer; within a camera, renderers draw by layer order, then by their
// sorting order, then farthest first.
//
// IDs are stable for the life of the process (a name keeps its ID when the order changes);
// "Default" has ID 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    /// The ID of a named layer; 0 ("Default") for an unknown name, with one warning per name.
    [[nodiscard]] static int NameToID(std::string_view name);
    /// "" for an unknown ID.
    [[nodiscard]] static std::string IDToName(int id);
    [[nodiscard]] static bool IsValid(int id);
    /// Position in the drawing order (0 is drawn first); an unknown ID sorts as "Default".
    [[nodiscard]] static int GetLayerValueFromID(int id);
    [[nodiscard]] static int GetLayerValueFromName(std::string_view name) {
        return GetLayerValueFromID(NameToID(name));
    }

    /// Adds a layer drawn after (in front of) every existing one; an existing name keeps its
    /// place. Returns its ID.
    static int Define(std::string name);
    /// Sets the whole drawing order; names not yet known are added, known ones not listed keep
    /// their relative order after the listed ones. "Default" may sit anywhere.
    static void SetOrder(const std::vector<std::string>& namesInOrder);
    /// Names in drawing order.
    [[nodiscard]] static std::vector<std::string> layers();
    /// Changes whenever layers are added or reordered (renderers re-resolve their names then).
    [[nodiscard]] static uint64_t generation();

    /// Back to "Default" alone.
    static void Reset();
};

}  // namespace engine
