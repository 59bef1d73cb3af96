#pragma once
// The effects of the special cards and boosters:
//
//   StartFlipSkill   a booster tapped or a special stock card turned: taps are blocked
//                    (GameControl::IsSkill) while the card comes to the centre and its effect
//                    runs: clear-three (SkillClear_3) or tornado (SkillTornado); a card of any
//                    other kind (a vine, lock or key from a stock) fades out there
//   ClearVine        the former discard top flies through a vine card and is thrown away
//   LockKey          a key flies into its lock, which opens; both cards leave with fading copies
//   SkillHide        hides a card and leaves a fading copy in its place
//
// The effect sequences run on the shared host (CoroutineMgr), which outlives the game scene, so
// they hold the table and the cards only through handles and end quietly when the table goes;
// tweens are targeted at the objects they move, so they die with them.
//
// Every cut or fading copy gets its own instance of the clip material "Mat_CardClip_Clear3"
// (its main texture, "_Height" 1, "_ClipRateY" ±0.135, "_ClipOverturn" 1 to keep the lower
// side, and a colour faded to transparent white). Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "src/VelkResFrame/BaseControl.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace Game {

class CardItem;
class GameControl;

class SkillControl final : public VelkResFrame::GameCore::BaseControl<SkillControl> {
public:
    static constexpr float kClipRate = 0.135f;

    void StartFlipSkill(CardItem* cardItem);
    /// Cuts `material` at the line of `num` (2: below the centre, 1: above, other: no cut) and
    /// fades it out over 0.5 s after 0.5 s; the fade dies with `owner`.
    void SkillClear_3_Hide(const std::shared_ptr<engine::Material>& material, int num, engine::Object* owner);
    /// `usedCard` has already left the discard pile.
    void ClearVine(CardItem* cardItem, CardItem* usedCard);
    /// Both cards have already left the table list.
    void LockKey(CardItem* keyCard, CardItem* lockCard);
    /// Deactivates the card and returns a fading copy at its place (a root of the active scene),
    /// or nullptr when there is no card.
    engine::GameObject* SkillHide(CardItem* cardItem);

    /// A new instance of the clip material with the source material's main texture and "_Height" 1.
    [[nodiscard]] std::shared_ptr<engine::Material> ClipInstance(
        const std::shared_ptr<engine::Material>& source) const;

    std::shared_ptr<engine::Material> mat_Fx_Card_Clear_3_Clip;

protected:
    void Init() override;

private:
    friend class VelkResFrame::GameCore::BaseControl<SkillControl>;
    SkillControl() = default;

    engine::Routine StartFlipSkillIE(engine::Handle<CardItem> card);
    engine::Routine SkillClear_3(engine::Handle<CardItem> card);
    engine::Routine SkillTornado(engine::Handle<CardItem> card);
    /// Fades `material` to transparent white over 0.5 s after 0.5 s; dies with `owner`.
    static void Fade(const std::shared_ptr<engine::Material>& material, engine::Object* owner);
    /// One card of clear-three: the effect, the two cut halves and the card's end.
    void Clear_3Card(CardItem* card);
};

}  // namespace Game
