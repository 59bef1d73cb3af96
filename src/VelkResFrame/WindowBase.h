#pragma once
// The base of every window, written once for both window systems (WindowTraits.h says how they
// differ): UIBase for the screen canvas (UIMgr), UIGameBase for a scene's own canvas (UIGameMgr).
// A window is a plain object made by its manager on its first request (GetUI<T>()) and kept; it
// owns one view, the instantiated template named after its class (UiName) from its folder
// (UiPath, default "UI"), hung under the parent of its layer. Subclasses implement OnInit (bind
// children, once per view) and OnShow (refresh, on every open), and may override UILayer, UiPath,
// OnUpdate, OnClose and OnDestroy.
//
// States: Created (no view) → Open → Shown (view active, last of its layer) → Close → Hidden
// (view inactive, kept) → Open → Shown ... Destroy drops the view; a later Open builds a new one.
// A missing template leaves the window Created (the loader logs the path). The view's direct
// child "Root" is fitted to the screen's safe area when the view is made.
//
// Timed sequences started through StartCor/Wait/WaitForEndOfFrame run on the manager's object and
// stop when the window closes or is destroyed, so no delayed action of a closed window runs later.
//
// Children are found by slash paths ("Root/Top/Coin/UIText"); a miss logs the path and yields
// nullptr, and the window code checks before using a child. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "src/Common/UIText.h"
#include "src/Common/UITextPro.h"
#include "src/VelkResFrame/ClassName.h"
#include "src/VelkResFrame/IUI.h"
#include "src/VelkResFrame/WindowTraits.h"

namespace VelkResFrame {

namespace detail {
template <class T>
std::string_view ComponentClassName() {
    if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return ClassNameOf<T>();
}
}  // namespace detail

template <class Traits>
class WindowBase : public IUI {
public:
    WindowBase() = default;
    ~WindowBase() override = default;
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    void Open() override;
    void Show() override;
    void OnLanguage() override;
    void OnUpdate() override {}
    void Close() override;
    /// Stops the window's sequences, unregisters it from its manager, runs OnDestroy and destroys
    /// the view (at the end of the frame). IsShow and IsInit keep their values.
    void Destroy() final;
    void OnLuaInit() final {}

    [[nodiscard]] std::string UiName() const override;
    [[nodiscard]] std::string UiPath() const override { return {}; }
    [[nodiscard]] bool IsInit() const override { return isInit_; }
    [[nodiscard]] bool IsShow() const override { return isShow_; }
    void SetIsShow(bool value) override { isShow_ = value; }
    [[nodiscard]] bool IsUpdate() const override { return isUpdate_; }
    void SetIsUpdate(bool value) override { isUpdate_ = value; }
    [[nodiscard]] bool IsLua() const override { return false; }
    /// The stored layer, which nothing assigns: Ground. Windows override it with a constant.
    [[nodiscard]] Layer UILayer() const override { return layer_; }
    [[nodiscard]] Kind UIType() const override { return Kind::Normal; }
    [[nodiscard]] const std::vector<engine::Handle<Common::UIText>>& UITexts() const override {
        return uITexts_;
    }
    [[nodiscard]] const std::vector<engine::Handle<Common::UITextPro>>& UITextPros() const override {
        return uITextPros_;
    }
    void SetUITexts(std::vector<engine::Handle<Common::UIText>> texts) { uITexts_ = std::move(texts); }
    void SetUITextPros(std::vector<engine::Handle<Common::UITextPro>> texts) {
        uITextPros_ = std::move(texts);
    }
    [[nodiscard]] engine::GameObject* game() const override { return game_.Get(); }

    // Children of the view (or of `go`) by slash path.
    /// nullptr, with the error "找不到该控件! " + path, when there is no such child.
    engine::GameObject* Find(std::string_view url) const;
    /// The same under `go`; the error is logged only when `ignoreError` is false.
    engine::GameObject* Find(engine::GameObject* go, std::string_view url, bool ignoreError) const;
    /// The component T of that child. nullptr with "找不到改控件! " + path when the child is missing,
    /// with "没有组件! <T>" when it lacks the component (neither logged with `ignoreError`).
    template <class T>
    T* Find(std::string_view url) const {
        return Find<T>(game(), url, false);
    }
    template <class T>
    T* Find(engine::GameObject* go, std::string_view url, bool ignoreError) const;
    /// Find<T> of a text widget (UIText or UITextPro) that also lists it for language refreshes
    /// (once); for texts made or swapped at run time.
    template <class T>
    T* FindText(std::string_view url);

    // Timed sequences on the manager's object, stopped by Close and Destroy.
    /// Starts `sequence` and remembers it; an empty handle when refused (no manager).
    engine::RoutineHandle StartCor(engine::Routine sequence);
    /// Stops that sequence (nothing for an empty handle); returns an empty handle to store back.
    engine::RoutineHandle StopCor(const engine::RoutineHandle& handle);
    /// Calls `action` (when given) after `duration` seconds of game time.
    engine::RoutineHandle Wait(float duration, std::function<void()> action);
    /// Calls `action` at the end of the current frame, after rendering.
    engine::RoutineHandle WaitForEndOfFrame(std::function<void()> action) requires(Traits::kEndOfFrameWait);

protected:
    /// Shows the contents; runs on every Show.
    virtual void OnShow() = 0;
    /// Fits `rect` to the screen's safe area: a rect stretched over the canvas shrinks to it.
    virtual void AdjustSafeArea(engine::RectTransform* rect);
    /// Runs at the end of every Close.
    virtual void OnClose() {}
    /// Runs in Destroy, before the view goes.
    virtual void OnDestroy() {}

private:
    static void LogMissingComponent(std::string_view className);
    static void LogMissingTypedChild(std::string_view url);
    void StopAllCors();
    void ListText(Common::UIText* text);
    void ListText(Common::UITextPro* text);

    engine::Handle<engine::GameObject> game_;
    Layer layer_ = Layer::Ground;
    bool isInit_ = false;
    bool isShow_ = false;
    bool isUpdate_ = false;
    std::vector<engine::Handle<Common::UIText>> uITexts_;
    std::vector<engine::Handle<Common::UITextPro>> uITextPros_;
    std::vector<engine::RoutineHandle> cors_;
    mutable std::string uiName_;
};

template <class Traits>
template <class T>
T* WindowBase<Traits>::Find(engine::GameObject* go, std::string_view url, bool ignoreError) const {
    engine::Transform* t = go ? go->transform()->Find(url) : nullptr;
    if (!t) {
        if (!ignoreError) LogMissingTypedChild(url);
        return nullptr;
    }
    T* component = t->gameObject()->template GetComponent<T>();
    if (!component && !ignoreError) LogMissingComponent(detail::ComponentClassName<T>());
    return component;
}

template <class Traits>
template <class T>
T* WindowBase<Traits>::FindText(std::string_view url) {
    static_assert(std::is_same_v<T, Common::UIText> || std::is_same_v<T, Common::UITextPro>,
                  "FindText lists UIText and UITextPro widgets; use Find<T> for other components");
    T* text = Find<T>(url);
    if (text) ListText(text);
    return text;
}

extern template class WindowBase<UIMgrTraits>;
extern template class WindowBase<UIGameMgrTraits>;

}  // namespace VelkResFrame
