#pragma once
// The base of windows on a scene's own canvas (UIGameMgr): the twin of UIBase, with these
// differences. The view is the template named after the window's class; the direct child "Root"
// is fitted to the safe area on the first Open in any orientation; the list of timed sequences
// starts anew on the first Open; Close clears IsShow, hides the view and then stops the window's
// sequences, leaving IsUpdate as it was, so a window reopened later is updated again without
// asking; sequences run on UIGameMgr's object, and there is no end-of-frame wait.
//
// Windows die with their manager at the next scene load. Children are found by slash paths; a
// miss logs the path and yields nullptr. Main thread only.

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

namespace VelkResFrame {

class UIGameBase : public IUI {
public:
    UIGameBase() = default;
    ~UIGameBase() override = default;
    UIGameBase(const UIGameBase&) = delete;
    UIGameBase& operator=(const UIGameBase&) = delete;

    void Open() override;
    void Show() override;
    void OnLanguage() override;
    void OnUpdate() override {}
    void Close() override;
    /// Stops the window's sequences, unregisters it, runs OnDestroy and destroys the view.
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
    [[nodiscard]] Layer UILayer() const override { return Layer::Ground; }
    [[nodiscard]] Kind UIType() const override { return Kind::Normal; }
    [[nodiscard]] const std::vector<engine::Handle<Common::UIText>>& UITexts() const override {
        return uITexts_;
    }
    [[nodiscard]] const std::vector<engine::Handle<Common::UITextPro>>& UITextPros() const override {
        return uITextPros_;
    }
    [[nodiscard]] engine::GameObject* game() const override { return game_.Get(); }

    /// nullptr, with the error "找不到该控件! " + path, when there is no such child.
    engine::GameObject* Find(std::string_view url) const;
    engine::GameObject* Find(engine::GameObject* go, std::string_view url, bool ignoreError) const;
    /// The component T of that child; nullptr (logged unless `ignoreError`) when either is missing.
    template <class T>
    T* Find(std::string_view url) const {
        return Find<T>(game(), url, false);
    }
    template <class T>
    T* Find(engine::GameObject* go, std::string_view url, bool ignoreError) const;
    /// Find<T> of a UIText or UITextPro that also lists it for language refreshes (once).
    template <class T>
    T* FindText(std::string_view url);

    /// Starts a sequence on UIGameMgr's object, stopped by Close and Destroy; empty when refused.
    engine::RoutineHandle StartCor(engine::Routine sequence);
    engine::RoutineHandle StopCor(const engine::RoutineHandle& handle);
    /// Calls `action` (when given) after `duration` seconds of game time.
    engine::RoutineHandle Wait(float duration, std::function<void()> action);

protected:
    virtual void OnShow() = 0;
    /// Fits `rect` to the screen's safe area.
    virtual void AdjustSafeArea(engine::RectTransform* rect);
    virtual void OnClose() {}
    virtual void OnDestroy() {}

private:
    static void LogMissingComponent(std::string_view className);
    static void LogMissingTypedChild(std::string_view url);
    void StopAllCors();
    void ListText(Common::UIText* text);
    void ListText(Common::UITextPro* text);

    engine::Handle<engine::GameObject> game_;
    bool isInit_ = false;
    bool isShow_ = false;
    bool isUpdate_ = false;
    std::vector<engine::Handle<Common::UIText>> uITexts_;
    std::vector<engine::Handle<Common::UITextPro>> uITextPros_;
    std::vector<engine::RoutineHandle> cors_;
    mutable std::string uiName_;
};

template <class T>
T* UIGameBase::Find(engine::GameObject* go, std::string_view url, bool ignoreError) const {
    engine::Transform* t = go ? go->transform()->Find(url) : nullptr;
    if (!t) {
        if (!ignoreError) LogMissingTypedChild(url);
        return nullptr;
    }
    T* component = t->gameObject()->template GetComponent<T>();
    if (!component && !ignoreError) {
        if constexpr (requires { T::kTypeName; })
            LogMissingComponent(T::kTypeName);
        else
            LogMissingComponent(ClassNameOf<T>());
    }
    return component;
}

template <class T>
T* UIGameBase::FindText(std::string_view url) {
    static_assert(std::is_same_v<T, Common::UIText> || std::is_same_v<T, Common::UITextPro>,
                  "FindText lists UIText and UITextPro widgets; use Find<T> for other components");
    T* text = Find<T>(url);
    if (text) ListText(text);
    return text;
}

}  // namespace VelkResFrame
