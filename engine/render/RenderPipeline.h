#pragma once
// The frame's drawing. Every frame (the Render phase of the frame loop) the pipeline:
//   1. takes the screen size from the backend when it has one (Screen::SetSize),
//   2. clears its draw list,
//   3. draws every enabled camera, lowest depth first: cameras with a target texture into it,
//      the others into the list (each clears its viewport by its clear flags, then draws the
//      world renderers its culling mask holds, by sorting layer, order, then farthest first),
//   4. runs the overlay passes in ascending order (the UI's canvases register there),
//   5. hands the list to the backend.
// A backend that makes pictures only when they are read (the null backend, the software
// surface) gets no list at the frame: steps 2-5 run when something reads the frame (lastFrame,
// CaptureLastFrame), from the state of that moment. A headless frame nobody looks at costs no
// drawing at all.
//
// The list, the camera order and the pass snapshots keep their storage from frame to frame, so
// a steady frame allocates nothing.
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
class Renderer;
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

    /// Builds and presents one frame (the frame loop calls this; tests may too); with a backend
    /// that draws on reading, only marks the frame as due.
    void RenderFrame();
    /// Appends one camera's view of the world to `out`, drawn for a target of `targetSize`
    /// pixels (its viewport clear included).
    void DrawCamera(const Camera& camera, DrawList& out, Vector2Int targetSize) const;
    /// Draws one camera into a render texture now.
    void RenderToTexture(const Camera& camera, RenderTexture& target) const;

    /// The list of the last frame, built now when it was left for reading (empty before the
    /// first frame).
    [[nodiscard]] const DrawList& lastFrame();
    /// The picture of the last frame; nullopt with the null backend or before any frame.
    [[nodiscard]] std::optional<ImageData> CaptureLastFrame();
    [[nodiscard]] long long frameCount() const { return frames_; }

    /// Copy the backend's size to Screen every frame (on by default).
    void SetFollowBackendSize(bool follow) { followBackendSize_ = follow; }

private:
    RenderPipeline();
    /// Steps 2-5 of a frame.
    void BuildAndPresent();
    void EnsureBuilt() {
        if (due_) BuildAndPresent();
    }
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
    bool due_ = false;  // a frame was run whose list is yet to be built
    bool firstShown_ = false;
    // Kept storage of the frame's scratch lists.
    std::vector<Camera*> cameras_;
    std::vector<Pass> passRun_;
    mutable std::vector<std::pair<PassId, BackdropPass>> backdropRun_;
    mutable int backdropDepth_ = 0;  // backdrop passes running (a pass may draw a camera itself)
    struct Queued {
        const Renderer* renderer;
        int layer;
        int order;
        float distance;
        uint64_t id;
    };
    mutable std::vector<Queued> queue_;
    mutable int queueDepth_ = 0;
    long long frames_ = 0;
    bool followBackendSize_ = true;
};

}  // namespace engine
