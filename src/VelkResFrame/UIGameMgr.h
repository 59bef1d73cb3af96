#pragma once
// A second, scene-local window manager: the twin of UIMgr for windows that belong to one scene's
// own canvas (child "UIGameCanvas", camera: that canvas's world camera) rather than the screen
// canvas kept across scenes. It makes UIGameBase windows on their first request, keeps them by
// class name (several for IUI_Many classes), parents their views under its layers, updates the
// shown ones that ask for it, re-texts them and hosts their timed sequences.
//
// Unlike UIMgr it lives and dies with its scene: the next scene load destroys it, and with it
// every window it made and their views. While one is alive a second one destroys itself. A window
// reference from GetUI is good only while its manager lives; don't keep one across a scene load.
//
//   UIGameMgr::OpenUI<UIScoreBoard>();
//
// Serialized fields: "layers" — eight object paths below the manager, in UILayer order; a layer
// without one is the child of "UIGameCanvas" named after it.
//
// Destroyed windows are unregistered at once and freed at the start of the next per-frame pass;
// the pass walks a snapshot (a window closed or destroyed during it is skipped). Without a manager
// GetUI still answers, with windows that never open, and logs why. Main thread only.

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

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace VelkResFrame {

class UIGameMgr final : public engine::ComponentT<UIGameMgr> {
public:
    static constexpr std::string_view kTypeName = "UIGameMgr";

    /// The live manager of the current scene; nullptr when there is none.
    [[nodiscard]] static UIGameMgr* Instance();

    /// The window of class T, made on first request (Many classes: a closed one of the pool is
    /// reused first). It is not opened.
    template <class T>
    static T& GetUI();
    template <class T>
    static T& OpenUI() {
        T& window = GetUI<T>();
        window.Open();
        return window;
    }
    /// Closes the window of class T (for IUI_Many: the last one shown); nothing when none.
    template <class T>
    static void CloseUI() {
        if (IUI* w = FindRegistered(ClassNameOf<T>(), std::is_base_of_v<IUI_Many, T>, true)) w->Close();
    }
    /// Destroys the window of class T (for IUI_Many: the last one); nothing when none.
    template <class T>
    static void DestroyUI() {
        if (IUI* w = FindRegistered(ClassNameOf<T>(), std::is_base_of_v<IUI_Many, T>, false)) w->Destroy();
    }
    /// Called by UIGameBase::Close: a Many window goes back to the pool.
    static void CloseUI(IUI& window);
    /// Called by UIGameBase::Destroy: the window leaves every registry.
    static void DestroyUI(IUI& window);

    /// Class names of the open windows (each once).
    [[nodiscard]] static std::vector<std::string> OpenWindowNames();

    /// Instantiates the template named after the window's class from its UiPath (or "UI") under
    /// the parent of its layer; nullptr when the template is missing.
    engine::GameObject* LoadView(const IUI& window);
    [[nodiscard]] engine::Transform* GetLayer(UILayer layer) const;
    [[nodiscard]] engine::Vector2 GetUiSizeDelta() const;
    [[nodiscard]] engine::Rect GetUiRect() const;
    [[nodiscard]] float GetUiScaleFactor() const;
    [[nodiscard]] engine::Camera* GetCamera() const;
    [[nodiscard]] engine::Canvas* GetCanvas() const;

    engine::RoutineHandle StartCor(engine::Routine sequence);
    void StopCor(const engine::RoutineHandle& handle);

    /// OnLanguage of every window (pooled Many windows are skipped).
    void RefreshLanguage();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void ReadFields(engine::FieldReader& reader) override;

    UIGameMgr() = default;
    /// A copy is a new manager without windows.
    UIGameMgr(const UIGameMgr& other) : ComponentT(other), layerPaths_(other.layerPaths_) {}

private:
    using Factory = std::shared_ptr<IUI> (*)();
    struct Registry {
        std::map<std::string, std::shared_ptr<IUI>, std::less<>> m_AllUIDict;
        std::map<std::string, std::vector<std::shared_ptr<IUI>>, std::less<>> m_AllManyDict;
        std::vector<std::shared_ptr<IUI>> m_ManyDicPool;
        std::vector<std::shared_ptr<IUI>> retired;
    };

    static Registry& Reg();
    static IUI& Acquire(const std::string& name, Factory make, std::type_index type, bool many);
    static IUI* FindRegistered(const std::string& name, bool many, bool shownOnly);

    Registry registry_;
    std::vector<std::string> layerPaths_;
    std::vector<engine::Handle<engine::Transform>> layers_;
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Camera> cam_;
    static inline engine::Handle<UIGameMgr> instance_;
};

template <class T>
T& UIGameMgr::GetUI() {
    static_assert(std::is_base_of_v<IUI, T>, "UIGameMgr windows implement IUI (derive from UIGameBase)");
    static_assert(std::is_default_constructible_v<T>,
                  "UIGameMgr makes windows with their parameterless constructor");
    IUI& window = Acquire(
        ClassNameOf<T>(), [] { return std::static_pointer_cast<IUI>(std::make_shared<T>()); },
        std::type_index(typeid(T)), std::is_base_of_v<IUI_Many, T>);
    if (auto* typed = dynamic_cast<T*>(&window)) return *typed;
    // Two window classes of one name in different namespaces: the first one keeps the name.
    engine::Log::Error("UIGameMgr: the window name ", ClassNameOf<T>(), " belongs to another class");
    static std::vector<std::shared_ptr<T>> strays;
    strays.push_back(std::make_shared<T>());
    return *strays.back();
}

}  // namespace VelkResFrame
