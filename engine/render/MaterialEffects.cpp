/*
 * Computes picture effects on the CPU and keeps the results for reuse. Greyscale, Blur and
 * GuideMask build a new image from pixels and parameters, while ClipAlongLine cuts triangles
 * instead of pixels. EffectCache wraps the three image functions: Grey, Blur and Mask ask Find for
 * a stored texture, and on a miss compute one and hand it to Store, which also evicts old entries.
 * EndFrame advances the frame counter that Find and Store stamp on entries, so it has to run once
 * per frame for unused results to age out.
 */
#include "engine/render/MaterialEffects.h"

#include <algorithm>
#include <cmath>

namespace engine::effects {
namespace {

constexpr int kGrey = 1, kBlur = 2, kMask = 3;
// Results unused for this many frames are dropped.
constexpr uint64_t kKeepFrames = 120;
// Counted per effect kind and source texture, while kMaxBytes limits the pixel data of all results
// together.
constexpr size_t kMaxPerSource = 4;
constexpr size_t kMaxBytes = 48u * 1024 * 1024;

struct PixelBox {
    int x0, y0, x1, y1;  // x1, y1 exclusive
    [[nodiscard]] int w() const { return x1 - x0; }
    [[nodiscard]] int h() const { return y1 - y0; }
};

// Rounds outwards so that partly covered pixels belong to the box: on an image 100 wide, u from
// 0.105 to 0.252 gives x0 = 10 and x1 = 26. Non-finite values become 0.
PixelBox UvToPixels(const ImageData& img, Rect uv) {
    auto clampi = [](float v, int hi) {
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    PixelBox b{clampi(std::floor(uv.x * static_cast<float>(img.width)), img.width),
               clampi(std::floor(uv.y * static_cast<float>(img.height)), img.height),
               clampi(std::ceil(uv.xMax() * static_cast<float>(img.width)), img.width),
               clampi(std::ceil(uv.yMax() * static_cast<float>(img.height)), img.height)};
    // A box without width or height becomes one pixel, moved back inside if it starts at the far
    // edge, as Blur divides by the width. This needs an image of at least one pixel.
    if (b.x1 <= b.x0) b.x1 = std::min(b.x0 + 1, img.width), b.x0 = b.x1 - 1;
    if (b.y1 <= b.y0) b.y1 = std::min(b.y0 + 1, img.height), b.y0 = b.y1 - 1;
    return b;
}

ImageData Make(int w, int h) {
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    return img;
}

// Premultiplied float pixels, so blurring and scaling don't darken transparent edges.
struct FloatImage {
    int w = 0, h = 0;
    std::vector<float> p;  // r, g, b, a premultiplied
    float* at(int x, int y) { return &p[(static_cast<size_t>(y) * w + x) * 4]; }
};

FloatImage Downscale(const ImageData& src, PixelBox box, int w, int h) {
    FloatImage out{w, h, std::vector<float>(static_cast<size_t>(w) * h * 4, 0.0f)};
    for (int y = 0; y < h; ++y) {
        const int sy0 = box.y0 + y * box.h() / h, sy1 = std::max(sy0 + 1, box.y0 + (y + 1) * box.h() / h);
        for (int x = 0; x < w; ++x) {
            const int sx0 = box.x0 + x * box.w() / w, sx1 = std::max(sx0 + 1, box.x0 + (x + 1) * box.w() / w);
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* s = &src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4];
                    const float a = s[3] / 255.0f;
                    acc[0] += s[0] / 255.0f * a;
                    acc[1] += s[1] / 255.0f * a;
                    acc[2] += s[2] / 255.0f * a;
                    acc[3] += a;
                    ++n;
                }
            float* d = out.at(x, y);
            for (int c = 0; c < 4; ++c) d[c] = acc[c] / static_cast<float>(n);
        }
    }
    return out;
}

// One box pass along rows (horizontal) or columns, edges clamped.
void BoxPass(FloatImage& img, int radius, bool horizontal) {
    const int len = horizontal ? img.w : img.h, lines = horizontal ? img.h : img.w;
    std::vector<float> line(static_cast<size_t>(len) * 4), out(static_cast<size_t>(len) * 4);
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < len; ++i) {
            const float* s = horizontal ? img.at(i, l) : img.at(l, i);
            std::copy(s, s + 4, &line[static_cast<size_t>(i) * 4]);
        }
        float acc[4] = {0, 0, 0, 0};
        // Indexes past either end repeat the edge pixel, so the window holds 2 * radius + 1
        // samples even when it is longer than the line.
        auto px = [&](int i) { return &line[static_cast<size_t>(std::clamp(i, 0, len - 1)) * 4]; };
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < 4; ++c) acc[c] += px(i)[c];
        for (int i = 0; i < len; ++i) {
            for (int c = 0; c < 4; ++c) out[static_cast<size_t>(i) * 4 + c] = acc[c] * norm;
            // Moves the window from i to i + 1: one pixel enters at the far end and the first one
            // leaves. Both come from line, which still has the values from before this pass.
            const float* add = px(i + radius + 1);
            const float* sub = px(i - radius);
            for (int c = 0; c < 4; ++c) acc[c] += add[c] - sub[c];
        }
        for (int i = 0; i < len; ++i) {
            float* d = horizontal ? img.at(i, l) : img.at(l, i);
            std::copy(&out[static_cast<size_t>(i) * 4], &out[static_cast<size_t>(i) * 4] + 4, d);
        }
    }
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Bilinear scaling with pixel centres lined up by the half-pixel shifts. From 2 columns to 4 the
// sample positions are 0, 0.25, 0.75 and 1, the outer two clamped from -0.25 and 1.25.
ImageData Upscale(FloatImage& src, int w, int h) {
    ImageData out = Make(w, h);
    for (int y = 0; y < h; ++y) {
        const float fy = std::clamp(
            (static_cast<float>(y) + 0.5f) * static_cast<float>(src.h) / static_cast<float>(h) - 0.5f, 0.0f,
            static_cast<float>(src.h - 1));
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, src.h - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < w; ++x) {
            const float fx = std::clamp(
                (static_cast<float>(x) + 0.5f) * static_cast<float>(src.w) / static_cast<float>(w) - 0.5f,
                0.0f, static_cast<float>(src.w - 1));
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, src.w - 1);
            const float tx = fx - static_cast<float>(x0);
            float v[4];
            for (int c = 0; c < 4; ++c) {
                const float top = src.at(x0, y0)[c] * (1 - tx) + src.at(x1, y0)[c] * tx;
                const float bottom = src.at(x0, y1)[c] * (1 - tx) + src.at(x1, y1)[c] * tx;
                v[c] = top * (1 - ty) + bottom * ty;
            }
            uint8_t* d = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Colours are divided by alpha to undo the premultiplication in Downscale. At almost
            // zero alpha there is no colour to recover, so black is written instead.
            const float a = v[3];
            d[0] = a > 1e-6f ? Byte(v[0] / a) : 0;
            d[1] = a > 1e-6f ? Byte(v[1] / a) : 0;
            d[2] = a > 1e-6f ? Byte(v[2] / a) : 0;
            d[3] = Byte(a);
        }
    }
    return out;
}

float SmoothStep(float e0, float e1, float x) {
    // Equal edges, as from a feather of 0, make a hard step and would otherwise divide by zero.
    if (e1 <= e0) return x < e0 ? 0.0f : 1.0f;
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t), Vector2::LerpUnclamped(a.uv, b.uv, t),
            Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                  a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t)};
}

}  // namespace

ImageData Greyscale(const ImageData& src) {
    ImageData out = src;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        // The weights add up to 1, so greys keep their value; pure red (255, 0, 0) becomes 76.
        const float l = 0.299f * out.rgba[i] + 0.587f * out.rgba[i + 1] + 0.114f * out.rgba[i + 2];
        const uint8_t g = static_cast<uint8_t>(std::clamp(l + 0.5f, 0.0f, 255.0f));
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = g;
    }
    return out;
}

// The result holds just the uv region and not the whole picture, so its own 0..1 range spans what
// uv covered in the source.
ImageData Blur(const ImageData& src, Rect uv, float radius) {
    if (src.empty()) return {};
    const PixelBox box = UvToPixels(src, uv);
    const int workW = std::min(box.w(), kBlurWorkWidth);
    const int workH =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(box.h()) * workW / box.w())));
    FloatImage work = Downscale(src, box, workW, std::min(workH, box.h()));
    // The radius is meant for a copy of full working width and shrinks with a narrower one: with
    // workW at half of kBlurWorkWidth, 8 becomes 4. A non-finite radius skips the box passes.
    const float r = std::isfinite(radius) ? radius * static_cast<float>(workW) / kBlurWorkWidth : 0.0f;
    if (r > 0.0f) {
        // Three box passes of radius b approach a gaussian of sigma ~ b; b = r / 2 makes the
        // visible spread about r.
        const int b = std::clamp(static_cast<int>(std::lround(r * 0.5f)), 1, 200);
        for (int pass = 0; pass < 3; ++pass) {
            BoxPass(work, b, true);
            BoxPass(work, b, false);
        }
    }
    // At most twice the working width and no wider than the region itself, since a blurred picture
    // has no finer detail to show.
    const int outW = std::min(box.w(), workW * 2);
    const int outH = std::max(1, static_cast<int>(std::lround(static_cast<float>(box.h()) * outW / box.w())));
    return Upscale(work, outW, std::min(outH, box.h()));
}

ImageData GuideMask(int width, int height, const ImageData* picture, Rect uv, Vector2 centre, float radius,
                    float feather, float opacity) {
    width = std::clamp(width, 1, kMaxImageSide);
    height = std::clamp(height, 1, kMaxImageSide);
    ImageData out = Make(width, height);
    const bool hasPicture = picture && !picture->empty();
    const float f = std::max(feather, 0.0f);
    const float alphaOut = std::clamp(opacity, 0.0f, 1.0f);
    for (int j = 0; j < height; ++j) {
        // Rows run downwards but the centre is given with y up, hence the flip. Adding 0.5 samples
        // the middle of the pixel.
        const float ny = 1.0f - (static_cast<float>(j) + 0.5f) / static_cast<float>(height);
        for (int i = 0; i < width; ++i) {
            const float nx = (static_cast<float>(i) + 0.5f) / static_cast<float>(width);
            const float d = std::hypot(nx - centre.x, ny - centre.y);
            const float m = SmoothStep(radius - f, radius + f, d) * alphaOut;
            uint8_t* dst = &out.rgba[(static_cast<size_t>(j) * width + i) * 4];
            // Without a picture the mask is white, which leaves the colour to what the backend
            // multiplies in.
            uint8_t rgb[3] = {255, 255, 255};
            float a = 1.0f;
            if (hasPicture) {
                const int sx =
                    std::clamp(static_cast<int>((uv.x + nx * uv.width) * static_cast<float>(picture->width)),
                               0, picture->width - 1);
                // 1 - ny turns y back to the image's downward rows. The clamp makes uv beyond the
                // picture repeat its edge pixels.
                const int sy = std::clamp(
                    static_cast<int>((uv.y + (1.0f - ny) * uv.height) * static_cast<float>(picture->height)),
                    0, picture->height - 1);
                const uint8_t* s = &picture->rgba[(static_cast<size_t>(sy) * picture->width + sx) * 4];
                rgb[0] = s[0];
                rgb[1] = s[1];
                rgb[2] = s[2];
                a = s[3] / 255.0f;
            }
            dst[0] = rgb[0];
            dst[1] = rgb[1];
            dst[2] = rgb[2];
            dst[3] = Byte(a * m);
        }
    }
    return out;
}

// An empty list stands for the whole picture. The kMin floor widens flat bounds, as ClipAlongLine
// divides by the height.
Rect UvBounds(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return {0, 0, 1, 1};
    float u0 = vertices[0].uv.x, u1 = u0, v0 = vertices[0].uv.y, v1 = v0;
    for (const Vertex& v : vertices) {
        u0 = std::min(u0, v.uv.x);
        u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y);
        v1 = std::max(v1, v.uv.y);
    }
    constexpr float kMin = 1e-6f;
    return Rect::MinMax(u0, v0, std::max(u1, u0 + kMin), std::max(v1, v0 + kMin));
}

// Cuts each triangle along one horizontal line and rebuilds both lists. Corners stay where side()
// is 0 or more: with rateY 0.25 and height 1, the top edge gives 0.5 - 0.25 = 0.25 and stays,
// while the centre gives -0.25 and goes. Overturn negates this and keeps the other part.
void ClipAlongLine(std::vector<Vertex>& vertices, std::vector<int>& indices, float rateY, float height,
                   bool overturn) {
    const Rect b = UvBounds(vertices);
    const int count = static_cast<int>(vertices.size());
    auto side = [&](const Vertex& v) {
        // Height above the picture's centre, in picture heights (v runs down).
        const float y = (b.yMax() - v.uv.y) / b.height - 0.5f;
        const float s = y * height - rateY;
        return overturn ? -s : s;
    };
    std::vector<Vertex> outV;
    std::vector<int> outI;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        const Vertex tri[3] = {vertices[static_cast<size_t>(ia)], vertices[static_cast<size_t>(ib)],
                               vertices[static_cast<size_t>(ic)]};
        // One straight cut leaves a triangle with at most four corners.
        Vertex poly[4];
        int n = 0;
        for (int k = 0; k < 3; ++k) {
            const Vertex& cur = tri[k];
            const Vertex& next = tri[(k + 1) % 3];
            const float sc = side(cur), sn = side(next);
            if (sc >= 0.0f) poly[n++] = cur;
            // The two corners lie on different sides here, so sc - sn can't be 0. With sc = 0.3
            // and sn = -0.1 the new vertex sits 0.75 of the way to next.
            if ((sc >= 0.0f) != (sn >= 0.0f)) poly[n++] = Lerp(cur, next, sc / (sc - sn));
        }
        if (n < 3) continue;
        const int base = static_cast<int>(outV.size());
        outV.insert(outV.end(), poly, poly + n);
        for (int k = 1; k + 1 < n; ++k) outI.insert(outI.end(), {base, base + k, base + k + 1});
    }
    vertices = std::move(outV);
    indices = std::move(outI);
}

// Parameters are compared exactly and in order, so each kind must build its list the same way
// every time. A hit renews lastFrame, which keeps an entry in use from ageing out.
std::shared_ptr<Texture2D> EffectCache::Find(int kind, const std::shared_ptr<Texture2D>& source,
                                             const std::vector<float>& params) {
    for (Entry& e : entries_) {
        if (e.kind != kind || e.sourceKey != source.get() || e.params != params) continue;
        // A new texture can get the address of a freed one, so the weak pointer must still lead to
        // this very source. The version check rejects results made from an earlier state of it.
        // Masks without a picture have no source and skip both tests.
        if (source && (e.source.lock() != source || e.sourceVersion != source->version())) continue;
        e.lastFrame = frame_;
        return e.result;
    }
    return nullptr;
}

void EffectCache::Store(int kind, const std::shared_ptr<Texture2D>& source, std::vector<float> params,
                        std::shared_ptr<Texture2D> result) {
    // An older result for the same source and parameters (the source changed) is replaced.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      return e.kind == kind && e.sourceKey == source.get() &&
                                             e.params == params;
                                  }),
                   entries_.end());
    // Animated parameters (a radius being tweened) make a new result every frame; only the
    // last few of one source are worth keeping, and the whole cache stays bounded.
    auto oldestWhere = [&](auto pred) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (pred(*it) && (oldest == entries_.end() || it->lastFrame < oldest->lastFrame)) oldest = it;
        return oldest;
    };
    // Masks without a picture share the null key and so count as one source.
    auto sameSource = [&](const Entry& e) { return e.kind == kind && e.sourceKey == source.get(); };
    // Makes room before the push, so the group ends with at most kMaxPerSource entries. The count
    // guarantees a match, which matters because erase must not be given end().
    while (std::count_if(entries_.begin(), entries_.end(), sameSource) >= static_cast<long>(kMaxPerSource))
        entries_.erase(oldestWhere(sameSource));
    entries_.push_back({kind, source.get(), source, source ? source->version() : 0, std::move(params),
                        std::move(result), frame_});
    auto bytes = [&] {
        size_t total = 0;
        for (const Entry& e : entries_) total += e.result ? e.result->image().rgba.size() : 0;
        return total;
    };
    // The entry just added is excluded, so a single result larger than kMaxBytes is still stored.
    // Textures already handed out live on with their holders after eviction.
    while (entries_.size() > 1 && bytes() > kMaxBytes)
        entries_.erase(oldestWhere([&](const Entry& e) { return &e != &entries_.back(); }));
}

// The whole picture is converted whatever part is shown, so uv made for the source fit the result
// too.
std::shared_ptr<Texture2D> EffectCache::Grey(const std::shared_ptr<Texture2D>& source) {
    if (!source || source->image().empty()) return source;
    if (auto hit = Find(kGrey, source, {})) return hit;
    auto result = std::make_shared<Texture2D>(source->name, Greyscale(source->image()));
    result->filter = source->filter;
    Store(kGrey, source, {}, result);
    return result;
}

std::shared_ptr<Texture2D> EffectCache::Blur(const std::shared_ptr<Texture2D>& source, Rect uv,
                                             float radius) {
    if (!source || source->image().empty()) return source;
    std::vector<float> params{uv.x, uv.y, uv.width, uv.height, radius};
    if (auto hit = Find(kBlur, source, params)) return hit;
    // The effects:: prefix is needed because plain Blur would find this member function.
    auto result = std::make_shared<Texture2D>(source->name, effects::Blur(source->image(), uv, radius));
    Store(kBlur, source, std::move(params), result);
    return result;
}

// The key holds parameter values and not the material, so materials with equal settings share a
// mask. An empty source is treated as none, both in the key and for the pixels.
std::shared_ptr<Texture2D> EffectCache::Mask(const std::shared_ptr<Texture2D>& source, Rect uv,
                                             const Material& m, Vector2Int size) {
    const Vector4 c = m.GetVector("_CircleCenter");
    const float radius = m.GetFloat("_CircleRadius", 1.0f);
    const float feather = m.GetFloat("_Feather", 0.0f);
    const float opacity = m.GetFloat("_BackgroundOpacity", 1.0f);
    std::vector<float> params{uv.x,
                              uv.y,
                              uv.width,
                              uv.height,
                              c.x,
                              c.y,
                              radius,
                              feather,
                              opacity,
                              static_cast<float>(size.x),
                              static_cast<float>(size.y)};
    const bool hasSource = source && !source->image().empty();
    if (auto hit = Find(kMask, hasSource ? source : nullptr, params)) return hit;
    auto result =
        std::make_shared<Texture2D>("mask", GuideMask(size.x, size.y, hasSource ? &source->image() : nullptr,
                                                      uv, {c.x, c.y}, radius, feather, opacity));
    Store(kMask, hasSource ? source : nullptr, std::move(params), result);
    return result;
}

// An entry last used at frame N is dropped when frame_ reaches N + 121, or sooner once its source
// is gone.
void EffectCache::EndFrame() {
    ++frame_;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      // An entry without a source has an empty weak pointer, which
                                      // counts as expired, so sourceKey is tested first.
                                      return (e.sourceKey && e.source.expired()) ||
                                             frame_ - e.lastFrame > kKeepFrames;
                                  }),
                   entries_.end());
}

}  // namespace engine::effects
