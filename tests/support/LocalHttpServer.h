#pragma once
// A local HTTP server for tests: 127.0.0.1 on a port the system picks, served on a thread of its
// own for the life of the object. Handlers that wait use WaitUntil / Pause, which end early when
// the server stops, so tearing it down never hangs. Also the deterministic test bytes the
// servers hand out.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace test {

/// Deterministic bytes of every value, NUL, ":", line feeds and invalid UTF-8 included.
inline std::string PatternBytes(size_t size, uint32_t seed) {
    std::string out(size, '\0');
    uint32_t x = seed;
    for (auto& c : out) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return out;
}

class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Where routes are added, before Start().
    httplib::Server& routes() { return server_; }

    /// Binds and starts serving; false when no port could be bound.
    bool Start() {
        // One request per connection, so stopping never waits for an idle keep-alive connection.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing until the server thread runs, so a test that ends at once would
        // leave the thread listening forever: wait (boundedly) for it to start.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    void Stop() {
        if (!thread_.joinable()) return;
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    [[nodiscard]] bool stopping() const { return stopping_; }

    /// From a handler: waits in small steps until `done` holds, the server stops or `limit` passes.
    template <class Pred>
    void WaitUntil(Pred done, std::chrono::milliseconds limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && !stopping() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    /// From a handler: waits `time`, or less when the server stops.
    void Pause(std::chrono::milliseconds time) const {
        WaitUntil([] { return false; }, time);
    }
    [[nodiscard]] bool ok() const { return port_ > 0; }
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
};

}  // namespace test
