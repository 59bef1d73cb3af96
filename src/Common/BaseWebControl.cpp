/*
 * Sends web requests as coroutines and reports their outcome through promises, and sets the game
 * clock from the device or from a time server. Each request routine suspends until its request
 * finishes, then resolves its promise on either branch. SyncNewTime is built on top: it chains a
 * second promise to the text reply of WebGetIE, parses that reply and passes the time to TimeMgr.
 * The order there is fixed: clock set, promise resolved, time confirmed.
 */
#include "src/Common/BaseWebControl.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/routine/Waits.h"
#include "engine/util/NumberText.h"
#include "engine/util/Utf.h"
#include "src/Common/CoroutineMgr.h"
#include "src/Common/TimeMgr.h"
#include "src/Common/TimeUtil.h"

namespace Common {
namespace {

// The routine takes the callback by value, so its own frame keeps it alive while suspended; a
// reference could dangle by the time the wait ends. An empty callback is skipped.
engine::Routine WaitForFrameIE(std::function<void()> cb) {
    co_await engine::WaitForEndOfFrame();
    if (cb) cb();
}

engine::Routine WaitForSecondsIE(float sec, std::function<void()> action) {
    co_await engine::WaitForSeconds(sec);
    if (action) action();
}

bool Succeeded(const engine::WebRequest& request) {
    return request.succeeded() && request.isDone();
}

// A reply quoted in a log line: bounded, and valid UTF-8 whatever the server sent.
std::string Quote(std::string_view body) {
    constexpr size_t kMax = 64;
    // Cutting at 64 bytes can split a multi-byte character, so the cut comes first and the
    // sanitising after it. The dots are added only when something was dropped.
    std::string shown = engine::SanitizeUtf8(body.substr(0, kMax));
    if (body.size() > kMax) shown += "...";
    return "\"" + shown + "\"";
}

// Runs a piece of the synchronisation that calls outside code; its error is logged, so the
// promise is never resolved twice and the clock is still confirmed.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    // The piece runs at once, inside this call, which is why callers may pass lambdas that capture
    // locals by reference.
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error(what, " failed: ", e.what());
    } catch (...) {
        engine::Log::Error(what, " failed");
    }
}

}  // namespace

engine::RoutineHandle WebControlCore::Run(engine::Routine routine) {
    return CoroutineMgr::Instance().Run(std::move(routine));
}

void WebControlCore::Stop(const engine::RoutineHandle& handle) {
    CoroutineMgr::Instance().Stop(handle);
}

engine::RoutineHandle WebControlCore::WaitForFrame(std::function<void()> cb) {
    return Run(WaitForFrameIE(std::move(cb)));
}

engine::RoutineHandle WebControlCore::WaitForSeconds(float sec, std::function<void()> action) {
    return Run(WaitForSecondsIE(sec, std::move(action)));
}

engine::Routine WebControlCore::WebGetIE(std::shared_ptr<TextPromise> promise, std::string url) {
    auto request = engine::WebRequest::Get(url)->Send();
    co_await request;
    if (Succeeded(*request)) {
        promise->Resolve(true, request->text());
    } else {
        // The request's own error goes only to the log; the promise receives the fixed text
        // "Error", so callers must decide by the flag and not by the text.
        engine::Log::Error("Web失败 ", url, " ", request->error());
        promise->Resolve(false, "Error");
    }
}

engine::Routine WebControlCore::WebGetTexture2DIE(std::shared_ptr<TexturePromise> promise, std::string url) {
    auto request = engine::WebRequest::GetTexture(url)->Send();
    co_await request;
    // A request that succeeded without yielding an image takes the failure branch, so true comes
    // with a texture built from an existing image.
    if (Succeeded(*request) && request->image()) {
        promise->Resolve(true, std::make_shared<engine::Texture2D>(url, *request->image()));
    } else {
        engine::Log::Error("Web失败 ", url, " ", request->error());
        promise->Resolve(false, nullptr);
    }
}

engine::Routine WebControlCore::WebPostIE(std::shared_ptr<TextPromise> promise, std::string url,
                                          engine::WebRequest::Form form) {
    auto request = engine::WebRequest::Post(url, form)->Send();
    co_await request;
    if (Succeeded(*request)) {
        promise->Resolve(true, request->text());
    } else {
        engine::Log::Error("Web失败 ", url, " ", request->error());
        promise->Resolve(false, "Error");
    }
}

bool WebControlCore::ParseTimeReply(std::string_view body, int32_t& seconds, std::string& error) {
    // The 64-bit parse below only picks the message: "2147483648" is one above the 32-bit maximum
    // and is reported as too large, while "abc" is reported as badly formatted. `seconds` is
    // written only on success.
    if (auto value = engine::ParseInt(body)) {
        seconds = *value;
        return true;
    }
    // Whole seconds only, and only what fits 32 bits: beyond 2038 the reply is refused.
    if (engine::ParseLong(body))
        error = "Value was either too large or too small for an Int32: " + Quote(body);
    else
        error = "Input string was not in a correct format: " + Quote(body);
    return false;
}

std::shared_ptr<Promise<bool>> WebControlCore::SyncNewTime(const std::string& url, bool isLocalTime) {
    auto synced = std::make_shared<Promise<bool>>();
    if (isLocalTime) {
        // The clock is set before the promise resolves, so whoever reacts to the result already
        // reads the new time.
        TimeMgr::Instance().SyncTime(TimeUtil::DeviceUtcNow(), false);
        Guarded("SyncNewTime callback", [&] { synced->Resolve(true); });
        Guarded("TimeConfirm", [] { TimeMgr::Instance().TimeConfirm(); });
        return synced;
    }

    auto reply = std::make_shared<TextPromise>();
    // The handler holds its own share of `synced`, which keeps the promise alive until the reply
    // arrives even if the caller drops it.
    reply->Then([synced](bool ok, const std::string& text) {
        bool result = false;
        if (ok) {
            int32_t seconds = 0;
            std::string error;
            if (ParseTimeReply(text, seconds, error)) {
                TimeMgr::Instance().SyncTime(TimeUtil::ToDateTime_Seconds(seconds), false);
                result = true;
            } else {
                engine::Log::Error("获取网络时间失败 ", error);
            }
        } else {
            engine::Log::Error("获取网络时间失败");
        }
        // Resolved outside the parse: a callback that throws can't turn a success into a
        // second resolution with false.
        Guarded("SyncNewTime callback", [&] { synced->Resolve(result); });
        Guarded("TimeConfirm", [] { TimeMgr::Instance().TimeConfirm(); });
    });
    // Started only after the handler is attached, so the reply can't arrive before there is
    // something to handle it. The routine gets its own copy of `url`.
    Run(WebGetIE(reply, url));
    return synced;
}

}  // namespace Common
