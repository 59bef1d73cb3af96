/*
 * Stores layout overrides and tells the rebuilder when they change. A setter compares the new
 * value with the stored one, writes it only if it differs, and then marks both the parent and this
 * object. The size setters share Set, while the ignore flag and the priority do the same steps for
 * their own types. ReadFields fills the members directly and marks nothing.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (GameObject* go = gameObject()) {
        // Ignoring layout changes the parent's layout even when this object controls nothing.
        if (auto* parent = dynamic_cast<RectTransform*>(go->transform()->parent()))
            LayoutRebuilder::MarkLayoutForRebuild(parent);
        // When the parent is an active layout group, both marks climb to the same root and the
        // rebuilder queues it once.
        if (RectTransform* rt = go->rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
    }
}

void LayoutElement::Set(float& field, float v) {
    // Assigning an unchanged size every frame therefore costs no rebuild.
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool v) {
    if (ignoreLayout_ == v) return;
    ignoreLayout_ = v;
    SetDirty();
}
void LayoutElement::SetMinWidth(float v) {
    Set(minWidth_, v);
}
void LayoutElement::SetMinHeight(float v) {
    Set(minHeight_, v);
}
void LayoutElement::SetPreferredWidth(float v) {
    Set(preferredWidth_, v);
}
void LayoutElement::SetPreferredHeight(float v) {
    Set(preferredHeight_, v);
}
void LayoutElement::SetFlexibleWidth(float v) {
    Set(flexibleWidth_, v);
}
void LayoutElement::SetFlexibleHeight(float v) {
    Set(flexibleHeight_, v);
}
void LayoutElement::SetLayoutPriority(int v) {
    if (layoutPriority_ == v) return;
    layoutPriority_ = v;
    SetDirty();
}

void LayoutElement::ReadFields(FieldReader& reader) {
    reader.Read("ignoreLayout", ignoreLayout_);
    reader.Read("minWidth", minWidth_);
    reader.Read("minHeight", minHeight_);
    reader.Read("preferredWidth", preferredWidth_);
    reader.Read("preferredHeight", preferredHeight_);
    reader.Read("flexibleWidth", flexibleWidth_);
    reader.Read("flexibleHeight", flexibleHeight_);
    reader.Read("layoutPriority", layoutPriority_);
}

}  // namespace engine
