/*
 * Builds a flat JSON array from the loaded scenes, one entry per game object, with each parent
 * ahead of its children. A start path is first resolved to an object, and a recursive walk then
 * describes it and what lies beneath. Rectangles come from UI corners or from renderer bounds seen
 * through the main camera, and both end in the same reference frame. Nothing is cached here, so
 * each call reads the objects as they are.
 */
#include "apps/cove/SceneTree.h"

#include <cmath>

#include "apps/cove/ReferenceFrame.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace cove {

namespace {

// Rounds to one decimal, so 12.34 is reported as 12.3.
engine::Json RectJson(const engine::Rect& r) {
    auto round1 = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    return engine::Json::array({round1(r.x), round1(r.y), round1(r.width), round1(r.height)});
}

bool UnderCanvas(const engine::GameObject& go) {
    return go.GetComponentInParent<engine::Canvas>() != nullptr;
}

// UI world space is screen pixels, so a rect transform's corners are screen points already.
bool UiRect(const engine::GameObject& go, engine::Rect& out) {
    auto* rt = go.rectTransform();
    // A rect transform with no canvas above it isn't measured as UI; DescribeNode then tries the
    // object's renderer.
    if (!rt || !UnderCanvas(go)) return false;
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    out = ScreenRectToReference(c[0].xy(), c[2].xy());
    return true;
}

bool WorldRect(const engine::Renderer& renderer, engine::Rect& out) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !renderer.HasContent()) return false;
    engine::Bounds b = renderer.bounds();
    engine::Vector3 mn = b.min(), mx = b.max();
    bool any = false;
    engine::Vector2 lo, hi;
    // The bits of i pick min or max for each axis: 5 is max x, min y, max z. Eight corners are
    // projected because the camera's view decides which land outermost on screen. The first one
    // seeds lo and hi, so the box isn't stretched to the screen's origin.
    for (int i = 0; i < 8; ++i) {
        engine::Vector3 corner{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        engine::Vector3 s = cam->WorldToScreenPoint(corner);
        engine::Vector2 p{s.x, s.y};
        if (!any) {
            lo = hi = p;
            any = true;
        } else {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    out = ScreenRectToReference(lo, hi);
    return any;
}

void AddChildren(const engine::GameObject& go, engine::Json& nodes) {
    nodes.push_back(DescribeNode(go));
    for (const auto& child : go.children()) AddChildren(*child, nodes);
}

}  // namespace

engine::Json DescribeNode(const engine::GameObject& go) {
    engine::Json node = engine::Json::object();
    node["path"] = go.transform()->GetPath();
    node["name"] = go.name();
    node["active"] = go.activeInHierarchy();
    engine::Json comps = engine::Json::array();
    for (const auto& c : go.components()) comps.push_back(std::string(c->TypeName()));
    node["components"] = std::move(comps);

    engine::Rect rect;
    if (UiRect(go, rect)) {
        node["rect"] = RectJson(rect);
    } else if (auto* r = go.GetComponent<engine::Renderer>(); r && WorldRect(*r, rect)) {
        node["rect"] = RectJson(rect);
    }
    if (auto* text = go.GetComponent<engine::Text>())
        node["text"] = text->text();
    else if (auto* mesh = go.GetComponent<engine::TextMesh>())
        node["text"] = mesh->text();
    // An image without a sprite still ends this chain: no sprite key is written and the renderer
    // isn't asked.
    if (auto* image = go.GetComponent<engine::Image>()) {
        if (image->activeSprite()) node["sprite"] = image->activeSprite()->name;
    } else if (auto* raw = go.GetComponent<engine::RawImage>()) {
        if (raw->texture()) node["sprite"] = raw->texture()->name;
    } else if (auto* r = go.GetComponent<engine::Renderer>()) {
        std::string shown = r->shownAssetName();
        if (!shown.empty()) node["sprite"] = shown;
    }
    if (auto* sel = go.GetComponent<engine::Selectable>()) node["interactable"] = sel->IsInteractable();
    if (!go.rectTransform()) {
        engine::Vector3 p = go.transform()->position();
        engine::Vector3 e = go.transform()->localEulerAngles();
        node["pos"] = engine::Json::array({p.x, p.y, p.z});
        node["rot"] = engine::Json::array({e.x, e.y, e.z});
    }
    // Runs last, when the common keys are already in the node. A component being destroyed is
    // skipped here, though its name is still in the components list.
    for (const auto& c : go.components())
        if (!c->IsDestroying()) c->DescribeState(node);
    return node;
}

// Splits at the first slash: UIMgr/Top/UIShop looks for a root named UIMgr, then asks its
// transform for Top/UIShop. Roots may share a name, so a miss under one moves on to the next.
engine::GameObject* FindByPath(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1)))
                return t->gameObject();
        }
    return nullptr;
}

engine::Json DescribeTree(std::string_view path) {
    engine::Json nodes = engine::Json::array();
    // An unknown path gives an empty array, not an error. A lone slash isn't an empty path, so it
    // finds nothing instead of listing everything.
    if (!path.empty()) {
        if (engine::GameObject* go = FindByPath(path)) AddChildren(*go, nodes);
        return nodes;
    }
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) AddChildren(*root, nodes);
    return nodes;
}

}  // namespace cove
