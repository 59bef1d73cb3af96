#pragma once
// The window manager, written once for both window systems (WindowTraits.h says how they differ):
// a scene object that holds a canvas with one parent per window layer, makes each window on its
// first request and keeps it under its class name (several for IUI_Many classes, with a pool of
// closed ones), parents every view, calls OnUpdate of shown windows that ask for it, re-texts all
// windows after a language change and hosts every window's timed sequences. The first manager of
// a kind wins: a second one destroys itself at once.
//
// Serialized fields: "layers" — eight object paths below the manager, in UILayer order; a layer
// without one is the child of the canvas object named after it ("UICanvas/Top").
//
// Windows are owned here. A destroyed window is unregistered at once and freed at the start of
// the next per-frame pass, so code of the window that is still running (its own Destroy, a
// button handler) is safe; don't keep a reference to it beyond that frame. A destroyed window
// opened again (it builds a new view) is kept alive, unregistered: GetUI makes a new window of
// its class. The per-frame pass walks a snapshot: a window registered during it is updated from
// the next frame on, and one closed or destroyed during it is skipped.
//
// Without a manager (tests, a scene that lacks one) GetUI still answers, with windows that never
// open (their views have nowhere to go) and an error line. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/util/MathTypes.h"
#include "src/VelkResFrame/ClassName.h"
#include "src/VelkResFrame/IUI.h"
#include "src/VelkResFrame/WindowTraits.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace VelkResFrame {

template <class Traits>
class WindowMgr : public engine::ComponentT<typename Traits::Manager> {
    using Base = engine::ComponentT<typename Traits::Manager>;

public:
    using Manager = typename Traits::Manager;

    /// The live manager; nullptr when there is none.
    [[nodiscard]] static Manager* Instance();

    /// The window of class T, made on first request (several may exist for IUI_Many classes:
    /// a closed one of the pool is reused first). It is not opened.
    template <class T>
    static T& GetUI();
    /// GetUI<T>() and Open.
    template <class T>
    static T& OpenUI() {
        T& window = GetUI<T>();
        window.Open();
        return window;
    }
    /// Closes the window of class T (for IUI_Many: the last one shown); nothing when none.
    template <class T>
    static void CloseUI() {
        if (IUI* w = FindRegistered(ClassNameOf<T>(), typeid(T), std::is_base_of_v<IUI_Many, T>, true))
            w->Close();
    }
    /// Destroys the window of class T (for IUI_Many: the last one, shown or not); nothing when none.
    template <class T>
    static void DestroyUI() {
        if (IUI* w = FindRegistered(ClassNameOf<T>(), typeid(T), std::is_base_of_v<IUI_Many, T>, false))
            w->Destroy();
    }
    /// Called by the window's Close once the view is hidden: a Many window goes back to the pool.
    static void CloseUI(IUI& window);
    /// Called by the window's Destroy: the window leaves every registry.
    static void DestroyUI(IUI& window);

    /// Lets a window class be made by name (GetUI<T> does it too).
    template <class T>
    static void RegisterWindow();
    /// The window of that class name, made on first request when the class is registered;
    /// nullptr for an unknown name.
    static IUI* GetUIByName(std::string_view className);
    /// Class names that GetUIByName knows, sorted.
    [[nodiscard]] static std::vector<std::string> RegisteredWindowNames();
    /// The root object of an open window of that class (the last one shown for Many classes);
    /// nullptr when none is open. For the automation interface.
    [[nodiscard]] static engine::GameObject* FindOpenWindow(std::string_view className);
    /// Class names of the open windows, in registry order (each once).
    [[nodiscard]] static std::vector<std::string> OpenWindowNames();

    /// Loads the template `uiName` from the window's UiPath (or "UI") and instantiates it under the
    /// parent of the window's layer, named `uiName`; nullptr when the template is missing.
    engine::GameObject* LoadView(const IUI& window, std::string_view uiName);
    /// The same with the window's own name.
    engine::GameObject* LoadView(const IUI& window) { return LoadView(window, window.UiName()); }
    /// The parent of a layer (the canvas when the scene gave none, with a warning).
    [[nodiscard]] engine::Transform* GetLayer(UILayer layer) const;
    [[nodiscard]] engine::Vector2 GetUiSizeDelta() const;
    [[nodiscard]] engine::Rect GetUiRect() const;
    /// Screen pixels per canvas unit; 1 without a canvas.
    [[nodiscard]] float GetUiScaleFactor() const;
    [[nodiscard]] engine::Camera* GetCamera() const;
    [[nodiscard]] engine::Canvas* GetCanvas() const;

    /// Starts a sequence on the manager's object; an empty handle when refused.
    engine::RoutineHandle StartCor(engine::Routine sequence);
    /// Stops it; nothing for an empty handle.
    void StopCor(const engine::RoutineHandle& handle);

    /// OnLanguage of every window: Normal ones shown or hidden, then the Many ones in their
    /// lists (pooled ones are skipped).
    void RefreshLanguage();

    /// The back key: presses the close button ("CloseBt" or "Bt_Close") of the top shown window
    /// (highest layer, last of its layer; IUI_Overlay windows are looked through) as a tap
    /// would. A top window without one keeps the key: nothing happens. True when a button was
    /// pressed. The per-frame pass calls it on Escape where the traits ask for it.
    bool PressBackKey();
    /// False for a press on a window that is closing (its view still shows while it pops out):
    /// the press gate of every button under the windows' views.
    [[nodiscard]] static bool AcceptsPress(const engine::GameObject& target);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void ReadFields(engine::FieldReader& reader) override;

    WindowMgr() = default;
    /// A copy is a new manager without windows.
    WindowMgr(const WindowMgr& other) : Base(other), layerPaths_(other.layerPaths_) {}
    WindowMgr& operator=(const WindowMgr&) = delete;

private:
    using Factory = std::function<std::shared_ptr<IUI>()>;
    struct Registry {
        std::map<std::string, std::shared_ptr<IUI>, std::less<>> m_AllUIDict;
        std::map<std::string, std::vector<std::shared_ptr<IUI>>, std::less<>> m_AllManyDict;
        std::vector<std::shared_ptr<IUI>> m_ManyDicPool;
        /// Destroyed windows, freed at the start of the next per-frame pass unless reopened.
        std::vector<std::shared_ptr<IUI>> retired;
    };
    struct WindowClass {
        Factory make;
        std::type_index type;
        bool many;
    };

    /// The live manager's registry, else the one for windows made while there is no manager.
    static Registry& Reg();
    static std::map<std::string, WindowClass, std::less<>>& Classes();
    static void AddWindowClass(const std::string& name, WindowClass windowClass);
    static IUI& Acquire(const std::string& name, const WindowClass& windowClass);
    static IUI* FindRegistered(const std::string& name, std::type_index type, bool many, bool shownOnly);
    static std::vector<std::pair<std::string, std::shared_ptr<IUI>>> NormalSnapshot();
    static void Retire(Registry& reg, std::shared_ptr<IUI> window);
    static engine::Handle<Manager>& InstanceHandle();
    template <class T>
    static WindowClass ClassOf();

    Registry registry_;
    // The per-frame pass's copy of the window list, kept so a steady frame allocates nothing.
    std::vector<std::pair<std::string, std::shared_ptr<IUI>>> updateSnapshot_;
    std::vector<std::string> layerPaths_;
    std::vector<engine::Handle<engine::Transform>> layers_;
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Camera> cam_;
};

template <class Traits>
template <class T>
typename WindowMgr<Traits>::WindowClass WindowMgr<Traits>::ClassOf() {
    static_assert(std::is_base_of_v<IUI, T>, "windows implement IUI (derive from UIBase or UIGameBase)");
    static_assert(std::is_default_constructible_v<T>,
                  "the window manager makes windows with their parameterless constructor");
    return WindowClass{[] { return std::static_pointer_cast<IUI>(std::make_shared<T>()); },
                       std::type_index(typeid(T)), std::is_base_of_v<IUI_Many, T>};
}

template <class Traits>
template <class T>
void WindowMgr<Traits>::RegisterWindow() {
    static const bool registered = [] {
        AddWindowClass(ClassNameOf<T>(), ClassOf<T>());
        return true;
    }();
    (void)registered;
}

template <class Traits>
template <class T>
T& WindowMgr<Traits>::GetUI() {
    RegisterWindow<T>();
    IUI& window = Acquire(ClassNameOf<T>(), ClassOf<T>());
    if (auto* typed = dynamic_cast<T*>(&window)) return *typed;
    // Two window classes of one name in different namespaces: the registered one keeps the name.
    engine::Log::Error(Traits::kName, ": the window name ", ClassNameOf<T>(), " belongs to another class");
    static std::vector<std::shared_ptr<T>> strays;
    strays.push_back(std::make_shared<T>());
    return *strays.back();
}

}  // namespace VelkResFrame
