/*
 * Owns the windows of a scene's canvas, gives them views and layers, and drives their updates and
 * language refreshes. Single windows stay in m_AllUIDict by name, open or closed. Many windows are
 * listed in m_AllManyDict while in use and wait in m_ManyDicPool after closing. Destroyed windows
 * pass through retired, which Update empties of those without a view. The static functions reach
 * these containers through Reg, and loops that call window code walk copies, since that code may
 * open or destroy windows.
 */
#include "src/VelkResFrame/UIGameMgr.h"

#include <algorithm>
#include <exception>

#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Canvas.h"
#include "src/VelkResFrame/ResMgr.h"

namespace VelkResFrame {

namespace {

// Window code runs from the frame loop here: a throw is logged and the pass goes on.
template <class Fn>
void Guarded(const IUI& window, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error("UIGameMgr: ", window.UiName(), ".", what, " threw: ", e.what());
    } catch (...) {
        engine::Log::Error("UIGameMgr: ", window.UiName(), ".", what, " threw");
    }
}

bool IsManyWindow(const IUI& window) {
    return window.UIType() == UIType::Many;
}

}  // namespace

// A manager being destroyed counts as none, so a new one waking up meanwhile takes its place
// instead of giving way to it.
UIGameMgr* UIGameMgr::Instance() {
    UIGameMgr* mgr = instance_.Get();
    return mgr && !mgr->IsDestroying() ? mgr : nullptr;
}

UIGameMgr::Registry& UIGameMgr::Reg() {
    if (UIGameMgr* mgr = Instance()) return mgr->registry_;
    // Windows asked for while no scene has a manager: they can't open. Cleared with the engine.
    static Registry* orphans = [] {
        // Allocated once and emptied in place on a reset, so the pointer held by the hook stays
        // valid.
        auto* reg = new Registry();
        engine::Engine::Instance().AddResetHook([reg] { *reg = Registry(); });
        return reg;
    }();
    return *orphans;
}

// A single window is made on the first request for its name and handed out again afterwards. The
// name should equal the window's UiName, because DestroyUI searches by that. A Many request takes
// a hidden window of the type from the pool, and makes one only when there is none.
IUI& UIGameMgr::Acquire(const std::string& name, Factory make, std::type_index type, bool many) {
    Registry& reg = Reg();
    if (!many) {
        auto it = reg.m_AllUIDict.find(name);
        if (it == reg.m_AllUIDict.end()) it = reg.m_AllUIDict.emplace(name, make()).first;
        return *it->second;
    }
    std::shared_ptr<IUI> window;
    auto pooled = std::find_if(reg.m_ManyDicPool.begin(), reg.m_ManyDicPool.end(), [&](const auto& w) {
        // The pool mixes all Many types, and the exact type is compared, so a derived window is
        // never handed out for its base.
        return std::type_index(typeid(*w)) == type && !w->IsShow();
    });
    if (pooled != reg.m_ManyDicPool.end()) {
        window = *pooled;
        // Out of the pool, so a second request can't hand out the same window.
        reg.m_ManyDicPool.erase(pooled);
    } else {
        window = make();
    }
    // Listed under the window's own UiName, the key that CloseUI and DestroyUI use.
    auto& list = reg.m_AllManyDict[window->UiName()];
    if (std::find(list.begin(), list.end(), window) == list.end()) list.push_back(window);
    return *window;
}

// For single windows shownOnly has no effect. Many windows are searched from the back, so the
// latest one acquired wins: with A hidden, B shown and C hidden, in that order, shownOnly gives B
// and otherwise the result is C.
IUI* UIGameMgr::FindRegistered(const std::string& name, bool many, bool shownOnly) {
    Registry& reg = Reg();
    if (!many) {
        auto it = reg.m_AllUIDict.find(name);
        return it == reg.m_AllUIDict.end() ? nullptr : it->second.get();
    }
    auto it = reg.m_AllManyDict.find(name);
    if (it == reg.m_AllManyDict.end()) return nullptr;
    for (auto w = it->second.rbegin(); w != it->second.rend(); ++w)
        if (!shownOnly || (*w)->IsShow()) return w->get();
    return nullptr;
}

void UIGameMgr::CloseUI(IUI& window) {
    // A closed single window keeps its place in m_AllUIDict, ready for the next Open.
    if (!IsManyWindow(window)) return;
    Registry& reg = Reg();
    auto it = reg.m_AllManyDict.find(window.UiName());
    if (it == reg.m_AllManyDict.end()) return;
    auto& list = it->second;
    auto w = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &window; });
    if (w == list.end()) return;
    // The list may hold the last reference, and the window is still inside its own Close, so it
    // must outlive the erase.
    std::shared_ptr<IUI> keep = *w;
    list.erase(w);
    if (std::find(reg.m_ManyDicPool.begin(), reg.m_ManyDicPool.end(), keep) == reg.m_ManyDicPool.end())
        reg.m_ManyDicPool.push_back(std::move(keep));
}

void UIGameMgr::DestroyUI(IUI& window) {
    Registry& reg = Reg();
    // Compared by address, because several windows can share a name.
    auto same = [&](const std::shared_ptr<IUI>& p) { return p.get() == &window; };
    auto retire = [&](std::shared_ptr<IUI> w) { reg.retired.push_back(std::move(w)); };
    if (IsManyWindow(window)) {
        if (auto w = std::find_if(reg.m_ManyDicPool.begin(), reg.m_ManyDicPool.end(), same);
            w != reg.m_ManyDicPool.end()) {
            // The pointer is copied into retired before the erase; the other order could free the
            // window that the caller is still running in.
            retire(*w);
            reg.m_ManyDicPool.erase(w);
        }
        if (auto it = reg.m_AllManyDict.find(window.UiName()); it != reg.m_AllManyDict.end()) {
            auto& list = it->second;
            if (auto w = std::find_if(list.begin(), list.end(), same); w != list.end()) {
                retire(*w);
                list.erase(w);
            }
        }
    }
    // The address test leaves alone a different window that holds this name.
    if (auto it = reg.m_AllUIDict.find(window.UiName()); it != reg.m_AllUIDict.end() && same(it->second)) {
        retire(it->second);
        reg.m_AllUIDict.erase(it);
    }
}

std::vector<std::string> UIGameMgr::OpenWindowNames() {
    std::vector<std::string> names;
    Registry& reg = Reg();
    for (const auto& [name, window] : reg.m_AllUIDict)
        if (window->IsShow()) names.push_back(name);
    // A name appears once here, however many of its copies are shown.
    for (const auto& [name, list] : reg.m_AllManyDict)
        if (std::any_of(list.begin(), list.end(), [](const auto& w) { return w->IsShow(); }))
            names.push_back(name);
    return names;
}

engine::GameObject* UIGameMgr::LoadView(const IUI& window) {
    const std::string uiName = window.UiName();
    std::string path = window.UiPath();
    // A window without a path of its own is looked up under the common UI path.
    if (path.empty()) path = std::string(Mgr::ToString(Mgr::ABType::UI));
    auto view = Mgr::ResMgr::LoadAb<engine::Template>(path, uiName);
    if (!view) return nullptr;
    engine::GameObject* copy = view->Instantiate(GetLayer(window.UILayer()));
    if (copy) copy->SetName(uiName);
    return copy;
}

// Falls back from the layer's parent to the canvas and then to the manager's own transform, so a
// view gets a parent even if Awake found neither layer nor canvas.
engine::Transform* UIGameMgr::GetLayer(UILayer layer) const {
    const auto i = static_cast<size_t>(layer);
    if (i < layers_.size() && layers_[i]) return layers_[i].Get();
    engine::Log::Warning("UIGameMgr: layer ", ToString(layer), " has no parent; using the canvas");
    if (canvas_) return canvas_->transform();
    return transform();
}

engine::Vector2 UIGameMgr::GetUiSizeDelta() const {
    auto* rect = canvas_ ? canvas_->gameObject()->rectTransform() : nullptr;
    return rect ? rect->sizeDelta() : engine::Vector2{};
}

engine::Rect UIGameMgr::GetUiRect() const {
    auto* rect = canvas_ ? canvas_->gameObject()->rectTransform() : nullptr;
    return rect ? rect->rect() : engine::Rect{};
}

// The fallback of 1 leaves pixel sizes unchanged for callers that divide by it.
float UIGameMgr::GetUiScaleFactor() const {
    return canvas_ ? canvas_->scaleFactor() : 1.0f;
}

engine::Camera* UIGameMgr::GetCamera() const {
    return cam_.Get();
}

engine::Canvas* UIGameMgr::GetCanvas() const {
    return canvas_.Get();
}

engine::RoutineHandle UIGameMgr::StartCor(engine::Routine sequence) {
    return engine::StartCoroutine(this, std::move(sequence));
}

void UIGameMgr::StopCor(const engine::RoutineHandle& handle) {
    if (handle) engine::StopCoroutine(this, handle);
}

void UIGameMgr::RefreshLanguage() {
    // The copied pointers also keep a window alive if its own OnLanguage destroys it.
    const std::vector<std::pair<std::string, std::shared_ptr<IUI>>> normal(registry_.m_AllUIDict.begin(),
                                                                           registry_.m_AllUIDict.end());
    for (const auto& [name, window] : normal) Guarded(*window, "OnLanguage", [&] { window->OnLanguage(); });
    std::vector<std::shared_ptr<IUI>> many;
    for (const auto& [name, list] : registry_.m_AllManyDict)
        many.insert(many.end(), list.begin(), list.end());
    for (const auto& window : many) Guarded(*window, "OnLanguage", [&] { window->OnLanguage(); });
}

void UIGameMgr::ReadFields(engine::FieldReader& reader) {
    // Entries follow the order of the layers, and Awake resolves them; an empty or absent one
    // means lookup by name.
    reader.Read("layers", layerPaths_);
}

void UIGameMgr::Awake() {
    if (UIGameMgr* first = Instance(); first && first != this) {
        // The first manager keeps its windows; this one goes.
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;

    engine::Transform* canvasObject = transform()->Find("UIGameCanvas");
    canvas_ = canvasObject ? canvasObject->gameObject()->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas_) engine::Log::Error("UIGameMgr: no canvas on the child \"UIGameCanvas\"");
    cam_ = canvas_ ? canvas_->worldCamera() : nullptr;
    if (!cam_) engine::Log::Warning("UIGameMgr: the canvas \"UIGameCanvas\" has no world camera");

    layers_.assign(kUILayerCount, {});
    for (size_t i = 0; i < static_cast<size_t>(kUILayerCount); ++i) {
        engine::Transform* parent = nullptr;
        // A given path starts at the manager's transform, while the default name is sought
        // directly under the canvas object. A wrong path is logged and still gets the default; if
        // that fails too, the entry stays null and GetLayer picks a substitute.
        if (i < layerPaths_.size() && !layerPaths_[i].empty()) {
            parent = transform()->Find(layerPaths_[i]);
            if (!parent)
                engine::Log::Error("UIGameMgr: layer ", kUILayerNames[i], " \"", layerPaths_[i],
                                   "\" not found");
        }
        if (!parent && canvasObject) parent = canvasObject->Find(kUILayerNames[i]);
        layers_[i] = parent;
    }
}

void UIGameMgr::Update() {
    // A destroyed window that was opened again has a view and is in use: it stays alive.
    std::erase_if(registry_.retired, [](const std::shared_ptr<IUI>& w) { return w->game() == nullptr; });
    // Taken from m_AllUIDict alone, so Many windows get no OnUpdate from this pass.
    const std::vector<std::pair<std::string, std::shared_ptr<IUI>>> snapshot(registry_.m_AllUIDict.begin(),
                                                                             registry_.m_AllUIDict.end());
    for (const auto& [name, window] : snapshot) {
        auto it = registry_.m_AllUIDict.find(name);
        // An OnUpdate earlier in the pass may have destroyed this window, or put another under its
        // name.
        if (it == registry_.m_AllUIDict.end() || it->second != window) continue;
        // Closed windows keep IsUpdate set here: the shown test keeps them quiet while hidden.
        if (window->IsShow() && window->IsUpdate()) Guarded(*window, "OnUpdate", [&] { window->OnUpdate(); });
    }
}

void UIGameMgr::OnDestroy() {
    // A surplus manager removed by Awake ends up here too and must not unseat the first one.
    if (instance_.Get() == this) instance_.Reset();
}

}  // namespace VelkResFrame
