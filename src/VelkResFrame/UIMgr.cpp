/*
 * Makes windows by class name, keeps track of them, hangs their views under layer parents and
 * calls them once a frame. Classes() maps names to window classes for the whole process, while the
 * windows themselves sit in the registry that Reg() picks. Acquire makes or reuses a window,
 * LoadView builds its view, CloseUI moves a Many window from its list to the pool, and DestroyUI
 * moves a window to the retired list, which Update empties. Awake must have run before layers,
 * canvas and camera can be used.
 */
#include "src/VelkResFrame/UIMgr.h"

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
    // The handlers below ask the window for its name, so it must still exist after fn has thrown,
    // even if fn destroyed it. Callers ensure this by holding a shared pointer to it during the
    // call.
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error("UIMgr: ", window.UiName(), ".", what, " threw: ", e.what());
    } catch (...) {
        engine::Log::Error("UIMgr: ", window.UiName(), ".", what, " threw");
    }
}

// Goes by the window's own UIType(), whereas Acquire goes by the `many` flag of its class. The two
// must agree: a window listed as Many but answering Normal would be ignored by CloseUI and never
// reach the pool.
bool IsManyWindow(const IUI& window) {
    return window.UIType() == UIType::Many;
}

}  // namespace

// A manager already being destroyed counts as none, so Awake of a new one can take over at once
// and Reg() stops using the old registry.
UIMgr* UIMgr::Instance() {
    UIMgr* mgr = instance_.Get();
    return mgr && !mgr->IsDestroying() ? mgr : nullptr;
}

UIMgr::Registry& UIMgr::Reg() {
    if (UIMgr* mgr = Instance()) return mgr->registry_;
    // Windows asked for while there is no manager: they can't open. Cleared with the engine.
    static Registry* orphans = [] {
        // Allocated once and not freed, so the pointer held by the reset hook stays valid for the
        // whole process.
        auto* reg = new Registry();
        engine::Engine::Instance().AddResetHook([reg] { *reg = Registry(); });
        return reg;
    }();
    return *orphans;
}

// The map is built on the first call, so a class may be added even during static initialisation,
// whatever the order of the source files.
std::map<std::string, UIMgr::WindowClass, std::less<>>& UIMgr::Classes() {
    static std::map<std::string, WindowClass, std::less<>> classes;
    return classes;
}

void UIMgr::AddWindowClass(const std::string& name, WindowClass windowClass) {
    auto [it, added] = Classes().emplace(name, windowClass);
    // emplace leaves an existing entry alone. Adding the same class twice is therefore silent, and
    // only a different type under a taken name is logged.
    if (!added && it->second.type != windowClass.type)
        engine::Log::Error("UIMgr: two window classes are named ", name, "; the first one keeps the name");
}

// A Normal class yields the same window on each request until it is destroyed. A Many class yields
// a hidden window from the pool or else a new one: with two open and one pooled, the next request
// reuses the pooled one and the request after that makes a fourth. The registry owns the result;
// the caller gets only a reference.
IUI& UIMgr::Acquire(const std::string& name, const WindowClass& windowClass) {
    Registry& reg = Reg();
    if (!windowClass.many) {
        auto it = reg.m_AllUIDict.find(name);
        if (it == reg.m_AllUIDict.end()) it = reg.m_AllUIDict.emplace(name, windowClass.make()).first;
        return *it->second;
    }
    std::shared_ptr<IUI> window;
    auto pooled = std::find_if(reg.m_ManyDicPool.begin(), reg.m_ManyDicPool.end(), [&](const auto& w) {
        return std::type_index(typeid(*w)) == windowClass.type && !w->IsShow();
    });
    if (pooled != reg.m_ManyDicPool.end()) {
        window = *pooled;
        // Taken out of the pool, so a second request can't hand out the same window.
        reg.m_ManyDicPool.erase(pooled);
    } else {
        window = windowClass.make();
    }
    // The key is UiName, which may differ from the class name; CloseUI and DestroyUI look under
    // the same key, so it must not change while the window is listed.
    auto& list = reg.m_AllManyDict[window->UiName()];
    if (std::find(list.begin(), list.end(), window) == list.end()) list.push_back(window);
    return *window;
}

// This is no mere lookup: it makes the window if needed, and for a Many class it takes one out of
// the pool or adds another.
IUI* UIMgr::GetUIByName(std::string_view className) {
    auto it = Classes().find(className);
    if (it == Classes().end()) return nullptr;
    return &Acquire(it->first, it->second);
}

std::vector<std::string> UIMgr::RegisteredWindowNames() {
    std::vector<std::string> names;
    for (const auto& [name, windowClass] : Classes()) names.push_back(name);
    return names;
}

IUI* UIMgr::FindRegistered(const std::string& name, std::type_index type, bool many, bool shownOnly) {
    Registry& reg = Reg();
    if (!many) {
        auto it = reg.m_AllUIDict.find(name);
        return it == reg.m_AllUIDict.end() ? nullptr : it->second.get();
    }
    // Many lists are kept under the windows' UiName, which a class may change: look by type.
    for (const auto& [listName, list] : reg.m_AllManyDict) {
        // Closing windows can leave an empty list behind, so emptiness is tested before front() is
        // read. The first window's type stands for the whole list.
        if (list.empty() || std::type_index(typeid(*list.front())) != type) continue;
        // New windows are appended, so walking backwards finds the latest one first.
        for (auto w = list.rbegin(); w != list.rend(); ++w)
            if (!shownOnly || (*w)->IsShow()) return w->get();
        return nullptr;
    }
    return nullptr;
}

// Keeps a window alive after it leaves the registry, since it may be destroyed from inside one of
// its own methods. Update lets it go later.
void UIMgr::Retire(Registry& reg, std::shared_ptr<IUI> window) {
    if (window) reg.retired.push_back(std::move(window));
}

void UIMgr::CloseUI(IUI& window) {
    // A Normal window stays registered when closed, and the next request finds it again.
    if (!IsManyWindow(window)) return;
    Registry& reg = Reg();
    auto it = reg.m_AllManyDict.find(window.UiName());
    if (it == reg.m_AllManyDict.end()) return;
    auto& list = it->second;
    auto w = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &window; });
    if (w == list.end()) return;
    // Erasing the list entry could drop the last owner, so this copy holds the window until the
    // pool has it.
    std::shared_ptr<IUI> keep = *w;
    list.erase(w);
    if (std::find(reg.m_ManyDicPool.begin(), reg.m_ManyDicPool.end(), keep) == reg.m_ManyDicPool.end())
        reg.m_ManyDicPool.push_back(std::move(keep));
}

void UIMgr::DestroyUI(IUI& window) {
    Registry& reg = Reg();
    auto same = [&](const std::shared_ptr<IUI>& p) { return p.get() == &window; };
    if (IsManyWindow(window)) {
        if (auto w = std::find_if(reg.m_ManyDicPool.begin(), reg.m_ManyDicPool.end(), same);
            w != reg.m_ManyDicPool.end()) {
            // Retire takes its copy before the erase. A window found in both pool and list is
            // retired twice, which does no harm because both entries share ownership.
            Retire(reg, *w);
            reg.m_ManyDicPool.erase(w);
        }
        if (auto it = reg.m_AllManyDict.find(window.UiName()); it != reg.m_AllManyDict.end()) {
            auto& list = it->second;
            if (auto w = std::find_if(list.begin(), list.end(), same); w != list.end()) {
                Retire(reg, *w);
                list.erase(w);
            }
        }
    }
    // The name alone isn't enough: a different window may be registered under it, so the pointer
    // must match too.
    if (auto it = reg.m_AllUIDict.find(ClassNameOf(typeid(window)));
        it != reg.m_AllUIDict.end() && same(it->second)) {
        Retire(reg, it->second);
        reg.m_AllUIDict.erase(it);
    }
}

// Normal windows are matched by class name, Many windows by UiName, the latest shown one with a
// view winning.
engine::GameObject* UIMgr::FindOpenWindow(std::string_view className) {
    Registry& reg = Reg();
    if (auto it = reg.m_AllUIDict.find(className); it != reg.m_AllUIDict.end() && it->second->IsShow())
        return it->second->game();
    if (auto it = reg.m_AllManyDict.find(className); it != reg.m_AllManyDict.end())
        for (auto w = it->second.rbegin(); w != it->second.rend(); ++w)
            if ((*w)->IsShow() && (*w)->game()) return (*w)->game();
    return nullptr;
}

std::vector<std::string> UIMgr::OpenWindowNames() {
    std::vector<std::string> names;
    Registry& reg = Reg();
    for (const auto& [name, window] : reg.m_AllUIDict)
        if (window->IsShow()) names.push_back(name);
    // A Many name is listed once, however many of its windows are shown.
    for (const auto& [name, list] : reg.m_AllManyDict)
        if (std::any_of(list.begin(), list.end(), [](const auto& w) { return w->IsShow(); }))
            names.push_back(name);
    return names;
}

// Copies the shared pointers, so a window's code may open or destroy windows during a loop over
// the result without invalidating it or freeing a window in use.
std::vector<std::pair<std::string, std::shared_ptr<IUI>>> UIMgr::NormalSnapshot() {
    const auto& dict = Reg().m_AllUIDict;
    return {dict.begin(), dict.end()};
}

// With an empty UiPath, uiName "UIMany" loads the template "UIMany" from folder "UI" and hangs the
// copy under the window's layer. A missing template yields nullptr.
engine::GameObject* UIMgr::LoadView(const IUI& window, std::string_view uiName) {
    std::string path = window.UiPath();
    if (path.empty()) path = std::string(Mgr::ToString(Mgr::ABType::UI));
    auto view = Mgr::ResMgr::LoadAb<engine::Template>(path, uiName);
    if (!view) return nullptr;
    engine::GameObject* copy = view->Instantiate(GetLayer(window.UILayer()));
    if (copy) copy->SetName(std::string(uiName));
    return copy;
}

engine::Transform* UIMgr::GetLayer(UILayer layer) const {
    const auto i = static_cast<size_t>(layer);
    // A negative value becomes huge when cast and fails this range check, as does 9 with eight
    // layers. Before Awake the list is empty, so each layer takes the fallbacks: the canvas, then
    // the manager's own transform.
    if (i < layers_.size() && layers_[i]) return layers_[i].Get();
    engine::Log::Warning("UIMgr: layer ", ToString(layer), " has no parent; using the canvas");
    if (canvas_) return canvas_->transform();
    return transform();
}

engine::Vector2 UIMgr::GetUiSizeDelta() const {
    auto* rect = canvas_ ? canvas_->gameObject()->rectTransform() : nullptr;
    return rect ? rect->sizeDelta() : engine::Vector2{};
}

engine::Rect UIMgr::GetUiRect() const {
    auto* rect = canvas_ ? canvas_->gameObject()->rectTransform() : nullptr;
    return rect ? rect->rect() : engine::Rect{};
}

float UIMgr::GetUiScaleFactor() const {
    // Without a canvas, 1 leaves sizes unchanged whether they are multiplied or divided by it.
    return canvas_ ? canvas_->scaleFactor() : 1.0f;
}

engine::Camera* UIMgr::GetCamera() const {
    return cam_.Get();
}

engine::Canvas* UIMgr::GetCanvas() const {
    return canvas_.Get();
}

engine::RoutineHandle UIMgr::StartCor(engine::Routine sequence) {
    return engine::StartCoroutine(this, std::move(sequence));
}

void UIMgr::StopCor(const engine::RoutineHandle& handle) {
    if (handle) engine::StopCoroutine(this, handle);
}

void UIMgr::RefreshLanguage() {
    for (const auto& [name, window] : NormalSnapshot())
        Guarded(*window, "OnLanguage", [&] { window->OnLanguage(); });
    // Collected first because OnLanguage may open or close Many windows, which changes the lists
    // being walked.
    std::vector<std::shared_ptr<IUI>> many;
    for (const auto& [name, list] : registry_.m_AllManyDict)
        many.insert(many.end(), list.begin(), list.end());
    for (const auto& window : many) Guarded(*window, "OnLanguage", [&] { window->OnLanguage(); });
}

// Awake resolves these paths relative to this object, in layer order, so they must be read before
// it runs.
void UIMgr::ReadFields(engine::FieldReader& reader) {
    reader.Read("layers", layerPaths_);
}

void UIMgr::Awake() {
    if (UIMgr* first = Instance(); first && first != this) {
        // The first manager keeps every window; this scene's copy goes.
        engine::Destroy(gameObject());
        // Returning here leaves instance_ pointing at the first manager.
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());

    engine::Transform* canvasObject = transform()->Find("UICanvas");
    canvas_ = canvasObject ? canvasObject->gameObject()->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas_) engine::Log::Error("UIMgr: no canvas on the child \"UICanvas\"");
    engine::Transform* cameraObject = transform()->Find("UICamera");
    cam_ = cameraObject ? cameraObject->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (!cam_) engine::Log::Warning("UIMgr: no camera on the child \"UICamera\"");

    layers_.assign(kUILayerCount, {});
    for (int i = 0; i < kUILayerCount; ++i) {
        const auto index = static_cast<size_t>(i);
        engine::Transform* parent = nullptr;
        if (index < layerPaths_.size() && !layerPaths_[index].empty()) {
            parent = transform()->Find(layerPaths_[index]);
            if (!parent)
                engine::Log::Error("UIMgr: layer ", kUILayerNames[index], " \"", layerPaths_[index],
                                   "\" not found");
        }
        // Covers a layer without a path and one whose path wasn't found. With two paths given,
        // layers 2 to 7 are looked up by name under "UICanvas", starting with "Middle". A parent
        // still missing stays empty and is handled by GetLayer.
        if (!parent && canvasObject) parent = canvasObject->Find(kUILayerNames[index]);
        layers_[index] = parent;
    }
}

void UIMgr::Update() {
    // A destroyed window that was opened again has a view and is in use: it stays alive.
    std::erase_if(registry_.retired, [](const std::shared_ptr<IUI>& w) { return w->game() == nullptr; });
    // The snapshot keeps its storage between frames (names included); only the windows are let go.
    static std::vector<std::pair<std::string, std::shared_ptr<IUI>>> snapshot;
    // Only this dictionary is walked, so Many windows get no OnUpdate here, and a window first
    // made during the pass waits for the next frame.
    const auto& dict = Reg().m_AllUIDict;
    snapshot.assign(dict.begin(), dict.end());
    for (const auto& [name, window] : snapshot) {
        // Skipped when closed, or destroyed (unregistered), earlier in this pass.
        auto it = registry_.m_AllUIDict.find(name);
        if (it == registry_.m_AllUIDict.end() || it->second != window) continue;
        if (window->IsShow() && window->IsUpdate()) Guarded(*window, "OnUpdate", [&] { window->OnUpdate(); });
    }
    // Otherwise the static snapshot would keep destroyed windows alive until the next pass.
    for (auto& entry : snapshot) entry.second.reset();
}

void UIMgr::OnDestroy() {
    // A duplicate that destroyed itself in Awake also ends up here and must not clear the
    // reference to the manager in use.
    if (instance_.Get() == this) instance_.Reset();
}

}  // namespace VelkResFrame
