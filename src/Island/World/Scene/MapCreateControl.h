#pragma once
// Placement and editing, for now its shell: the start-up sets it up between construction and the
// ground; placing, moving and removing objects come with the editing work.

#include <string_view>

#include "engine/core/Component.h"

namespace Island {

class MapCreateControl final : public engine::ComponentT<MapCreateControl> {
public:
    static constexpr std::string_view kTypeName = "MapCreateControl";

    void Init() { ++initCount; }
    [[nodiscard]] int InitCount() const { return initCount; }

private:
    int initCount = 0;
};

}  // namespace Island
