#pragma once
// One playing card on the table: rank, suit and kind, where it lives (table, stock or booster
// spot), which face it shows, and every movement of the game as a tween. The turn node "Rot"
// carries the face-up and face-down poses (a turn about the vertical axis); "Rot/Card" is what the
// hint shake wobbles. Depth: a smaller z lies in front. Vine, lock and key cards carry an overlay
// (FxControl) under "Rot/Card"; a booster card shows its face on its back too, so it reads at its
// spot while it waits face down.
//
// MakeCardObject builds the object tree the card expects (the game scene uses it for its card
// template): "Rot", "Rot/Card", "Rot/Card/M_Card/Body", "Rot/Card/M_Card/Back", "Rot/Card/Num",
// "Rot/Card/Color" and a 2D box on the card itself.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/util/MathTypes.h"
#include "src/App/Game/CardTypes.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Game {

class CardItem : public engine::ComponentT<CardItem> {
public:
    static constexpr std::string_view kTypeName = "CardItem";
    static constexpr float kWidth = 1.0f;
    static constexpr float kHeight = 1.4f;

    /// A card object with its children and collider, inactive, under `parent`.
    static engine::GameObject* MakeCardObject(std::string name, engine::Transform* parent);

    virtual void Init();
    virtual void InitUp(engine::Vector3 pos, float rot_z, CardNumType cardType, CardColor cardColor,
                        std::vector<int> upCards, std::vector<int> downCards, int index,
                        MyCardSpecialType myCardSpecialType);
    virtual void InitDown(engine::Vector3 pos, CardNumType cardType, CardColor cardColor,
                          MyCardSpecialType myCardSpecialType);
    virtual void InitProps(engine::Vector3 pos, CardNumType cardType, CardColor cardColor,
                           MyCardSpecialType myCardSpecialType);

    /// World move over 0.3 s.
    void SetPos(engine::Vector3 pos);
    /// Turns face up or down over 0.5 s when the face changes.
    void RefreshShow(bool show);
    /// Local move and turn face up, 0.5 s.
    void StartFlip(engine::Vector3 localPos);
    /// Curved local flight and turn face up, 0.5 s.
    void ClickCard(engine::Vector3 localPos);
    /// Back to the stock pose (stock and booster cards) or the table place (table cards).
    void Withdraw();
    void Shake();
    /// Exit of a leftover stock card in the win sequence: the card is hidden and a fading copy
    /// rises by one unit.
    void DownFly();
    /// Exit into the tornado: pulled toward `fxGame` (when given), spun, destroyed after 0.9 s.
    void TornadoHide(engine::Transform* fxGame);
    /// Exit of a card cut by clear-three: the object is destroyed.
    void Clear_3Hide();
    void EndAnim() { moveTweener.Kill(); }

    void DescribeState(nlohmann::ordered_json& node) const override;
    void RemapReferences(const Remap& map) override;

    [[nodiscard]] CardNumType GetCardNumType() const { return cardNumType; }
    [[nodiscard]] CardColor GetCardColor() const { return cardColor; }
    [[nodiscard]] CardStateType GetCardStateType() const { return cardStateType; }
    [[nodiscard]] MyCardSpecialType GetMyCardSpecialType() const { return myCardSpecialType; }
    [[nodiscard]] const std::vector<int>& UpCards() const { return upCards; }
    [[nodiscard]] const std::vector<int>& DownCards() const { return downCards; }
    [[nodiscard]] int Index() const { return index; }
    [[nodiscard]] bool IsShow() const { return isShow; }
    [[nodiscard]] bool IsNumberCard() const { return numberCard; }
    [[nodiscard]] bool IsSkill() const { return isSkill; }
    void SetIsSkill(bool value) { isSkill = value; }
    [[nodiscard]] bool IsGetReward() const { return isGetReward; }
    void SetIsGetReward(bool value) { isGetReward = value; }
    [[nodiscard]] bool IsNumRandom() const { return isNumRandom; }
    [[nodiscard]] engine::Vector3 DefPos() const { return defPos; }
    [[nodiscard]] float DefRotZ() const { return defRot_z; }
    [[nodiscard]] engine::Transform* Rot() const { return rot; }
    [[nodiscard]] engine::Transform* Card() const { return card; }
    /// The overlay of a vine, lock or key card; nullptr for other kinds (or when it is missing).
    [[nodiscard]] engine::GameObject* SkillObj() const { return skillObj.Get(); }
    /// Set by the dealer from the level file (information only).
    CardSpecialType cardSpecialType = CardSpecialType::None;
    /// Whether the rules currently let this card be tapped (kept by the table for inspection).
    bool playable = false;

    /// Names of the pictures the card shows, for inspection and tests.
    [[nodiscard]] std::string NumTextureName() const;
    [[nodiscard]] std::string ColorTextureName() const;

protected:
    std::vector<int> downCards;
    std::vector<int> upCards;
    int index = -1;
    bool isNumRandom = false;
    CardNumType cardNumType = CardNumType::Random;
    CardColor cardColor = CardColor::Spade;
    CardStateType cardStateType = CardStateType::Down;
    bool numberCard = false;
    bool isSkill = false;
    MyCardSpecialType myCardSpecialType = MyCardSpecialType::Normal;
    engine::Transform* rot = nullptr;
    engine::Transform* card = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* numMr = nullptr;
    engine::MeshRenderer* colorMr = nullptr;
    bool isShow = false;
    engine::Vector3 defPos{};
    float defRot_z = 0.0f;
    float defRot_x = 0.0f;
    engine::Tween moveTweener;
    engine::Tween rotTweener;
    bool isGetReward = false;
    engine::Handle<engine::GameObject> skillObj;
    engine::RoutineHandle cor_Skill;

private:
    void FindParts();
    void MakeOverlay();
    engine::Routine PullIE(engine::Handle<engine::Transform> fxGame);
    void TurnTo(engine::Vector3 euler, float duration);
};

}  // namespace Game
