#pragma once
// The robot dispatcher, for now its shell: the island start-up sets it up after the objects are
// restored; the robots and their task loop come with the robot work.

#include <memory>

#include "src/Common/Singleton.h"

namespace Island {

class RobotControl final {
public:
    [[nodiscard]] static RobotControl& Instance() {
        return Common::detail::SingletonSlot<RobotControl>::Get(
            [] { return std::make_unique<RobotControl>(); }, [](RobotControl&) {});
    }

    /// Builds the robots of the island that was just restored.
    void Init() { ++initCount; }
    [[nodiscard]] int InitCount() const { return initCount; }

private:
    int initCount = 0;
};

}  // namespace Island
