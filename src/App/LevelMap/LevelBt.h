#pragma once
// One level button of a map piece. Template children: "BtIcon" (sprite), "Panel" (shown for
// passed levels and the current one) with "Panel/NumText" and "Panel/Star1" … "Panel/Star3",
// "Line" (the road to the next button, hidden until drawn) and "Points" (its active children
// are the road's waypoints). The world texts under an optional "Num" show the level number.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/util/MathTypes.h"

namespace engine {
class GameObject;
class LineRenderer;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace LevelMap {

class LevelBt final : public engine::ComponentT<LevelBt> {
public:
    static constexpr std::string_view kTypeName = "LevelBt";

    void Init(int level, int passLevel);
    /// Current level: current icon, panel and earned stars; passed: the same with the passed icon;
    /// locked: the panel hides.
    void RefreshBtSprite(int passLevel);
    /// Samples the road from this button through its waypoints to `next` and draws it.
    void SetNextBt(engine::Vector3 next);
    void Down();
    void Up();
    /// Writes the level with digit sprites, shrinking long numbers.
    void RefreshLevelText();

    [[nodiscard]] int Level() const { return level; }
    [[nodiscard]] const std::vector<engine::Vector3>& Paths() const { return paths; }

private:
    void BindChildren();
    void ScaleTo(float first, float second);

    engine::SpriteRenderer* numSr = nullptr;
    engine::SpriteRenderer* btIcon = nullptr;
    engine::GameObject* panel = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::Transform* points = nullptr;
    std::vector<engine::TextMesh*> numTexts;
    int level = 0;
    std::vector<engine::Vector3> paths;
    engine::Sequence btSize;
};

}  // namespace LevelMap
