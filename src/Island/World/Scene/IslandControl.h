#pragma once
// The root of the island scene. On its first frame it builds the island from its stores in a
// fixed order: time away, grid sizes, ground, paths, construction, placement, the unlocked
// blocks with their trees and stones, the placed objects, robots, the main bar, the player, the
// offline rewards and the music. When the scene unloads it marks the island left (the time away
// starts counting) and empties the work queues (no task's object outlives the scene).
//
// Needs MapGroundControl, MapPathingControl, MapConstructControl and MapCreateControl on its own
// object, an IslandMgr made before it starts, and the grid whose cell size is the island's.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Grid.h"

namespace Island {

class IslandControl final : public engine::ComponentT<IslandControl> {
public:
    static constexpr std::string_view kTypeName = "IslandControl";
    static constexpr engine::Vector3Int groundGridSize{8, 8, 0};
    static constexpr engine::Vector3Int groundLayoutCount{5, 5, 0};
    /// Background music of the island.
    static constexpr int kMusic = 115;

    IslandControl() = default;
    IslandControl(const IslandControl& other) : ComponentT(other), grid(other.grid) {}
    ~IslandControl() override;

    [[nodiscard]] static IslandControl* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] bool Started() const { return started; }

    engine::Handle<engine::Grid> grid;

private:
    static inline IslandControl* instance = nullptr;
    int width = 40;
    int height = 40;
    bool started = false;
};

}  // namespace Island
