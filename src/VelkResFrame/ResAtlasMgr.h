#pragma once
// The game's packed-atlas keeper; the island's item icons come from its atlas "BpImg".

#include "src/VelkResFrame/BaseResAtlasMgr.h"

namespace VelkResFrame {

class ResAtlasMgr final : public BaseResAtlasMgr<ResAtlasMgr> {
    friend class BaseResAtlasMgr<ResAtlasMgr>;
    ResAtlasMgr() = default;
};

}  // namespace VelkResFrame
