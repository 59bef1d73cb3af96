/*
 * Draws the rod and its two lines by smoothing the positions of child transforms, which the
 * animator can move, into line renderers once a frame. Init must run before Update does anything;
 * it looks up the points once, so points added later are not followed.
 */
#include "src/Island/World/Actors/FishingRod.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/Common/Utils.h"

namespace Island {

// Tries the names prefix + 0, 1, 2 and so on. A negative count means as many numbers as the line
// has children: with "RL" and four children it tries RL0 to RL3. A missing number is skipped and
// the rest still join up in order.
void FishingRod::FindLine(Line& line, std::string_view path, std::string_view prefix, int count) {
    line.points.clear();
    line.paths.clear();
    engine::Transform* t = transform()->Find(path);
    if (!t) return;
    line.renderer = t->GetComponent<engine::LineRenderer>();
    const int n = count >= 0 ? count : t->childCount();
    for (int i = 0; i < n; ++i) {
        engine::Transform* p = t->Find(std::string(prefix) + std::to_string(i));
        if (!p) continue;
        line.points.emplace_back(p);
        line.paths.push_back(p->localPosition());
    }
}

void FishingRod::Init() {
    anim = gameObject()->GetComponentInChildren<engine::Animator>(true);
    FindLine(rob, "Point/Rob", "R", 3);
    FindLine(robLine, "Point/RobLine", "RL", -1);
    FindLine(throwLine, "Point/ThrowLine", "TL", -1);
    if (engine::Transform* h = transform()->Find("Point/ThrowLine/TL2/Hook")) hook = h;
    inited = true;
}

void FishingRod::Draw(Line& line) {
    engine::LineRenderer* r = line.renderer.Get();
    if (!r) return;
    line.paths.clear();
    for (const auto& p : line.points)
        if (engine::Transform* t = p.Get()) line.paths.push_back(t->localPosition());
    // The points go in and come out in the line object's local space, so the renderer is expected
    // to draw in local space too.
    const std::vector<engine::Vector3> curve = Common::Utils::GetPathPoints(line.paths, kPathGap);
    r->SetPositionCount(static_cast<int>(curve.size()));
    for (int i = 0; i < static_cast<int>(curve.size()); ++i) r->SetPosition(i, curve[static_cast<size_t>(i)]);
}

void FishingRod::Update() {
    if (!inited) return;
    Draw(rob);
    Draw(robLine);
    Draw(throwLine);
}

void FishingRod::SetTrigger(std::string_view name) {
    if (auto* a = anim.Get()) a->SetTrigger(name);
}

void FishingRod::SetBool(std::string_view name, bool value) {
    if (auto* a = anim.Get()) a->SetBool(name, value);
}

void FishingRod::SetActive(bool active) {
    gameObject()->SetActive(active);
}

engine::Vector3 FishingRod::GetFishPointPos() const {
    // Without a hook in the template the rod's own position stands in.
    if (engine::Transform* h = hook.Get()) return h->position();
    return transform()->position();
}

}  // namespace Island
