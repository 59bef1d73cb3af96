#pragma once
// The frame's drawing. Every frame (the Render phase of the frame loop) the pipeline:
//   1. takes the screen size from the backend when it has one (Screen::SetSize),
//   2. clears its draw list,
//   3. draws every enabled camera, lowest depth first: cameras with a target texture into it,
//      the others into the list (each clears its viewport by its clear flags, then draws the
//      world renderers its culling mask holds, by sorting layer, order, then farthest first),
//   4. runs the overlay passes in ascending order (the UI's canvases register there),
//   5. hands the list to the backend.
//
//   RenderPipeline::Instance().SetBackend(SdlBackend::CreateSoftware(1080, 1920));
//   int pass = RenderPipeline::Instance().AddOverlayPass(100, [](DrawList& list) { ... });
//
// The pipeline is made on first use and installs its Render system then (once per process).
// Without SetBackend it uses a NullBackend.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/util/Image.h"

namespace engine {

class Camera;
class RenderTexture;

class RenderPipeline {
public:
    using OverlayPass = std::function<void(DrawList&)>;
    /// Drawn for one screen camera after its clear and before its world objects.
    using BackdropPass = std::function<void(const Camera&, DrawList&)>;
    using PassId = int;

    static RenderPipeline& Instance();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    /// nullptr puts a NullBackend in.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    [[nodiscard]] RenderBackend& backend() { return *backend_; }

    /// Passes of equal order run in the order they were added. A pass may add or remove
    /// passes; the change takes effect from the next frame.
    PassId AddOverlayPass(int order, OverlayPass pass);
    void RemoveOverlayPass(PassId id);
    PassId AddBackdropPass(BackdropPass pass);
    void RemoveBackdropPass(PassId id);

    /// Builds and presents one frame (the frame loop calls this; tests may too).
    void RenderFrame();
    /// Appends one camera's view of the world to `out`, drawn for a target of `targetSize`
    /// pixels (its viewport clear included).
    void DrawCamera(const Camera& camera, DrawList& out, Vector2Int targetSize) const;
    /// Draws one camera into a render texture now.
    void RenderToTexture(const Camera& camera, RenderTexture& target) const;

    /// The list presented last (empty before the first frame).
    [[nodiscard]] const DrawList& lastFrame() const { return list_; }
    /// The picture of the last frame; nullopt with the null backend or before any frame.
    [[nodiscard]] std::optional<ImageData> CaptureLastFrame();
    [[nodiscard]] long long frameCount() const { return frames_; }

    /// Copy the backend's size to Screen every frame (on by default).
    void SetFollowBackendSize(bool follow) { followBackendSize_ = follow; }

private:
    RenderPipeline();
    struct Pass {
        PassId id;
        int order;
        OverlayPass fn;
    };

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Pass> passes_;
    std::vector<std::pair<PassId, BackdropPass>> backdrops_;
    PassId nextPass_ = 1;
    DrawList list_;
    long long frames_ = 0;
    bool followBackendSize_ = true;
};

}  // namespace engine
