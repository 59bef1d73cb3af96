/*
 * Offers fixed routes, each of which puts a web client in one situation: plain answers, error
 * statuses, a late reply, large or chunked bodies, an oversized announcement, redirects and a
 * download that stops halfway. Handlers run on the server's side while the test runs on its own
 * thread, so they share only the bodies built in the constructor, an atomic flag for the held
 * download and the last recorded request, which a mutex guards. A test asks Url() for an address,
 * makes its request and then compares with large(), file() or LastReceived().
 */
#pragma once
// A local HTTP server for the web tests: 127.0.0.1 on a port the system picks, run on a thread
// of its own for the life of the object. Every wait inside a handler is bounded and ends early
// when the server stops, so tearing it down never hangs.

#include <httplib.h>

#include "support/LocalHttpServer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace webtest {

using test::PatternBytes;

class TestServer {
public:
    static constexpr size_t kLargeSize = 8u << 20;
    static constexpr size_t kFileSize = 1u << 20;
    // One byte more than 64 MiB.
    static constexpr size_t kHugeAnnounced = (64u << 20) + 1;

    explicit TestServer(std::string png)
        : png_(std::move(png)), large_(PatternBytes(kLargeSize, 7)), file_(PatternBytes(kFileSize, 11)) {
        // Routes are registered before the server starts, and by now every member the handlers
        // read has been built.
        Routes();
        http_.Start();
    }

    // Stopping has to come first. Members are destroyed in reverse order, so http_ goes last, and
    // without this call a running handler could read bodies or lock a mutex that are already gone.
    ~TestServer() { http_.Stop(); }

    // The handlers capture this, so a copy's routes would still point at the first object.
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    [[nodiscard]] bool ok() const { return http_.ok(); }
    [[nodiscard]] int port() const { return http_.port(); }
    [[nodiscard]] std::string Url(const std::string& path) const { return http_.Url(path); }

    [[nodiscard]] const std::string& large() const { return large_; }
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] static std::string Garbage() { return PatternBytes(4096, 3); }

    /// Lets a held download (/file?hold=1) send its second half.
    void ReleaseHeld() { released_ = true; }
    // A release stays in force for later downloads too, so a test that wants another one held has
    // to call this first.
    void ResetHold() { released_ = false; }

    // Repeated parameters and repeated X-Cove-Test headers are kept one by one, so a test can see
    // duplicates.
    struct Received {
        std::string body;
        std::string contentType;
        std::multimap<std::string, std::string> params;
        std::vector<std::string> testHeaders;
    };
    // Returns a copy made under the lock, as a handler may be recording another request meanwhile.
    [[nodiscard]] Received LastReceived() {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    // Doesn't tell whether the condition came true or the wait ended otherwise; callers go on in
    // either case.
    template <class Pred>
    void WaitUntil(Pred done, std::chrono::milliseconds limit) {
        http_.WaitUntil(done, limit);
    }

    // Replaces the whole previous record. Handlers call it before they fill in the response, so
    // once the client has its answer the record is complete.
    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        last_.body = req.body;
        last_.contentType = req.get_header_value("Content-Type");
        last_.params = {req.params.begin(), req.params.end()};
        last_.testHeaders.clear();
        const size_t n = req.get_header_value_count("X-Cove-Test");
        for (size_t i = 0; i < n; ++i) last_.testHeaders.push_back(req.get_header_value("X-Cove-Test", i));
    }

    void Routes() {
        using httplib::Request;
        using httplib::Response;
        http_.routes().Get("/text",
                           [](const Request&, Response& res) { res.set_content("hello web", "text/plain"); });
        // The sign and the spaces are deliberate content for a client that reads the body as a
        // number.
        http_.routes().Get("/number",
                           [](const Request&, Response& res) { res.set_content(" +5 ", "text/plain"); });
        http_.routes().Get("/missing", [](const Request&, Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        http_.routes().Get("/broken", [](const Request&, Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        http_.routes().Get("/slow", [this](const Request&, Response& res) {
            // The condition never holds, so this waits the full five seconds unless the server
            // stops.
            WaitUntil([] { return false; }, std::chrono::milliseconds(5000));
            res.set_content("late", "text/plain");
        });
        http_.routes().Get("/garbage", [](const Request&, Response& res) {
            res.set_content(Garbage(), "application/octet-stream");
        });
        http_.routes().Get("/large", [this](const Request&, Response& res) {
            res.set_content(large_, "application/octet-stream");
        });
        http_.routes().Get("/large-chunked", [this](const Request&, Response& res) {
            // No length is announced, so the client learns the size only at the end. The 8 MiB go
            // out in 128 pieces of 64 KiB, and the next call finds the offset at the end and
            // finishes the body.
            res.set_chunked_content_provider(
                "application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                    if (offset >= large_.size()) {
                        sink.done();
                        return true;
                    }
                    const size_t n = std::min<size_t>(64 * 1024, large_.size() - offset);
                    return sink.write(large_.data() + offset, n);
                });
        });
        // Announces more than the default body limit; the client must refuse it from the header.
        http_.routes().Get("/huge", [this](const Request&, Response& res) {
            res.set_content_provider(kHugeAnnounced, "application/octet-stream",
                                     [this](size_t, size_t length, httplib::DataSink& sink) {
                                         // Zeros are made piece by piece, so the announced size is
                                         // never held in memory. Returning false breaks off the
                                         // transfer, which keeps a client that does read on from
                                         // delaying the stop.
                                         const std::string zeros(std::min<size_t>(length, 64 * 1024), '\0');
                                         if (http_.stopping()) return false;
                                         return sink.write(zeros.data(), zeros.size());
                                     });
        });
        http_.routes().Get("/image.png",
                           [this](const Request&, Response& res) { res.set_content(png_, "image/png"); });
        http_.routes().Get("/redirect-text",
                           [](const Request&, Response& res) { res.set_redirect("/text"); });
        // Leads out of HTTP to another scheme, to see what a client makes of such a target.
        http_.routes().Get("/redirect-file",
                           [](const Request&, Response& res) { res.set_redirect("file:///etc/passwd"); });
        http_.routes().Get("/headers", [this](const Request& req, Response& res) {
            Record(req);
            res.set_content("ok", "text/plain");
        });
        http_.routes().Post("/echo", [this](const Request& req, Response& res) {
            Record(req);
            res.set_content(req.body, "text/plain");
        });
        // 1 MiB with its length announced; with hold=1 the second half waits for ReleaseHeld().
        http_.routes().Get("/file", [this](const Request& req, Response& res) {
            const bool hold = req.get_param_value("hold") == "1";
            res.set_content_provider(file_.size(), "application/octet-stream",
                                     [this, hold](size_t offset, size_t length, httplib::DataSink& sink) {
                                         const size_t half = file_.size() / 2;
                                         // Asked again for each piece of the second half, but once
                                         // released it returns at once. If ten seconds pass
                                         // without a release, the piece is sent all the same.
                                         if (hold && offset >= half)
                                             WaitUntil([this] { return released_.load(); },
                                                       std::chrono::milliseconds(10000));
                                         size_t n = std::min<size_t>(length, 32 * 1024);
                                         // Ends a piece exactly at the middle, 524288 bytes, so
                                         // that no byte of the second half slips out before the
                                         // release.
                                         if (offset < half) n = std::min(n, half - offset);
                                         return sink.write(file_.data() + offset, n);
                                     });
        });
    }

    test::LocalHttpServer http_;
    // Atomic because the test's thread sets it while a handler polls it.
    std::atomic<bool> released_{false};
    std::string png_;
    std::string large_;
    std::string file_;
    std::mutex mutex_;
    Received last_;
};

}  // namespace webtest
