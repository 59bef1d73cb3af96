#pragma once
// A rectangle of `size` centred on `offset`.

#include <string_view>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public ComponentT<BoxCollider2D, Collider2D> {
public:
    static constexpr std::string_view kTypeName = "BoxCollider2D";

    [[nodiscard]] Vector2 size() const { return size_; }
    /// Negative sizes count as their absolute value.
    void SetSize(Vector2 size);

    /// isTrigger, offset, size [w, h].
    void ReadFields(FieldReader& reader) override;
    void BuildShapes(physics::ShapeSink& sink) const override;

private:
    Vector2 size_ = Vector2::one();
};

}  // namespace engine
