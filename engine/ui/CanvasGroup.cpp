/*
 * Answers what the groups above an object add up to by walking from it to the root on each query.
 * A single counter shared by all groups goes up when something affecting interaction or raycasts
 * may have changed, so that users can keep a result and compare versions instead of walking again.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {
uint64_t g_version = 1;
void Bump() {
    ++g_version;
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    // Leaves the version alone: alpha has no part in interaction, and GroupAlpha() reads it
    // afresh.
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool v) {
    // Setting the same value must not raise the version, or every cached result would be checked
    // again for nothing.
    if (interactable_ == v) return;
    interactable_ = v;
    Bump();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (blocksRaycasts_ == v) return;
    blocksRaycasts_ = v;
    Bump();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (ignoreParentGroups_ == v) return;
    ignoreParentGroups_ = v;
    Bump();
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (const auto& c : g->components()) {
            auto* group = ui_detail::UiCast<CanvasGroup>(c.get());
            if (!group || group->IsDestroying() || !group->enabled()) continue;
            // Tested before ignoreParentGroups_, so a group that blocks interaction does so even
            // when it cuts off its parents.
            if (!group->interactable_) return false;
            if (group->ignoreParentGroups_) stop = true;
        }
        // Stops only after all components of this object are seen, so other groups beside the
        // ignoring one still count.
        if (stop) break;
    }
    return true;
}

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1.0f;
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (const auto& c : g->components()) {
            auto* group = ui_detail::UiCast<CanvasGroup>(c.get());
            if (!group || group->IsDestroying() || !group->enabled()) continue;
            // Alpha 0.5 under a parent group of 0.4 gives 0.2; if the lower group ignores its
            // parents, the result stays 0.5.
            a *= group->alpha_;
            if (group->ignoreParentGroups_) stop = true;
        }
        if (stop) break;
    }
    return a;
}

uint64_t CanvasGroup::version() {
    return g_version;
}

void CanvasGroup::OnEnable() {
    Bump();
}
void CanvasGroup::OnDisable() {
    Bump();
}
void CanvasGroup::OnTransformParentChanged() {
    // A move can put different groups above this subtree, though no group's own settings changed.
    Bump();
}

void CanvasGroup::ReadFields(FieldReader& reader) {
    reader.Read("alpha", alpha_);
    alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
    reader.Read("interactable", interactable_);
    reader.Read("blocksRaycasts", blocksRaycasts_);
    reader.Read("ignoreParentGroups", ignoreParentGroups_);
    // The fields were written directly, past the setters that would have raised the version.
    Bump();
}

}  // namespace engine
