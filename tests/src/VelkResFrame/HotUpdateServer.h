#pragma once
// A resource server for the hot-update tests (a test::LocalHttpServer): it serves the version
// list at /Android/Version_Android.txt and bundles at /Android/Res/<name>, each bundle in a chosen
// way (whole, slowly, with an error status, or cut off half-way), and records the raw target of
// every bundle request. Every wait inside a handler is bounded and ends early when the server
// stops, so tearing it down never hangs.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"

namespace frame_test {

using test::PatternBytes;

class HotUpdateServer {
public:
    enum class Mode {
        Whole,      // the bytes at once
        Slow,       // 16 KiB pieces 40 ms apart, the length announced
        Error,      // status 500 with a short page
        Missing,    // status 404
        Truncated,  // half of the announced length, then the connection closes
    };

    HotUpdateServer() {
        httplib::Server& routes = server_.routes();
        routes.Get("/Android/Version_Android.txt", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++listRequests_;
            res.status = listStatus_;
            res.set_content(list_, "text/plain");
        });
        routes.Get(R"(/Android/Res/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Bundle bundle;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(req.target);
                auto it = bundles_.find(req.matches[1].str());
                if (it == bundles_.end()) {
                    res.status = 404;
                    return;
                }
                bundle = it->second;
            }
            Serve(bundle, res);
        });
        started_ = server_.Start();
    }

    ~HotUpdateServer() { server_.Stop(); }
    HotUpdateServer(const HotUpdateServer&) = delete;
    HotUpdateServer& operator=(const HotUpdateServer&) = delete;

    [[nodiscard]] bool ok() const { return started_ && server_.ok(); }
    /// The address PathHelper is given: the server's root.
    [[nodiscard]] std::string BaseUrl() const { return server_.Url(""); }

    void SetVersionList(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        list_ = std::move(body);
        listStatus_ = status;
    }
    /// `name` as the server decodes it from the address.
    void SetBundle(const std::string& name, std::string bytes, Mode mode = Mode::Whole) {
        std::lock_guard lock(mutex_);
        bundles_[name] = Bundle{std::move(bytes), mode};
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        bundles_.clear();
        requests_.clear();
        list_.clear();
        listStatus_ = 200;
        listRequests_ = 0;
    }
    /// Raw request targets of bundles, in arrival order ("/Android/Res/a%20b").
    [[nodiscard]] std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    [[nodiscard]] int ListRequests() {
        std::lock_guard lock(mutex_);
        return listRequests_;
    }

private:
    struct Bundle {
        std::string bytes;
        Mode mode = Mode::Whole;
    };

    void Serve(const Bundle& bundle, httplib::Response& res) {
        switch (bundle.mode) {
            case Mode::Whole:
                res.set_content(bundle.bytes, "application/octet-stream");
                return;
            case Mode::Error:
                res.status = 500;
                res.set_content("server trouble", "text/plain");
                return;
            case Mode::Missing:
                res.status = 404;
                res.set_content("not here", "text/plain");
                return;
            case Mode::Slow:
            case Mode::Truncated:
                break;
        }
        const bool slow = bundle.mode == Mode::Slow;
        auto bytes = std::make_shared<std::string>(bundle.bytes);
        res.set_content_provider(bytes->size(), "application/octet-stream",
                                 [this, bytes, slow](size_t offset, size_t length, httplib::DataSink& sink) {
                                     if (server_.stopping()) return false;
                                     // Cut off: the connection closes short of the announced length.
                                     if (!slow && offset >= bytes->size() / 2) return false;
                                     size_t n = std::min<size_t>(length, 16 * 1024);
                                     if (!slow) n = std::min(n, bytes->size() / 2 - offset);
                                     if (slow) server_.Pause(std::chrono::milliseconds(40));
                                     return sink.write(bytes->data() + offset, n);
                                 });
    }

    std::mutex mutex_;
    std::string list_;
    int listStatus_ = 200;
    int listRequests_ = 0;
    std::map<std::string, Bundle> bundles_;
    std::vector<std::string> requests_;
    bool started_ = false;
    // Declared last, so it stops (and joins its thread) before the state its handlers use goes.
    test::LocalHttpServer server_;
};

}  // namespace frame_test
