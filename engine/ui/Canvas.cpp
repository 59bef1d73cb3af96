/*
 * Keeps root canvases fitted to the screen and works out the order in which canvases draw.
 * Enabling a canvas adds it to the list held by UiSystem and disabling removes it; the sorting
 * functions read that list. Which canvas is the root is found by walking up the parents on each
 * query, not cached, so reparenting or disabling a canvas takes effect at the next call. Scale
 * factor and overlay or camera layer come from the root, while sorting order is each canvas's own.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiUtil.h"

namespace engine {

namespace {

// Steps over disabled canvases: a canvas whose only canvas ancestor is disabled counts as a root.
Canvas* ParentCanvas(const Canvas& c) {
    GameObject* go = c.gameObject();
    for (GameObject* g = go ? go->parent() : nullptr; g; g = g->parent())
        if (auto* pc = ui_detail::UiFind<Canvas>(g); pc && pc->enabled()) return pc;
    return nullptr;
}

// Scene order, then sibling indices from the root: sorts canvases in hierarchy order. Written
// into `key` (its storage reused).
void HierarchyKey(GameObject* go, std::vector<int>& key) {
    key.clear();
    for (GameObject* g = go; g; g = g->parent()) key.push_back(g->transform()->GetSiblingIndex());
    // Pushed last so that the reversal puts it first. Sibling 1 under root object 2 in scene 0
    // gives {0, 2, 1}; its parent's {0, 2} is a prefix, compares less and so draws earlier. A
    // negative scene index counts as 0.
    key.push_back(std::max(SceneManager::LoadedSceneIndex(go->scene()), 0));
    std::reverse(key.begin(), key.end());
}

// The tolerance grows with b once b exceeds 1: about 0.19 for 1920, but 0.0001 for 0.5 or 0.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b));
}

}  // namespace

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    if (auto* scaler = ui_detail::UiFind<CanvasScaler>(gameObject()); scaler && scaler->enabled())
        return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()),
                                          static_cast<float>(Screen::height()));
    return ownScaleFactor_;
}

Rect Canvas::pixelRect() const {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Canvas::safeAreaInCanvas() const {
    Rect s = Screen::safeArea();
    float f = scaleFactor();
    return {s.x / f, s.y / f, s.width / f, s.height / f};
}

// For a 1920x1080 screen and factor 2, the rect becomes 960x540 units, scaled by 2 and centred at
// (960, 540).
void Canvas::UpdatePlacement() {
    if (!isRootCanvas()) return;
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    float f = scaleFactor();
    // With both anchors on one point, the size delta set below is the rect's size itself, whatever
    // the parent's size.
    if (!(rt->anchorMin() == Vector2{}) || !(rt->anchorMax() == Vector2{})) rt->SetAnchors({}, {});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / f, h / f});
    if (!(rt->localEulerAngles() == Vector3{})) rt->SetLocalEulerAngles({});
    // Cancels the parent's scale so the world scale comes out as f; an axis where the parent's
    // scale is 0 takes f undivided.
    Vector3 ps = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    Vector3 want{div(f, ps.x), div(f, ps.y), div(f, ps.z)};
    Vector3 ls = rt->localScale();
    if (!Near(ls.x, want.x) || !Near(ls.y, want.y) || !Near(ls.z, want.z)) rt->SetLocalScale(want);
    // The pivot is the rect's centre, so placing it mid-screen puts the lower-left corner at the
    // world origin.
    Vector3 target{w * 0.5f, h * 0.5f, 0.0f};
    Vector3 p = rt->position();
    if (!Near(p.x, target.x) || !Near(p.y, target.y) || !Near(p.z, target.z)) rt->SetPosition(target);
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::PerformUpdate();
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> out;
    GetSortedCanvases(out);
    return out;
}

void Canvas::GetSortedCanvases(std::vector<Canvas*>& out) {
    struct Entry {
        Canvas* canvas;
        int mode;
        int order;
        std::vector<int> key;
    };
    // Kept between calls (entries and their keys), so sorting every frame allocates nothing.
    thread_local std::vector<Entry> entries;
    // Indices are sorted instead of entries, which leaves each entry's key storage in place for
    // the next call.
    thread_local std::vector<size_t> order;
    size_t n = 0;
    for (auto& h : UiSystem::Canvases()) {
        Canvas* c = h.Get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled() || !c->drawsSeparately()) continue;
        Canvas* root = c->rootCanvas();
        // Entries from n on may be left over from an earlier, larger call; only the first n are
        // sorted and read.
        if (n == entries.size()) entries.emplace_back();
        Entry& e = entries[n++];
        e.canvas = c;
        // An overlay canvas gets 1 and so sorts after the rest. Taken from the root, so a nested
        // canvas with overrideSorting can't leave its root's layer.
        e.mode = root->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        e.order = c->sortingOrder();
        HierarchyKey(c->gameObject(), e.key);
    }
    order.clear();
    for (size_t i = 0; i < n; ++i) order.push_back(i);
    // Ties keep the list's order (std::sort with the index last: stable without a buffer).
    std::sort(order.begin(), order.end(), [](size_t ia, size_t ib) {
        const Entry& a = entries[ia];
        const Entry& b = entries[ib];
        if (a.mode != b.mode) return a.mode < b.mode;
        if (a.order != b.order) return a.order < b.order;
        if (a.key != b.key) return a.key < b.key;
        return ia < ib;
    });
    out.clear();
    for (size_t i : order) out.push_back(entries[i].canvas);
}

void Canvas::OnEnable() {
    UiSystem::EnsureRegistered();
    auto& list = UiSystem::Canvases();
    for (auto& h : list)
        if (h.Get() == this) return;
    list.emplace_back(this);
    if (!gameObject()->rectTransform())
        Log::Error("Canvas on '", gameObject()->name(), "' needs a RectTransform");
}

void Canvas::OnDisable() {
    auto& list = UiSystem::Canvases();
    // Handles whose canvas is gone are dropped in the same pass.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Handle<Canvas>& h) { return !h || h.Get() == this; }),
               list.end());
    renderOrder_ = -1;
}

void Canvas::ReadFields(FieldReader& reader) {
    reader.ReadEnum("renderMode", renderMode_, {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    reader.ReadComponentRef("worldCamera", worldCamera_);
    reader.Read("planeDistance", planeDistance_);
    reader.Read("sortingOrder", sortingOrder_);
    reader.Read("overrideSorting", overrideSorting_);
    reader.Read("referencePixelsPerUnit", referencePixelsPerUnit_);
}

void Canvas::RemapReferences(const Remap& map) {
    RemapHandle(worldCamera_, map);
}

}  // namespace engine
