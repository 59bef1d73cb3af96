#pragma once
// The contract through which UIMgr handles any window. Windows are plain objects made and owned
// by UIMgr (one per class, or several for IUI_Many classes), each owning its view: the
// instantiated template, hung under the parent of its layer. UIBase implements all of it.
//
// Inside a window class the members UILayer() and UIType() hide the enumerations of the same
// name: write the types as Layer and Kind (or VelkResFrame::UILayer).

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/VelkResFrame/UILayer.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Common {
class UIText;
class UITextPro;
}  // namespace Common

namespace VelkResFrame {

class IUI {
public:
    using Layer = VelkResFrame::UILayer;
    using Kind = VelkResFrame::UIType;

    virtual ~IUI() = default;

    /// Binds children and handlers; runs once per view, when it is made.
    virtual void OnInit() = 0;
    /// Makes the view on first use and shows the window.
    virtual void Open() = 0;
    /// Makes the window visible and refreshes it.
    virtual void Show() = 0;
    /// Re-texts the window's localisable texts.
    virtual void OnLanguage() = 0;
    /// Per-frame work while shown and IsUpdate.
    virtual void OnUpdate() = 0;
    /// Hides the window.
    virtual void Close() = 0;
    /// Hides the window for good and drops its view.
    virtual void Destroy() = 0;
    /// Hook of script-driven windows; none is, so it does nothing.
    virtual void OnLuaInit() = 0;

    /// The window's key in UIMgr and the name of its template: its class name without namespace.
    [[nodiscard]] virtual std::string UiName() const = 0;
    /// The folder of its template; empty means UIMgr's default, "UI".
    [[nodiscard]] virtual std::string UiPath() const = 0;
    [[nodiscard]] virtual bool IsInit() const = 0;
    [[nodiscard]] virtual bool IsShow() const = 0;
    virtual void SetIsShow(bool value) = 0;
    [[nodiscard]] virtual bool IsUpdate() const = 0;
    virtual void SetIsUpdate(bool value) = 0;
    [[nodiscard]] virtual bool IsLua() const = 0;
    [[nodiscard]] virtual Layer UILayer() const = 0;
    [[nodiscard]] virtual Kind UIType() const = 0;
    [[nodiscard]] virtual const std::vector<engine::Handle<Common::UIText>>& UITexts() const = 0;
    [[nodiscard]] virtual const std::vector<engine::Handle<Common::UITextPro>>& UITextPros() const = 0;

    /// The view's root object; nullptr before the first Open and after Destroy.
    [[nodiscard]] virtual engine::GameObject* game() const = 0;
};

/// Marks a window class of which several windows may be open at once.
class IUI_Many {
public:
    virtual ~IUI_Many() = default;
};

/// Marks a window that lies over the others without taking the back key (toasts, flying
/// rewards): the back key goes on to the window beneath it.
class IUI_Overlay {
public:
    virtual ~IUI_Overlay() = default;
};

}  // namespace VelkResFrame
