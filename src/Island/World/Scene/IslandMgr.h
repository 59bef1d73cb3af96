#pragma once
// The island's keeper across scenes: made by the first island visit, kept across scene loads (a
// second one destroys itself), it merges the island's sounds into the common sound table once,
// tracks whether the player is on the island (scene loaded and app not paused) and measures the
// time away on each return, and leaves the island.
//
// Going offline stores now under "OfflineTime" and true under "IsOffline"; coming back reads
// them, sets OfflineTime() (clamped at 0 when the clock went back) and clears "IsOffline".

#include <string_view>

#include "engine/core/Component.h"

namespace Island {

class IslandMgr final : public engine::ComponentT<IslandMgr> {
public:
    static constexpr std::string_view kTypeName = "IslandMgr";

    IslandMgr() = default;
    IslandMgr(const IslandMgr& other) : ComponentT(other) {}
    ~IslandMgr() override;

    /// The kept instance, or nullptr before the first visit.
    [[nodiscard]] static IslandMgr* Instance() { return instance; }
    /// The kept instance, made (on an object of its own) when there is none yet.
    static IslandMgr& Ensure();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    [[nodiscard]] float OfflineTime() const { return offlineTime; }
    [[nodiscard]] bool OnLine() const { return onLine; }
    [[nodiscard]] bool InScene() const { return inScene; }
    [[nodiscard]] bool InPause() const { return inPause; }
    void SetScene(bool value);
    void SetPause(bool value);
    /// Online exactly when the island scene is loaded and the app not paused.
    void SetOnLine();
    /// Saves the layout, closes the island bar and leaves for the main scene.
    void ExitIsland();
    void Changeline() {}

    /// How many times the sound table was merged (once per process).
    [[nodiscard]] static int MergeCount() { return mergeCount; }

    bool inScene = false;

private:
    static void MergeAudio();

    static inline IslandMgr* instance = nullptr;
    static inline int mergeCount = 0;
    bool onLine = false;
    bool inPause = false;
    float offlineTime = 0.0f;
};

}  // namespace Island
