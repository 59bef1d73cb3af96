#pragma once
// The fishing mini-game's window, opened by the character at the shore with its rod. The
// character casts; after a random wait a fish bites and a tap within the bite takes it; then a
// side panel shows the reeling (FishingGame): hold the screen to lift the catch bar, keep the
// fish inside it until the progress is full. A landed fish flies from the hook to the ground as
// a pickup and gives experience. The fish is drawn by weight from TBL_Fish at every cast.
//
// Template "UIIsland/UIFishing", layer Middle: "Root" is a full-screen touch catcher (so the
// joystick below ignores the taps of the game), "Root/Panel" the side panel with the track
// "Root/Panel/FishSlide" (bar "Slide", fish marker "Fish") and the progress
// "Root/Panel/FishProgress/FishProgressPoint" with its fill "Progress", and the hint
// "Root/UIText". Per-frame updates run from one second after the cast until the window closes.

#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "src/Island/Panels/MiniGames/FishingActors.h"
#include "src/Island/Panels/MiniGames/FishingGame.h"
#include "src/VelkResFrame/UIBase.h"

namespace engine {
class Animator;
}

namespace Island {

class FishingRod;

class UIFishing final : public VelkResFrame::UIBase {
public:
    static constexpr float kSettleTime = 1.0f;
    static constexpr float kPanelX = 300.0f;
    static constexpr float kPopTime = 0.2f;

    /// Keeps the rod, the character's animator and its facing, and opens the window (a new
    /// cast with a new fish when it was open).
    static void Open(FishingRod* fishingRod, engine::Animator* playerAnim, bool isLeft);
    /// The same with any world behind the game (test scenes, tests).
    static void Open(std::shared_ptr<FishingActors> actors, bool isLeft);
    /// Opening by class name (automation) casts again with the world of the last cast.
    using VelkResFrame::UIBase::Open;

    /// Casts asked for so far, opened or not (tests of the callers).
    static inline int openCount = 0;

    [[nodiscard]] Layer UILayer() const override { return Layer::Middle; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    void OnUpdate() override;

    [[nodiscard]] const FishingGame& Game() const { return game; }
    /// Tests set up a moment of the game.
    FishingGame& GameForTests() { return game; }
    [[nodiscard]] int FishBpKey() const { return fishBpKey; }
    [[nodiscard]] bool IsLeft() const { return isLeft; }

protected:
    void OnShow() override;
    void OnClose() override;

private:
    void OnEvent(FishingGame::Event e);
    /// Bar, fish marker and progress as the game has them.
    void ShowGame();
    engine::Routine FishCollectAnimIE(bool isReward);

    std::shared_ptr<FishingActors> actors;
    bool isLeft = false;
    FishingGame game;
    int fishBpKey = 0;
    engine::RoutineHandle startCor;
    engine::RoutineHandle endCor;

    engine::Handle<engine::RectTransform> panel;
    engine::Handle<engine::RectTransform> slide;
    engine::Handle<engine::RectTransform> fishRt;
    engine::Handle<engine::RectTransform> progressPoint;
    engine::Handle<engine::Image> progress;
    engine::Handle<engine::GameObject> hintObj;
};

}  // namespace Island
