/*
 * Grows line-drawn vines from marker transforms and later retracts them, using coroutines that
 * share one clock and one record list. Play reads the markers and starts a growing routine per
 * vine; a tip that passes a marker may pop a leaf or start a further routine for a branch. Lines
 * file their start times in vineBacks under their vine's index, and Back plays those times in
 * reverse. Growing routines address vineBacks by index, so they must be stopped before that list
 * is cleared or moved away, as Play and Back both do.
 */
#include "src/App/Game/Fx_Card_Vine.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "src/Common/Utils.h"

namespace Game {
namespace {

using engine::Vector3;

// The match is case-sensitive and may fall anywhere in the name: "Leaf_2" counts, while "leaf"
// does not and would make the marker's children a branch.
bool IsLeaf(const engine::Transform* t) {
    return t->gameObject()->name().find("Leaf") != std::string::npos;
}

engine::Color Opaque(engine::Color c) {
    c.a = 1.0f;
    return c;
}

}  // namespace

// Recurses once per branching level and adds kLevelStep each time: called with z = -0.2, the
// vine's own markers lie at -0.18 and those of a side branch at -0.16. The first child alone
// decides what a marker carries, so it has a leaf or a branch, not both.
std::vector<VineData> Fx_Card_Vine_Old::GetVineDatas(engine::Transform* vine, float z) {
    std::vector<VineData> out;
    if (!vine) return out;
    for (int i = 0; i < vine->childCount(); ++i) {
        engine::Transform* child = vine->GetChild(i);
        const Vector3 p = child->position();
        VineData data({p.x, p.y, z + kLevelStep}, child);
        if (child->childCount() > 0) {
            engine::Transform* first = child->GetChild(0);
            if (IsLeaf(first)) {
                data.leafTr = first;
                // Hidden until LeafAnim pops it; since Play reads the markers again, a restart
                // hides it again too.
                first->SetLocalScale(Vector3::zero());
            } else {
                data.vineDatas = GetVineDatas(child, z + kLevelStep);
            }
        }
        out.push_back(std::move(data));
    }
    return out;
}

void Fx_Card_Vine_Old::Update() {
    // BackIE times the retraction on this clock as well, so it has to keep running after growth
    // has ended.
    if (isStart) time += engine::Time::deltaTime;
}

void Fx_Card_Vine_Old::Play() {
    time = 0.0f;
    isStart = true;
    engine::Routines::StopAll(this);
    // Branch lines from an earlier run sit below the vines, where the loop over direct children
    // would not reach them.
    for (engine::LineRenderer* line : gameObject()->GetComponentsInChildren<engine::LineRenderer>(true))
        line->SetPositionCount(0);
    realTime = time;
    vineBacks.clear();
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        engine::Transform* vine = self->GetChild(i);
        auto* line = vine->GetComponent<engine::LineRenderer>();
        if (!line) {
            engine::Log::Warning("Fx_Card_Vine_Old: vine ", vine->gameObject()->name(), " has no line");
            continue;
        }
        line->SetPositionCount(0);
        std::vector<VineData> markers = GetVineDatas(vine, kRootZ);
        if (markers.empty()) continue;
        const Vector3 root = markers.front().point;
        // The list must exist before growth starts, because GrowAnimIE gives up on an index past
        // the end. Skipped vines get no list, so the index can differ from i.
        vineBacks.emplace_back();
        GrowAnim(line, std::move(markers), root, std::nullopt, vineBacks.size() - 1);
    }
}

void Fx_Card_Vine_Old::GrowAnim(engine::LineRenderer* line, std::vector<VineData> vineDatas,
                                std::optional<Vector3> rootPoint, std::optional<Vector3> startPoint,
                                size_t vineIndex) {
    if (vineDatas.empty() || !line) return;
    engine::Routines::Start(GrowAnimIE(line, std::move(vineDatas), rootPoint, startPoint, vineIndex), this);
}

engine::Routine Fx_Card_Vine_Old::GrowAnimIE(engine::Handle<engine::LineRenderer> line,
                                             std::vector<VineData> vineDatas,
                                             std::optional<Vector3> rootPoint,
                                             std::optional<Vector3> startPoint, size_t vineIndex) {
    if (!line || vineIndex >= vineBacks.size()) co_return;
    // An index, not a reference: branches add lines to the same list while this one grows.
    const size_t backIndex = vineBacks[vineIndex].size();
    // Entries are added as lines start, which keeps each list in time order; BackIE relies on this
    // when it takes the last entry as the newest.
    vineBacks[vineIndex].emplace_back(line.Get(), time - realTime);

    std::vector<Vector3> path;
    if (startPoint) path.push_back(*startPoint);
    for (const VineData& d : vineDatas) path.push_back(d.point);
    std::vector<Vector3> smooth = Common::Utils::DrawPathHelper(path, kSmooth);
    // The spline leaves out its first point; the vine starts where it is rooted.
    if (rootPoint)
        smooth.insert(smooth.begin(), *rootPoint);
    else if (startPoint)
        smooth.insert(smooth.begin(), *startPoint);
    const std::vector<Vector3> points = Common::Utils::GetPathPoints(smooth, kSampleGap);
    if (points.empty()) co_return;

    Vector3 tip = points.front();
    line->SetPositionCount(1);
    line->SetPosition(0, tip);
    size_t watch = 0;
    float watchDistance = std::numeric_limits<float>::max();
    bool firstFrame = true;
    float ahead = 0.0f;
    size_t i = 0;
    // The line's last position is the moving tip and those before it are fixed. Reaching point i
    // fixes it and adds a new tip at i + 1, so three points end up as four positions, the last two
    // equal.
    while (i < points.size()) {
        // The line may have been destroyed while this routine waited for the next frame.
        if (!line) co_return;
        // A marker counts as passed once its distance grows again: in 0.012, 0.004, 0.004, 0.012
        // the last value triggers it, as an equal distance still counts as approaching. One marker
        // is watched at a time, in growing order.
        if (!firstFrame && watch < vineDatas.size()) {
            const float d = Vector3::Distance(tip, vineDatas[watch].point);
            if (d <= watchDistance) {
                watchDistance = d;
            } else {
                // The tip has passed the marker.
                VineData& marker = vineDatas[watch];
                if (marker.leafTr) {
                    marker.leafTr->SetPosition(tip);
                    LeafAnim(marker.leafTr.Get());
                    if (vineIndex < vineBacks.size() && backIndex < vineBacks[vineIndex].size())
                        vineBacks[vineIndex][backIndex].leafTr = marker.leafTr;
                }
                // The branch starts at the tip, not at the marker, so that it joins the line
                // already drawn. It keeps the same vineIndex and so retracts with its vine.
                if (!marker.vineDatas.empty() && marker.tr)
                    if (engine::LineRenderer* branch = BranchLine(marker.tr.Get(), line.Get()))
                        GrowAnim(branch, marker.vineDatas, std::nullopt, tip, vineIndex);
                ++watch;
                watchDistance = std::numeric_limits<float>::max();
            }
        }
        firstFrame = false;

        // A snap onto a point runs ahead of the pace; the next frames pay it back, so the tip
        // keeps to kGrowSpeed over the whole line.
        float step = kGrowSpeed * engine::Time::deltaTime - ahead;
        // In a 0.02 s frame the pace is 0.008, so after a snap of 0.004 the tip moves 0.004. If
        // the pace is only 0.002, the tip stands still and 0.002 remains owed.
        ahead = step < 0.0f ? -step : 0.0f;
        step = std::max(step, 0.0f);
        tip = Vector3::MoveTowards(tip, points[i], step);
        if (const float left = Vector3::Distance(tip, points[i]); left < kReach) {
            ahead += left;
            tip = points[i];
            line->SetPositionCount(static_cast<int>(i) + 2);
            line->SetPosition(static_cast<int>(i), tip);
            line->SetPosition(static_cast<int>(i) + 1, tip);
            ++i;
        } else {
            line->SetPosition(static_cast<int>(i), tip);
        }
        if (i < points.size()) co_await engine::NextFrame();
    }
}

// A renderer already on the marker is reused, so replaying does not add a second one. The parent
// may itself be a branch, so the width factors multiply: 0.6 of the vine's multiplier on the first
// branch, 0.36 on the next.
engine::LineRenderer* Fx_Card_Vine_Old::BranchLine(engine::Transform* marker,
                                                   const engine::LineRenderer* parent) {
    engine::GameObject* go = marker->gameObject();
    auto* line = go->GetComponent<engine::LineRenderer>();
    if (!line) line = go->AddComponent<engine::LineRenderer>();
    if (!line) return nullptr;
    line->SetUseWorldSpace(true);
    line->SetWidthCurve(parent->widthCurve());
    line->SetStartWidth(parent->startWidth());
    line->SetEndWidth(parent->endWidth());
    line->SetWidthMultiplier(parent->widthMultiplier() * kBranchWidth);
    line->SetStartColor(Opaque(parent->startColor()));
    line->SetEndColor(Opaque(parent->endColor()));
    line->SetAlignment(parent->alignment());
    line->SetNumCornerVertices(parent->numCornerVertices());
    line->SetSharedMaterial(parent->sharedMaterial());
    line->SetSortingLayerID(parent->sortingLayerID());
    line->SetSortingOrder(parent->sortingOrder());
    line->SetPositionCount(0);
    return line;
}

// Stretches the leaf tall, squashes it wide, then settles it at full size, 0.47 s in all.
void Fx_Card_Vine_Old::LeafAnim(engine::Transform* leafTr) {
    if (!leafTr) return;
    engine::Sequence::Create()
        .Append(engine::DoScale(leafTr, Vector3{0.9f, 1.2f, 1.0f}, 0.2f))
        .Append(engine::DoScale(leafTr, Vector3{1.1f, 0.9f, 1.0f}, 0.15f))
        .Append(engine::DoScale(leafTr, 1.0f, 0.12f))
        .SetTarget(leafTr);
}

void Fx_Card_Vine_Old::Back() {
    bool grown = false;
    for (const auto& lines : vineBacks) grown = grown || !lines.empty();
    // Without lines no BackIE would start, and nothing would be left to call End.
    if (!grown) {
        End();
        return;
    }
    engine::Routines::StopAll(this);
    std::vector<std::vector<VineBackData>> groups = std::move(vineBacks);
    vineBacks.clear();
    endCount = 0;
    // All groups are counted before any starts, so one that ends early cannot bring endCount to
    // zero while others are still to come.
    for (const auto& lines : groups)
        if (!lines.empty()) ++endCount;
    for (auto& lines : groups)
        if (!lines.empty()) engine::Routines::Start(BackIE(std::move(lines)), this);
}

// Lowers a threshold from the newest start time as the clock runs and retracts each line whose
// start lies above it. For starts at 0, 1 and 2.5, the last line goes as soon as the clock
// advances, the middle one after 1.5 s and the first after 2.5 s. The list must not be empty.
engine::Routine Fx_Card_Vine_Old::BackIE(std::vector<VineBackData> lines) {
    const float newest = lines.back().time;
    const float start = time;
    // Signed, so that -1 can mark that no line is left.
    int next = static_cast<int>(lines.size()) - 1;
    for (;;) {
        const float threshold = newest - (time - start);
        for (; next >= 0 && lines[next].time > threshold; --next) {
            VineBackData& back = lines[next];
            if (back.leafTr) engine::DoScale(back.leafTr.Get(), 0.0f, 0.1f);
            if (back.line) BacktrackAnim(back.line.Get());
        }
        if (next < 0) break;
        co_await engine::NextFrame();
    }
    if (--endCount <= 0) End();
}

void Fx_Card_Vine_Old::BacktrackAnim(engine::LineRenderer* line) {
    if (line && line->positionCount() > 0) engine::Routines::Start(BacktrackAnimIE(line), this);
}

// Pulls the last position towards the one before it and drops it once within kReach, at most one
// position per frame. A single remaining position has nothing to move towards, so the loop ends
// there and the line is emptied.
engine::Routine Fx_Card_Vine_Old::BacktrackAnimIE(engine::Handle<engine::LineRenderer> line) {
    while (line && line->positionCount() > 1) {
        const int last = line->positionCount() - 1;
        const Vector3 previous = line->GetPosition(last - 1);
        const Vector3 end =
            Vector3::MoveTowards(line->GetPosition(last), previous, kBackSpeed * engine::Time::deltaTime);
        if (Vector3::Distance(end, previous) < kReach)
            line->SetPositionCount(last);
        else
            line->SetPosition(last, end);
        co_await engine::NextFrame();
    }
    if (line) line->SetPositionCount(0);
}

void Fx_Card_Vine_Old::End() {
    if (gameObject()) engine::Destroy(gameObject());
}

}  // namespace Game
