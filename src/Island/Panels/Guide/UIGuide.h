#pragma once
// The island tutorial: an overlay (layer Guide) that shows one step of TBL_Guide at a time. A
// step advances on a tap of "Root/Click", pays its rewards through the island reward window and
// advances, closes and waits for world events, or spotlights a button of another window that
// the player must press (GuideController on "Root/Mask").
//
// The world talks to the tutorial only through the statics: the reporters check IsWaitGuide
// before TryOpen(GuideTaskType); the main bar shows its marked buttons only while
// IsShowUIMainIcon holds and calls StartFromMainBar on every show.
//
// The current and the last passed step are stored (IslandPrefs "CurGuideStep", "PassGuideStep")
// and always written together, so a passed step is never shown again. The main bar starts the
// tutorial on the first show ever; on a later show, when no step is on screen and nothing is
// waited for, it shows the stored step if that one was not passed, so an interrupted tutorial
// resumes where it stopped (a step that was waiting shows again; its tap starts a new wait).
// Event counts and IsWaitGuide live for the process only.
//
// Steps numbered below 8 keep the marketplace building from opening (MarketplaceObj.isGuideJump),
// steps up to 13 keep the main bar reduced.
//
// Template "UIIsland/UIGuide": "Root/Mask" (image with the spotlight), "Root/Item" with
// "Root/Item/Frame/Text", "Root/Click". Main thread only.

#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "src/Island/Panels/Guide/GuideTarget.h"
#include "src/Island/Panels/Guide/GuideTaskType.h"
#include "src/Island/Panels/Guide/TBL_Guide.h"
#include "src/VelkResFrame/UIBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
namespace Common {
class UIButton;
}

namespace Island {

class GuideController;

class UIGuide final : public VelkResFrame::UIBase {
public:
    /// Steps up to this one keep the main bar reduced.
    static constexpr int kLastReducedStep = 13;
    /// Steps below this one keep the marketplace building shut.
    static constexpr int kFirstMarketStep = 8;
    /// A spotlight waits this long for its target's window to settle (pop-ins take 0.25 s).
    static constexpr float kTargetSettleTime = 0.3f;

    [[nodiscard]] Layer UILayer() const override { return Layer::Guide; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    /// The stored current step (1 on a fresh store), cached; a cache of 0 reads the store again.
    [[nodiscard]] static int CurGuideStep();
    static void SetCurGuideStep(int value);
    /// The stored last passed step (0 on a fresh store), cached like CurGuideStep.
    [[nodiscard]] static int PassGuideStep();
    static void SetPassGuideStep(int value);

    /// Some task events are being waited for.
    static inline bool IsWaitGuide = false;
    /// The main bar shows its marked buttons only while set.
    static inline bool IsShowUIMainIcon = true;

    /// Reports one task event; true when it passed the waiting step and showed the next one.
    static bool TryOpen(GuideTaskType guideTaskType);
    /// Reports the event like TryOpen(type) and returns false; the target and call are unused.
    static bool TryOpen(GuideTaskType guideTaskType, engine::RectTransform* maskTarget,
                        std::function<void()> maskClickCall);
    /// The main bar's call on every show: the first show ever starts the tutorial; later shows
    /// resume a stored step that was not passed, unless a step is on screen or being waited for.
    static void StartFromMainBar();

    /// Shows the current step unless it was passed or has no row; false then.
    bool TryOpen();
    /// The row after the current step, or none.
    [[nodiscard]] TBL_Guide::RowPtr GetNextData() const;
    /// Stops waiting, closes the overlay and gives the main bar its buttons back.
    void CloseGuide();
    /// "Root/Click": advances the step shown, by its type.
    void Click();

    void OnInit() override;

    [[nodiscard]] const TBL_Guide::RowPtr& CurData() const { return curData; }
    [[nodiscard]] GuideController* Guide() const { return guide.Get(); }
    /// Waited event types and their counts so far.
    [[nodiscard]] static const std::map<GuideTaskType, int>& GuideTypes() { return guideTypes; }

    /// Stores the tutorial as played to its end (the first start done, the last row passed), for
    /// test scenes and tests that need the whole main bar from a fresh store.
    static void StoreAsFinished();

    /// Events reported so far by type, counted or not (tests).
    [[nodiscard]] static int Reported(GuideTaskType type) {
        auto it = reported.find(type);
        return it == reported.end() ? 0 : it->second;
    }
    /// How often the main bar asked for a step to be shown (tests).
    [[nodiscard]] static int Starts() { return starts; }
    /// Forgets the process state: caches, waits, counters (tests, between stores).
    static void ResetForTests();

protected:
    void OnShow() override;
    /// Hides the mask: an open-up cut short by the close would stay on screen till the next one.
    void OnClose() override;

private:
    /// Stores the current step as passed and moves on to the next number, in one transaction.
    static void PassStep();
    /// The spotlight of a masked step: its target, or nulls when that is not on screen now.
    [[nodiscard]] static GuideTarget FindTarget(GuideTaskType type);
    void StartSpotlight(GuideTaskType type, engine::Handle<engine::RectTransform> rect,
                        engine::Handle<Common::UIButton> button);
    /// After a spotlit press: the next step, or close when there is none.
    void ContinueAfterPress(GuideTaskType type);

    static inline int curGuideStep = 0;
    static inline int passGuideStep = 0;
    static inline std::map<GuideTaskType, int> guideTypes;
    static inline std::map<GuideTaskType, int> reported;
    static inline int starts = 0;

    engine::Handle<engine::Text> content;
    engine::Handle<engine::GameObject> clickBt;
    engine::Handle<engine::GameObject> itemTr;
    engine::Handle<engine::GameObject> maskGo;
    engine::Handle<GuideController> guide;
    TBL_Guide::RowPtr curData;
};

}  // namespace Island
