/*
 * Turns cameras, world renderers and passes into one draw list and gives it to the backend.
 * RenderFrame counts a frame and marks it due; BuildAndPresent does the work, either at once or
 * when lastFrame or CaptureLastFrame first asks. DrawCamera serves both the screen's list and the
 * private list of a render texture, so it touches only the commands it appended itself. Its
 * scratch vectors are members even though it is const, and a depth counter guards each against
 * nested use. An exception from a pass or a renderer is logged and the rest of the frame goes on.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {

// Taken while the program's statics are made, before main: the start the first frame is timed from.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

// A function-local static, so it exists whenever it is first asked for. It is empty before the
// first Instance() and after the registry's callback has run.
std::unique_ptr<RenderPipeline>& Slot() {
    static std::unique_ptr<RenderPipeline> slot;
    return slot;
}

// Counts a use of kept scratch storage, so a nested use (a pass drawing a camera itself) takes
// storage of its own instead.
class Nesting {
public:
    // Counts itself before outermost() can be asked: the first user sees depth 1, one started
    // inside it sees 2. The destructor also counts down when an exception leaves the scope.
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    [[nodiscard]] bool outermost() const { return depth_ == 1; }

private:
    int& depth_;
};

// The flag outlives the pipeline, so one made after a reset doesn't add a second render system.
// The system looks the slot up each frame instead of capturing a pointer, and does nothing while
// it is empty.
void InstallOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::Instance().AddSystem(Phase::Render, "render", [] {
        if (Slot()) Slot()->RenderFrame();
    });
    Engine::Instance().AddResetHook([] { RenderTexture::SetActive(nullptr); });
}

// The overlap of two rectangles: spans 0..100 and 60..160 give 60..100. With 0..50 and 80..100, x1
// (50) is below x0 (80), so the result has zero size, not a negative one; edges that only touch
// count as empty too.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return x1 > x0 && y1 > y0 ? Rect::MinMax(x0, y0, x1, y1) : Rect(x0, y0, 0, 0);
}

}  // namespace

RenderPipeline& RenderPipeline::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new RenderPipeline());
        // Each new pipeline registers its own removal. The next Instance() then starts over with a
        // NullBackend and no passes, so references and pass ids from before must not be kept.
        SingletonRegistry::Add([] { Slot().reset(); });
        InstallOnce();
    }
    return *slot;
}

RenderPipeline::RenderPipeline() : backend_(std::make_unique<NullBackend>()) {}

void RenderPipeline::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // backend_ is never null, which is why the other methods use it unchecked. A frame still due
    // stays due and is built for the new backend.
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

RenderPipeline::PassId RenderPipeline::AddOverlayPass(int order, OverlayPass pass) {
    // Overlay and backdrop passes share one counter, so no id is given twice by a pipeline and
    // removing with the wrong method matches nothing.
    const PassId id = nextPass_++;
    passes_.push_back({id, order, std::move(pass)});
    // Sorted here, so the frame only walks the vector. Orders 100, 50, 100 run as second, first,
    // third.
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

void RenderPipeline::RemoveOverlayPass(PassId id) {
    passes_.erase(std::remove_if(passes_.begin(), passes_.end(), [id](const Pass& p) { return p.id == id; }),
                  passes_.end());
}

RenderPipeline::PassId RenderPipeline::AddBackdropPass(BackdropPass pass) {
    const PassId id = nextPass_++;
    backdrops_.emplace_back(id, std::move(pass));
    return id;
}

void RenderPipeline::RemoveBackdropPass(PassId id) {
    std::erase_if(backdrops_, [id](const auto& p) { return p.first == id; });
}

void RenderPipeline::DrawCamera(const Camera& camera, DrawList& out, Vector2Int targetSize) const {
    const RenderView view(camera, targetSize);
    const Rect viewport = view.viewportPixels();
    if (viewport.width <= 0.0f || viewport.height <= 0.0f) return;
    // An index, not a pointer, because the list may move its storage as it grows. Commands before
    // it belong to earlier cameras and must keep their clips.
    const size_t first = out.size();
    // With other clear flags nothing is filled, and the camera draws over what the list already
    // holds.
    if (camera.clearFlags() == CameraClearFlags::SolidColor ||
        camera.clearFlags() == CameraClearFlags::Skybox) {
        // The screen has no alpha; a render texture keeps the background's.
        Color bg = camera.backgroundColor();
        if (!camera.targetTexture()) bg.a = 1.0f;
        out.AddRect(viewport, bg, BlendMode::Replace);
    }
    // Backdrops are laid out in screen pixels: a render texture's view has none.
    if (!camera.targetTexture() && !backdrops_.empty()) {
        // A pass may add or remove passes: run a snapshot.
        const Nesting nesting(backdropDepth_);
        std::vector<std::pair<PassId, BackdropPass>> own;
        // If a backdrop draws another screen camera, that inner call would overwrite backdropRun_
        // under the outer loop; at depth 2 it uses its own vector.
        auto& backdrops = nesting.outermost() ? backdropRun_ : own;
        backdrops = backdrops_;
        for (const auto& [id, pass] : backdrops) {
            if (!pass) continue;
            try {
                pass(camera, out);
            } catch (const std::exception& e) {
                Log::Error("render: backdrop pass ", id, " threw: ", e.what());
            }
        }
    }

    const Nesting nesting(queueDepth_);
    std::vector<Queued> own;
    std::vector<Queued>& queue = nesting.outermost() ? queue_ : own;
    queue.clear();
    const uint32_t mask = camera.cullingMask();
    for (const Renderer* r : Renderer::All()) {
        const GameObject* go = r->gameObject();
        if (!go || !r->isActiveAndEnabled() || r->IsDestroying() || r->forceHidden() || !r->HasContent())
            continue;
        const int layer = go->layer();
        // The range test comes first because shifting by a negative count or by 32 and more is
        // undefined. Layer 5 tests bit 32, so a mask of 33 holds layers 0 and 5.
        if (layer < 0 || layer > 31 || !(mask & (1u << layer))) continue;
        const Bounds b = r->bounds();
        if (!view.MayBeVisible(b)) continue;
        queue.push_back({r, SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(),
                         view.SortDistance(b.center), r->GetInstanceID()});
    }
    // Farther renderers go first so that nearer ones paint over them: with equal layers, order 0
    // at distances 4 and 10 and order 1 at 50 draw as 10, 4, 50. The id settles ties, so the
    // unstable sort can't make equal renderers swap between frames.
    std::sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.id < b.id;
    });
    // The queue holds raw pointers, so no Draw may destroy a renderer. Triangles added before a
    // throw stay in the list.
    for (const Queued& q : queue) {
        try {
            q.renderer->Draw(view, out);
        } catch (const std::exception& e) {
            Log::Error("render: ", q.renderer->TypeName(), " on ", q.renderer->gameObject()->name(),
                       " threw: ", e.what());
        }
    }

    const bool fullTarget = viewport.x <= 0.0f && viewport.y <= 0.0f &&
                            viewport.xMax() >= static_cast<float>(targetSize.x) &&
                            viewport.yMax() >= static_cast<float>(targetSize.y);
    if (!fullTarget) {
        // Taken only after all drawing, when the list no longer grows. For a viewport spanning x
        // 0..500, a command clipped to 400..600 ends up with 400..500, and an unclipped one gets
        // the whole viewport.
        const auto cmds = out.mutableCommands();
        for (size_t i = first; i < cmds.size(); ++i) {
            cmds[i].clip = cmds[i].clipped ? Intersect(cmds[i].clip, viewport) : viewport;
            cmds[i].clipped = true;
        }
    }
}

void RenderPipeline::RenderToTexture(const Camera& camera, RenderTexture& target) const {
    // A list of its own, since BuildAndPresent calls this while list_ is half filled.
    DrawList list;
    DrawCamera(camera, list, {target.width(), target.height()});
    target.DrawInto(list, Color::clear());
}

void RenderPipeline::RenderFrame() {
    if (followBackendSize_) {
        const Vector2Int s = backend_->size();
        if (s.x > 0 && s.y > 0 && (s.x != Screen::width() || s.y != Screen::height()))
            Screen::SetSize(s.x, s.y);
    }
    ++frames_;
    // Several frames without a read leave just one build due, made from the state at the time of
    // the read.
    due_ = true;
    if (!backend_->drawsOnRead()) BuildAndPresent();
}

const DrawList& RenderPipeline::lastFrame() {
    EnsureBuilt();
    // The next build clears and refills this same list, so a caller that needs it longer must copy
    // it.
    return list_;
}

void RenderPipeline::BuildAndPresent() {
    // Cleared before any pass runs: a pass that calls lastFrame() then gets the list so far
    // instead of starting a build inside this one.
    due_ = false;
    const Vector2Int screen{Screen::width(), Screen::height()};
    list_.Clear();

    std::vector<Camera*>& cameras = cameras_;
    Camera::GetAllCameras(cameras);
    // By depth, equal depths in creation order. An insertion sort: stable without the buffer
    // std::stable_sort allocates, and a frame has only a few cameras.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth() < cameras[j - 1]->depth(); --j)
            std::swap(cameras[j], cameras[j - 1]);
    // A camera with a target becomes pixels here, in its turn by depth; the others only add to
    // list_, which waits for Present.
    for (const Camera* cam : cameras) {
        if (const auto& target = cam->targetTexture())
            RenderToTexture(*cam, *target);
        else
            DrawCamera(*cam, list_, screen);
    }

    // A pass may add or remove passes: run a snapshot.
    passRun_ = passes_;
    for (const Pass& p : passRun_) {
        if (!p.fn) continue;
        try {
            p.fn(list_);
        } catch (const std::exception& e) {
            Log::Error("render: overlay pass ", p.id, " threw: ", e.what());
        }
    }
    backend_->Present(list_);
    if (!firstShown_ && !backend_->drawsOnRead()) {
        // The start-up time a player sees; tools read this line from the log.
        firstShown_ = true;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart)
                .count();
        // Adding 0.5 before the cast rounds to the nearest millisecond: 812.6 is logged as 813.
        Log::Info("render: first frame shown ", static_cast<long long>(ms + 0.5), " ms after start");
    }
}

std::optional<ImageData> RenderPipeline::CaptureLastFrame() {
    if (frames_ == 0) return std::nullopt;
    // Asked before EnsureBuilt, so a backend without pictures doesn't cost a build.
    if (backend_->drawsNothing()) return std::nullopt;
    EnsureBuilt();
    return backend_->ReadPixels(list_);
}

}  // namespace engine
