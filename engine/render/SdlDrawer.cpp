/*
 * Turns the commands of a DrawList into SDL geometry calls, in list order, and puts the same
 * drawer over an in-memory surface for drawing without a display. DrawCommand checks a command's
 * indices and coordinates, lets the material's shader swap the texture, the geometry or the uv
 * mapping, and then either has FillTurnedQuad write the pixels itself or hands converted vertices
 * to SDL_RenderGeometry. Triangles too large for SDL's software rasteriser are cut up on the way.
 * Uploaded textures and effect results outlive a frame; EndFrame ages them, so it has to follow
 * the frame's Draw. SoftwareCanvas runs that whole sequence in its own Draw, ending with a flush
 * so that Read finds finished pixels in the surface.
 */
#include "engine/render/SdlDrawer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Textures unused for this many frames are freed (text rasters come and go).
constexpr uint64_t kKeepFrames = 300;
// Limits the generated guide mask. The mask is made at half the on-screen size, so a quad more
// than 2048 pixels wide or high gets a mask of 1024 on that side, stretched over it.
constexpr int kMaxMaskSide = 1024;
// SDL's software triangle blitter keeps a texel coordinate times the triangle's doubled area
// (in half pixels) in a 32-bit int: past 2^31 it wraps and reads far outside the texture. Big
// textured triangles are split until that product stays well below it.
constexpr double kSafeTexelArea = 1073741824.0;  // 2^30
// One halving turns a triangle into 4, so depth 6 already means 4096 triangles for each original
// one.
constexpr int kMaxSplitDepth = 6;

// Maps 0..1 to 0..255 with rounding, so 0.5 gives 128. The negated test also sends NaN to 0, which
// matters because Finite checks positions and uv but not colours.
uint8_t Channel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Alpha leaves the switch and shares the final return, so a value outside the enum would blend as
// Alpha too.
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Replace:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

bool Finite(const Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
           std::isfinite(v.uv.y);
}

// Reads vs[0] unconditionally, so the list must not be empty; DrawCommand turns away commands
// without vertices before this can be reached.
Rect PixelBounds(const std::vector<Vertex>& vs) {
    float x0 = vs[0].position.x, x1 = x0, y0 = vs[0].position.y, y1 = y0;
    for (const Vertex& v : vs) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

/// Halvings of every edge needed before no triangle of a `tw` x `th` texture overflows the
/// software blitter; more than kMaxSplitDepth when even that would not do.
int SplitDepth(const std::vector<SDL_Vertex>& vs, const std::vector<int>& ix, int tw, int th) {
    // The largest product found decides for the whole command: all its triangles are later split
    // to the same depth, which keeps shared edges matching.
    double worst = 0.0;
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        const SDL_Vertex& a = vs[static_cast<size_t>(ix[i])];
        const SDL_Vertex& b = vs[static_cast<size_t>(ix[i + 1])];
        const SDL_Vertex& c = vs[static_cast<size_t>(ix[i + 2])];
        // Twice the signed area in pixels. In half pixels both factors double, hence the 4.0
        // applied to it below. Doubles keep the estimate itself from overflowing.
        const double cross = (static_cast<double>(b.position.x) - a.position.x) *
                                 (static_cast<double>(c.position.y) - a.position.y) -
                             (static_cast<double>(b.position.y) - a.position.y) *
                                 (static_cast<double>(c.position.x) - a.position.x);
        double texel = 0.0;
        for (const SDL_Vertex* v : {&a, &b, &c})
            texel = std::max({texel, std::fabs(static_cast<double>(v->tex_coord.x)) * tw,
                              std::fabs(static_cast<double>(v->tex_coord.y)) * th});
        // A right triangle with sides of 1000 has a cross of 1,000,000. With uv up to 1 on a 1024
        // texture this is 1,000,000 * 4 * 1025 = 4.1e9, over the limit of about 1.07e9; one
        // halving brings it to 1.025e9, so the depth is 1.
        worst = std::max(worst, std::fabs(cross) * 4.0 * (texel + 1.0));
    }
    int depth = 0;
    // Halving the edges quarters the area, while the texel bound stays as it was because corner uv
    // are kept. The loop may run one step past kMaxSplitDepth, and that value of 7 is how the
    // caller learns that splitting won't help.
    while (worst >= kSafeTexelArea && depth <= kMaxSplitDepth) {
        worst /= 4.0;
        ++depth;
    }
    return depth;
}

// Symmetric in its arguments, so neighbours that share an edge split it at the very same point.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    // The sum is done in int, so it can't wrap at 255. Halves round up: 254 and 255 give 255.
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.color = {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
               mid(a.color.a, b.color.a)};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    return m;
}

// Appends 4^depth triangles as plain vertex triples without indices: three at the corners and one
// in the middle, all wound like the original. Depth 2 gives 16 triangles, or 48 vertices.
void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth,
           std::vector<SDL_Vertex>& out) {
    if (depth == 0) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    Split(a, ab, ca, depth - 1, out);
    Split(ab, b, bc, depth - 1, out);
    Split(ca, bc, c, depth - 1, out);
    Split(ab, bc, ca, depth - 1, out);
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    // info is filled in only when SDL_GetRendererInfo returns 0, so the flags must be tested after
    // that. Without a renderer the result is false and no splitting is done.
    softwareRaster_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The textures belong to the renderer, and destroying a renderer frees its textures as well, so
// this has to run while the renderer still exists.
SdlDrawer::~SdlDrawer() {
    for (auto& [key, up] : uploads_)
        if (up.texture) SDL_DestroyTexture(up.texture);
}

// Returns the cached SDL texture, brought up to date in size, pixels and filter, or nullptr for a
// missing or empty image or a failed creation. The cache keeps ownership of what is returned.
SDL_Texture* SdlDrawer::TextureFor(const std::shared_ptr<Texture2D>& tex) {
    if (!tex || tex->image().empty()) return nullptr;
    // Creates a blank entry on first use. If the SDL texture then can't be made, the entry is
    // erased again, so a later call starts afresh.
    Uploaded& up = uploads_[tex.get()];
    // The same address may now hold a different texture: the old one died with its weak_ptr.
    const bool same = !up.source.owner_before(tex) && !tex.owner_before(up.source) && !up.source.expired();
    const ImageData& img = tex->image();
    // An SDL texture has a fixed size, so a resized image needs a new one, as does a different
    // Texture2D at a reused address.
    if (up.texture && (!same || up.width != img.width || up.height != img.height)) {
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width,
                                       img.height);
        if (!up.texture) {
            Log::Warning("render: can't make a ", img.width, "x", img.height, " texture for ", tex->name,
                         ": ", SDL_GetError());
            uploads_.erase(tex.get());
            return nullptr;
        }
        // Resetting the version makes the comparison below upload the pixels of a new SDL texture
        // whenever the source's version is not 0.
        up.version = 0;
        up.width = img.width;
        up.height = img.height;
        up.source = tex;
        up.filter = tex->filter;
        SDL_SetTextureScaleMode(
            up.texture, tex->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    if (up.version != tex->version()) {
        SDL_UpdateTexture(up.texture, nullptr, img.rgba.data(), img.width * 4);
        up.version = tex->version();
    }
    if (up.filter != tex->filter) {
        SDL_SetTextureScaleMode(
            up.texture, tex->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        up.filter = tex->filter;
    }
    // EndFrame raises frame_ before comparing, so the stamp is the number this frame will end
    // with. A texture used while frame_ is 10 is stamped 11 and freed when frame_ reaches 312,
    // unless it is used again.
    up.lastFrame = frame_ + 1;
    return up.texture;
}

// Works only on what earlier commands have drawn, so its result depends on the place in the list.
// `area` is set only once the pixels have been read; it is the rectangle that DrawCommand later
// measures vertex positions against.
std::shared_ptr<Texture2D> SdlDrawer::Backdrop(const std::vector<Vertex>& vertices, const SDL_Rect* clip,
                                               Vector2Int targetSize, float radius, Rect& area) {
    const Rect b = PixelBounds(vertices);
    // Rounds outward to whole pixels, then cuts to the target and the clip, so no pixels are read
    // and blurred that could not be shown.
    int x0 = std::max(0, static_cast<int>(std::floor(b.x))),
        y0 = std::max(0, static_cast<int>(std::floor(b.y)));
    int x1 = std::min(targetSize.x, static_cast<int>(std::ceil(b.xMax())));
    int y1 = std::min(targetSize.y, static_cast<int>(std::ceil(b.yMax())));
    if (clip) {
        x0 = std::max(x0, clip->x);
        y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->w);
        y1 = std::min(y1, clip->y + clip->h);
    }
    if (x1 <= x0 || y1 <= y0) return nullptr;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    ImageData img;
    img.width = r.w;
    img.height = r.h;
    img.rgba.resize(static_cast<size_t>(r.w) * r.h * 4);
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), r.w * 4) != 0)
        return nullptr;
    area = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
    // The backdrop is opaque whatever the target's alpha says.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return std::make_shared<Texture2D>("backdrop", effects::Blur(img, {0, 0, 1, 1}, radius));
}

// Draws one command or skips it whole. The shader branches change only the local tex, verts,
// indices and uv flags; the command itself stays untouched, as it may be drawn again from the same
// list.
void SdlDrawer::DrawCommand(const engine::DrawCommand& cmd, Vector2Int targetSize) {
    if (cmd.vertices.empty() || cmd.indices.size() < 3) return;
    const int count = static_cast<int>(cmd.vertices.size());
    // Later steps index the vertex arrays without checks, so a single bad index drops the command
    // here. warnedFailure_ is shared by all the warnings in this function: after the first one the
    // drawer logs none of the others.
    for (int i : cmd.indices)
        if (i < 0 || i >= count) {
            if (!warnedFailure_)
                Log::Warning("render: a draw command has an index outside its vertices; skipped");
            warnedFailure_ = true;
            return;
        }
    for (const Vertex& v : cmd.vertices)
        if (!Finite(v)) return;

    SDL_Rect clipRect;
    const SDL_Rect* clip = nullptr;
    if (cmd.clipped) {
        // Rounds outward so that partly covered edge pixels stay visible: a clip from 10.3 to 20.2
        // becomes x 10 with a width of 11.
        const int x0 = static_cast<int>(std::floor(cmd.clip.x)),
                  y0 = static_cast<int>(std::floor(cmd.clip.y));
        const int x1 = static_cast<int>(std::ceil(cmd.clip.xMax())),
                  y1 = static_cast<int>(std::ceil(cmd.clip.yMax()));
        if (!std::isfinite(cmd.clip.x) || !std::isfinite(cmd.clip.y) || x1 <= x0 || y1 <= y0) return;
        clipRect = {x0, y0, x1 - x0, y1 - y0};
        clip = &clipRect;
    }

    const Material* m = cmd.material.get();
    // Without a material the shader is kDefault. The branches below use m unchecked, so kDefault
    // must stay different from the names they test for.
    const std::string_view shader = m ? std::string_view(m->shader) : std::string_view(shaders::kDefault);
    const Color tint = m ? m->color : Color::white();
    const std::vector<Vertex>* verts = &cmd.vertices;
    const std::vector<int>* indices = &cmd.indices;
    std::shared_ptr<Texture2D> tex = cmd.texture;
    bool grey = false;
    bool remap = false;  // uv → 0..1 over `remapFrom` (the effect made a cropped picture)
    Rect remapFrom{0, 0, 1, 1};
    bool positionsAsUv = false;  // uv from the pixel position inside `remapFrom` (backdrop)

    if (shader == shaders::kGrey) {
        // Greying takes two parts: the texture here and the tinted vertex colour further down.
        // Either one left out would let colour back in.
        tex = effects_.Grey(tex);
        grey = true;
    } else if (shader == shaders::kBlur) {
        const float radius = m->GetFloat("_Radius", 0.0f);
        // A zero, negative or non-finite radius leaves the command as it is, drawn with its own
        // texture or colour. Above zero, a textured command blurs its picture and an untextured
        // one blurs what lies beneath it.
        if (radius > 0.0f && std::isfinite(radius)) {
            if (tex) {
                remapFrom = effects::UvBounds(*verts);
                tex = effects_.Blur(tex, remapFrom, radius);
                remap = true;
            } else if (auto back = Backdrop(*verts, clip, targetSize, radius, remapFrom)) {
                tex = std::move(back);
                positionsAsUv = true;
            }
        }
    } else if (shader == shaders::kClip && m->HasProperty("_ClipRateY")) {
        // Clipping changes vertices and indices, so it works on copies. The members keep their
        // capacity between commands. Once verts points to the copy, the span filler is passed
        // over.
        scratch_ = *verts;
        scratchIndices_ = *indices;
        effects::ClipAlongLine(scratch_, scratchIndices_, m->GetFloat("_ClipRateY"),
                               m->GetFloat("_Height", 1.0f), m->GetFloat("_ClipOverturn") == 1.0f);
        if (scratchIndices_.empty()) return;
        verts = &scratch_;
        indices = &scratchIndices_;
    } else if (shader == shaders::kGuideMask) {
        remapFrom = effects::UvBounds(*verts);
        const Rect px = PixelBounds(*verts);
        // Half the on-screen size is plenty for a soft-edged circle.
        const Vector2Int size{std::clamp(static_cast<int>(px.width * 0.5f), 1, kMaxMaskSide),
                              std::clamp(static_cast<int>(px.height * 0.5f), 1, kMaxMaskSide)};
        tex = effects_.Mask(tex, remapFrom, *m, size);
        remap = true;
    }

    // Turned pictures on a software target: spans instead of the renderer's per-pixel test.
    if (softwareTarget_ && tex && tex == cmd.texture && verts == &cmd.vertices && !grey && !remap &&
        !positionsAsUv && cmd.blend == BlendMode::Alpha && FillTurnedQuad(cmd, *tex, tint, clip))
        return;

    SDL_Texture* sdlTex = tex ? TextureFor(tex) : nullptr;
    // A texture that can't be uploaded drops the command; going on with a null SDL texture would
    // paint a solid shape instead.
    if (tex && !sdlTex) return;

    sdlVertices_.clear();
    sdlVertices_.reserve(verts->size());
    for (const Vertex& v : *verts) {
        Color c = v.color * tint;
        if (grey) {
            // Brightness is taken after tinting, so the tint counts towards it: pure red becomes
            // 0.299 in all three channels. Alpha is kept.
            const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            c = {l, l, l, c.a};
        }
        Vector2 uv = v.uv;
        // Stretches the part the effect worked on over the new picture. With remapFrom starting at
        // 0.25 and 0.5 wide, a u of 0.75 becomes (0.75 - 0.25) / 0.5 = 1.
        if (remap) uv = {(uv.x - remapFrom.x) / remapFrom.width, (uv.y - remapFrom.y) / remapFrom.height};
        // The backdrop picture covers just `area` on screen, so uv follow from pixels: with x 100
        // and width 50, a vertex at 125 gets u 0.5. The vertex's own uv are ignored.
        if (positionsAsUv)
            uv = {(v.position.x - remapFrom.x) / remapFrom.width,
                  (v.position.y - remapFrom.y) / remapFrom.height};
        SDL_Vertex sv;
        sv.position = {v.position.x, v.position.y};
        sv.color = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        sv.tex_coord = {uv.x, uv.y};
        sdlVertices_.push_back(sv);
    }

    const SDL_BlendMode blend = ToSdl(cmd.blend);
    // SDL takes the blend mode from the texture for textured geometry and from the draw state
    // otherwise. It is set for each command because a cached texture may have been left with
    // another command's mode.
    if (sdlTex)
        SDL_SetTextureBlendMode(sdlTex, blend);
    else
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    bool split = false;
    if (softwareRaster_ && sdlTex) {
        const ImageData& img = tex->image();
        // Measured on the converted vertices and on the texture actually drawn, since an effect
        // may have changed both the uv and the picture size.
        const int depth = SplitDepth(sdlVertices_, *indices, img.width, img.height);
        if (depth > kMaxSplitDepth) {
            if (!warnedFailure_) Log::Warning("render: a picture too large to draw in software; skipped");
            warnedFailure_ = true;
            return;
        }
        if (depth > 0) {
            splitVertices_.clear();
            for (size_t i = 0; i + 2 < indices->size(); i += 3)
                Split(sdlVertices_[static_cast<size_t>((*indices)[i])],
                      sdlVertices_[static_cast<size_t>((*indices)[i + 1])],
                      sdlVertices_[static_cast<size_t>((*indices)[i + 2])], depth, splitVertices_);
            split = true;
        }
    }

    SDL_RenderSetClipRect(renderer_, clip);
    int failed = 0;
    if (split) {
        // One triangle a call: within a call the renderer pairs neighbouring triangles back
        // into rectangles to copy, and leaves some of those out.
        for (size_t i = 0; i + 2 < splitVertices_.size(); i += 3)
            failed |= SDL_RenderGeometry(renderer_, sdlTex, &splitVertices_[i], 3, nullptr, 0);
    } else {
        failed =
            SDL_RenderGeometry(renderer_, sdlTex, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()),
                               indices->data(), static_cast<int>(indices->size()));
    }
    if (failed != 0 && !warnedFailure_) {
        warnedFailure_ = true;
        Log::Warning("render: SDL_RenderGeometry failed: ", SDL_GetError());
    }
    // The clip is renderer state and would otherwise still confine whatever is drawn next.
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

// True means the command is dealt with, even if nothing was visible; false means no pixel was
// touched and the caller must draw it the usual way. All the false returns therefore come before
// the first write.
bool SdlDrawer::FillTurnedQuad(const engine::DrawCommand& cmd, const Texture2D& tex, Color tint,
                               const SDL_Rect* clip) {
    const std::vector<Vertex>& v = cmd.vertices;
    const std::vector<int>& ix = cmd.indices;
    if (v.size() != 4 || ix.size() != 6) return false;
    const ImageData& img = tex.image();
    // RGBA bytes are read and written as words below: little-endian only.
    if constexpr (std::endian::native != std::endian::little) return false;
    if (img.empty() || softwareTarget_->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    // Two triangles sharing a diagonal (a, c); b and d are the other corners.
    int a = -1, c = -1;
    // Finds the two corners that both triangles use. For indices 0,1,2 and 0,2,3 it sets a = 0 and
    // c = 2, leaving 1 and 3 as B and D.
    for (int i = 0; i < 3 && c < 0; ++i)
        for (int j = 3; j < 6; ++j)
            if (ix[static_cast<size_t>(i)] == ix[static_cast<size_t>(j)]) {
                if (a < 0) {
                    a = ix[static_cast<size_t>(i)];
                } else if (ix[static_cast<size_t>(i)] != a) {
                    c = ix[static_cast<size_t>(i)];
                }
                break;
            }
    if (a < 0 || c < 0) return false;
    int others[2], n = 0;
    for (int i = 0; i < 4; ++i)
        if (i != a && i != c) {
            if (n == 2) return false;
            others[n++] = i;
        }
    if (n != 2) return false;
    const Vertex &A = v[static_cast<size_t>(a)], &B = v[static_cast<size_t>(others[0])],
                 &C = v[static_cast<size_t>(c)], &D = v[static_cast<size_t>(others[1])];
    // Spans apply a single colour to the whole picture, so a gradient between corners has to go to
    // the renderer.
    if (!(A.color == B.color && A.color == C.color && A.color == D.color)) return false;
    // A parallelogram in position and in uv (the picture is mapped affinely)...
    const Vector2 e1 = B.position - A.position, e2 = D.position - A.position;
    // The diagonals of a parallelogram share their midpoint, so A + C equals B + D. The small
    // tolerances allow for float rounding.
    const Vector2 off = A.position + C.position - B.position - D.position;
    const Vector2 uvOff = A.uv + C.uv - B.uv - D.uv;
    if (std::fabs(off.x) > 1e-2f || std::fabs(off.y) > 1e-2f || std::fabs(uvOff.x) > 1e-5f ||
        std::fabs(uvOff.y) > 1e-5f)
        return false;
    // ...and turned: upright ones the renderer copies as rectangles, fast already.
    if (std::fabs(e1.x * e1.y) < 1e-3f && std::fabs(e2.x * e2.y) < 1e-3f) return false;
    // The signed area, used to invert the two edges. For e1 = (3, 1) and e2 = (-1, 3) it is 10, so
    // sx = 0.3, sy = 0.1, tx = -0.1 and ty = 0.3; the far corner at (2, 4) from A then comes out
    // as s = 1, t = 1.
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) return true;  // no area: nothing to draw

    SDL_RenderFlush(renderer_);  // what the renderer queued lies below this picture
    // (s, t) of a pixel centre: s along e1, t along e2, both in [0, 1) inside.
    const float sx = e2.y / det, sy = -e2.x / det, tx = -e1.y / det, ty = e1.x / det;
    const Vector2 du = B.uv - A.uv, dv = D.uv - A.uv;
    const Color col = A.color * tint;
    const int cr = Channel(col.r), cg = Channel(col.g), cb = Channel(col.b), ca = Channel(col.a);
    if (ca == 0) return true;

    const float x0f = std::min({A.position.x, B.position.x, C.position.x, D.position.x});
    const float x1f = std::max({A.position.x, B.position.x, C.position.x, D.position.x});
    const float y0f = std::min({A.position.y, B.position.y, C.position.y, D.position.y});
    const float y1f = std::max({A.position.y, B.position.y, C.position.y, D.position.y});
    int cx0 = 0, cy0 = 0, cx1 = softwareTarget_->w, cy1 = softwareTarget_->h;
    if (clip) {
        // Writing straight into the surface bypasses the renderer's clip rectangle, so the clip is
        // applied here by hand.
        cx0 = std::max(cx0, clip->x);
        cy0 = std::max(cy0, clip->y);
        cx1 = std::min(cx1, clip->x + clip->w);
        cy1 = std::min(cy1, clip->y + clip->h);
    }
    const int yStart = std::max(cy0, static_cast<int>(std::floor(y0f))),
              yEnd = std::min(cy1, static_cast<int>(std::ceil(y1f)));
    const int xMin = std::max(cx0, static_cast<int>(std::floor(x0f))),
              xMax = std::min(cx1, static_cast<int>(std::ceil(x1f)));
    if (yStart >= yEnd || xMin >= xMax) return true;

    SDL_LockSurface(softwareTarget_);
    auto* pixels = static_cast<uint8_t*>(softwareTarget_->pixels);
    const int pitch = softwareTarget_->pitch;
    const int tw = img.width, th = img.height;
    const float twf = static_cast<float>(tw), thf = static_cast<float>(th);
    // Texel steps along a row in 16.16 fixed point; pixels are RGBA bytes, read as one word.
    const float uStep = (du.x * sx + dv.x * tx) * twf, vStep = (du.y * sx + dv.y * tx) * thf;
    // Rounding a step is off by at most half a unit of 1/65536, so after 1000 pixels the position
    // has drifted by less than 0.01 texel.
    const auto dU = static_cast<int32_t>(std::lround(uStep * 65536.0f));
    const auto dV = static_cast<int32_t>(std::lround(vStep * 65536.0f));
    const auto* texels = reinterpret_cast<const uint32_t*>(img.rgba.data());
    const bool plain = cr == 255 && cg == 255 && cb == 255 && ca == 255;
    // Whole-number division by 255 without a divide, exact for the products used here, which reach
    // 255 * 255 = 65025 at most.
    auto div255 = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
    for (int y = yStart; y < yEnd; ++y) {
        const float py = static_cast<float>(y) + 0.5f - A.position.y;
        // s = s0 + sx * px and t = t0 + tx * px along the row (px from A): where both are in [0, 1).
        const float s0 = sy * py, t0 = ty * py;
        // lo and hi are offsets from A of the first and last pixel centres allowed; the two limit
        // calls narrow them to the part of the row inside the picture.
        float lo = static_cast<float>(xMin) + 0.5f - A.position.x;
        float hi = static_cast<float>(xMax) - 0.5f - A.position.x;
        auto limit = [&](float base, float step) {
            if (std::fabs(step) < 1e-12f) {
                // The coordinate doesn't change along this row, so the row is wholly inside or
                // wholly outside; an empty range marks the latter.
                if (base < 0.0f || base >= 1.0f) hi = lo - 1.0f;
                return;
            }
            // Solves base + step * px for 0 and 1. With base 0.2 and step 0.1 the row is inside
            // from -2 to 8; a negative step gives the ends in reverse, hence the swap.
            float p0 = (0.0f - base) / step, p1 = (1.0f - base) / step;
            if (p0 > p1) std::swap(p0, p1);
            lo = std::max(lo, p0);
            hi = std::min(hi, p1);
        };
        limit(s0, sx);
        limit(t0, tx);
        if (hi < lo) continue;
        // Turns offsets back into columns whose centres lie inside: a left end at 10.2 gives
        // column 10 (centre 10.5), and a right end at 14.2 gives column 13 (centre 13.5).
        const int xa = std::max(xMin, static_cast<int>(std::ceil(lo + A.position.x - 0.5f)));
        const int xb = std::min(xMax - 1, static_cast<int>(std::floor(hi + A.position.x - 0.5f)));
        if (xb < xa) continue;
        const float px = static_cast<float>(xa) + 0.5f - A.position.x;
        const float s = s0 + sx * px, t = t0 + tx * px;
        // Computed afresh for each row, so the rounding of the steps never carries over from one
        // row to the next.
        auto U = static_cast<int32_t>(std::lround((A.uv.x + du.x * s + dv.x * t) * twf * 65536.0f));
        auto V = static_cast<int32_t>(std::lround((A.uv.y + du.y * s + dv.y * t) * thf * 65536.0f));
        auto* d =
            reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch)) + xa;
        for (int x = xa; x <= xb; ++x, U += dU, V += dV, ++d) {
            // The shift drops the fraction, taking one texel with no mixing of neighbours. The
            // clamp is needed because the range includes s or t equal to 1, which would land one
            // texel past the edge.
            const int ux = std::clamp(U >> 16, 0, tw - 1), vy = std::clamp(V >> 16, 0, th - 1);
            uint32_t src =
                texels[static_cast<size_t>(vy) * static_cast<size_t>(tw) + static_cast<size_t>(ux)];
            uint32_t sa = src >> 24;
            if (!plain) {
                const uint32_t r = div255((src & 0xFF) * static_cast<uint32_t>(cr));
                const uint32_t g = div255(((src >> 8) & 0xFF) * static_cast<uint32_t>(cg));
                const uint32_t b = div255(((src >> 16) & 0xFF) * static_cast<uint32_t>(cb));
                sa = div255(sa * static_cast<uint32_t>(ca));
                src = r | (g << 8) | (b << 16) | (sa << 24);
            }
            if (sa == 0) continue;
            if (sa == 255) {
                *d = src;
                continue;
            }
            // Colours are not premultiplied, so the source is weighted by its alpha here: 200 at
            // alpha 128 over 100 gives (25600 + 12700) / 255 = 150. The resulting alpha can't pass
            // 255, so the packed bytes don't spill into each other.
            const uint32_t dst = *d, inv = 255 - sa;
            const uint32_t r = div255((src & 0xFF) * sa + (dst & 0xFF) * inv);
            const uint32_t g = div255(((src >> 8) & 0xFF) * sa + ((dst >> 8) & 0xFF) * inv);
            const uint32_t b = div255(((src >> 16) & 0xFF) * sa + ((dst >> 16) & 0xFF) * inv);
            const uint32_t a = sa + div255((dst >> 24) * inv);
            *d = r | (g << 8) | (b << 16) | (a << 24);
        }
    }
    SDL_UnlockSurface(softwareTarget_);
    return true;
}

void SdlDrawer::Draw(const DrawList& list, Vector2Int targetSize) {
    for (const auto& cmd : list.commands()) DrawCommand(cmd, targetSize);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Call it after drawing, once a frame. Entries go when their Texture2D has died or when they have
// been idle too long; continuing from the iterator erase returns keeps the loop valid.
void SdlDrawer::EndFrame() {
    ++frame_;
    effects_.EndFrame();
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired() || frame_ > it->second.lastFrame + kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

// If a step fails, renderer_ stays null: ok() is then false and Draw does nothing. drawer_ exists
// exactly when renderer_ does, so Draw checks only the latter.
SoftwareCanvas::SoftwareCanvas(int width, int height)
    : width_(std::clamp(width, 1, kMaxImageSide)), height_(std::clamp(height, 1, kMaxImageSide)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error("render: can't make a ", width_, "x", height_, " surface: ", SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error("render: can't make a software renderer: ", SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<SdlDrawer>(renderer_);
    // Lets FillTurnedQuad write into the surface directly; the surface was made as RGBA32 above,
    // the one format it accepts.
    drawer_->SetSoftwareTarget(surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
    // The order matters: the drawer frees textures through the renderer, and the renderer draws
    // into the surface, so each goes before what it relies on.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Draw(const DrawList& list, Color clear) {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer_);
    drawer_->Draw(list, {width_, height_});
    // SDL queues draw calls, and Read looks at the surface without going through the renderer, so
    // the queue must be carried out first.
    SDL_RenderFlush(renderer_);
    drawer_->EndFrame();
}

ImageData SoftwareCanvas::Read() const {
    ImageData img;
    if (!surface_) return img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    SDL_LockSurface(surface_);
    // Copied row by row because the surface's pitch may be larger than width * 4, while the image
    // is tightly packed.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * width_ * 4],
                    static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch,
                    static_cast<size_t>(width_) * 4);
    SDL_UnlockSurface(surface_);
    return img;
}

}  // namespace engine
