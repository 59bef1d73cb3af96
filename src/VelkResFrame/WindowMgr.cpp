/*
 * Owns the windows of one canvas and drives them from the frame loop. Acquire makes or reuses a
 * window and files it in the registry: a Normal window under its class name for as long as it
 * lives, a Many window in a list while in use and in a pool once closed. WindowBase calls back
 * into LoadView, CloseUI and DestroyUI as a window opens, closes and goes. Destroyed windows wait
 * in the retired list until Update finds them without a view. Since window code can change the
 * registry at any moment, passes that call it work on copies.
 */
#include "src/VelkResFrame/WindowMgr.h"

#include <algorithm>
#include <exception>

#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIGameMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace VelkResFrame {

namespace {

// Window code runs from the frame loop here: a throw is logged and the pass goes on.
template <class Fn>
void Guarded(std::string_view mgrName, const IUI& window, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error(mgrName, ": ", window.UiName(), ".", what, " threw: ", e.what());
    } catch (...) {
        engine::Log::Error(mgrName, ": ", window.UiName(), ".", what, " threw");
    }
}

bool IsManyWindow(const IUI& window) {
    return window.UIType() == UIType::Many;
}

// The shallowest active close button of a view.
engine::Button* FindCloseButton(engine::GameObject* view) {
    // Searches level by level: an active Root/CloseBt is found before Root/Panel/Bt_Close, and
    // within a level the order is that of the parents and then the siblings.
    std::vector<engine::Transform*> level{view->transform()};
    while (!level.empty()) {
        std::vector<engine::Transform*> next;
        for (engine::Transform* t : level) {
            for (int i = 0; i < t->childCount(); ++i) {
                engine::Transform* child = t->GetChild(i);
                engine::GameObject* go = child->gameObject();
                // Skips the whole subtree, so a close button inside a hidden panel is not pressed.
                if (!go->activeInHierarchy()) continue;
                if (go->name() == "CloseBt" || go->name() == "Bt_Close")
                    if (auto* button = go->GetComponent<engine::Button>()) return button;
                // A child with a matching name but no Button comes here too and is searched like
                // any other.
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

}  // namespace

template <class Traits>
engine::Handle<typename WindowMgr<Traits>::Manager>& WindowMgr<Traits>::InstanceHandle() {
    // A static in a member of a class template: each Traits has its own handle, so the two
    // managers don't share an instance.
    static engine::Handle<Manager> instance;
    return instance;
}

template <class Traits>
typename WindowMgr<Traits>::Manager* WindowMgr<Traits>::Instance() {
    Manager* mgr = InstanceHandle().Get();
    // A manager that is being destroyed counts as absent, even while the handle still reaches it,
    // so no window is opened on it.
    return mgr && !mgr->IsDestroying() ? mgr : nullptr;
}

template <class Traits>
typename WindowMgr<Traits>::Registry& WindowMgr<Traits>::Reg() {
    if (Manager* mgr = Instance()) return mgr->registry_;
    // Windows asked for while there is no manager: they can't open. Cleared with the engine.
    static Registry* orphans = [] {
        auto* reg = new Registry();
        // The reset empties the registry in place instead of deleting it, so the static pointer
        // stays valid for the next run.
        engine::Engine::Instance().AddResetHook([reg] { *reg = Registry(); });
        return reg;
    }();
    return *orphans;
}

template <class Traits>
std::map<std::string, typename WindowMgr<Traits>::WindowClass, std::less<>>& WindowMgr<Traits>::Classes() {
    // Created on first use, so window classes can be added during static initialisation whatever
    // the order of the source files.
    static std::map<std::string, WindowClass, std::less<>> classes;
    return classes;
}

template <class Traits>
void WindowMgr<Traits>::AddWindowClass(const std::string& name, WindowClass windowClass) {
    auto [it, added] = Classes().emplace(name, windowClass);
    // Adding the same class twice is harmless and silent; only a different type under a taken name
    // is reported, and its entry is dropped.
    if (!added && it->second.type != windowClass.type)
        engine::Log::Error(Traits::kName, ": two window classes are named ", name,
                           "; the first one keeps the name");
}

// Returns a window owned by the registry. A Normal class has one instance per name, made on the
// first request. A Many class takes a closed window from the pool if there is one, and makes a new
// one otherwise. Nothing is opened here, so the view may still be missing.
template <class Traits>
IUI& WindowMgr<Traits>::Acquire(const std::string& name, const WindowClass& windowClass) {
    Registry& reg = Reg();
    if (!windowClass.many) {
        auto it = reg.m_AllUIDict.find(name);
        if (it == reg.m_AllUIDict.end()) it = reg.m_AllUIDict.emplace(name, windowClass.make()).first;
        return *it->second;
    }
    std::shared_ptr<IUI> window;
    auto pooled = std::find_if(reg.m_ManyDicPool.begin(), reg.m_ManyDicPool.end(), [&](const auto& w) {
        // The exact type must match, as the pool mixes all Many classes. The shown test passes
        // over a pooled window that has been opened again through a kept reference.
        return std::type_index(typeid(*w)) == windowClass.type && !w->IsShow();
    });
    if (pooled != reg.m_ManyDicPool.end()) {
        window = *pooled;
        // Taken out of the pool, so a second request can't hand out the same window.
        reg.m_ManyDicPool.erase(pooled);
    } else {
        window = windowClass.make();
    }
    // The key is UiName, which a class may override, and not the name passed in. New requests go
    // to the end, so the newest window is last.
    auto& list = reg.m_AllManyDict[window->UiName()];
    if (std::find(list.begin(), list.end(), window) == list.end()) list.push_back(window);
    return *window;
}

// Not a pure lookup: a known class without a window gets one made. Only an unknown name gives
// nullptr.
template <class Traits>
IUI* WindowMgr<Traits>::GetUIByName(std::string_view className) {
    auto it = Classes().find(className);
    if (it == Classes().end()) return nullptr;
    return &Acquire(it->first, it->second);
}

template <class Traits>
std::vector<std::string> WindowMgr<Traits>::RegisteredWindowNames() {
    std::vector<std::string> names;
    for (const auto& [name, windowClass] : Classes()) names.push_back(name);
    return names;
}

// Looks without creating. For a Normal class shownOnly plays no part: the window is returned shown
// or hidden, and the caller has to check.
template <class Traits>
IUI* WindowMgr<Traits>::FindRegistered(const std::string& name, std::type_index type, bool many,
                                       bool shownOnly) {
    Registry& reg = Reg();
    if (!many) {
        auto it = reg.m_AllUIDict.find(name);
        return it == reg.m_AllUIDict.end() ? nullptr : it->second.get();
    }
    // Many lists are kept under the windows' UiName, which a class may change: look by type.
    for (const auto& [listName, list] : reg.m_AllManyDict) {
        if (list.empty() || std::type_index(typeid(*list.front())) != type) continue;
        // Walks from the back, so the most recently requested window wins.
        for (auto w = list.rbegin(); w != list.rend(); ++w)
            if (!shownOnly || (*w)->IsShow()) return w->get();
        return nullptr;
    }
    return nullptr;
}

// Takes over ownership of a window that has just been unregistered. Destroy is still running on
// that object, and dropping the last pointer here would delete it in the middle of its own call.
template <class Traits>
void WindowMgr<Traits>::Retire(Registry& reg, std::shared_ptr<IUI> window) {
    if (window) reg.retired.push_back(std::move(window));
}

// A Normal window stays registered when closed, so nothing happens for it. A Many window moves
// from its list to the pool, ready for the next Acquire. One that is in no list, for instance
// because it is closed a second time, is left alone.
template <class Traits>
void WindowMgr<Traits>::CloseUI(IUI& window) {
    if (!IsManyWindow(window)) return;
    Registry& reg = Reg();
    auto it = reg.m_AllManyDict.find(window.UiName());
    if (it == reg.m_AllManyDict.end()) return;
    auto& list = it->second;
    auto w = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &window; });
    if (w == list.end()) return;
    // Erasing from the list may drop the last owner, so this copy keeps the window alive until the
    // pool has it.
    std::shared_ptr<IUI> keep = *w;
    list.erase(w);
    // A window must be in the pool once at most, or two requests could be given the same object.
    if (std::find(reg.m_ManyDicPool.begin(), reg.m_ManyDicPool.end(), keep) == reg.m_ManyDicPool.end())
        reg.m_ManyDicPool.push_back(std::move(keep));
}

// Removes the window from wherever it is registered. Each find is retired before it is erased,
// because the reference passed in must outlive this call. A Many window may be in the pool, in a
// list or in both, so both are searched.
template <class Traits>
void WindowMgr<Traits>::DestroyUI(IUI& window) {
    Registry& reg = Reg();
    auto same = [&](const std::shared_ptr<IUI>& p) { return p.get() == &window; };
    if (IsManyWindow(window)) {
        if (auto w = std::find_if(reg.m_ManyDicPool.begin(), reg.m_ManyDicPool.end(), same);
            w != reg.m_ManyDicPool.end()) {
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
    if (auto it = reg.m_AllUIDict.find(ClassNameOf(typeid(window)));
        it != reg.m_AllUIDict.end() && same(it->second)) {
        Retire(reg, it->second);
        reg.m_AllUIDict.erase(it);
    }
}

// Normal windows are keyed by class name and Many lists by UiName, so a Many class that overrides
// UiName is found under that name. Among several shown Many windows the newest with a view is
// returned.
template <class Traits>
engine::GameObject* WindowMgr<Traits>::FindOpenWindow(std::string_view className) {
    Registry& reg = Reg();
    if (auto it = reg.m_AllUIDict.find(className); it != reg.m_AllUIDict.end() && it->second->IsShow())
        return it->second->game();
    if (auto it = reg.m_AllManyDict.find(className); it != reg.m_AllManyDict.end())
        for (auto w = it->second.rbegin(); w != it->second.rend(); ++w)
            if ((*w)->IsShow() && (*w)->game()) return (*w)->game();
    return nullptr;
}

template <class Traits>
std::vector<std::string> WindowMgr<Traits>::OpenWindowNames() {
    std::vector<std::string> names;
    Registry& reg = Reg();
    for (const auto& [name, window] : reg.m_AllUIDict)
        if (window->IsShow()) names.push_back(name);
    // A Many list gives its name once, however many of its windows are shown.
    for (const auto& [name, list] : reg.m_AllManyDict)
        if (std::any_of(list.begin(), list.end(), [](const auto& w) { return w->IsShow(); }))
            names.push_back(name);
    return names;
}

// Copies the owning pointers, so the caller can run window code that opens or destroys windows
// without breaking its loop or losing the window it is on.
template <class Traits>
std::vector<std::pair<std::string, std::shared_ptr<IUI>>> WindowMgr<Traits>::NormalSnapshot() {
    const auto& dict = Reg().m_AllUIDict;
    return {dict.begin(), dict.end()};
}

// Loads the template and puts a copy under the parent of the window's layer. A missing template
// and a failed copy both give nullptr, on which Open leaves the window closed.
template <class Traits>
engine::GameObject* WindowMgr<Traits>::LoadView(const IUI& window, std::string_view uiName) {
    std::string path = window.UiPath();
    if (path.empty()) path = std::string(Mgr::ToString(Mgr::ABType::UI));
    auto view = Mgr::ResMgr::LoadAb<engine::Template>(path, uiName);
    if (!view) return nullptr;
    engine::GameObject* copy = view->Instantiate(GetLayer(window.UILayer()));
    if (copy) copy->SetName(std::string(uiName));
    return copy;
}

template <class Traits>
engine::Transform* WindowMgr<Traits>::GetLayer(UILayer layer) const {
    const auto i = static_cast<size_t>(layer);
    // The size test covers calls made before Awake has filled the list. A layer without a parent
    // falls back to the canvas and then to the manager itself, so the window still gets a parent.
    if (i < layers_.size() && layers_[i]) return layers_[i].Get();
    engine::Log::Warning(Traits::kName, ": layer ", ToString(layer), " has no parent; using the canvas");
    if (canvas_) return canvas_->transform();
    return this->transform();
}

template <class Traits>
engine::Vector2 WindowMgr<Traits>::GetUiSizeDelta() const {
    auto* rect = canvas_ ? canvas_->gameObject()->rectTransform() : nullptr;
    return rect ? rect->sizeDelta() : engine::Vector2{};
}

template <class Traits>
engine::Rect WindowMgr<Traits>::GetUiRect() const {
    auto* rect = canvas_ ? canvas_->gameObject()->rectTransform() : nullptr;
    return rect ? rect->rect() : engine::Rect{};
}

template <class Traits>
float WindowMgr<Traits>::GetUiScaleFactor() const {
    // Without a canvas the factor is 1, not 0, because AdjustSafeArea divides by it.
    return canvas_ ? canvas_->scaleFactor() : 1.0f;
}

template <class Traits>
engine::Camera* WindowMgr<Traits>::GetCamera() const {
    return cam_.Get();
}

template <class Traits>
engine::Canvas* WindowMgr<Traits>::GetCanvas() const {
    return canvas_.Get();
}

// The sequence belongs to the manager and not to the window's view, which is made inactive on
// every Close.
template <class Traits>
engine::RoutineHandle WindowMgr<Traits>::StartCor(engine::Routine sequence) {
    return engine::StartCoroutine(this, std::move(sequence));
}

template <class Traits>
void WindowMgr<Traits>::StopCor(const engine::RoutineHandle& handle) {
    if (handle) engine::StopCoroutine(this, handle);
}

template <class Traits>
void WindowMgr<Traits>::RefreshLanguage() {
    for (const auto& [name, window] : NormalSnapshot())
        Guarded(Traits::kName, *window, "OnLanguage", [&] { window->OnLanguage(); });
    // The lists are copied before any window code runs, since OnLanguage may open or close Many
    // windows and so change them.
    std::vector<std::shared_ptr<IUI>> many;
    for (const auto& [name, list] : registry_.m_AllManyDict)
        many.insert(many.end(), list.begin(), list.end());
    for (const auto& window : many)
        Guarded(Traits::kName, *window, "OnLanguage", [&] { window->OnLanguage(); });
}

// Decides whether a press on target counts, by walking up from it to the nearest object that is a
// window's view. That window's shown flag is the answer, so a window that is closed but still
// visible takes no presses. Objects outside every window accept them.
template <class Traits>
bool WindowMgr<Traits>::AcceptsPress(const engine::GameObject& target) {
    if (!Instance()) return true;
    Registry& reg = Reg();
    std::vector<IUI*> windows;
    for (const auto& [name, w] : reg.m_AllUIDict) windows.push_back(w.get());
    for (const auto& [name, list] : reg.m_AllManyDict)
        for (const auto& w : list) windows.push_back(w.get());
    // Closed Many windows are in the pool but keep their views, so they must be known here for
    // their presses to be refused.
    for (const auto& w : reg.m_ManyDicPool) windows.push_back(w.get());
    for (const engine::GameObject* go = &target; go; go = go->parent())
        for (IUI* w : windows)
            if (w->game() == go) return w->IsShow();
    return true;
}

// Presses the close button of the topmost shown window and returns true if one was pressed. False
// means that nothing was shown, that the window on top has no close button, or that only overlays
// without one were found.
template <class Traits>
bool WindowMgr<Traits>::PressBackKey() {
    struct Candidate {
        IUI* window;
        int layer;
        int sibling;
    };
    std::vector<Candidate> shown;
    auto consider = [&](IUI* w) {
        engine::GameObject* view = w->game();
        if (!w->IsShow() || !view || !view->activeInHierarchy()) return;
        shown.push_back({w, static_cast<int>(w->UILayer()), view->transform()->GetSiblingIndex()});
    };
    for (const auto& [name, w] : registry_.m_AllUIDict) consider(w.get());
    for (const auto& [name, list] : registry_.m_AllManyDict)
        for (const auto& w : list) consider(w.get());
    // Topmost first: the layer decides, then the place among siblings. Layer 2 with sibling 0
    // comes before layer 1 with sibling 5, which comes before layer 1 with sibling 3.
    std::sort(shown.begin(), shown.end(), [](const Candidate& a, const Candidate& b) {
        return a.layer != b.layer ? a.layer > b.layer : a.sibling > b.sibling;
    });
    for (const Candidate& c : shown) {
        engine::Button* close = FindCloseButton(c.window->game());
        if (!close) {
            // An overlay without a close button is looked through. Any other window without one
            // ends the search, so that the key can't close something hidden beneath it.
            if (dynamic_cast<const IUI_Overlay*>(c.window)) continue;
            return false;
        }
        // As a tap: the game's buttons add their click sound to the listeners.
        engine::PointerEventData tap;
        close->OnPointerClick(tap);
        // One window per key press. Returning at once also matters because the click may have
        // destroyed windows that the remaining candidates point to.
        return true;
    }
    return false;
}

template <class Traits>
void WindowMgr<Traits>::ReadFields(engine::FieldReader& reader) {
    // One path per layer, in the order of UILayer. Awake resolves them, so they must be read
    // before it runs.
    reader.Read("layers", layerPaths_);
}

template <class Traits>
void WindowMgr<Traits>::Awake() {
    if (Manager* first = Instance(); first && first != this) {
        // The first manager keeps every window; this scene's copy goes.
        engine::Destroy(this->gameObject());
        return;
    }
    // Set only after the duplicate test, and before the rest of the setup, so that Instance()
    // works from here on.
    InstanceHandle() = static_cast<Manager*>(this);
    if constexpr (Traits::kKeptAcrossLoads) engine::DontDestroyOnLoad(this->gameObject());
    // The gate captures nothing and asks the static AcceptsPress, so it doesn't hold on to this
    // manager. With no manager left, AcceptsPress lets presses through.
    engine::Button::SetPressGate(Traits::kName, [](const engine::Button& button) {
        return !button.gameObject() || AcceptsPress(*button.gameObject());
    });

    const std::string canvasChild(Traits::kCanvasChild);
    engine::Transform* canvasObject = this->transform()->Find(canvasChild);
    canvas_ = canvasObject ? canvasObject->gameObject()->template GetComponent<engine::Canvas>() : nullptr;
    if (!canvas_) engine::Log::Error(Traits::kName, ": no canvas on the child \"", canvasChild, "\"");
    if constexpr (Traits::kCameraChild.empty()) {
        cam_ = canvas_ ? canvas_->worldCamera() : nullptr;
        if (!cam_)
            engine::Log::Warning(Traits::kName, ": the canvas \"", canvasChild, "\" has no world camera");
    } else {
        engine::Transform* cameraObject = this->transform()->Find(Traits::kCameraChild);
        cam_ = cameraObject ? cameraObject->gameObject()->template GetComponent<engine::Camera>() : nullptr;
        if (!cam_)
            engine::Log::Warning(Traits::kName, ": no camera on the child \"", Traits::kCameraChild, "\"");
    }

    // Finds one parent per layer. A configured path is tried first, from the manager's own
    // transform; if it is empty or not found, the canvas child named after the layer is used. A
    // layer that has neither stays empty, and GetLayer then chooses the fallback.
    layers_.assign(kUILayerCount, {});
    for (size_t i = 0; i < static_cast<size_t>(kUILayerCount); ++i) {
        engine::Transform* parent = nullptr;
        if (i < layerPaths_.size() && !layerPaths_[i].empty()) {
            parent = this->transform()->Find(layerPaths_[i]);
            if (!parent)
                engine::Log::Error(Traits::kName, ": layer ", kUILayerNames[i], " \"", layerPaths_[i],
                                   "\" not found");
        }
        if (!parent && canvasObject) parent = canvasObject->Find(kUILayerNames[i]);
        layers_[i] = parent;
    }
}

// One frame: release retired windows, handle the back key, then update the Normal windows. The key
// comes before the snapshot, so a window it closes gets no update in this frame. A window first
// requested during the pass is not in the snapshot and starts with the next frame. Many windows
// get no OnUpdate from here.
template <class Traits>
void WindowMgr<Traits>::Update() {
    // A destroyed window that was opened again has a view and is in use: it stays alive.
    std::erase_if(registry_.retired, [](const std::shared_ptr<IUI>& w) { return w->game() == nullptr; });
    if constexpr (Traits::kBackKey)
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) PressBackKey();
    // The snapshot keeps its storage between frames (names included); only the windows are let go.
    const auto& dict = registry_.m_AllUIDict;
    updateSnapshot_.assign(dict.begin(), dict.end());
    for (const auto& [name, window] : updateSnapshot_) {
        // Skipped when closed, or destroyed (unregistered), earlier in this pass.
        auto it = registry_.m_AllUIDict.find(name);
        // Comparing the pointer as well as the name catches a window that was destroyed and
        // replaced by a new one of the same class in this pass.
        if (it == registry_.m_AllUIDict.end() || it->second != window) continue;
        // The shown test matters where Close leaves IsUpdate set: hidden windows stay quiet.
        if (window->IsShow() && window->IsUpdate())
            Guarded(Traits::kName, *window, "OnUpdate", [&] { window->OnUpdate(); });
    }
    // Left in place, these pointers would keep a destroyed window alive after the retired list has
    // let it go.
    for (auto& entry : updateSnapshot_) entry.second.reset();
}

template <class Traits>
void WindowMgr<Traits>::OnDestroy() {
    // A duplicate that Awake turned away is destroyed as well, and it must not clear the handle of
    // the manager in use.
    if (InstanceHandle().Get() == static_cast<Manager*>(this)) InstanceHandle().Reset();
}

// The member bodies live in this source file, so both managers' versions have to be generated here
// for other files to link against.
template class WindowMgr<UIMgrTraits>;
template class WindowMgr<UIGameMgrTraits>;

}  // namespace VelkResFrame
