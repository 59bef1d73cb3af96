#pragma once
// What tells the two window systems apart. WindowMgr and WindowBase are written once over one of
// these tables: UIMgr/UIBase (the screen canvas, kept for the whole run) and UIGameMgr/UIGameBase
// (a scene's own canvas, gone with its scene). Everything not listed here behaves the same.

#include <string_view>

namespace VelkResFrame {

class UIMgr;
class UIGameMgr;

struct UIMgrTraits {
    /// The manager class; it hosts every window's timed sequences.
    using Manager = UIMgr;
    /// Prefix of the manager's log lines.
    static constexpr std::string_view kName = "UIMgr";
    /// Why a window can't open without a manager.
    static constexpr std::string_view kNoManager = "no window manager";
    /// The manager's child that holds the canvas.
    static constexpr std::string_view kCanvasChild = "UICanvas";
    /// The manager's child that holds the camera; empty: the canvas's world camera.
    static constexpr std::string_view kCameraChild = "UICamera";
    /// The manager survives scene loads.
    static constexpr bool kKeptAcrossLoads = true;
    /// The window passes its UiName to LoadView(window, uiName); otherwise LoadView(window).
    static constexpr bool kViewNamedByWindow = true;
    /// The first Open fits "Root" to the safe area only when the screen is portrait.
    static constexpr bool kSafeAreaPortraitOnly = true;
    /// The first Open starts the list of timed sequences anew (dropping ones started before).
    static constexpr bool kFreshSequencesOnFirstOpen = false;
    /// Close clears IsUpdate and stops the sequences before hiding the view; otherwise it hides
    /// the view first, then stops them, and leaves IsUpdate set.
    static constexpr bool kCloseStopsUpdates = true;
    /// Windows offer WaitForEndOfFrame.
    static constexpr bool kEndOfFrameWait = true;
    /// The back key (Escape) presses the close button of the top window. One canvas hears it,
    /// so one press never closes two windows.
    static constexpr bool kBackKey = true;
};

struct UIGameMgrTraits {
    using Manager = UIGameMgr;
    static constexpr std::string_view kName = "UIGameMgr";
    static constexpr std::string_view kNoManager = "no window manager in this scene";
    static constexpr std::string_view kCanvasChild = "UIGameCanvas";
    static constexpr std::string_view kCameraChild = "";
    static constexpr bool kKeptAcrossLoads = false;
    static constexpr bool kViewNamedByWindow = false;
    static constexpr bool kSafeAreaPortraitOnly = false;
    static constexpr bool kFreshSequencesOnFirstOpen = true;
    static constexpr bool kCloseStopsUpdates = false;
    static constexpr bool kEndOfFrameWait = false;
    static constexpr bool kBackKey = false;
};

}  // namespace VelkResFrame
