#pragma once
// Position, rotation (Euler degrees, applied z then x then y) and scale relative to the parent,
// and the hierarchy itself: parent, children in sibling order, look-up by slash path.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"

namespace engine {

class Transform : public ComponentT<Transform> {
public:
    static constexpr std::string_view kTypeName = "Transform";

    [[nodiscard]] virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p);
    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 p);

    [[nodiscard]] Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 euler);
    /// World rotation as the sum of the chain's Euler angles (exact for turns about one axis,
    /// which is all the game uses).
    [[nodiscard]] Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler);

    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] const Matrix4x4& localToWorldMatrix() const;
    /// Steps whenever the world matrix may have changed (it is never 0), so what is made from
    /// the matrix (world bounds, world triangles) can be kept until it does.
    [[nodiscard]] uint64_t worldVersion() const {
        (void)localToWorldMatrix();
        return worldVersion_;
    }
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    [[nodiscard]] Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 p) const {
        return worldToLocalMatrix().MultiplyPoint(p);
    }
    [[nodiscard]] Vector3 TransformDirection(Vector3 v) const;
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 v) const;
    [[nodiscard]] Vector3 right() const { return TransformDirection(Vector3::right()); }
    [[nodiscard]] Vector3 up() const { return TransformDirection(Vector3::up()); }
    [[nodiscard]] Vector3 forward() const { return TransformDirection(Vector3::forward()); }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 euler) { SetLocalEulerAngles(localEuler_ + euler); }

    [[nodiscard]] Transform* parent() const;
    /// Moves the object under `parent` (nullptr: to the root of its scene), as the last child.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform* root() const;
    [[nodiscard]] int childCount() const;
    /// nullptr (and a log line) when the index is out of range.
    [[nodiscard]] Transform* GetChild(int index) const;
    /// A descendant by slash path of child names ("Root/Top/Coin"), inactive ones included.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;
    /// "Root/Child/Leaf" from the scene root.
    [[nodiscard]] std::string GetPath() const;

    /// Marks this subtree's cached world matrices stale.
    void MarkDirty();

protected:
    [[nodiscard]] bool CanDisable() const override { return false; }
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::one();

private:
    mutable Matrix4x4 world_;
    mutable uint64_t worldVersion_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace engine
