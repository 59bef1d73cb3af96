#pragma once
// The web client base: request routines for text GET, image GET and form POST that report
// through promises, two waiting helpers, and the network-time synchronisation that sets the
// game clock. Every routine runs on the shared host (CoroutineMgr), so requests survive scene
// changes; nothing cancels them. Each request is one attempt, with the engine's time-outs.
//
// Failures are logged and reported as false to the promise; nothing here throws to the frame
// loop. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/web/WebRequest.h"
#include "src/Common/Promise.h"
#include "src/Common/Singleton.h"

namespace engine {
class Texture2D;
}

namespace Common {

class WebControlCore {
public:
    using TextPromise = Promise<bool, std::string>;
    using TexturePromise = Promise<bool, std::shared_ptr<engine::Texture2D>>;

    virtual ~WebControlCore() = default;
    WebControlCore(const WebControlCore&) = delete;
    WebControlCore& operator=(const WebControlCore&) = delete;

    /// Parses a time server's reply: whole seconds since 1970 as a signed 32-bit decimal, with
    /// optional surrounding white space and sign. On failure `error` says why.
    [[nodiscard]] static bool ParseTimeReply(std::string_view body, int32_t& seconds, std::string& error);

protected:
    WebControlCore() = default;
    /// Set-up at creation; run once by Instance() after construction.
    virtual void Init() {}

    /// Starts a routine on the shared host.
    engine::RoutineHandle Run(engine::Routine routine);
    void Stop(const engine::RoutineHandle& handle);
    /// Calls `cb` at the end of the current frame.
    engine::RoutineHandle WaitForFrame(std::function<void()> cb);
    /// Calls `action` after `sec` seconds of scaled time.
    engine::RoutineHandle WaitForSeconds(float sec, std::function<void()> action);

    /// The routine (not started) of one text GET: resolves (true, body) on success, else logs
    /// "Web失败 " + url + " " + error and resolves (false, "Error").
    [[nodiscard]] static engine::Routine WebGetIE(std::shared_ptr<TextPromise> promise, std::string url);
    /// One image GET: (true, texture) or, logged, (false, nullptr).
    [[nodiscard]] static engine::Routine WebGetTexture2DIE(std::shared_ptr<TexturePromise> promise,
                                                           std::string url);
    /// One url-encoded POST of `form`, resolving as WebGetIE.
    [[nodiscard]] static engine::Routine WebPostIE(std::shared_ptr<TextPromise> promise, std::string url,
                                                   engine::WebRequest::Form form);

    /// Synchronises the clock and confirms it (TimeMgr::TimeConfirm, once, after the promise's
    /// callbacks). Device path: synchronised to the device's universal time, resolved with true
    /// and confirmed before this returns. Network path: the promise is returned at once and
    /// resolved when the reply has been handled: true when it parsed and the clock was set,
    /// false (logged "获取网络时间失败") otherwise. The promise resolves exactly once; a
    /// callback's exception is logged and doesn't change that.
    std::shared_ptr<Promise<bool>> SyncNewTime(const std::string& url, bool isLocalTime);
};

/// T derives from BaseWebControl<T>, with a default constructor this base can reach.
template <class T>
class BaseWebControl : public WebControlCore {
public:
    static T& Instance() {
        return detail::SingletonSlot<T>::Get([] { return std::unique_ptr<T>(new T()); },
                                             [](T& client) { static_cast<BaseWebControl&>(client).Init(); });
    }

protected:
    BaseWebControl() = default;
};

}  // namespace Common
