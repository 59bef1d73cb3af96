/*
 * Runs the fishing window from cast to close: it feeds the pointer to FishingGame, turns the
 * game's events into animation on the rod and character, and mirrors its numbers on the panel. The
 * static Open stores who is fishing and shows the window; OnShow draws a fish, casts, and starts
 * the game after a settling wait. OnUpdate then steps the game until an ending event launches
 * FishCollectAnimIE, which gives the reward and closes the window. Two routine handles, startCor
 * and endCor, let a new cast cancel what the last one left pending.
 */
#include "src/Island/Panels/MiniGames/UIFishing.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweening.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/World/Data/TBL_Fish.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

constexpr float kTrackInset = 10.0f;
constexpr float kLandWait = 1.0f;
constexpr float kLingerWait = 0.5f;

// The single pointer this frame: the first touch, which the mouse also drives.
FishingInput ReadPointer() {
    FishingInput p;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        p.down = t.phase == engine::TouchPhase::Began;
        p.up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        // With a touch, exactly one of down, up and held is true.
        p.held = !p.down && !p.up;
        return p;
    }
    p.down = engine::Input::GetMouseButtonDown(0);
    p.up = engine::Input::GetMouseButtonUp(0);
    // A mouse button also counts as pressed on the frame it goes down, so that frame is excluded
    // to keep held apart from down, as for a touch.
    p.held = !p.down && !p.up && engine::Input::GetMouseButton(0);
    return p;
}

engine::RectTransform* RectAt(const VelkResFrame::UIBase& window, std::string_view path) {
    engine::GameObject* go = window.Find(path);
    return go ? go->rectTransform() : nullptr;
}

void ScaleTo(engine::Transform* t, float scale, float duration) {
    if (t) engine::DoScale(t, scale, duration);
}

}  // namespace

void UIFishing::Open(FishingRod* fishingRod, engine::Animator* playerAnim, bool isLeft) {
    if (!fishingRod || !playerAnim) engine::Log::Error("UIFishing: opened without the rod or the character");
    Open(std::make_shared<RodFishingActors>(fishingRod, playerAnim), isLeft);
}

void UIFishing::Open(std::shared_ptr<FishingActors> fishingActors, bool left) {
    // Counted before the window is fetched or shown, so the number tells of requests, not of
    // windows that opened.
    ++openCount;
    UIFishing& window = VelkResFrame::UIMgr::GetUI<UIFishing>();
    window.actors = std::move(fishingActors);
    window.isLeft = left;
    // The fields above must be set first, because OnShow reads both the actors and the side.
    window.UIBase::Open();
}

void UIFishing::OnInit() {
    panel = RectAt(*this, "Root/Panel");
    slide = RectAt(*this, "Root/Panel/FishSlide/Slide");
    fishRt = RectAt(*this, "Root/Panel/FishSlide/Fish");
    progressPoint = RectAt(*this, "Root/Panel/FishProgress/FishProgressPoint");
    progress = Find<engine::Image>("Root/Panel/FishProgress/FishProgressPoint/Progress");
    hintObj = Find("Root/UIText");
    const engine::RectTransform* track = RectAt(*this, "Root/Panel/FishSlide");
    const float height = track ? track->size().y - kTrackInset : 0.0f;
    // The inset comes off the track before the game sees it: a track 410 high is played as 400.
    game.SetTrack(height, fishRt ? fishRt->size().y : 0.0f);
}

void UIFishing::OnShow() {
    // A new cast over a running one: its delayed start and end must not run on.
    startCor = StopCor(startCor);
    endCor = StopCor(endCor);
    // Updates stay off while the cast settles, so taps in that second never reach the game.
    SetIsUpdate(false);
    fishBpKey = TBL_Fish::Instance().GetFishWeightKey();
    // The cast comes before ShowGame, so the views take the new game's values and not those of the
    // last one.
    game.Cast();
    ShowGame();
    if (auto* p = panel.Get()) {
        // The panel and the hint start at scale zero, which hides them until the Reel event scales
        // them up.
        p->SetLocalScale({0.0f, 0.0f, 0.0f});
        p->SetAnchoredPosition({isLeft ? kPanelX : -kPanelX, 0.0f});
    }
    if (auto* h = hintObj.Get()) h->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (actors) {
        actors->ShowRod(true);
        if (engine::Transform* rod = actors->RodTransform()) {
            rod->SetLocalScale({0.0f, 0.0f, 0.0f});
            ScaleTo(rod, 1.0f, kPopTime);
        }
        actors->PlayerTrigger("FishThrow");
        // The last cast may have been cut off during a bite, which would leave this flag set on
        // the rod.
        actors->RodBool("FishBite", false);
    }
    // Begin and the updates start together, so the game is not stepped before it has begun. The
    // handle is kept so that another cast can cancel the wait.
    startCor = Wait(kSettleTime, [this] {
        game.Begin();
        SetIsUpdate(true);
    });
}

void UIFishing::OnClose() {
    SetIsUpdate(false);
    game.Stop();
    startCor = {};
    endCor = {};
}

void UIFishing::OnUpdate() {
    // Updates stay on while the end routine plays, so frames after the game has finished are
    // dropped here.
    if (!game.IsFishing()) return;
    // The event is handled before the views are redrawn, so both reflect the same step.
    OnEvent(game.Step(engine::Time::deltaTime, engine::Time::time, ReadPointer()));
    ShowGame();
}

void UIFishing::OnEvent(FishingGame::Event e) {
    switch (e) {
        case FishingGame::Event::None:
            break;
        case FishingGame::Event::Bite:
            if (actors) actors->RodBool("FishBite", true);
            break;
        case FishingGame::Event::BiteEnd:
            if (actors) actors->RodBool("FishBite", false);
            break;
        case FishingGame::Event::Reel:
            if (auto* p = panel.Get()) ScaleTo(p, 1.0f, kPopTime);
            if (auto* h = hintObj.Get()) ScaleTo(h->transform(), 1.0f, kPopTime);
            if (actors) {
                actors->PlayerTrigger("FishCollecting");
                actors->RodTrigger("FishCollecting");
            }
            break;
        case FishingGame::Event::Caught:
            // The handle lets OnShow stop this routine; otherwise the old ending would close the
            // window in the middle of a new cast.
            endCor = StartCor(FishCollectAnimIE(true));
            break;
        // Both failures end alike: the closing animation plays with no fish landed and no
        // experience.
        case FishingGame::Event::Escaped:
        case FishingGame::Event::Spoiled:
            endCor = StartCor(FishCollectAnimIE(false));
            break;
    }
}

// Only copies values out of the game, so it can be called at any moment, as OnShow does before the
// game has begun.
void UIFishing::ShowGame() {
    if (auto* s = slide.Get()) {
        s->SetSizeDelta({s->sizeDelta().x, game.SlideSize()});
        s->SetAnchoredPosition({0.0f, game.GetSlideHeightPos()});
    }
    if (auto* f = fishRt.Get()) f->SetAnchoredPosition({0.0f, game.GetFishHeightPos()});
    if (auto* pt = progressPoint.Get()) pt->SetAnchoredPosition(game.ProgressPoint());
    if (auto* fill = progress.Get()) {
        fill->SetFillAmount(game.Progress());
        fill->SetColor(FishingGame::GetGradientColor(game.Progress()));
    }
}

// Plays the ending over about 1.7 seconds: 1.0 and 0.5 of waiting, then 0.2 for the rod to shrink
// before the window closes.
engine::Routine UIFishing::FishCollectAnimIE(bool isReward) {
    if (auto* p = panel.Get()) ScaleTo(p, 0.0f, kPopTime);
    if (actors) {
        actors->PlayerTrigger("FishCollect");
        actors->RodTrigger("FishCollect");
    }
    // A key of 0 counts as no fish, so even a catch then lands nothing and gives no experience.
    // The reward is given before the first wait, so a new cast that stops the routine later does
    // not take it away.
    if (isReward && fishBpKey != 0) {
        if (actors) actors->LandFish(fishBpKey);
        LevelProgressBar::cumulativeEx += FishingGame::FishExperience(fishBpKey);
    }
    co_await engine::WaitForSeconds(kLandWait);
    co_await engine::WaitForSeconds(kLingerWait);
    if (actors) ScaleTo(actors->RodTransform(), 0.0f, kPopTime);
    // Waits as long as the shrinking takes; hiding the rod sooner would cut its animation short.
    co_await engine::WaitForSeconds(kPopTime);
    if (actors) actors->ShowRod(false);
    Close();
}

}  // namespace Island
