#pragma once
// The player character, for now its shell: the island start-up sets it up once the world
// stands; walking, working and fishing come with the player work.

#include <memory>

#include "src/Common/Singleton.h"

namespace Island {

class Player final {
public:
    [[nodiscard]] static Player& Instance() {
        return Common::detail::SingletonSlot<Player>::Get([] { return std::make_unique<Player>(); }, [](Player&) {});
    }

    /// Sets the character up on the island that was just built.
    void Init() { ++initCount; }
    [[nodiscard]] int InitCount() const { return initCount; }

private:
    int initCount = 0;
};

}  // namespace Island
