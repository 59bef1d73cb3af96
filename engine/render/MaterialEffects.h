#pragma once
// The material effects, done on the CPU (see Material.h for what each shader means): pure
// picture functions, the geometric cut of the clip shader, and a cache that redoes an effect
// only when its source texture or parameters change.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/util/Image.h"

namespace engine::effects {

/// Widest copy a blur works on; "_Radius" counts pixels of a copy this wide.
inline constexpr int kBlurWorkWidth = 270;

/// Luminance (0.299 R + 0.587 G + 0.114 B) in every colour channel, alpha kept.
[[nodiscard]] ImageData Greyscale(const ImageData& src);
/// Blurred copy (three box passes, close to a gaussian) of the part `uv` (0..1, v down) of the
/// picture. radius <= 0 gives a plain copy of that part.
[[nodiscard]] ImageData Blur(const ImageData& src, Rect uv, float radius);
/// The spotlight mask at width × height: `picture` (the part `uv` of it; nullptr = white)
/// with alpha × opacity outside the circle, 0 inside, softened over ±feather around the
/// radius. centre and radius are in 0..1 of the picture from its lower-left corner.
[[nodiscard]] ImageData GuideMask(int width, int height, const ImageData* picture, Rect uv, Vector2 centre,
                                  float radius, float feather, float opacity);
/// Cuts triangles along the horizontal line of the clip shader: keeps the part of the picture
/// above `rateY` (relative to its centre, in picture heights × `height`), or below when
/// `overturn`. The picture's extent is taken from the uv range of the vertices.
void ClipAlongLine(std::vector<Vertex>& vertices, std::vector<int>& indices, float rateY, float height,
                   bool overturn);
/// The uv range the vertices cover (v down), at least a hair wide on each axis.
[[nodiscard]] Rect UvBounds(const std::vector<Vertex>& vertices);

/// Results of the texture effects, kept while they are used.
class EffectCache {
public:
    /// nullptr in: nullptr out.
    std::shared_ptr<Texture2D> Grey(const std::shared_ptr<Texture2D>& source);
    std::shared_ptr<Texture2D> Blur(const std::shared_ptr<Texture2D>& source, Rect uv, float radius);
    std::shared_ptr<Texture2D> Mask(const std::shared_ptr<Texture2D>& source, Rect uv,
                                    const Material& material, Vector2Int size);
    /// Forgets results whose source died or that went unused for a while.
    void EndFrame();
    [[nodiscard]] size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int kind;
        const Texture2D* sourceKey;
        std::weak_ptr<Texture2D> source;
        uint64_t sourceVersion;
        std::vector<float> params;
        std::shared_ptr<Texture2D> result;
        uint64_t lastFrame;
    };
    std::shared_ptr<Texture2D> Find(int kind, const std::shared_ptr<Texture2D>& source,
                                    const std::vector<float>& params);
    void Store(int kind, const std::shared_ptr<Texture2D>& source, std::vector<float> params,
               std::shared_ptr<Texture2D> result);

    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine::effects
