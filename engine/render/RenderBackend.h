#pragma once
// Where a frame's draw list goes. The program picks one at start-up:
//   NullBackend                         headless runs without pictures: draws nothing
//   SdlBackend::CreateSoftware(w, h)    draws into a w × h surface, no display needed
//                                       (works with SDL_VIDEODRIVER=dummy)
//   SdlBackend::CreateWindowed(...)     a resizable window
// and hands it to RenderPipeline::SetBackend.

#include <optional>

#include "engine/render/DrawList.h"
#include "engine/util/Image.h"
#include "engine/util/MathTypes.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Draws one frame's list (over a black screen) and shows it.
    virtual void Present(const DrawList& list) = 0;
    /// Pixel size it draws at; {0, 0} when it has none (the screen size is left alone then).
    [[nodiscard]] virtual Vector2Int size() const = 0;
    /// The frame last shown, `lastFrame` being the list it was drawn from; nullopt when the
    /// backend keeps no pictures.
    [[nodiscard]] virtual std::optional<ImageData> ReadPixels(const DrawList& lastFrame) = 0;
    /// True for a backend that never makes pixels.
    [[nodiscard]] virtual bool drawsNothing() const { return false; }
    /// True for a backend that makes its picture only when it is read (ReadPixels): the
    /// pipeline then builds a frame's list only when something asks for it.
    [[nodiscard]] virtual bool drawsOnRead() const { return false; }
};

class NullBackend final : public RenderBackend {
public:
    void Present(const DrawList&) override { ++frames_; }
    [[nodiscard]] Vector2Int size() const override { return {0, 0}; }
    [[nodiscard]] std::optional<ImageData> ReadPixels(const DrawList&) override { return std::nullopt; }
    [[nodiscard]] bool drawsNothing() const override { return true; }
    [[nodiscard]] bool drawsOnRead() const override { return true; }
    [[nodiscard]] long long framesPresented() const { return frames_; }

private:
    long long frames_ = 0;
};

}  // namespace engine
