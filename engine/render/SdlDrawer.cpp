/*
 * Turns a DrawList into SDL_RenderGeometry calls and keeps the SDL textures those calls need. A
 * command goes through validation, clip rounding and an optional shader effect that may swap its
 * texture, vertices or uvs, then reaches SDL as converted vertices. Uploaded textures are cached
 * by Texture2D address and aged by a frame counter, so EndFrame must follow the drawing of a
 * frame. SoftwareCanvas wraps the same drawer around a memory surface, and its Draw runs clear,
 * draw, flush and EndFrame in that order before Read copies the pixels out.
 */
#include "engine/render/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Textures unused for this many frames are freed (text rasters come and go).
constexpr uint64_t kKeepFrames = 300;
constexpr int kMaxMaskSide = 1024;

// Maps 0..1 to a byte, rounding to nearest: 0.5 gives 128. The negated test also sends NaN to 0,
// which a plain v <= 0 would let through to the cast.
uint8_t Channel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Replace:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        // Alpha shares the final return with values outside the enum, so an unexpected mode still
        // blends normally.
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// NaN or infinity would break the float-to-int casts and the bounds computed from these vertices.
bool Finite(const Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
           std::isfinite(v.uv.y);
}

// Needs at least one vertex, since it starts from vs[0]; DrawCommand returns early on an empty
// list.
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

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlDrawer::~SdlDrawer() {
    for (auto& [key, up] : uploads_)
        if (up.texture) SDL_DestroyTexture(up.texture);
}

// Returns the cached SDL texture, creating or refreshing it as needed. Null means there is no
// picture to draw or SDL could not make the texture.
SDL_Texture* SdlDrawer::TextureFor(const std::shared_ptr<Texture2D>& tex) {
    if (!tex || tex->image().empty()) return nullptr;
    Uploaded& up = uploads_[tex.get()];
    // The same address may now hold a different texture: the old one died with its weak_ptr.
    const bool same = !up.source.owner_before(tex) && !tex.owner_before(up.source) && !up.source.expired();
    const ImageData& img = tex->image();
    // An SDL texture has a fixed size, so a resized image needs a new one, as does a different
    // Texture2D at this address.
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
            // The lookup above inserted an entry; removing it leaves no record without a texture,
            // and the next draw tries again.
            uploads_.erase(tex.get());
            return nullptr;
        }
        // Zero marks the new texture as holding no pixels yet; the upload below runs when
        // tex->version() differs from it.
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
    // The filter is compared separately because it can change without a new version, and then
    // needs no pixel upload.
    if (up.filter != tex->filter) {
        SDL_SetTextureScaleMode(
            up.texture, tex->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        up.filter = tex->filter;
    }
    // EndFrame raises frame_ before comparing, so the frame being drawn is frame_ + 1.
    up.lastFrame = frame_ + 1;
    return up.texture;
}

// Reads back the pixels under the vertices and blurs them. On success `area` receives the pixel
// rectangle that was read, which the caller needs to compute uvs; on failure it is left untouched.
std::shared_ptr<Texture2D> SdlDrawer::Backdrop(const std::vector<Vertex>& vertices, const SDL_Rect* clip,
                                               Vector2Int targetSize, float radius, Rect& area) {
    // Bounds are rounded outwards so partly covered pixels are included: 10.2 to 20.5 reads
    // columns 10 to 20, a width of 11. They are then cut to the target and the clip.
    const Rect b = PixelBounds(vertices);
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
    // This sees what earlier commands have drawn, so the result depends on the order of the list.
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), r.w * 4) != 0)
        return nullptr;
    area = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
    // The backdrop is opaque whatever the target's alpha says.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return std::make_shared<Texture2D>("backdrop", effects::Blur(img, {0, 0, 1, 1}, radius));
}

// Draws one command, or skips it whole when its data is unusable or nothing of it would show.
void SdlDrawer::DrawCommand(const engine::DrawCommand& cmd, Vector2Int targetSize) {
    if (cmd.vertices.empty() || cmd.indices.size() < 3) return;
    const int count = static_cast<int>(cmd.vertices.size());
    // Checked before the effects run, because they and SDL use these indices to reach into the
    // vertex array. One bad index drops the whole command, and the shared flag limits the log to
    // one warning per drawer.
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
        // Rounded outwards to whole pixels: a clip from 10.4 to 15.4 becomes 10 to 16.
        const int x0 = static_cast<int>(std::floor(cmd.clip.x)),
                  y0 = static_cast<int>(std::floor(cmd.clip.y));
        const int x1 = static_cast<int>(std::ceil(cmd.clip.xMax())),
                  y1 = static_cast<int>(std::ceil(cmd.clip.yMax()));
        if (!std::isfinite(cmd.clip.x) || !std::isfinite(cmd.clip.y) || x1 <= x0 || y1 <= y0) return;
        clipRect = {x0, y0, x1 - x0, y1 - y0};
        clip = &clipRect;
    }

    const Material* m = cmd.material.get();
    const std::string_view shader = m ? std::string_view(m->shader) : std::string_view(shaders::kDefault);
    const Color tint = m ? m->color : Color::white();
    // Pointers let an effect switch to the scratch copies while ordinary commands are drawn
    // without copying and the list stays unchanged.
    const std::vector<Vertex>* verts = &cmd.vertices;
    const std::vector<int>* indices = &cmd.indices;
    std::shared_ptr<Texture2D> tex = cmd.texture;
    bool grey = false;
    bool remap = false;  // uv → 0..1 over `remapFrom` (the effect made a cropped picture)
    Rect remapFrom{0, 0, 1, 1};
    bool positionsAsUv = false;  // uv from the pixel position inside `remapFrom` (backdrop)

    // Grey is applied to the picture here and to the tinted vertex colour below; doing one alone
    // would leave colour in the result.
    if (shader == shaders::kGrey) {
        tex = effects_.Grey(tex);
        grey = true;
    } else if (shader == shaders::kBlur) {
        // With a texture, the part covered by the uvs is blurred; without one, the pixels already
        // on the target are. A radius that is zero, negative or not finite leaves the command as a
        // plain draw, and so does a failed backdrop.
        const float radius = m->GetFloat("_Radius", 0.0f);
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
        // ClipAlongLine edits its arguments, so it gets copies. The scratch vectors are members,
        // which lets their capacity be reused by later commands.
        scratch_ = *verts;
        scratchIndices_ = *indices;
        effects::ClipAlongLine(scratch_, scratchIndices_, m->GetFloat("_ClipRateY"),
                               m->GetFloat("_Height", 1.0f), m->GetFloat("_ClipOverturn") == 1.0f);
        // The line cut away the whole shape.
        if (scratchIndices_.empty()) return;
        verts = &scratch_;
        indices = &scratchIndices_;
    } else if (shader == shaders::kGuideMask) {
        remapFrom = effects::UvBounds(*verts);
        // Sets the mask's resolution: 600 pixels wide gives 300, 3000 gives the cap of 1024, and a
        // 1-pixel shape still gets 1.
        const Rect px = PixelBounds(*verts);
        // Half the on-screen size is plenty for a soft-edged circle.
        const Vector2Int size{std::clamp(static_cast<int>(px.width * 0.5f), 1, kMaxMaskSide),
                              std::clamp(static_cast<int>(px.height * 0.5f), 1, kMaxMaskSide)};
        tex = effects_.Mask(tex, remapFrom, *m, size);
        remap = true;
    }

    SDL_Texture* sdlTex = tex ? TextureFor(tex) : nullptr;
    // A null tex is a valid untextured draw, but a texture that could not be provided skips the
    // command; otherwise a solid block would appear in its place.
    if (tex && !sdlTex) return;

    sdlVertices_.clear();
    sdlVertices_.reserve(verts->size());
    for (const Vertex& v : *verts) {
        Color c = v.color * tint;
        if (grey) {
            // Weighted brightness, with green counting most: pure red becomes 0.299, stored as 76.
            const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            c = {l, l, l, c.a};
        }
        Vector2 uv = v.uv;
        // The effect's picture holds just the cropped part, so that part must span 0..1. With
        // remapFrom starting at 0.25 and 0.5 wide, a u of 0.5 stays 0.5 and 0.75 becomes 1.
        if (remap) uv = {(uv.x - remapFrom.x) / remapFrom.width, (uv.y - remapFrom.y) / remapFrom.height};
        if (positionsAsUv)
            uv = {(v.position.x - remapFrom.x) / remapFrom.width,
                  (v.position.y - remapFrom.y) / remapFrom.height};
        SDL_Vertex sv;
        sv.position = {v.position.x, v.position.y};
        sv.color = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        sv.tex_coord = {uv.x, uv.y};
        sdlVertices_.push_back(sv);
    }

    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise.
    // It is set per draw because a cached texture may be shared by commands with different modes.
    const SDL_BlendMode blend = ToSdl(cmd.blend);
    if (sdlTex)
        SDL_SetTextureBlendMode(sdlTex, blend);
    else
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_RenderSetClipRect(renderer_, clip);
    if (SDL_RenderGeometry(renderer_, sdlTex, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()),
                           indices->data(), static_cast<int>(indices->size())) != 0 &&
        !warnedFailure_) {
        warnedFailure_ = true;
        Log::Warning("render: SDL_RenderGeometry failed: ", SDL_GetError());
    }
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::Draw(const DrawList& list, Vector2Int targetSize) {
    for (const auto& cmd : list.commands()) DrawCommand(cmd, targetSize);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Frees textures whose Texture2D has died, such as backdrops, and those idle too long. One last
// used in frame 11 survives until frame_ reaches 312, since 312 > 11 + 300.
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

// Either step may fail and leave renderer_ null; ok() then reports false and Draw does nothing.
SoftwareCanvas::SoftwareCanvas(int width, int height)
    : width_(std::clamp(width, 1, kMaxImageSide)), height_(std::clamp(height, 1, kMaxImageSide)) {
    // RGBA32 means bytes in R, G, B, A order on any platform, which lets Read copy rows without
    // conversion.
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
}

SoftwareCanvas::~SoftwareCanvas() {
    // The order matters: the drawer's textures belong to the renderer, and the renderer draws into
    // the surface.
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
    // SDL may queue draw calls; flushing makes the surface hold the finished picture before Read
    // looks at it.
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
