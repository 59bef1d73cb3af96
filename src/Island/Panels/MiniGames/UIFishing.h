#pragma once
// The fishing mini-game, for now its shell: the player's character opens it with its rod, its
// animator and its facing; the game itself comes with the fishing work.

#include "engine/core/Log.h"

namespace engine {
class Animator;
}

namespace Island {

class FishingRod;

class UIFishing final {
public:
    static void Open(FishingRod* /*rod*/, engine::Animator* /*anim*/, bool isLeft) {
        engine::Log::Info("UIFishing: open (facing left ", isLeft, ")");
        ++openCount;
    }
    static inline int openCount = 0;
};

}  // namespace Island
