/*
 * Sizes a background by one cover ratio, recomputed on each fit from the current rects. Start fits
 * at once, then a coroutine repeats the fit after each wait. The two components share the ratio
 * and differ in what they write.
 */
#include "src/Common/UIBgAdapter.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"

namespace Common {
namespace {

constexpr int kRefits = 5;
constexpr float kRefitGap = 0.1f;

}  // namespace

std::optional<float> BgCoverRatio(const engine::RectTransform* own) {
    if (!own) return std::nullopt;
    const auto* parent = dynamic_cast<const engine::RectTransform*>(own->parent());
    if (!parent) return std::nullopt;
    const engine::Rect p = parent->rect();
    const engine::Vector2 s = own->sizeDelta();
    // The negated comparisons refuse NaN as well as zero and negative sizes.
    if (!(s.x > 0.0f) || !(s.y > 0.0f)) return std::nullopt;
    const float byHeight = p.height / s.y;
    const float byWidth = p.width / s.x;
    // A 1000 × 500 background in a 1920 × 1080 parent gives 2.16 by height and 1.92 by width, so
    // it becomes 2160 × 1080.
    const float k = byHeight > byWidth ? byHeight : byWidth;
    // A zero-sized parent gives k = 0; applying it would leave a zero size that later fits refuse.
    if (!std::isfinite(k) || !(k > 0.0f)) return std::nullopt;
    return k;
}

void UIBgAdapter::Fit() {
    engine::RectTransform* own = gameObject() ? gameObject()->rectTransform() : nullptr;
    // Repeats don't compound: once the size covers an unchanged parent, the next k is about 1.
    if (auto k = BgCoverRatio(own)) own->SetSizeDelta(own->sizeDelta() * *k);
}

void UIBgAdapter::Start() {
    Fit();
    engine::StartCoroutine(this, RefitIE());
}

engine::Routine UIBgAdapter::RefitIE() {
    for (int i = 0; i < kRefits; ++i) {
        co_await engine::WaitForSeconds(kRefitGap);
        Fit();
    }
}

void UIBgAdapter_Size::Fit() {
    engine::RectTransform* own = gameObject() ? gameObject()->rectTransform() : nullptr;
    // Assigned, not multiplied: the size never changes here, so k is already the full ratio.
    if (auto k = BgCoverRatio(own)) own->SetLocalScale({*k, *k, *k});
}

void UIBgAdapter_Size::Start() {
    Fit();
    engine::StartCoroutine(this, RefitIE());
}

engine::Routine UIBgAdapter_Size::RefitIE() {
    for (int i = 0; i < kRefits; ++i) {
        co_await engine::WaitForSeconds(kRefitGap);
        Fit();
    }
}

}  // namespace Common
