#pragma once
// The process's web client: one libcurl multi handle that carries every WebRequest, polled
// without blocking from the frame loop (the "web" system of the Input phase, registered on the
// first Send()). Main thread only.
//
// Engine::Reset() cancels every request in flight (CancelAll), so one test's requests never
// call into the next one.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/web/WebRequest.h"

namespace engine {

class Web {
public:
    Web() = delete;

    /// Advances every transfer, then runs progress callbacks and the completion of every request
    /// that has ended. Never blocks. A call from inside one of those callbacks does nothing.
    static void Poll();

    /// Tests and tools only (never from the frame loop): polls, sleeping in between, until no
    /// request is in flight or `timeoutSeconds` of real time have passed. True when all ended.
    static bool WaitAll(double timeoutSeconds);
    /// The same for one request; true when it is done.
    static bool WaitFor(const WebRequest& request, double timeoutSeconds);

    /// Requests sent (or aborted) whose completion has not run yet.
    [[nodiscard]] static size_t ActiveCount();

    /// Stops every request in flight without completing it: each keeps result ConnectionError
    /// and error "Request aborted", never becomes done, and none of its callbacks runs.
    static void CancelAll();

    /// Fields as application/x-www-form-urlencoded: "a=1&b=x+y", every byte outside
    /// [A-Za-z0-9*-._] percent-encoded, space as '+'.
    [[nodiscard]] static std::string EncodeForm(const WebRequest::Form& form);

    /// True for an absolute http:// or https:// address (any letter case) free of control
    /// characters.
    [[nodiscard]] static bool IsAllowedUrl(std::string_view url);

private:
    friend class WebRequest;
    static void Track(std::shared_ptr<WebRequest> request);
    static bool Attach(void* easy);
    static void Detach(void* easy);
};

}  // namespace engine
