/*
 * Carries HTTP requests over one shared libcurl multi handle without blocking the frame loop.
 * Track puts a request in the active list, and the first one also registers Poll as a frame
 * system. Poll lets curl move data, hands finished transfers back to their requests, then runs
 * progress and completion callbacks. The wait functions loop over that same Poll and decline to
 * loop when called from inside a callback. All of this shares one state object without locks, so
 * calls belong on a single thread.
 */
#include "engine/web/Web.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct WebState {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active;
    bool polling = false;
    bool hooked = false;

    // Requests are cancelled while the multi handle still exists, because curl wants easy handles
    // removed before the multi handle is cleaned up.
    ~WebState() {
        Web::CancelAll();
        if (multi != nullptr) curl_multi_cleanup(multi);
        multi = nullptr;
    }
};

WebState& GetState() {
    static WebState state;
    return state;
}

CURLM* Multi() {
    auto& s = GetState();
    if (s.multi == nullptr) {
        // The static makes global initialisation a single attempt per process. If it fails, later
        // calls return null and log again; a failed curl_multi_init is tried again on the next
        // call.
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (initialised) s.multi = curl_multi_init();
        if (s.multi == nullptr) Log::Error("Web: libcurl could not be started");
    }
    return s.multi;
}

// A callback's exception must not leave the other requests unfinished or reach the frame loop.
template <class Fn>
void Guarded(const WebRequest& request, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("Web: ", what, " callback failed for ", request.url(), ": ", e.what());
    } catch (...) {
        Log::Error("Web: ", what, " callback failed for ", request.url());
    }
}

}  // namespace

// The list shares ownership, so a request stays alive in flight even if its sender drops it.
void Web::Track(std::shared_ptr<WebRequest> request) {
    auto& s = GetState();
    if (!s.hooked) {
        s.hooked = true;
        Engine::Instance().AddSystem(Phase::Input, "web", [] { Web::Poll(); });
        Engine::Instance().AddResetHook([] { Web::CancelAll(); });
    }
    s.active.push_back(std::move(request));
}

bool Web::Attach(void* easy) {
    CURLM* multi = Multi();
    return multi != nullptr && curl_multi_add_handle(multi, static_cast<CURL*>(easy)) == CURLM_OK;
}

void Web::Detach(void* easy) {
    auto& s = GetState();
    // Reads the handle directly instead of through Multi(), so detaching never starts libcurl.
    if (s.multi != nullptr) curl_multi_remove_handle(s.multi, static_cast<CURL*>(easy));
}

void Web::Poll() {
    auto& s = GetState();
    if (s.polling || s.active.empty()) return;
    s.polling = true;
    // Clears the flag on every way out, exceptions included; a flag left set would turn all later
    // polls into no-ops.
    struct PollingFlag {
        bool& flag;
        ~PollingFlag() { flag = false; }
    } polling{s.polling};

    if (s.multi != nullptr) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* owner = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
            auto* request = static_cast<WebRequest*>(owner);
            // Accepts the result only if the request is still running on this very handle, so a
            // message left from a transfer it has since given up is ignored.
            if (request != nullptr && request->state_ == WebRequest::State::Running &&
                request->easy_ == msg->easy_handle)
                request->OnTransferDone(msg->data.result);
        }
    }

    // Callbacks may send, abort or drop requests: work on a copy that keeps them alive.
    const auto snapshot = s.active;
    for (const auto& request : snapshot) {
        // A request cancelled by an earlier callback in this pass is skipped here. One added by a
        // callback is not in the snapshot and waits for the next poll.
        const auto state = request->state_;
        if (state != WebRequest::State::Running && state != WebRequest::State::Completing) continue;
        // The last bytes are reported before the completion, so a progress display reaches its end.
        if (request->UpdateProgress()) Guarded(*request, "progress", [&] { request->ReportProgress(); });
        // The state is read again because the progress callback may have changed it.
        if (request->state_ != WebRequest::State::Completing) continue;
        // Removed before completing, so a callback that throws cannot make it complete twice, and
        // ActiveCount no longer includes it. The reference points into the snapshot, so the erase
        // leaves it valid.
        std::erase(s.active, request);
        Guarded(*request, "completion", [&] { request->Complete(); });
    }
}

namespace {

// Polls until `done` holds or the time runs out, sleeping in curl (woken early by socket activity).
template <class Done>
bool PollUntil(Done done, double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, timeoutSeconds));
    for (;;) {
        // Polling comes before the time check, so a zero or negative time-out still gets one full
        // pass.
        Web::Poll();
        if (done()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // With 500 ms left it waits 20, so the condition is checked again soon; with 0.4 ms left
        // the cast gives 0, raised to 1 to avoid spinning.
        const int waitMs = static_cast<int>(std::clamp<long long>(remaining, 1, 20));
        if (CURLM* multi = GetState().multi)
            curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }
}

}  // namespace

bool Web::WaitAll(double timeoutSeconds) {
    auto& s = GetState();
    if (s.polling) {
        // The outer poll cannot go on until this returns: waiting would only burn the time-out.
        Log::Warning("Web: WaitAll called from a web callback");
        return false;
    }
    // The list is read afresh after each poll, so requests sent by callbacks during the wait are
    // waited for too.
    return PollUntil([&s] { return s.active.empty(); }, timeoutSeconds);
}

bool Web::WaitFor(const WebRequest& request, double timeoutSeconds) {
    if (GetState().polling) {
        Log::Warning("Web: WaitFor called from a web callback");
        return request.isDone();
    }
    // The wait also ends for a request that cannot finish, so the last isDone() turns that case
    // into false.
    return PollUntil(
               [&request] {
                   // Never sent or dropped by CancelAll: it will not finish, so do not wait for it.
                   return request.isDone() || !request.isSent() ||
                          request.state_ == WebRequest::State::Cancelled;
               },
               timeoutSeconds) &&
           request.isDone();
}

size_t Web::ActiveCount() {
    return GetState().active.size();
}

void Web::CancelAll() {
    auto& s = GetState();
    // The list is emptied first, so nothing Cancel does to it can disturb the loop, while the
    // local copy keeps the requests alive.
    auto dropped = std::move(s.active);
    s.active.clear();
    for (const auto& request : dropped) request->Cancel();
}

std::string Web::EncodeForm(const WebRequest::Form& form) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const auto encode = [&out](const std::string& text) {
        for (const char c : text) {
            // Without the unsigned cast, bytes from 0x80 up could be negative and index outside
            // kHex.
            const auto byte = static_cast<unsigned char>(c);
            const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                               (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' ||
                               byte == '_';
            if (plain) {
                out += c;
            } else if (byte == ' ') {
                out += '+';
            } else {
                out += '%';
                // High half first: "/" is 0x2F and becomes "%2F". Multi-byte UTF-8 is encoded byte
                // by byte, so "é" becomes "%C3%A9".
                out += kHex[byte >> 4];
                out += kHex[byte & 0x0F];
            }
        }
    };
    // Fields keep their order and duplicates; an empty value still writes its "=".
    for (size_t i = 0; i < form.size(); ++i) {
        if (i > 0) out += '&';
        encode(form[i].first);
        out += '=';
        encode(form[i].second);
    }
    return out;
}

bool Web::IsAllowedUrl(std::string_view url) {
    const auto startsWith = [url](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace engine
