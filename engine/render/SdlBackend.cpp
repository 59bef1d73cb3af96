/*
 * Draws lists through SDL in one of two modes, fixed by the function that creates the backend: a
 * software canvas in memory, or a window with a renderer and a drawer. The methods test canvas_
 * first to tell them apart. The canvas is normally drawn only when ReadPixels wants it, while the
 * window is redrawn when the list's hash or the size changes or a window event asks for it. Both
 * start from black, and viewport() decides the area that drawing, reading and size() share.
 */
#include "engine/render/SdlBackend.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SdlDrawer.h"

namespace engine {

// Each step stores its result in the object at once, so an early return lets the destructor undo
// just the steps that succeeded.
std::unique_ptr<SdlBackend> SdlBackend::CreateWindowed(const std::string& title, int width, int height,
                                                       bool resizable, bool vsync) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("render: can't start SDL video: ", SDL_GetError());
        return nullptr;
    }
    // Set only after success, so the destructor's quit pairs with this one start of the video
    // subsystem.
    b->videoInit_ = true;
    width = std::clamp(width, 1, kMaxImageSide);
    height = std::clamp(height, 1, kMaxImageSide);
    Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    b->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!b->window_) {
        Log::Error("render: can't open a window: ", SDL_GetError());
        return nullptr;
    }
    b->renderer_ = SDL_CreateRenderer(b->window_, -1,
                                      SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!b->renderer_) {
        Log::Info("render: no accelerated renderer (", SDL_GetError(), "); drawing in software");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer_) {
        Log::Error("render: can't make a renderer: ", SDL_GetError());
        return nullptr;
    }
    b->drawer_ = std::make_unique<SdlDrawer>(b->renderer_);
    // SDL keeps this raw pointer until the destructor removes the watch. Moving the unique_ptr is
    // fine, as the object itself stays where it is.
    SDL_AddEventWatch(&SdlBackend::WindowEventWatch, b.get());
    return b;
}

std::unique_ptr<SdlBackend> SdlBackend::CreateSoftware(int width, int height) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // This mode never starts SDL video here, so videoInit_, window_ and renderer_ stay unset.
    b->canvas_ = std::make_unique<SoftwareCanvas>(width, height);
    if (!b->canvas_->ok()) return nullptr;
    return b;
}

// Only raises a flag and leaves the drawing to the next Present. SDL ignores the value a watch
// returns.
int SdlBackend::WindowEventWatch(void* self, SDL_Event* event) {
    auto* b = static_cast<SdlBackend*>(self);
    if (event->type != SDL_WINDOWEVENT || !b->window_ ||
        event->window.windowID != SDL_GetWindowID(b->window_))
        return 0;
    switch (event->window.event) {
        // After these the window may have lost its pixels or changed its bars though the list is
        // the same, so the hash alone can't decide.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            b->forceRedraw_ = true;
            break;
        default:
            break;
    }
    return 0;
}

// Undone in reverse: first the watch, so no event reaches a half-destroyed object, then the drawer
// before the renderer it uses, the renderer before its window, and video last.
SdlBackend::~SdlBackend() {
    if (window_) SDL_DelEventWatch(&SdlBackend::WindowEventWatch, this);
    drawer_.reset();
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::Present(const DrawList& list) {
    if (canvas_) {
        // The canvas now holds an older picture; ReadPixels draws the new one if it is asked to.
        drawnCurrent_ = false;
        if (drawEveryFrame_) {
            canvas_->Draw(list, Color::black());
            drawnCurrent_ = true;
        }
        return;
    }
    if (!renderer_) return;
    // The same picture as on screen needs no drawing; a new size or an exposed window does.
    const uint64_t hash = list.Hash();
    const Vector2Int outSize = size();
    // shown_ covers the first frame, when there is no earlier hash to compare. Going from 1920 ×
    // 1080 to 1800 × 1080 keeps the game's area at 607 × 1080, so there only forceRedraw_ gets the
    // bars redrawn.
    if (shown_ && !forceRedraw_ && hash == shownHash_ && outSize == shownSize_) return;
    shown_ = true;
    // Lowered before drawing, so an event arriving meanwhile raises it again for the next frame.
    forceRedraw_ = false;
    shownHash_ = hash;
    shownSize_ = outSize;
    ++framesDrawn_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole window, bars included. The viewport set next moves the list's origin to the
    // corner of the game's area.
    SDL_RenderClear(renderer_);
    RectInt vp = viewport();
    SDL_Rect rect{vp.x, vp.y, vp.width, vp.height};
    SDL_RenderSetViewport(renderer_, &rect);
    drawer_->Draw(list, size());
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    drawer_->EndFrame();
}

RectInt SdlBackend::viewport() const {
    if (canvas_) {
        Vector2Int s = canvas_->size();
        return {0, 0, s.x, s.y};
    }
    int w = 0, h = 0;
    // A size that can't be had gives an empty rectangle, so size() is {0, 0} and the pipeline
    // leaves the screen size alone.
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return {};
    // The game is portrait 9:16; a window of another shape gets bars on two sides.
    if (w * 16 > h * 9) {
        // In integers, 1920 × 1080 gives a width of 607 at x = 656. A 1080 × 2400 window takes the
        // other branch: height 1920 at y = 240. An exact 9:16 also goes there and gets no bars.
        // The minimum of 1 keeps a tiny window from rounding to zero.
        int vw = std::max(1, h * 9 / 16);
        return {(w - vw) / 2, 0, vw, h};
    }
    int vh = std::max(1, w * 16 / 9);
    return {0, (h - vh) / 2, w, vh};
}

Vector2Int SdlBackend::size() const {
    RectInt vp = viewport();
    return {vp.width, vp.height};
}

std::optional<ImageData> SdlBackend::ReadPixels(const DrawList& lastFrame) {
    if (canvas_) {
        // Drawn at most once per Present; further reads copy the same pixels.
        if (!drawnCurrent_) canvas_->Draw(lastFrame, Color::black());
        drawnCurrent_ = true;
        return canvas_->Read();
    }
    if (!renderer_) return std::nullopt;
    const Vector2Int s = size();
    if (s.x <= 0 || s.y <= 0) return std::nullopt;
    // What was presented is gone from the back buffer; draw it again and read that.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    RectInt vp = viewport();
    SDL_Rect rect{vp.x, vp.y, vp.width, vp.height};
    SDL_RenderSetViewport(renderer_, &rect);
    drawer_->Draw(lastFrame, s);
    ImageData img;
    img.width = s.x;
    img.height = s.y;
    // Four bytes a pixel: 607 × 1080 takes 2,622,240. The cast comes first so the whole product is
    // computed as size_t.
    img.rgba.resize(static_cast<size_t>(s.x) * s.y * 4);
    // With no rectangle the read covers the current viewport, the game's area.
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), s.x * 4);
    // Put back before the result is checked, so a failed read also leaves the full window as
    // viewport.
    SDL_RenderSetViewport(renderer_, nullptr);
    if (read != 0) {
        Log::Warning("render: can't read the window back: ", SDL_GetError());
        return std::nullopt;
    }
    // Alpha is every fourth byte from index 3; blending may leave other values there, and the
    // picture is to be opaque.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

void SdlBackend::ResizeSoftware(int width, int height) {
    if (!canvas_) return;
    auto next = std::make_unique<SoftwareCanvas>(width, height);
    // The old canvas is replaced only by one that works, so a failed resize keeps the old size.
    // The next read draws again in either case.
    if (next->ok()) canvas_ = std::move(next);
    drawnCurrent_ = false;
}

}  // namespace engine
