#pragma once
// The rod in the character's hands while the fishing game runs. Three lines follow their control
// points every frame as smooth curves: the rod "Point/Rob" (points "R0" … "R2"), the slack line
// "Point/RobLine" ("RL0" …) and the thrown line "Point/ThrowLine" ("TL0" …, the hook on
// "TL2/Hook"). Template "MapObj/Obj/Other/FishingRod", with an Animator on the root.

#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"
#include "engine/util/MathTypes.h"

namespace Island {

class FishingRod final : public engine::ComponentT<FishingRod> {
public:
    static constexpr std::string_view kTypeName = "FishingRod";
    static constexpr float kPathGap = 0.2f;

    FishingRod() = default;
    FishingRod(const FishingRod& other) : ComponentT(other) {}

    void Init();
    void Update() override;
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetActive(bool active);
    /// World position of the hook: where a caught fish starts its flight.
    [[nodiscard]] engine::Vector3 GetFishPointPos() const;
    [[nodiscard]] engine::Animator* Anim() const { return anim.Get(); }

    struct Line {
        engine::Handle<engine::LineRenderer> renderer;
        std::vector<engine::Handle<engine::Transform>> points;
        std::vector<engine::Vector3> paths;
    };
    [[nodiscard]] const Line& Rob() const { return rob; }

private:
    void FindLine(Line& line, std::string_view path, std::string_view prefix, int count);
    static void Draw(Line& line);

    engine::Handle<engine::Animator> anim;
    Line rob, robLine, throwLine;
    engine::Handle<engine::Transform> hook;
    bool inited = false;
};

}  // namespace Island
