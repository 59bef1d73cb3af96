#pragma once
// The SDL2 backend: a window with an SDL renderer, or a software surface for screenshots and
// headless pictures. Both draw with SDL_RenderGeometry through the same code.
//
// The software backend draws a frame only when it is read (ReadPixels draws the list it is
// given), so a headless run pays for pixels only when it takes a picture; SetDrawEveryFrame(true)
// draws at every Present instead.
//
// The window draws a frame only when its picture changed: a list that hashes as the one shown
// last is not drawn again (no clear, no draw, no present), unless the window was exposed or
// resized since. Idle screens cost next to nothing; animation redraws at the full rate.
//
// The window's events (resize, close, input) are the input library's to poll; window() gives
// it the SDL_Window. The window backend follows the window's size by itself (size() reports the
// renderer's output size, which RenderPipeline copies to Screen each frame).

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

class SdlDrawer;
class SoftwareCanvas;

class SdlBackend final : public RenderBackend {
public:
    /// nullptr (and a log line) when no window can be opened.
    static std::unique_ptr<SdlBackend> CreateWindowed(const std::string& title, int width, int height,
                                                      bool resizable = true, bool vsync = true);
    /// nullptr (and a log line) when the surface can't be made. Sides clamped to 1..8192.
    static std::unique_ptr<SdlBackend> CreateSoftware(int width, int height);

    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Present(const DrawList& list) override;
    [[nodiscard]] Vector2Int size() const override;
    /// Software: the list drawn into the surface (unless it already holds it). Window: the list drawn again
    /// into the renderer and read back with SDL_RenderReadPixels (not shown).
    [[nodiscard]] std::optional<ImageData> ReadPixels(const DrawList& lastFrame) override;
    [[nodiscard]] bool drawsOnRead() const override { return canvas_ && !drawEveryFrame_; }

    /// Window: frames actually drawn and shown (unchanged ones are skipped).
    [[nodiscard]] long long framesDrawn() const { return framesDrawn_; }
    /// Window: the next Present draws even an unchanged picture.
    void ForceRedraw() { forceRedraw_ = true; }

    [[nodiscard]] bool isWindowed() const { return window_ != nullptr; }
    /// Window: the portrait 9:16 area the game draws in, centred in the window's output with
    /// black bars beside it (letterboxing); software: the whole surface. In output pixels.
    [[nodiscard]] RectInt viewport() const;
    /// nullptr for the software backend.
    [[nodiscard]] SDL_Window* window() const { return window_; }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    /// Software backend only: a new surface size (the next frame draws at it).
    void ResizeSoftware(int width, int height);
    /// Software backend only: draw at every Present rather than when read.
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }

private:
    SdlBackend() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;       // window
    std::unique_ptr<SoftwareCanvas> canvas_;  // software
    bool videoInit_ = false;
    bool drawEveryFrame_ = false;
    bool drawnCurrent_ = false;  // software: the surface holds the last presented frame
    // Window: what was shown last, and whether it must be drawn again anyway.
    uint64_t shownHash_ = 0;
    Vector2Int shownSize_;
    bool shown_ = false;
    bool forceRedraw_ = true;
    long long framesDrawn_ = 0;
    static int WindowEventWatch(void* self, SDL_Event* event);
};

}  // namespace engine
