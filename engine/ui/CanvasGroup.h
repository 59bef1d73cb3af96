#pragma once
// Group settings for a subtree: alpha multiplies into every graphic below, interactable false
// makes every selectable below non-interactable, blocksRaycasts false lets pointer hits pass
// through every graphic below. ignoreParentGroups makes this group the top of the chain.
//
// Serialized fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    static constexpr std::string_view kTypeName = "CanvasGroup";

    [[nodiscard]] float alpha() const { return alpha_; }
    /// Clamped to 0..1.
    void SetAlpha(float a);
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    [[nodiscard]] bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v);
    [[nodiscard]] bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v);

    /// Whether the groups above `go` (and on it) allow interaction.
    [[nodiscard]] static bool AllowsInteraction(const GameObject* go);
    /// The product of the group alphas above `go` (and on it).
    [[nodiscard]] static float GroupAlpha(const GameObject* go);
    /// Changes whenever a group changes or turns on or off; selectables re-check on a change.
    [[nodiscard]] static uint64_t version();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void ReadFields(FieldReader& reader) override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
