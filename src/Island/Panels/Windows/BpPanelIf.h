#pragma once
// The owner of an item grid (BpPanel): told which cell the player tapped.

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace Island {

class BpPanelIf {
public:
    virtual ~BpPanelIf() = default;
    /// The item `bpType` (a BpItemType value), the held count the cell shows and its icon.
    virtual void ItemClick(int bpType, int64_t count, std::shared_ptr<engine::Sprite> sprite) = 0;
};

}  // namespace Island
