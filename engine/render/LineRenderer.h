#pragma once
// A line through a list of points, drawn as a strip of quads that faces the camera.
//
// Width at a point = the width curve at the point's fraction of the line's length (0 at the
// first point, 1 at the last) × widthMultiplier; without a curve it runs linearly from
// startWidth to endWidth. Colours run likewise from startColor to endColor. The material's main
// texture runs along the line: stretched once over the whole line (Stretch), repeated once per
// world unit (Tile), once per segment (RepeatPerSegment) or spread evenly over the segments
// (DistributePerSegment).
//
// Corners are mitred; numCornerVertices > 0 rounds the outer side of each corner with that many
// extra steps. Caps are square (numCapVertices is kept but not drawn).

#include <string_view>
#include <vector>

#include "engine/render/AnimationCurve.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldGeometry.h"

namespace engine {

enum class LineTextureMode { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };
/// View: the strip turns to face the camera; TransformZ: it lies in the plane facing the
/// object's forward axis.
enum class LineAlignment { View = 0, TransformZ = 1 };

class LineRenderer final : public RendererT<LineRenderer> {
public:
    static constexpr std::string_view kTypeName = "LineRenderer";

    [[nodiscard]] int positionCount() const { return static_cast<int>(positions_.size()); }
    /// New points are placed at the origin; a negative count is taken as 0.
    void SetPositionCount(int count);
    /// Outside 0..positionCount-1: logged, the origin.
    [[nodiscard]] Vector3 GetPosition(int index) const;
    /// Outside 0..positionCount-1: logged and ignored.
    void SetPosition(int index, Vector3 p);
    /// Replaces every point (and the count).
    void SetPositions(std::vector<Vector3> points) {
        positions_ = std::move(points);
        ++version_;
    }
    [[nodiscard]] const std::vector<Vector3>& positions() const { return positions_; }

    /// True: the points are world positions; false: they are in the object's own space.
    [[nodiscard]] bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool v) {
        useWorldSpace_ = v;
        ++version_;
    }
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool v) {
        loop_ = v;
        ++version_;
    }

    [[nodiscard]] float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) {
        startWidth_ = w;
        ++version_;
    }
    [[nodiscard]] float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) {
        endWidth_ = w;
        ++version_;
    }
    [[nodiscard]] float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) {
        widthMultiplier_ = m;
        ++version_;
    }
    /// Empty: start/end widths apply.
    [[nodiscard]] const AnimationCurve& widthCurve() const { return widthCurve_; }
    void SetWidthCurve(AnimationCurve c) {
        widthCurve_ = std::move(c);
        ++version_;
    }
    /// Width at a fraction (0..1) of the line's length.
    [[nodiscard]] float WidthAt(float t) const;

    [[nodiscard]] Color startColor() const { return startColor_; }
    void SetStartColor(Color c) {
        startColor_ = c;
        ++version_;
    }
    [[nodiscard]] Color endColor() const { return endColor_; }
    void SetEndColor(Color c) {
        endColor_ = c;
        ++version_;
    }

    [[nodiscard]] LineTextureMode textureMode() const { return textureMode_; }
    void SetTextureMode(LineTextureMode m) {
        textureMode_ = m;
        ++version_;
    }
    [[nodiscard]] LineAlignment alignment() const { return alignment_; }
    void SetAlignment(LineAlignment a) {
        alignment_ = a;
        ++version_;
    }
    [[nodiscard]] int numCornerVertices() const { return cornerVertices_; }
    /// Clamped to 0..90.
    void SetNumCornerVertices(int n);
    [[nodiscard]] int numCapVertices() const { return capVertices_; }
    void SetNumCapVertices(int n) { capVertices_ = n < 0 ? 0 : n; }

    /// The strip in world space for a camera looking along `viewForward` (used for View
    /// alignment): two vertices per point (left side first), more at rounded corners and where
    /// a tiled texture starts over. uv has v up, as Mesh does. Fewer than two distinct points
    /// give an empty mesh.
    void BakeMesh(Mesh& out, Vector3 viewForward = Vector3::forward()) const;

    [[nodiscard]] Bounds bounds() const override;
    [[nodiscard]] bool HasContent() const override { return positions_.size() >= 2; }
    void Draw(const RenderView& view, DrawList& out) const override;
    [[nodiscard]] std::string shownAssetName() const override;

    void ReadFields(FieldReader& reader) override;

private:
    /// The points in world space, into `out` (its storage reused).
    void WorldPoints(std::vector<Vector3>& out) const;
    /// Whether the transform moves the strip (local points, or a strip facing the object's z).
    [[nodiscard]] bool FollowsTransform() const {
        return !useWorldSpace_ || alignment_ == LineAlignment::TransformZ;
    }

    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    AnimationCurve widthCurve_;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    LineTextureMode textureMode_ = LineTextureMode::Stretch;
    LineAlignment alignment_ = LineAlignment::View;
    int cornerVertices_ = 0;
    int capVertices_ = 0;

    // Steps with every change of what the strip looks like; the baked strip and the bounds are
    // kept until it, the transform (when it matters) or the view direction changes.
    uint64_t version_ = 1;
    mutable uint64_t bakedVersion_ = 0, bakedTransform_ = 0;
    mutable Vector3 bakedForward_;
    mutable Mesh baked_;
    mutable std::vector<WorldVertex> bakedWorld_;
    mutable uint64_t boundsVersion_ = 0, boundsTransform_ = 0;
    mutable Bounds bounds_;
    mutable std::vector<Vector3> points_;  // scratch for WorldPoints
};

}  // namespace engine
