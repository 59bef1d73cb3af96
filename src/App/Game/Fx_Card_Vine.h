#pragma once
// A vine drawn with lines: from a hierarchy of marker points it grows coloured lines along
// smoothed paths, pops leaves and sprouts thinner side branches as the growing tip passes their
// markers, and can retract everything in the reverse order of growth and then remove itself.
//
// Hierarchy under the effect object:
//   Effect (Fx_Card_Vine_Old)
//     Vine (LineRenderer)          one per top-level vine
//       Marker, Marker, ...        in growing order; the line passes through their positions
//         Leaf*                    first child named "...Leaf...": pops when the tip passes
//         or Marker, Marker, ...   otherwise the children are a side branch starting there
// Markers are read in world space (x, y), each branching level 0.02 further back in z.
// Line renderers draw in world space; a branch's line is the marker's own or one made for it.
//
// The tip moves 0.4 units per second. Play restarts everything; Back retracts (newest line
// first, at the pace the lines grew) and destroys the effect object. All growth runs in timed
// sequences owned by this component, so destroying the object stops it. Main thread only.

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/util/MathTypes.h"

namespace Game {

/// One marker of a vine.
struct VineData {
    VineData(engine::Vector3 point, engine::Transform* tr) : tr(tr), point(point) {}
    engine::Handle<engine::Transform> tr;
    /// The marker's x and y with the depth of its branching level.
    engine::Vector3 point;
    /// The marker's leaf, when its first child is one.
    engine::Handle<engine::Transform> leafTr;
    /// The markers of a side branch that starts here; empty when none.
    std::vector<VineData> vineDatas;
};

/// One grown line, for the retraction.
struct VineBackData {
    VineBackData(engine::LineRenderer* line, float time) : line(line), time(time) {}
    engine::Handle<engine::LineRenderer> line;
    /// The clock when the line began to grow.
    float time = 0.0f;
    /// The last leaf that popped on it.
    engine::Handle<engine::Transform> leafTr;
};

class Fx_Card_Vine_Old final : public engine::ComponentT<Fx_Card_Vine_Old> {
public:
    static constexpr std::string_view kTypeName = "Fx_Card_Vine_Old";

    static constexpr float kRootZ = -0.2f;
    static constexpr float kLevelStep = 0.02f;
    static constexpr int kSmooth = 2;
    static constexpr float kSampleGap = 0.18f;
    static constexpr float kGrowSpeed = 0.4f;
    static constexpr float kBackSpeed = 0.6f;
    static constexpr float kReach = 0.005f;
    static constexpr float kBranchWidth = 0.6f;

    /// Restarts the growth of every vine.
    void Play();
    /// Retracts every grown line, newest first, then destroys the effect object.
    void Back();
    /// Seconds since Play.
    [[nodiscard]] float GetRealTime() const { return time - realTime; }

    /// The markers under `vine` (see the top of this file); leaves are scaled to 0.
    [[nodiscard]] static std::vector<VineData> GetVineDatas(engine::Transform* vine, float z);

    void Update() override;

    bool isStart = false;
    float time = 0.0f;
    float realTime = 0.0f;
    int endCount = 0;
    /// One list per top-level vine, one entry per line grown so far.
    std::vector<std::vector<VineBackData>> vineBacks;

private:
    void GrowAnim(engine::LineRenderer* line, std::vector<VineData> vineDatas,
                  std::optional<engine::Vector3> rootPoint, std::optional<engine::Vector3> startPoint,
                  size_t vineIndex);
    engine::Routine GrowAnimIE(engine::Handle<engine::LineRenderer> line, std::vector<VineData> vineDatas,
                               std::optional<engine::Vector3> rootPoint,
                               std::optional<engine::Vector3> startPoint, size_t vineIndex);
    /// The line of a branch starting at `marker`, set up like `parent` but thinner.
    engine::LineRenderer* BranchLine(engine::Transform* marker, const engine::LineRenderer* parent);
    engine::Routine BackIE(std::vector<VineBackData> lines);
    void BacktrackAnim(engine::LineRenderer* line);
    engine::Routine BacktrackAnimIE(engine::Handle<engine::LineRenderer> line);
    static void LeafAnim(engine::Transform* leafTr);
    void End();
};

}  // namespace Game
