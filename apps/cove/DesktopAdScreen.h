#pragma once
// The desktop's placeholder ad, shown for the platform stand-in as a phone shows a real one: a
// full-screen overlay (template "Prefab/DesktopAd") with a countdown of real seconds; when it
// ends the close button appears, and closing the screen reports the ad as watched; the back key
// goes to the screen (and closes it once it may), not to the game. The game's
// clock keeps running under it, as under a phone's ad activity.
//
//   DesktopAdScreen::Install();  // the stand-in then shows every rewarded and interstitial ad

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/DesktopPlatform.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace cove {

class DesktopAdScreen final : public engine::ComponentT<DesktopAdScreen> {
public:
    static constexpr std::string_view kTypeName = "DesktopAdScreen";

    /// Sets the stand-in's ad presenter to this screen.
    static void Install();
    /// Opens a screen; `closed` runs once, when the player closes it. Without the template the
    /// ad closes at once (and says why in the log).
    static void Show(engine::AdKind kind, double skippableAfter, std::function<void()> closed);

    /// True while a screen is up: the back key belongs to it, as to a phone's ad activity.
    [[nodiscard]] static bool IsShowing();
    /// The back key on the screen: closes it once it may be closed, else does nothing.
    static void BackKey();
    /// A key event from the window or a script, before the game sees it: while a screen is up,
    /// Escape is the screen's (`press`, a first key-down, is its back key). True when taken.
    static bool TakeKey(engine::KeyCode key, bool press);

    void Update() override;

private:
    void Bind(engine::AdKind kind, double skippableAfter, std::function<void()> closed);
    void Close();

    double skippableAfter_ = 0.0;
    double elapsed_ = 0.0;
    bool closable_ = false;
    std::function<void()> closed_;
    engine::Handle<engine::Text> count_;
    engine::Handle<engine::Text> note_;
    engine::Handle<engine::Button> closeBt_;
    static inline engine::Handle<DesktopAdScreen> current_;
};

}  // namespace cove
